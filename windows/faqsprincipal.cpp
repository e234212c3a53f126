/*
 * Runs the FAQ links, the search panel and the FAQ button of the main window, using widgets the
 * window already holds. The constructor looks them up by name, connects their signals, installs
 * the event filter and fills the menus; mostraFAQs reads the slots into FArrayFAQs and passes
 * labels and records to TUtil_FAQs. A click on a link leaves an index in the menu's Tag property,
 * and the open and hide entries use it to find the record again. Searches and lists end in
 * TCentralAjuda::abre, while hiding and restoring go through TGravacaoUsuario and then show the
 * links anew.
 */
#include "faqsprincipal.h"

#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include "aplicacao.h"
#include "catalogo.h"
#include "centralajuda.h"
#include "classtemporizador.h"
#include "excecoes.h"
#include "gravacaousuario.h"
#include "gravalog.h"
#include "menus.h"
#include "nomesistema.h"
#include "packagesutil.h"
#include "publicas.h"
#include "tavex.h"

namespace {
const char *const kPaginaFAQ = "/modulo/faq/view.php";
// Web permission that lets the maker's staff edit the highlights.
constexpr int kPermissaoEditarFAQs = 36;

// The auditors' help pages under the FAQ button while the auditors' menu is shown.
struct Auditor { const char *nome, *caption; int sistemaWeb; };
// The name becomes the action's object name and is the key by which criaMenus detects an entry
// that already exists. The captions hold accented letters, hence the fromUtf8 where they are used.
const Auditor kAuditores[] = {{"AuditorFolha1", "Auditor Folha...", 67},
                              {"AuditorFiscal1", "Auditor Fiscal...", 72},
                              {"AuditorContbil1", "Auditor Contábil...", 71}};

QUrl enderecoLista(int sistemaWeb)
{
    return TCentralAjuda::pagina(QLatin1String(kPaginaFAQ),
                                 {{"linha", "w"}, {"sistemaId", QString::number(sistemaWeb)}});
}

// The object name lets other code find the action again, as lbFAQClick does with miEditarFAQs.
QAction *entrada(QMenu *menu, const char *nome, const QString &texto)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(QLatin1String(nome));
    return a;
}
}

// Widgets the window lacks are tolerated: their pointers stay null and the handlers test them
// before use. The object name set here is what de searches for, and the window, as QObject parent,
// owns the instance.
TFAQsPrincipal::TFAQsPrincipal(TfrTavex *janela) : QObject(janela), m_janela(janela)
{
    setObjectName("FAQsPrincipal");
    QFont fonte(QStringLiteral("Segoe UI"));
    fonte.setPixelSize(13);
    fonte.setUnderline(true);
    for (int i = 1; i <= 4; ++i) {
        auto *l = janela->findChild<QLabel *>(QStringLiteral("lbFAQ%1").arg(i));
        if (!l) continue;
        // Rows are 43 pixels apart, so the tops are 77, 120, 163 and 206; with a height of 33 each
        // label leaves 10 pixels before the next.
        l->setGeometry(35, 77 + (i - 1) * 43, 600, 33);
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText); // titles from the database are text, never markup
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setFont(fonte);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        FArrayLabelFAQs << l;
    }
    // Four default records keep indexes 0 to 3 valid before the first read; their Id 0 marks them
    // as empty.
    FArrayFAQs.resize(4);

    m_pnPesquisa = janela->findChild<QWidget *>("pnPesquisa");
    m_edPesquisa = janela->findChild<QLineEdit *>("edPesquisa");
    if (m_pnPesquisa) m_pnPesquisa->setGeometry(35, 53, 421, 21);
    if (m_edPesquisa) {
        m_edPesquisa->setFrame(false);
        m_edPesquisa->installEventFilter(this);
    }
    if (auto *sp = janela->findChild<QToolButton *>("spPesquisa")) {
        sp->setAutoRaise(true);
        sp->setIcon(sp->style()->standardIcon(QStyle::SP_FileDialogContentsView));
        sp->setToolTip(QStringLiteral("Pesquisar nos FAQs"));
        connect(sp, &QToolButton::clicked, this, &TFAQsPrincipal::spPesquisaClick);
    }
    if (QToolButton *b = janela->botao("barra_faq")) {
        b->setToolTip(QStringLiteral("FAQ - Perguntas e respostas frequentes..."));
        connect(b, &QToolButton::clicked, this, &TFAQsPrincipal::barra_faqClick);
    }
    criaMenus();
}

TFAQsPrincipal *TFAQsPrincipal::de(const QObject *janela)
{
    return janela ? janela->findChild<TFAQsPrincipal *>("FAQsPrincipal", Qt::FindDirectChildrenOnly) : nullptr;
}

// Calling this twice adds no duplicates: pmFAQ is filled only while it has no actions, and the
// auditors' menu is completed entry by entry, skipping names already there.
void TFAQsPrincipal::criaMenus()
{
    m_pmFAQ = m_janela->popup("pmFAQ");
    if (m_pmFAQ && m_pmFAQ->actions().isEmpty()) {
        connect(entrada(m_pmFAQ, "miAbrir", "Abrir..."), &QAction::triggered, this, &TFAQsPrincipal::miAbrirClick);
        connect(entrada(m_pmFAQ, "miOcultar", "Ocultar"), &QAction::triggered, this, &TFAQsPrincipal::miOcultarClick);
        connect(entrada(m_pmFAQ, "miPesquisar", "Pesquisar"), &QAction::triggered, this,
                &TFAQsPrincipal::miPesquisarClick);
        m_pmFAQ->addSeparator()->setObjectName("miSeperadoFAQ");
        connect(entrada(m_pmFAQ, "miEditarFAQs", "Editar FAQs..."), &QAction::triggered, this,
                &TFAQsPrincipal::miEditarFAQsClick);
    }
    if (QMenu *auditores = m_janela->popup("ppAuditorWeb"))
        for (const Auditor &a : kAuditores) {
            if (auditores->findChild<QAction *>(QLatin1String(a.nome))) continue;
            const int codigo = a.sistemaWeb;
            connect(entrada(auditores, a.nome, QString::fromUtf8(a.caption)), &QAction::triggered, this,
                    [codigo] { TCentralAjuda::abre(enderecoLista(codigo)); });
        }
}

void TFAQsPrincipal::mostraFAQs()
{
    try {
        const TTypeSistema sistema = TTypeSistema(WP_SISTEMA);
        // System and user together form the key, so a change of either looks up another entry;
        // getFAQs is the reader used when no valid entry is held.
        FArrayFAQs = m_lidos.valor({sistema, WP_CODIGOUSUARIO}, [sistema] { return TUtil_FAQs::getFAQs(sistema); });
    } catch (const EConexaoPerdida &) {
        // A lost connection goes on to the caller. Handlers are tried in order, so this one has to
        // stand before the broader database handler, which only logs.
        throw;
    } catch (const EDatabaseError &e) {
        // The links are a convenience: a failed read leaves them hidden, the system works on.
        TGravaLogArquivoTXT::setLog("Não foi possível ler os FAQs destacados: " + e.Message());
        // Empty slots replace the records of an earlier system or user, so the menu can't act on a
        // stale article.
        FArrayFAQs = QList<TRegistroFAQ>(4);
    }
    TUtil_FAQs::addFAQsLabel(FArrayLabelFAQs, FArrayFAQs);
}

void TFAQsPrincipal::escondeFAQs()
{
    for (QLabel *l : FArrayLabelFAQs) l->hide();
}

void TFAQsPrincipal::lbFAQClick(QLabel *label)
{
    if (!m_pmFAQ || !label) return;
    // Both conditions must hold. They are evaluated at every click, so the entry and its separator
    // follow a change of user or permission the next time the menu opens.
    const bool editor = Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO) &&
                        WP_PERMISSOES_WEB.contains(kPermissaoEditarFAQs);
    for (const char *nome : {"miEditarFAQs", "miSeperadoFAQ"})
        if (QAction *a = m_pmFAQ->findChild<QAction *>(QLatin1String(nome))) a->setVisible(editor);
    // One menu serves all the labels and popup returns at once, so the index has to wait in the
    // menu until an action is triggered. It is used as an index into FArrayFAQs.
    m_pmFAQ->setProperty("Tag", label->property("Tag").toInt());
    m_pmFAQ->popup(QCursor::pos());
}

void TFAQsPrincipal::miAbrirClick()
{
    // Without a menu the index is -1, which the range test below rejects.
    const int i = m_pmFAQ ? m_pmFAQ->property("Tag").toInt() : -1;
    if (i < 0 || i >= FArrayFAQs.size() || !TUtil_FAQs::linkValido(FArrayFAQs[i].Link)) return;
    TCentralAjuda::abre(QUrl(FArrayFAQs[i].Link.trimmed(), QUrl::StrictMode), QStringLiteral("FAQ"));
}

void TFAQsPrincipal::miOcultarClick()
{
    const int i = m_pmFAQ ? m_pmFAQ->property("Tag").toInt() : -1;
    if (i < 0 || i >= FArrayFAQs.size() || FArrayFAQs[i].Id <= 0) return;
    // A copy, because mostraFAQs replaces the array that this record comes from.
    const TRegistroFAQ faq = FArrayFAQs[i];
    TGravacaoUsuario::grava("o FAQ ocultado", [&faq] { TUtil_FAQs::ocultarFAQ(WP_CODIGOUSUARIO, faq); });
    mostraFAQs(); // the links as stored
}

void TFAQsPrincipal::miPesquisarClick()
{
    if (!m_pnPesquisa || !m_edPesquisa) return;
    m_edPesquisa->clear();
    // The panel is shown before the edit asks for the focus, since its edit can't take keys while
    // hidden.
    m_pnPesquisa->show();
    m_edPesquisa->setFocus(Qt::OtherFocusReason);
}

void TFAQsPrincipal::spPesquisaClick()
{
    const QString texto = m_edPesquisa ? m_edPesquisa->text() : QString();
    if (texto.isEmpty()) return;
    const QString sistema = QString::number(TUtil_FAQs::GetSistemaWeb(TTypeSistema(WP_SISTEMA)));
    TCentralAjuda::abre(TCentralAjuda::pagina(QLatin1String(kPaginaFAQ),
                                              {{"sistemaId", sistema},
                                               {"linha", TControleNomeSistema::isNovoVisual() ? "n" : "u"},
                                               {"pConfig", "10"},
                                               {"pagina", "1"},
                                               {"recomendados", ""},
                                               {"favoritos", ""},
                                               {"codigo", ""},
                                               {"procura", texto},
                                               {"categoria", ""}}));
}

int TFAQsPrincipal::sistemaWebDoMenu(const QString &menu)
{
    // The first catalogue entry with this main menu decides; a name without a match gets the
    // common code, 50.
    for (const TSistemaCatalogo &s : TCatalogoSistemas::sistemas())
        if (menu == QLatin1String(s.menuPrincipal)) return s.idWeb;
    return TUtil_FAQs::SistemaComum;
}

void TFAQsPrincipal::barra_faqClick()
{
    TClassTemporizador::acaoDoUsuario(m_janela, "barra_faq");
    TMainMenu *menu = m_janela->Menu();
    const QString nome = menu ? menu->objectName() : QString();
    // The auditors' menu has several lists, so the button drops down ppAuditorWeb from its lower
    // left corner. The return holds even when that menu or the button is missing, and no list
    // opens then.
    if (nome == QLatin1String("mmAuditoria")) {
        QToolButton *b = m_janela->botao("barra_faq");
        if (QMenu *auditores = m_janela->popup("ppAuditorWeb"); auditores && b)
            auditores->popup(b->mapToGlobal(QPoint(0, b->height())));
        return;
    }
    TCentralAjuda::abre(enderecoLista(sistemaWebDoMenu(nome)));
}

void TFAQsPrincipal::miEditarFAQsClick()
{
    TListaObj rotulos;
    for (QLabel *l : FArrayLabelFAQs) rotulos << l;
    // The editor belongs to a plug-in; without it registered nothing opens.
    TPackagesUtil::CarregaFormParamsObj(QStringLiteral("TfrDestacaFAQsWeb"), m_janela, rotulos);
}

void TFAQsPrincipal::OnClickMostrarFAQsOcultos()
{
    TGravacaoUsuario::grava("a volta dos FAQs ocultados", [] { TUtil_FAQs::mostraFAQsOcultados(WP_CODIGOUSUARIO); });
    // Runs whether or not the write succeeded, so the labels are filled again in both cases.
    mostraFAQs();
}

void TFAQsPrincipal::OnDesativaPesquisaFAQ()
{
    if (m_pnPesquisa && m_pnPesquisa->isVisible()) escondePesquisa();
}

void TFAQsPrincipal::janelaDesativada()
{
    if (m_edPesquisa && !m_edPesquisa->hasFocus()) OnDesativaPesquisaFAQ();
}

void TFAQsPrincipal::escondePesquisa()
{
    if (m_pnPesquisa) m_pnPesquisa->hide();
}

bool TFAQsPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_edPesquisa) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // The text is read before the panel goes. Hiding it takes the focus from the edit
                // and can bring a FocusOut back to this filter, which merely hides the panel
                // again.
                spPesquisaClick();
                escondePesquisa();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                escondePesquisa();
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason) {
            // A popup such as the edit's own context menu takes the focus with PopupFocusReason,
            // and must not close the panel the user is still working in.
            escondePesquisa();
        }
        return false;
    }
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
        if (auto *l = qobject_cast<QLabel *>(objeto); l && FArrayLabelFAQs.contains(l)) {
            lbFAQClick(l);
            return true;
        }
    return QObject::eventFilter(objeto, evento);
}
