/*
 * Shows a news file as a list of dates and titles above a pane with the page of the selected
 * entry. carrega reads the file, with retries, and passes its lines to the derived class's
 * interpreta, which adds entries through adicionaLinha. Selecting a row builds an HTML page,
 * writes it to a temporary file and loads that in the browser view, or hands the text to the plain
 * view. Because interpreta is virtual, carrega must be called from the derived class's constructor
 * or later, not from the constructor here.
 */
#include "noticiasbase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "navegadorembutido.h"
#include "navegadorweb.h"
#include "noticiasarquivo.h"
#include "visaonoticias.h"

namespace {
// The header: a left-to-right gradient behind the title.
class TCabecalho : public QWidget {
public:
    TCabecalho(QWidget *pai, QColor inicio, QColor fim) : QWidget(pai), m_inicio(inicio), m_fim(fim) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, m_inicio);
        g.setColorAt(1, m_fim);
        p.fillRect(rect(), g);
    }

private:
    QColor m_inicio, m_fim;
};

// The list's row colours.
class TCoresLinha : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *op, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(op, indice);
        const bool selecionada = op->state & QStyle::State_Selected;
        const auto [texto, fundo] = TfrNoticiasBase::coresDaLinha(indice.row(), selecionada,
                                                                  TfrNoticiasBase::estiloPersonalizado(), op->palette);
        // The list's own font is bold; its rows are drawn in normal weight.
        op->font.setBold(false);
        // A selected row keeps the style's highlight colours: coresDaLinha gives it an invalid
        // background, so no brush is set below either.
        if (!selecionada) op->palette.setColor(QPalette::Text, texto);
        if (fundo.isValid()) op->backgroundBrush = fundo;
    }
};
}

TfrNoticiasBase::TfrNoticiasBase(QObject *owner, const QString &titulo, const QString &arquivo,
                                 const QColor &corTitulo, const QColor &corGradiente, QPalette::ColorRole corFormulario)
    : TForm(owner, TFormStyle::fsMDIChild), m_arquivo(arquivo)
{
    setWindowTitle(titulo);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(corFormulario));
    setPalette(pal);
    setAutoFillBackground(true);

    const bool personalizado = estiloPersonalizado();
    // lighter(170) multiplies the HSV value by 1.7: the 1F4E79 that TfrNoticias passes has value
    // 121, so its gradient starts at about 205.
    const QColor inicio = personalizado ? QApplication::palette().color(QPalette::Window) : corGradiente.lighter(170);
    Chart1 = new TCabecalho(this, inicio, corGradiente);
    Chart1->setObjectName("Chart1");
    Chart1->setFixedHeight(41);
    Label1 = new QLabel(titulo, Chart1);
    Label1->setObjectName("Label1");
    QFont fonte("Tahoma");
    fonte.setPixelSize(24);
    fonte.setBold(true);
    Label1->setFont(fonte);
    Label1->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(corTitulo.name()));
    auto *cab = new QHBoxLayout(Chart1);
    cab->setContentsMargins(8, 0, 8, 0);
    cab->addWidget(Label1);

    Lista = new QTreeWidget;
    Lista->setObjectName("Lista");
    Lista->setColumnCount(2);
    Lista->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Título")});
    Lista->setColumnWidth(0, 75);
    Lista->setColumnWidth(1, 387);
    Lista->setRootIsDecorated(false);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->setCursor(Qt::PointingHandCursor);
    QFont fonteLista("Tahoma", 11);
    fonteLista.setBold(true);
    Lista->setFont(fonteLista);
    Lista->setItemDelegate(new TCoresLinha(Lista));
    Lista->setMinimumHeight(60);
    connect(Lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *atual) { ListaSelectItem(atual); });

    if (!navegadorEmbutidoDesativado(true)) { // without the database, the plain view
        TOpcoesNavegadorWeb o;
        // The news text goes into the page as HTML, so scripts and access to local files are
        // turned off for it.
        o.javascript = false;
        o.conteudoLocalAcessaArquivos = false;
        // m_web stays null when no browser view is made, and that is how later steps tell the two
        // kinds of pane apart. The view is made without a parent; the splitter adopts it below.
        m_web = WB = criaNavegadorWeb(nullptr, o);
    }
    if (!WB) WB = new TVisaoNoticias;
    WB->setObjectName("WB");

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Lista);
    Splitter1->addWidget(WB);
    Splitter1->setSizes({112, 300});
    // Extra height goes to the page, while the list keeps its own.
    Splitter1->setStretchFactor(1, 1);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(Chart1);
    lay->addWidget(Splitter1, 1);
    resize(480, 440);

    // The temporary page: a fresh name of this user's temporary folder, ending in ".html".
    m_temporario = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/tavex_pagina_XXXXXX.html");
    // Opening creates the file and fixes its name; it is closed at once so that tentaGravar can
    // open it by that name. If this fails, FArq stays empty and each write attempt counts as
    // failed.
    if (m_temporario->open()) {
        FArq = m_temporario->fileName();
        m_temporario->close();
    }

    m_tmLeitura = new QTimer(this);
    m_tmLeitura->setSingleShot(true);
    m_tmLeitura->setInterval(1000);
    connect(m_tmLeitura, &QTimer::timeout, this, &TfrNoticiasBase::tentaLer);
    m_tmGravacao = new QTimer(this);
    m_tmGravacao->setSingleShot(true);
    m_tmGravacao->setInterval(500);
    connect(m_tmGravacao, &QTimer::timeout, this, &TfrNoticiasBase::tentaGravar);

    // Esc closes, wherever the focus is inside the window.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { TUtilForms_QTX::encerra(this, mrCancel); });
}

TfrNoticiasBase::~TfrNoticiasBase() = default; // the temporary page goes with its file object

void TfrNoticiasBase::mostra()
{
    if (TUtilForms_QTX::Desacoplado) {
        // Undocked: centred on the screen of the main window.
        QScreen *tela = QApplication::primaryScreen();
        if (QWidget *principal = qobject_cast<QWidget *>(owner()); principal && principal->screen())
            tela = principal->screen();
        // For a 480 by 440 window on a 1920 by 1080 area starting at 0, 0, the centres are 959,
        // 539 and 239, 219, so the window moves to 720, 320.
        if (tela) move(tela->availableGeometry().center() - rect().center());
    }
    Show();
}

void TfrNoticiasBase::carrega()
{
    m_leituras = 0;
    tentaLer();
}

// Makes up to five reads, a second apart: failures 1 to 4 start the timer, and the fifth marks
// loading as over with the list empty. The wait matters because le() deletes a damaged file and
// the server needs time to write it again.
void TfrNoticiasBase::tentaLer()
{
    ++m_leituras;
    const std::optional<QStringList> linhas = TArquivoNoticias::le(m_arquivo);
    if (!linhas) {
        if (m_leituras < 5) m_tmLeitura->start();
        else m_carregado = true;
        return;
    }
    interpreta(*linhas);
    // The dates stay whole where the platform's font is wider than the designed one.
    const int largura = Lista->columnWidth(0);
    Lista->resizeColumnToContents(0);
    // Sizing to the contents can also shrink the column, so the earlier width is the floor: from
    // 75, contents of 60 leave 75 and contents of 90 give 90.
    Lista->setColumnWidth(0, std::max(largura, Lista->columnWidth(0)));
    m_carregado = true;
    // Making the first row current fires currentItemChanged, which shows its page without a click.
    if (Lista->topLevelItemCount() > 0) Lista->setCurrentItem(Lista->topLevelItem(0));
}

void TfrNoticiasBase::adicionaLinha(const QString &data, const QString &titulo, const QString &corpo)
{
    if (Lista->topLevelItemCount() >= TArquivoNoticias::kLimiteLinhas) return;
    // Body and row are added together, so row i of the list has its body at wListaComplete[i].
    // Sorting the list, or removing a row alone, would show the wrong text.
    wListaComplete.append(corpo);
    new QTreeWidgetItem(Lista, {data, titulo});
}

void TfrNoticiasBase::ListaSelectItem(QTreeWidgetItem *item)
{
    // currentItemChanged passes null when the list is left without a current row.
    if (!item) return;
    const int i = Lista->indexOfTopLevelItem(item);
    if (i < 0 || i >= wListaComplete.size()) return;
    m_pagina = montaPagina(wListaComplete[i], QApplication::palette());
    // Stops a load that may still be reading the temporary file, which is about to be overwritten.
    if (INavegadorWeb *n = navegadorDe(m_web)) n->para();
    // A new selection drops the retries still pending for the previous one and starts with a full
    // count of its own.
    m_gravacoes = 0;
    m_tmGravacao->stop();
    tentaGravar();
}

// Writes whatever m_pagina holds at that moment, so a retry needs no argument. The counter is
// raised before it is compared, so kTentativasGravacao is the total number of attempts, the first
// included.
void TfrNoticiasBase::tentaGravar()
{
    QFile f(FArq);
    if (FArq.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(m_pagina.toUtf8()) < 0) {
        // Tried again every 500 ms, up to a bound; then the page stays as it was.
        if (++m_gravacoes < kTentativasGravacao) m_tmGravacao->start();
        return;
    }
    // Closing flushes the text to disk before the view is told to read the file.
    f.close();
    if (INavegadorWeb *n = navegadorDe(m_web)) {
        n->carrega(QUrl::fromLocalFile(FArq));
        return;
    }
    // The plain view takes the page as text, not from the file.
    if (auto *t = qobject_cast<TVisaoNoticias *>(WB)) t->mostraPagina(m_pagina);
}

void TfrNoticiasBase::keyPressEvent(QKeyEvent *e)
{
    // Esc that no part of the window took also closes it.
    if (e->key() == Qt::Key_Escape) {
        TUtilForms_QTX::encerra(this, mrCancel);
        return;
    }
    TForm::keyPressEvent(e);
}

void TfrNoticiasBase::closeEvent(QCloseEvent *e)
{
    TForm::closeEvent(e);
    // A free (undocked) window frees itself on close; inside the main window its frame does.
    if (e->isAccepted() && !qobject_cast<QMdiSubWindow *>(parentWidget())) deleteLater();
}

// HexRgb leaves the alpha out: a half-transparent red still gives #ff0000, a form that CSS
// accepts.
QString TfrNoticiasBase::ColorToHtmlHex(const QColor &cor) { return cor.toRgb().name(QColor::HexRgb); }

// The colours come from the palette passed in, so the page matches the window around it.
QString TfrNoticiasBase::GenerateStyledHtml(const QPalette &paleta)
{
    return "<style>  body {    background-color: " + ColorToHtmlHex(paleta.color(QPalette::Window)) + ";" +
           "    color: " + ColorToHtmlHex(paleta.color(QPalette::WindowText)) + ";" + "    font-family: Verdana;" +
           "    font-size: 10pt;" + "  }" + "</style>";
}

QString TfrNoticiasBase::montaPagina(const QString &corpo, const QPalette &paleta)
{
    QString texto = corpo;
    // The files mark a line break with "]_": "um]_dois" becomes "um<br>dois". The rest goes in
    // unescaped, so markup in the news takes effect.
    texto.replace(QLatin1String("]_"), QLatin1String("<br>"));
    return "<HTML>" + GenerateStyledHtml(paleta) + "<font face=\"verdana\" size=\"2\">" + texto + "</font></HTML>";
}

// Compares the application's palette with the standard one of the current style; a different
// window background or text colour is enough to count as customised. Without an application object
// there is no palette to compare, and the answer is false.
bool TfrNoticiasBase::estiloPersonalizado()
{
    if (!qApp) return false;
    const QPalette atual = QApplication::palette();
    const QPalette padrao = QApplication::style()->standardPalette();
    return atual.color(QPalette::Window) != padrao.color(QPalette::Window) ||
           atual.color(QPalette::WindowText) != padrao.color(QPalette::WindowText);
}

// In the standard style, row 0 is black on light grey and row 1 black with an invalid background,
// which tells the delegate to leave it alone. In a customised style, row 0 takes the Shadow colour
// and row 1 the Base colour, both with WindowText. A selected row gets black and no background in
// either style.
std::pair<QColor, QColor> TfrNoticiasBase::coresDaLinha(int linha, bool selecionada, bool personalizado,
                                                        const QPalette &paleta)
{
    QColor texto = Qt::black;
    QColor fundo;
    const bool par = linha % 2 == 0;
    if (par && !selecionada) fundo = QColor(0xEE, 0xEE, 0xEE); // 15658734
    if (personalizado && !selecionada) {
        texto = paleta.color(QPalette::WindowText);
        fundo = par ? paleta.color(QPalette::Shadow) : paleta.color(QPalette::Base);
    }
    return {texto, fundo};
}

