/*
 * Lets the user pick a theme from a list with a preview, then applies it through a chain of queued
 * passes. Confirming stores the style name and the user code in variables shared by the whole
 * chain, so the request outlives the dialog. Each pass of QueueMatandoTela closes at most one
 * screen and queues the next, until none is left and the theme is set and saved. A screen that
 * refuses to close, or a change of user, drops the request; an open modal or popup only delays it.
 */
#include "selecionatema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>
#if defined(Q_OS_WIN)
#include <QOperatingSystemVersion>
#endif

#include "dialogos.h"
#include "excecoes.h"
#include "gravalog.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "windowmenu_qtx.h"

namespace {
// The theme chosen and not yet applied.
QString wTema;
// True from the queueing of a pass until it starts. A choice made in between replaces wTema and is
// picked up by the pass already queued.
bool g_passoAgendado = false;
// Whether these passes raised the process flag (a plug-in's own flag is left alone), and
// the user who asked for the theme (a change of user meanwhile drops the request).
bool g_marcouProcesso = false;
int g_usuarioDoPedido = 0;
// Passes spent waiting for a screen that is closing by itself.
int g_esperasFechamento = 0;
// Takes the place of the timer when set; empty means QTimer.
std::function<void(int)> g_agenda;

const char *kConfirmaFechamento =
    "Para aplicar o novo tema todas as telas do sistema terão que ser fechadas. Se houver dados não gravados "
    "eles serão perdidos. Deseja continuar?";

void agendaPasso(int ms)
{
    if (g_passoAgendado) return; // one chain of passes at a time
    // Set before the hand-over: a g_agenda that runs the pass at once must find it true and clear
    // it. Set afterwards, it would stay true and block later passes.
    g_passoAgendado = true;
    if (g_agenda) g_agenda(ms);
    else QTimer::singleShot(ms, qApp, QueueMatandoTela);
}

void liberaProcesso()
{
    // The exchange clears the mark as it reads it, so a second call does nothing and a flag raised
    // elsewhere stays up.
    if (std::exchange(g_marcouProcesso, false)) WP_EXECUTANDO_PROCESSO = false;
}

void aplicaTemaEscolhido()
{
    // Lowered first, so that each return below leaves the process flag released.
    liberaProcesso();
    // Asked for by user 7 with user 9 now active: the request is dropped, and 9 neither sees the
    // theme nor has it saved.
    if (g_usuarioDoPedido != WP_CODIGOUSUARIO) {
        wTema.clear();
        return;
    }
    const QString tema = std::exchange(wTema, QString()); // held only until it is applied
    if (!Detoursvcl::SetTema(tema)) return;
    // The theme is already active here, so a failed write costs only its being remembered: it is
    // logged and the user is warned.
    try {
        Detoursvcl::GravaTemaUsuario(tema);
    } catch (const std::exception &e) {
        TGravaLogArquivoTXT::setLog("Não foi possível gravar o tema do usuário: " + mensagemExcecao(e));
        Dialogos::mostra(TMsgDlgType::mtWarning, "Atenção",
                         "O tema foi aplicado, mas não pôde ser gravado para as próximas entradas.\r\n" +
                             mensagemExcecao(e),
                         {"OK"});
    }
}
} // namespace

void QueueMatandoTela()
{
    // Cleared before anything else, because agendaPasso ignores calls while it is true and this
    // pass could not queue its successor.
    g_passoAgendado = false;
    if (wTema.isEmpty()) {
        g_esperasFechamento = 0;
        liberaProcesso();
        return;
    }
    // Never close a screen under an open message box or modal form: the screen may be the
    // one waiting for that answer. The pass comes back once the modal is gone.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        // wTema is kept, and this wait does not count towards kMaximoEsperasFechamento.
        agendaPasso(TfrSelecionaTema::kEsperaModalMs);
        return;
    }
    // Listed afresh in each pass, since closing one screen may change which others are open.
    const QList<TForm *> telas = TfrSelecionaTema::telasAbertas();
    if (telas.isEmpty()) {
        g_esperasFechamento = 0;
        aplicaTemaEscolhido();
        return;
    }
    // On the second pass the flag is already up and the mark from the first one stands. If other
    // code raised it, the mark stays false and liberaProcesso leaves it alone.
    if (!WP_EXECUTANDO_PROCESSO) {
        WP_EXECUTANDO_PROCESSO = true;
        g_marcouProcesso = true;
    }
    // close() may destroy the form; the QPointer then turns null, which the tests below rely on.
    QPointer<TForm> primeira = telas.first();
    QWidget *moldura = TUtilForms_QTX::moldura(primeira);
    const bool fechou = moldura->close();
    if (fechou && primeira && moldura == primeira.data()) primeira->deleteLater(); // a free window
    // A form that is gone or no longer listed counts as closed, even when close() returned false.
    const bool recusou = !fechou && primeira && TfrSelecionaTema::telasAbertas().contains(primeira.data());
    // A screen that is closing by itself (a browser window ending its page first) is not the
    // user's refusal: the pass comes back a little later, up to a limit.
    if (recusou && primeira->property(TfrSelecionaTema::kPropriedadeFechando).toBool() &&
        ++g_esperasFechamento < TfrSelecionaTema::kMaximoEsperasFechamento) {
        // The count goes up before the comparison, so with a limit of 40 there are 39 waits of 500
        // ms, about 20 seconds; the 40th attempt is treated as a refusal.
        agendaPasso(TfrSelecionaTema::kEsperaModalMs);
        return;
    }
    if (recusou) {
        g_esperasFechamento = 0;
        // The screen kept its data at the user's word: the theme waits for another try.
        wTema.clear();
        // Request and flag are settled before the message, which holds this function until it is
        // answered.
        liberaProcesso();
        Dialogos::mostra(TMsgDlgType::mtWarning, "Atenção",
                         "O novo tema não foi aplicado porque uma tela não foi fechada. Feche as telas abertas e "
                         "selecione o tema novamente.",
                         {"OK"});
        return;
    }
    g_esperasFechamento = 0;
    // Even at 0 ms the timer returns control to the event loop, which is where deleteLater
    // destroys the closed form.
    agendaPasso(0);
}

TfrSelecionaTema::TfrSelecionaTema(QObject *owner) : TfrSimples_QTX(owner)
{
    setObjectName("frSelecionaTema");
    setWindowTitle("Personalização de telas");
    resize(705, 387);

    lbTemas = new QListWidget(this);
    lbTemas->setObjectName("lbTemas");
    imPreviewTema = new QLabel(this);
    imPreviewTema->setObjectName("imPreviewTema");
    imPreviewTema->setFixedSize(502, 348);
    imPreviewTema->setAlignment(Qt::AlignCenter);
    Button1 = new QPushButton("Clique aqui para selecionar a personalização", this);
    Button1->setObjectName("Button1");

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(4, 4, 4, 4);
    coluna->setSpacing(4);
    auto *linha = new QHBoxLayout;
    linha->addWidget(lbTemas, 1);
    linha->addWidget(imPreviewTema, 0, Qt::AlignCenter);
    coluna->addLayout(linha, 1);
    coluna->addWidget(Button1);

    // Runs before the connections, so selecting the initial row does not reach lbTemasClick;
    // FormCreate draws that first preview itself.
    FormCreate();
    // Mouse or keyboard: every change of entry shows its preview.
    connect(lbTemas, &QListWidget::currentRowChanged, this, [this] { lbTemasClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TfrSelecionaTema::FormCreate()
{
    // Entries are added in WP_TEMAS order, so a list row is also an index into WP_TEMAS. getTema
    // depends on this; sorting the list would break it.
    for (const TTema &t : WP_TEMAS) lbTemas->addItem(t.Descricao);
    const QString emUso = Detoursvcl::estiloEmUso();
    for (int i = 0; i < WP_TEMAS.size(); ++i)
        if (WP_TEMAS[i].StyleName == emUso) {
            lbTemas->setCurrentRow(i);
            RenderRichStylePreview(WP_TEMAS[i], imPreviewTema);
        }
}

const TTema *TfrSelecionaTema::getTema(int prIdx) const
{
    // currentRow() is -1 when nothing is selected, which gives null here. The pointer leads into
    // WP_TEMAS itself and holds only while that list is unchanged.
    return prIdx >= 0 && prIdx < WP_TEMAS.size() ? &WP_TEMAS[prIdx] : nullptr;
}

void TfrSelecionaTema::RenderRichStylePreview(const TTema &tema, QLabel *image)
{
    const TResources_QTX *recursos = FTavexResource();
    // A missing library and a missing picture both end as a null image and share the fallback
    // below.
    const QImage imagem = recursos ? recursos->png(tema.ResourceName + "_png") : QImage();
    if (imagem.isNull()) {
        image->setPixmap(QPixmap());
        image->setText("Pré-visualização indisponível");
        TGravaLogArquivoTXT::setLog("Pré-visualização do tema " + tema.StyleName + " não encontrada: " +
                                    tema.ResourceName + "_png");
        return;
    }
    // A picture of the label's exact size is shown untouched. Others keep their proportions: 1004
    // x 348 becomes 502 x 174.
    image->setPixmap(QPixmap::fromImage(imagem.size() == image->size()
                                            ? imagem
                                            : imagem.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool TfrSelecionaTema::sistemaSoAceitaTemaPadrao()
{
#if defined(Q_OS_WIN)
    return QOperatingSystemVersion::current() < QOperatingSystemVersion::Windows8;
#else
    return false;
#endif
}

QList<TForm *> TfrSelecionaTema::telasAbertas()
{
    QList<TForm *> telas;
    for (TForm *f : TUtilForms_QTX::ChildrenForms())
        if (f->formStyle() == TFormStyle::fsMDIChild && !f->isModalShowing() && !qobject_cast<TfrSelecionaTema *>(f))
            telas.append(f);
    return telas;
}

// Applies to passes queued from now on; one already queued keeps its old schedule.
void TfrSelecionaTema::defineAgendaPasso(std::function<void(int)> agenda) { g_agenda = std::move(agenda); }

void TfrSelecionaTema::lbTemasClick()
{
    if (const TTema *t = getTema(lbTemas->currentRow())) RenderRichStylePreview(*t, imPreviewTema);
}

void TfrSelecionaTema::Button1Click()
{
    const TTema *t = getTema(lbTemas->currentRow());
    if (!t) return;
    if (sistemaSoAceitaTemaPadrao() && t->StyleName != Detoursvcl::temaPadrao()) {
        Dialogos::mostra(TMsgDlgType::mtWarning, "Atenção",
                         "Este sistema operacional não é compatível com o tema selecionado. Utilize o tema padrão "
                         "Windows.",
                         {"OK"});
        return;
    }
    // The look in use needs no change: no screen is closed for it.
    if (t->StyleName != Detoursvcl::estiloEmUso() || g_passoAgendado) {
        // Answer 0 is the first button, "&Sim". Any other answer leaves the dialog open and
        // nothing stored.
        if (!telasAbertas().isEmpty() &&
            Dialogos::mostra(TMsgDlgType::mtConfirmation, "Confirmação", QString::fromUtf8(kConfirmaFechamento),
                             {"&Sim", "&Não"}, 1) != 0)
            return;
        // While a pass is queued, even the look in use gets here: it replaces the pending name,
        // and agendaPasso below adds no second chain.
        wTema = t->StyleName;
        g_usuarioDoPedido = WP_CODIGOUSUARIO;
        agendaPasso(0);
    }
    setModalResult(mrOk);
    close();
}

bool TfrSelecionaTema::FormCloseQuery()
{
    const TTema *t = getTema(lbTemas->currentRow());
    // No question when nothing is selected, when the look is already in use, or when Button1Click
    // has just stored this choice. That is why it sets wTema before calling close().
    if (!t || t->StyleName == Detoursvcl::estiloEmUso() || t->StyleName == wTema) return true;
    return Dialogos::mostra(TMsgDlgType::mtConfirmation, "Confirmação",
                            "Você não confirmou a personalização selecionada, deseja sair mesmo assim?",
                            {"Sim", "Não"}, 1) == 0;
}

void TfrSelecionaTema::FormClose()
{
    TUtilForms_QTX::removido(this);
    TWindowMenu_QTX::instancia()->AtualizaMenu(false);
}

void TfrSelecionaTema::closeEvent(QCloseEvent *e)
{
    // Returning early skips FormClose, so the form is taken off the list only when it really
    // closes.
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    TfrSimples_QTX::closeEvent(e);
}

void TfrSelecionaTema::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so Escape also asks about an unconfirmed choice.
        close();
        return;
    }
    TfrSimples_QTX::keyPressEvent(e);
}

void TfrSelecionaTema::showEvent(QShowEvent *e)
{
    if (auto *dono = qobject_cast<QWidget *>(owner()); dono && dono->isVisible())
        move(dono->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    TfrSimples_QTX::showEvent(e);
}
