/*
 * Connects the main window's menu entries to web pages and WhatsApp chats. A click on a page entry
 * goes from its object name to a key of [Links], then to an address, and leaves through
 * TCentralAjuda::abre only if that address is valid. A click on a WhatsApp entry also needs the
 * numbers that OrganizaBotoesWhatsapp reads, so until that has run the click does nothing. Two
 * tables drive both paths, and an entry is matched to its row by object name.
 */
#include "linkstavex.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "aplicacao.h"
#include "avisosweb.h"
#include "centralajuda.h"
#include "excecoes.h"
#include "externalutils.h"
#include "gravalog.h"
#include "ini.h"
#include "nomesistema.h"
#include "packages.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
// The entries of the social-networks pop-up and the [Links] key of the page each opens.
struct Pagina { const char *entrada, *chave; };
// The names must equal the object names of the window's actions: the constructor skips a row whose
// action it can't find. The key given here for "barra_siteSistema" is replaced in chaveDaEntrada
// under the new look.
const Pagina kPaginas[] = {{"barra_QTXsite", "Site"},          {"barra_Instagram", "Instagram"},
                           {"barra_facebookqtx", "Facebook"},  {"barra_youtube", "YouTube"},
                           {"barra_linkedin", "LinkedIn"},     {"barra_blogqtx", "Blog"},
                           {"barra_tiktok", "TikTok"},         {"barra_twiterqtx", "X"},
                           {"barra_siteSistema", "SiteSistema"}, {"barra_LinkedInSis", "LinkedInSistema"},
                           {"barra_blogtelvo", "PortalTelvo"}, {"barra_rdEventos", "Eventos"}};

const char *const kSaudacao = "Olá. Eu desejo falar com a QTX Sistemas";

// The WhatsApp entries, in the pop-up's order, with the field each one uses.
struct LinhaWhatsapp {
    const char *entrada;
    QString TType_numero_whatsapp_tavex::*numero;
    // Null when the column isn't fixed: OrganizaBotoesWhatsapp then picks it itself, and its loop
    // passes over the row.
    const char *coluna;
};
// An entry of the pop-up without a row here keeps its visibility, and a click on it finds no match
// and ends without effect.
const LinhaWhatsapp kLinhas[] = {
    {"barra_atendimento", &TType_numero_whatsapp_tavex::nmr_Atendimento, nullptr},
    {"barra_atendimentoQTXWeb", &TType_numero_whatsapp_tavex::nmr_AtendimentoQTXWeb, "BDATENDIMENTOQTXWEB"},
    {"barra_AtendimentoTI", &TType_numero_whatsapp_tavex::nmr_AtendimentoTI, "BDATENDIMENTOTI"},
    {"barra_AtendimentoComercial", &TType_numero_whatsapp_tavex::nmr_Comercial, "BDCOMERCIAL"},
    {"barra_AtendimentoFin", &TType_numero_whatsapp_tavex::nmr_Financeiro, "BDFINANCEIRO"},
    {"barra_Ouvidoria", &TType_numero_whatsapp_tavex::nmr_Ouvidoria, "BDOUVIDORIA"}};

// Shows or hides a tool button through its place on the tool bar.
void defineVisivel(QToolButton *botao, bool visivel)
{
    if (!botao) return;
    // A widget on a QToolBar is shown and hidden through the action that holds it; calling
    // setVisible on the button itself doesn't work there. A button with another kind of parent is
    // left as it is.
    if (auto *barra = qobject_cast<QToolBar *>(botao->parentWidget()))
        for (QAction *a : barra->actions())
            if (barra->widgetForAction(a) == botao) a->setVisible(visivel);
}
}

TLinksTavex::TLinksTavex(TfrTavex *janela) : QObject(janela), m_janela(janela)
{
    setObjectName("LinksTavex");
    for (const Pagina &p : kPaginas)
        if (QAction *a = janela->findChild<QAction *>(QLatin1String(p.entrada))) {
            // The name is copied into the handler, so a click depends on nothing but the string.
            const QString nome = a->objectName();
            connect(a, &QAction::triggered, this, [this, nome] { abreEntrada(nome); });
        }
    // Every action of this pop-up is connected, with or without a row in kLinhas; the click
    // handler sorts them out by object name.
    if (QMenu *whats = janela->popup("pmAtendimentoWhatsapp"))
        for (QAction *a : whats->actions())
            connect(a, &QAction::triggered, this, [this, a] { barra_AtendimentoWhatsappClick(a); });
}

TLinksTavex *TLinksTavex::de(const QObject *janela)
{
    // Relies on the object name set in the constructor and on the window being the direct parent.
    // A null window gives nullptr.
    return janela ? janela->findChild<TLinksTavex *>("LinksTavex", Qt::FindDirectChildrenOnly) : nullptr;
}

QUrl TLinksTavex::endereco(const QString &chave)
{
    const QString valor = TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Links", chave).trimmed();
    if (valor.isEmpty()) {
        TGravaLogArquivoTXT::setLog("Endereço \"" + chave + "\" não configurado em [Links] de edicao.ini.");
        return {};
    }
    const QUrl url = enderecoWebValido(valor);
    if (!url.isValid())
        TGravaLogArquivoTXT::setLog("Endereço \"" + chave + "\" de [Links] em edicao.ini não é um endereço web.");
    return url;
}

QString TLinksTavex::chaveDaEntrada(const QString &entrada)
{
    // Must come before the table search, whose row for the same entry would answer "SiteSistema".
    if (entrada == QLatin1String("barra_siteSistema") && TControleNomeSistema::isNovoVisual())
        return QStringLiteral("SiteSistemaNovoVisual");
    for (const Pagina &p : kPaginas)
        if (entrada == QLatin1String(p.entrada)) return QLatin1String(p.chave);
    return {};
}

void TLinksTavex::abreEntrada(const QString &entrada)
{
    if (entrada == QLatin1String("barra_QTXsite") && ExternalUtils::GetBaseAutoTestes()) {
        TPackages pacotes(m_janela);
        pacotes.CarregaForm(QStringLiteral("TfrTestesAutomatizados"));
        return;
    }
    const QString chave = chaveDaEntrada(entrada);
    if (chave.isEmpty()) return;
    const QUrl url = endereco(chave);
    if (url.isValid()) TCentralAjuda::abre(url);
}

void TLinksTavex::barra_QTXsiteClick() { abreEntrada(QStringLiteral("barra_QTXsite")); }

QString TLinksTavex::soNumeros(const QString &texto)
{
    QString r;
    // Compares with the ASCII digits, because QChar::isDigit would also let through digits of
    // other scripts. "(47) 3000-0000" becomes "4730000000", and a text without digits becomes
    // empty, which hides the line.
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

void TLinksTavex::OrganizaBotoesWhatsapp()
{
    // Cleared before the read, so a query that fails leaves empty numbers instead of those of an
    // earlier call.
    FNumerosWhatsappAtendimento = {};
    TType_numero_whatsapp_tavex &n = FNumerosWhatsappAtendimento;
    try {
        TSQLMGRDoPool q;
        q->setSQL("select BDATENDIMENTOTAVEX,BDATENDIMENTONOVOVISUAL,BDATENDIMENTOQTXWEB,BDATENDIMENTOTI,BDCOMERCIAL,"
                  "BDFINANCEIRO,BDOUVIDORIA from TATENDIMENTO_WHATSAPP");
        q->Open();
        auto GetTelefone = [&q](const char *coluna) { return soNumeros(q->FN(QLatin1String(coluna)).toString()); };
        n.nmr_Atendimento =
            GetTelefone(TControleNomeSistema::isNovoVisual() ? "BDATENDIMENTONOVOVISUAL" : "BDATENDIMENTOTAVEX");
        for (const LinhaWhatsapp &l : kLinhas)
            if (l.coluna) n.*l.numero = GetTelefone(l.coluna);
    } catch (const EConexaoPerdida &) {
        // A lost connection isn't handled as a missing contact line: it goes on to the caller, and
        // the menu keeps its state.
        throw;
    } catch (const EDatabaseError &e) {
        // A contact line is a convenience: a failed read leaves the lines hidden.
        TGravaLogArquivoTXT::setLog("Não foi possível ler os números de WhatsApp: " + e.Message());
    }
    QMenu *menu = m_janela->popup("pmAtendimentoWhatsapp");
    if (!menu) return;
    for (const LinhaWhatsapp &l : kLinhas)
        if (QAction *a = menu->findChild<QAction *>(QLatin1String(l.entrada))) a->setVisible(!(n.*l.numero).isEmpty());
    const QList<QAction *> entradas = menu->actions();
    // The button goes only when the loop reaches the last entry without meeting a visible one:
    // with three hidden entries that is at i = 2. An empty menu never enters the loop and leaves
    // the button alone.
    for (int i = 0; i < entradas.size(); ++i) {
        if (entradas[i]->isVisible()) break;
        if (i == entradas.size() - 1) defineVisivel(m_janela->botao("barra_whatsapp"), false);
    }
}

QUrl TLinksTavex::enderecoWhatsapp(const QString &numero)
{
    QUrl base = endereco(QStringLiteral("WhatsApp"));
    if (!base.isValid()) return {};
    QString saudacao = QString::fromUtf8(kSaudacao);
    saudacao.replace(QLatin1Char(' '), QLatin1Char('+'));
    QString caminho = base.path();
    while (caminho.endsWith('/')) caminho.chop(1);
    // The trailing slashes were cut first, so a configured path of "/" and an empty one both give
    // "/send/". setQuery then replaces any query the configured address had.
    base.setPath(caminho + "/send/");
    // "+" stays a "+" (a blank to the page); the accented letters travel as UTF-8.
    base.setQuery("phone=55" + numero + "&text=" + saudacao + "&type=phone_number&app_absent=0");
    return base;
}

void TLinksTavex::barra_AtendimentoWhatsappClick(QObject *Sender)
{
    if (!Sender) return;
    for (const LinhaWhatsapp &l : kLinhas) {
        if (Sender->objectName() != QLatin1String(l.entrada)) continue;
        const QString numero = FNumerosWhatsappAtendimento.*l.numero;
        // Covers a click that arrives before the numbers were read.
        if (numero.isEmpty()) return;
        const QUrl url = enderecoWhatsapp(numero);
        if (url.isValid()) TCentralAjuda::abre(url);
        return;
    }
}
