/*
 * Hosts one embedded web view in a child form, between an address bar and a two-part status line.
 * The first show creates the view, hands it callbacks and loads the home page; the bar wakes one
 * turn of the event loop later. Closing takes several turns: closeEvent refuses the close and asks
 * the page to close, the page's answer leads to the host widget being destroyed, and then the
 * frame is closed a second time. FClosing and FCanClose carry that state from step to step.
 */
#include "navegadordemo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

#include "aplicacao.h"
#include "classestavexbase.h"
#include "dialogos.h"
#include "downloadnavegador.h"
#include "ini.h"
#include "navegadorembutido.h"
#include "navegadorweb.h"
#include "politicalinks.h"

namespace {
// A key that is present but blank counts as missing: a value of three spaces trims to empty, and
// padrao is returned.
QString configuracao(const QString &chave, const QString &padrao)
{
    const QString valor = TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini",
                                      QStringLiteral("Navegador"), chave, padrao)
                              .trimmed();
    return valor.isEmpty() ? padrao : valor;
}

// The address of the bar (typed, or the home page of the settings) as the link policy
// allows it; the empty page loads nothing.
QUrl enderecoDaBarra(const QString &texto)
{
    const QString t = texto.trimmed();
    // Callers load nothing on an empty QUrl, so blank text, about:blank in any letter case and an
    // address the policy turns down all leave the current page in place.
    if (t.isEmpty() || t.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) return {};
    return TPoliticaLinks::confere(t, QStringLiteral("barra de endereço do navegador"));
}
}

// Builds the widgets and no view: that waits for FormShow, so a form created but not shown does
// not load the engine.
TfrDCEF4Demo::TfrDCEF4Demo(QObject *owner) : TForm(owner, TFormStyle::fsMDIChild)
{
    setObjectName("frDCEF4Demo");
    setWindowTitle(configuracao(QStringLiteral("Titulo"), QStringLiteral("Navegador")));
    resize(708, 451);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(30);
    Panel1->setEnabled(false); // until the browser exists
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(5, 5, 5, 5);
    barra->setSpacing(0);
    // FormShow reads the home page back from this field, so it passes through the same check as a
    // typed address.
    Edit1 = new QLineEdit(configuracao(QStringLiteral("PaginaInicial"), QStringLiteral("about:blank")), Panel1);
    Edit1->setObjectName("Edit1");
    Button1 = new QPushButton(QStringLiteral("Go"), Panel1);
    Button1->setObjectName("Button1");
    Button1->setFixedWidth(31);
    barra->addWidget(Edit1);
    barra->addWidget(Button1);
    lay->addWidget(Panel1);

    CEFWindowParent1 = new QWidget(this);
    CEFWindowParent1->setObjectName("CEFWindowParent1");
    auto *hospedeiro = new QVBoxLayout(CEFWindowParent1);
    hospedeiro->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(CEFWindowParent1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    painelStatus0 = new QLabel(StatusBar1);
    painelStatus0->setFixedWidth(100);
    painelStatus1 = new QLabel(StatusBar1);
    painelStatus1->setFixedWidth(500);
    StatusBar1->addWidget(painelStatus0);
    StatusBar1->addWidget(painelStatus1);
    lay->addWidget(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, &TfrDCEF4Demo::Button1Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrDCEF4Demo::Button1Click);
}

// After a normal close BrowserDestroyMsg has already deleted the host; the QPointer is then null
// and the delete does nothing.
TfrDCEF4Demo::~TfrDCEF4Demo()
{
    // The page goes before anything it may still call into.
    delete CEFWindowParent1.data();
}

// GenericDataLocation carries no application name, so the folder is the same whichever program of
// this user opens the form.
QString TfrDCEF4Demo::pastaPerfil()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           "/Quarvel/tavex/navegador");
}

void TfrDCEF4Demo::showEvent(QShowEvent *e)
{
    TForm::showEvent(e);
    if (!m_criado) {
        // Set before FormShow runs, so that a show event arriving meanwhile, or a later one after
        // the window was hidden, does not create a second view.
        m_criado = true;
        FormShow();
    }
}

void TfrDCEF4Demo::FormShow()
{
    QWidget *view = nullptr;
    // With false, a parameter that cannot be read leaves the browser on; the news windows pass
    // true and fall back to their plain view.
    if (!navegadorEmbutidoDesativado(false)) {
        // Every new tab, pop-up or window the page asks for is refused.
        TOpcoesNavegadorWeb o;
        o.nomeObjeto = QStringLiteral("Chromium1");
        o.pastaPerfil = pastaPerfil();
        o.nomePerfil = QStringLiteral("navegadordemo");
        // The callbacks hold a QPointer instead of this: one that arrives after the form is gone
        // finds null and does nothing.
        QPointer<TfrDCEF4Demo> eu(this);
        o.aoRecusarJanela = [eu] {
            if (eu) eu->Chromium1BeforePopup();
        };
        o.aoMudarCarga = [eu](bool carregando) {
            if (eu) eu->Chromium1LoadingStateChange(carregando);
        };
        o.aoPassarSobreLink = [eu](const QString &texto) {
            if (eu) eu->Chromium1StatusMessage(texto);
        };
        o.aoPedirFechamento = [eu] {
            if (eu) eu->Chromium1Close();
        };
        // A download goes ahead after the user's yes, into the user's download folder.
        o.aoPedirDownload = [eu](const QString &nome) {
            // A window that is closing asks the user nothing; the empty path refuses the download.
            return eu && !eu->FClosing ? TDownloadNavegador::pergunta(eu->windowTitle(), nome) : QString();
        };
        view = criaNavegadorWeb(CEFWindowParent1, o);
    }
    if (view) {
        CEFWindowParent1->layout()->addWidget(view);
        Chromium1 = view;
        const QUrl endereco = enderecoDaBarra(Edit1->text());
        if (!endereco.isEmpty()) navegadorDe(view)->carrega(endereco);
        // The address bar wakes on a later turn of the event loop, as the browser's own
        // "created" news would arrive.
        QMetaObject::invokeMethod(this, &TfrDCEF4Demo::BrowserCreatedMsg, Qt::QueuedConnection);
        return;
    }
    Dialogos::mostra(TMsgDlgType::mtInformation, windowTitle(),
                     QStringLiteral("O navegador embutido não está disponível nesta instalação."), {"OK"});
    // Without a view there is no page whose closing would set this flag, and closeEvent would go
    // on refusing.
    FCanClose = true;
    // Queued because this still runs inside showEvent; the close waits until the show is finished.
    QMetaObject::invokeMethod(this, [this] { TUtilForms_QTX::moldura(this)->close(); }, Qt::QueuedConnection);
}

void TfrDCEF4Demo::BrowserCreatedMsg()
{
    // The close may have begun, or the view may have gone, since this call was queued; the bar
    // then stays disabled.
    if (!Chromium1 || FClosing) return;
    CEFWindowParent1->updateGeometry();
    Panel1->setEnabled(true);
}

void TfrDCEF4Demo::Button1Click()
{
    // navegadorDe answers nullptr for a null view, so this one test also covers a form that got no
    // browser.
    INavegadorWeb *n = navegadorDe(Chromium1);
    if (!n || FClosing) return;
    const QUrl endereco = enderecoDaBarra(Edit1->text());
    if (!endereco.isEmpty()) n->carrega(endereco);
    else if (!Edit1->text().trimmed().isEmpty())
        painelStatus1->setText(QStringLiteral("Endereço recusado: só são abertos endereços http e https."));
}

void TfrDCEF4Demo::Chromium1LoadingStateChange(bool carregando)
{
    painelStatus0->setText(carregando ? QStringLiteral("Loading...") : QString());
    if (carregando) setCursor(Qt::BusyCursor);
    else unsetCursor();
}

void TfrDCEF4Demo::Chromium1StatusMessage(const QString &texto) { painelStatus1->setText(texto); }

void TfrDCEF4Demo::Chromium1BeforePopup() { ++m_popupsCancelados; }

void TfrDCEF4Demo::closeEvent(QCloseEvent *e)
{
    if (!FCanClose) {
        e->ignore();
        // An enabled Panel1 doubles as the mark that the view is ready. A second close request
        // while the page is closing finds FClosing true and is just ignored, so fechaPagina is
        // asked for once.
        if (!FClosing && Panel1->isEnabled()) {
            FClosing = true;
            setProperty("fechando", true); // others waiting for it to close know it will
            Panel1->setEnabled(false);
            if (INavegadorWeb *n = navegadorDe(Chromium1)) n->fechaPagina();
        }
        return;
    }
    TForm::closeEvent(e);
    // Inside the main window its frame frees the form; a free window frees itself.
    if (TUtilForms_QTX::moldura(this) == this) deleteLater();
}

// Runs when the page agrees to the close asked for by closeEvent, and also when the page asks by
// itself; in the second case the flags are not set yet, hence they are set here too.
void TfrDCEF4Demo::Chromium1Close()
{
    if (!CEFWindowParent1) return; // already on its way
    FClosing = true;
    setProperty("fechando", true);
    Panel1->setEnabled(false);
    // Queued because the view is calling this: deleting the host now would destroy the view while
    // its own code is still running.
    QMetaObject::invokeMethod(this, &TfrDCEF4Demo::BrowserDestroyMsg, Qt::QueuedConnection);
}

void TfrDCEF4Demo::BrowserDestroyMsg()
{
    // Two requests may have been queued before the first one ran; the second finds the host gone
    // and stops.
    if (!CEFWindowParent1) return;
    // The view is a child of the host and goes with it, which also turns Chromium1 null.
    delete CEFWindowParent1.data();
    QMetaObject::invokeMethod(this, &TfrDCEF4Demo::Chromium1BeforeClose, Qt::QueuedConnection);
}

void TfrDCEF4Demo::Chromium1BeforeClose()
{
    // Set after the host is destroyed, so the close queued below passes the test in closeEvent and
    // reaches TForm.
    FCanClose = true;
    QMetaObject::invokeMethod(this, [this] { TUtilForms_QTX::moldura(this)->close(); }, Qt::QueuedConnection);
}

TAVEX_REGISTRA_CLASSE(TfrDCEF4Demo)
