// The main window's ways out to the maker: the pages of the social-networks pop-up and
// the auditors' pop-up, the automated-test base, the WhatsApp lines, the consent-gated
// usage export (down to a real tavex-web), the course enrolment and the shortcut file.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "aplicacao.h"
#include "avisosweb.h"
#include "classestavexbase.h"
#include "forms.h"
#include "linkstavex.h"
#include "menus.h"
#include "nomesistema.h"
#include "publicas.h"
#include "recursosusados.h"
#include "servicoweb_teste.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "webgetsqlproxy.h"

// Drives a real main window inside a test installation and checks what leaves it: the addresses a
// recording browser receives, the lines in tavex.log, the dialog transcript, the database rows and
// the rows held by a web service. Settings and scripted answers go in before the step that reads
// them, so the window is built by each test and not by the fixture's SetUp. A derived fixture adds
// the web service for the tests that send data, and the last test checks the shortcut's text
// without any window. The printer below makes failed QString comparisons readable, found by
// GoogleTest through the argument's namespace.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Opens with its own section header, so a test can append it to an [Edicao] or [Web] section,
// provided that text ends with a newline. The two product sites differ so that a test can tell
// which one was chosen.
const char *const kLinks = "[Links]\n"
                           "Site=https://qtx.example/\n"
                           "Instagram=https://instagram.example/qtx\n"
                           "Facebook=https://facebook.example/qtx\n"
                           "YouTube=https://youtube.example/@qtx\n"
                           "LinkedIn=https://linkedin.example/company/qtx\n"
                           "Blog=https://blog.qtx.example/\n"
                           "TikTok=https://tiktok.example/@qtx\n"
                           "X=https://x.example/qtx\n"
                           "SiteSistema=https://produto.example/\n"
                           "SiteSistemaNovoVisual=https://novo.produto.example/\n"
                           "LinkedInSistema=https://linkedin.example/showcase/produto\n"
                           "PortalTelvo=https://telvo.example/noticias\n"
                           "Eventos=https://qtx.example/eventos\n"
                           "WhatsApp=https://api.whatsapp.example\n";

// Values are bound by position to parameters named :v0, :v1 and so on, so the SQL must use exactly
// those names; seven values fill :v0 to :v6.
void executa(const QString &sql, const QVariantList &valores = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q->bind(QStringLiteral("v%1").arg(i), valores[i]);
    q->ExecSQL();
}

// Whether a tool button's place on its tool bar is shown.
bool visivelNaBarra(QToolButton *botao)
{
    auto *barra = qobject_cast<QToolBar *>(botao->parentWidget());
    // The action's own flag is read because QWidget::isVisible() is false for every button of a
    // window that was never shown, as in most tests here. A button whose parent is no tool bar
    // gives an empty list and so counts as hidden.
    for (QAction *a : barra ? barra->actions() : QList<QAction *>())
        if (barra->widgetForAction(a) == botao) return a->isVisible();
    return false;
}

// Holds one installation and at most one window per test. A test calls abreJanela() with its
// settings, triggers entries by object name and then reads the recorded results.
class Links : public ::testing::Test {
protected:
    // Signs in but builds no window, since the test has yet to write its edicao.ini. The virtual
    // call reaches a derived fixture's override because SetUp() runs after construction.
    void SetUp() override { entraComoMaster(inst, roteiroExtra()); }
    void TearDown() override
    {
        // The window goes before the session it was opened under. Deleting null is harmless, which
        // covers a test that stopped before building one.
        delete janela;
        saiDoMaster();
        // Environment variables belong to the whole process, so this one would otherwise reach the
        // next test.
        qunsetenv("BROWSER");
    }
    virtual QByteArray roteiroExtra() const { return {}; }
    // The installation's settings, the edition's names read again, then the main window.
    void abreJanela(const QByteArray &edicao)
    {
        // The order matters: the file is written before the names are loaded from it, and the
        // recording browser is in place before a window exists that could open an address.
        inst.grava("edicao.ini", edicao);
        TControleNomeSistema::loadResStr();
        inst.navegadorGravador();
        janela = new TfrTavex;
        links = TLinksTavex::de(janela);
        // A failed ASSERT returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_NE(links, nullptr);
    }
    QStringList abertos() const { return inst.enderecosAbertos(); }
    // Waits for the browser to receive its n-th address and answers it.
    QString aberto(int n)
    {
        // Counting starts at 1 and runs over all addresses since the test began. After 20 seconds
        // without the n-th one the failure is recorded and an empty string returned, so the
        // caller's comparison fails too instead of indexing past the end.
        EXPECT_TRUE(QTest::qWaitFor([&] { return abertos().size() >= n; }, 20000)) << "endereço " << n;
        const QStringList a = abertos();
        return a.size() >= n ? a[n - 1] : QString();
    }
    QAction *acao(const QString &nome) const { return janela->findChild<QAction *>(nome); }
    // Gives an empty string when the log cannot be opened: a check that a message is present then
    // fails, while a check that it is absent passes.
    QString log() const
    {
        QFile f(inst.modulos() + "Temp/Logs/tavex.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    InstalacaoTeste inst;
    // Owned by the fixture and deleted in TearDown(); a test that deletes it earlier must set it
    // to null or replace it.
    TfrTavex *janela = nullptr;
    // Set by abreJanela() and meant for the window built there; a window created directly with new
    // does not update it.
    TLinksTavex *links = nullptr;
};
}

TEST_F(Links, CadaEntradaAbreSuaPagina)
{
    abreJanela(QByteArray("[Edicao]\nSiteCliente=https://ajuda.example/\nNovoVisual=false\n") + kLinks);
    struct Caso { const char *entrada, *endereco; };
    const Caso casos[] = {
        {"barra_QTXsite", "https://qtx.example/"},
        {"barra_Instagram", "https://instagram.example/qtx"},
        {"barra_facebookqtx", "https://facebook.example/qtx"},
        {"barra_youtube", "https://youtube.example/@qtx"},
        {"barra_linkedin", "https://linkedin.example/company/qtx"},
        {"barra_blogqtx", "https://blog.qtx.example/"},
        {"barra_tiktok", "https://tiktok.example/@qtx"},
        {"barra_twiterqtx", "https://x.example/qtx"},
        {"barra_siteSistema", "https://produto.example/"},
        {"barra_LinkedInSis", "https://linkedin.example/showcase/produto"},
        {"barra_blogtelvo", "https://telvo.example/noticias"},
        {"barra_rdEventos", "https://qtx.example/eventos"},
        {"AuditorFolha1", "https://ajuda.example/modulo/faq/view.php?linha=w&sistemaId=67"},
        {"AuditorFiscal1", "https://ajuda.example/modulo/faq/view.php?linha=w&sistemaId=72"},
        {"AuditorContbil1", "https://ajuda.example/modulo/faq/view.php?linha=w&sistemaId=71"},
    };
    // Runs over the whole test because the recorder keeps earlier addresses. The table uses 1 to
    // 15, so the site under the new visual identity is the 16th. Waiting for each address before
    // the next trigger keeps the order fixed.
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        QAction *a = acao(QLatin1String(c.entrada));
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(aberto(++n), QLatin1String(c.endereco));
    }
    // Under the new visual identity the product's site is the other address.
    inst.grava("edicao.ini", QByteArray("[Edicao]\nNovoVisual=true\n") + kLinks);
    // The same window stays open: rewriting the file and loading the names again must be enough
    // for the next click to use the other address.
    TControleNomeSistema::loadResStr();
    acao("barra_siteSistema")->trigger();
    EXPECT_EQ(aberto(++n), "https://novo.produto.example/");
    EXPECT_EQ(abertos().size(), n);
}

TEST_F(Links, MenuDeRedesSociaisComoOFabricanteDescreve)
{
    abreJanela(QByteArray("[Edicao]\nNome=Tavex\n") + kLinks);
    janela->LoadResources();
    // A submenu and the action that opens it share an object name, so the lookup by type QMenu is
    // what picks the submenu and not its action.
    auto entradas = [&](const char *menu) {
        QList<QStringList> r;
        // Qt returns the text without its "&" when no tooltip was set, so that case is reduced to
        // an empty string. "Eventos" yields "", while "Redes Sociais Tavex" is kept because its
        // capital S differs from the entry's text "Redes sociais Tavex".
        for (QAction *a : janela->findChild<QMenu *>(QLatin1String(menu))->actions())
            r.append({a->objectName(), a->text(), a->toolTip() == a->text().remove('&') ? QString() : a->toolTip()});
        return r;
    };
    EXPECT_EQ(entradas("pmRedesSociaisQTX"), (QList<QStringList>{{"barra_rdQTX", "Redes sociais QTX", ""},
                                                                 {"barra_rdSistemas", "Redes sociais Tavex",
                                                                  "Redes Sociais Tavex"},
                                                                 {"barra_rdTelvo", "Redes sociais Telvo", ""},
                                                                 {"barra_rdEventos", "Eventos", ""}}));
    EXPECT_EQ(entradas("barra_rdQTX"), (QList<QStringList>{{"barra_QTXsite", "Site ", "Site da QTX"},
                                                          {"barra_Instagram", "Instagram ", "Instagram da QTX"},
                                                          {"barra_facebookqtx", "Facebook ", "Facebook da QTX"},
                                                          {"barra_youtube", "YouTube ", "YouTube da QTX"},
                                                          {"barra_linkedin", "LinkedIn", "LinkedIn da QTX"},
                                                          {"barra_blogqtx", "Blog ", "Blog da QTX"},
                                                          {"barra_tiktok", "TikTok", "TikTok da QTX"},
                                                          {"barra_twiterqtx", "X (Twitter)", "X (Twitter) da QTX"}}));
    // Every entry has its picture.
    for (const char *menu : {"pmRedesSociaisQTX", "barra_rdQTX", "barra_rdSistemas", "barra_rdTelvo"})
        for (QAction *a : janela->findChild<QMenu *>(QLatin1String(menu))->actions())
            EXPECT_GE(a->property("ImageIndex").toInt(), 0) << a->objectName().toStdString();
}

TEST_F(Links, EnderecoSemConfiguracaoOuInvalidoNaoAbreNada)
{
    // Three refusals with two messages: Instagram has no key at all, Facebook has a scheme that is
    // not a web one, and YouTube is a bare file name without a scheme. The usual links are left
    // out so that the first key is really absent.
    abreJanela("[Links]\nFacebook=javascript:alert(1)\nYouTube=arquivo.html\n");
    for (const char *entrada : {"barra_Instagram", "barra_facebookqtx", "barra_youtube"}) acao(entrada)->trigger();
    // There is no event to wait for when nothing should open, so a fixed pause gives a wrongly
    // opened address time to be recorded.
    QTest::qWait(300);
    EXPECT_EQ(abertos(), QStringList());
    EXPECT_TRUE(log().contains("Endereço \"Instagram\" não configurado em [Links] de edicao.ini.")) << log().toStdString();
    EXPECT_TRUE(log().contains("Endereço \"Facebook\" de [Links] em edicao.ini não é um endereço web.")) << log().toStdString();
    EXPECT_TRUE(log().contains("Endereço \"YouTube\" de [Links] em edicao.ini não é um endereço web.")) << log().toStdString();
}

TEST_F(Links, SiteNaBaseDeTestesAutomatizadosAbreATelaDeTestes)
{
    abreJanela(kLinks);
    TClasseRegistrada testes;
    testes.nome = "TfrTestesAutomatizados";
    testes.cria = [](QObject *dono) {
        auto *f = new TForm(dono);
        f->setObjectName("frTestesAutomatizados");
        return static_cast<QObject *>(f);
    };
    TClassesTavexBase::RegisterClass(testes);
    // Inserted after the window was built, so the entry has to consult the database at the click.
    // Deleting the row further down switches the same window back to the site.
    executa("INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES ('BASEAUTOTESTES', 'TRUE')");
    acao("barra_QTXsite")->trigger();
    // QPointer turns null by itself if the form is destroyed, so the checks never touch a deleted
    // form.
    QPointer<TForm> tela = janela->FLancamento;
    ASSERT_FALSE(tela.isNull());
    EXPECT_EQ(tela->objectName(), "frTestesAutomatizados");
    QTest::qWait(300);
    EXPECT_EQ(abertos(), QStringList());
    TUtilForms_QTX::encerra(tela, mrCancel);
    // An ordinary base opens the site.
    executa("DELETE FROM TPARAMETRO WHERE BDPARAM = 'BASEAUTOTESTES'");
    acao("barra_QTXsite")->trigger();
    EXPECT_EQ(aberto(1), "https://qtx.example/");
    TClassesTavexBase::UnRegisterClass("TfrTestesAutomatizados");
}

// For each row of numbers, checks three results together: the digits kept, the entries shown and
// the button on the tool bar.
TEST_F(Links, LinhasDeWhatsappConformeOBanco)
{
    abreJanela(QByteArray("[Edicao]\nNovoVisual=true\n") + kLinks);
    // The order here must match the expected numbers and the list of struct fields below, since
    // one index links all three.
    const char *entradas[] = {"barra_atendimento",          "barra_atendimentoQTXWeb", "barra_AtendimentoTI",
                              "barra_AtendimentoComercial", "barra_AtendimentoFin",    "barra_Ouvidoria"};
    struct Caso {
        const char *nome;
        // Seven columns feed six entries because the first two compete for the support entry. With
        // NovoVisual=true the second wins, so "(11) 2222-2222" becomes 1122222222 and the first
        // column is ignored, even when the second is null.
        QVariantList colunas; // TAVEX, NOVOVISUAL, QTXWEB, TI, COMERCIAL, FINANCEIRO, OUVIDORIA
        QStringList numeros;  // of the six entries, empty when hidden
        bool botao;
    };
    // Null, an empty string and text without digits such as "--" all end as no number and hide
    // their entry. The button stays while at least one of the six has a number, so "0800 123"
    // alone keeps it and becomes 0800123.
    const Caso casos[] = {
        {"parênteses, espaços e hífens ficam só os dígitos",
         {"(11) 1111-1111", "(11) 2222-2222", " 33 3333 3333 ", "44-4444-4444", "(55)5555-5555", "6666 6666",
          "77 7777-7777"},
         {"1122222222", "3333333333", "4444444444", "5555555555", "66666666", "7777777777"},
         true},
        {"visual novo sem o seu número esconde o atendimento",
         {"(11) 1111-1111", QVariant(), "3333", "", "sem número", "--", QVariant()},
         {"", "3333", "", "", "", ""},
         true},
        {"só a ouvidoria", {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "0800 123"},
         {"", "", "", "", "", "0800123"},
         true},
        {"nenhum número esconde o botão", {"", "", "", "", "", "", ""}, {"", "", "", "", "", ""}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The table is emptied first so that each case is read from a single row.
        executa("DELETE FROM TATENDIMENTO_WHATSAPP");
        executa("INSERT INTO TATENDIMENTO_WHATSAPP (BDID, BDATENDIMENTOTAVEX, BDATENDIMENTONOVOVISUAL, "
                "BDATENDIMENTOQTXWEB, BDATENDIMENTOTI, BDCOMERCIAL, BDFINANCEIRO, BDOUVIDORIA) "
                "VALUES (1, :v0, :v1, :v2, :v3, :v4, :v5, :v6)",
                c.colunas);
        links->OrganizaBotoesWhatsapp();
        const TType_numero_whatsapp_tavex &n = links->FNumerosWhatsappAtendimento;
        EXPECT_EQ((QStringList{n.nmr_Atendimento, n.nmr_AtendimentoQTXWeb, n.nmr_AtendimentoTI, n.nmr_Comercial,
                               n.nmr_Financeiro, n.nmr_Ouvidoria}),
                  c.numeros);
        QStringList visiveis, esperadas;
        for (int i = 0; i < 6; ++i) {
            if (acao(QLatin1String(entradas[i]))->isVisible()) visiveis << entradas[i];
            if (!c.numeros[i].isEmpty()) esperadas << entradas[i];
        }
        EXPECT_EQ(visiveis, esperadas);
        EXPECT_EQ(visivelNaBarra(janela->botao("barra_whatsapp")), c.botao);
    }
    // No row at all: the same as no number.
    executa("DELETE FROM TATENDIMENTO_WHATSAPP");
    links->OrganizaBotoesWhatsapp();
    EXPECT_TRUE(links->FNumerosWhatsappAtendimento.nmr_Ouvidoria.isEmpty());
    EXPECT_FALSE(acao("barra_Ouvidoria")->isVisible());
}

TEST_F(Links, PrimeiraExibicaoLeOsNumerosDaDemonstracao)
{
    // The test never calls OrganizaBotoesWhatsapp() itself: showing the window must be enough to
    // read the numbers and arrange the entries.
    abreJanela(QByteArray("[Edicao]\nNovoVisual=true\n") + kLinks);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    // The demo's support line of the new visual identity, "(11) 99999-0002".
    EXPECT_EQ(links->FNumerosWhatsappAtendimento.nmr_Atendimento, "11999990002");
    EXPECT_TRUE(acao("barra_atendimento")->isVisible());
    EXPECT_FALSE(acao("barra_Ouvidoria")->isVisible());
    EXPECT_TRUE(visivelNaBarra(janela->botao("barra_whatsapp")));
}

TEST_F(Links, ConversaNoWhatsappComASaudacao)
{
    abreJanela(kLinks);
    // Has no WHERE clause and counts on the demo data already holding a row. "(11) 3456-7890" is
    // reduced to 1134567890 and the address carries it with 55 in front, as 551134567890.
    executa("UPDATE TATENDIMENTO_WHATSAPP SET BDFINANCEIRO = '(11) 3456-7890', BDATENDIMENTOTI = NULL");
    links->OrganizaBotoesWhatsapp();
    acao("barra_AtendimentoFin")->trigger();
    const QString endereco = aberto(1);
    EXPECT_EQ(endereco, "https://api.whatsapp.example/send/?phone=551134567890&text=Ol%C3%A1.+Eu+desejo+falar+com+a+QTX+"
                        "Sistemas&type=phone_number&app_absent=0");
    // Read back, the greeting keeps its accent and full stop; its blanks are "+".
    EXPECT_EQ(QUrl(endereco).query(QUrl::FullyDecoded),
              "phone=551134567890&text=Olá.+Eu+desejo+falar+com+a+QTX+Sistemas&type=phone_number&app_absent=0");
    // A line without a number, or another sender, opens nothing.
    acao("barra_AtendimentoTI")->trigger();
    // The handler is called directly with an action that is no WhatsApp line and then with null,
    // which a click on the menu could not produce.
    links->barra_AtendimentoWhatsappClick(acao("barra_QTXsite"));
    links->barra_AtendimentoWhatsappClick(nullptr);
    QTest::qWait(300);
    EXPECT_EQ(abertos().size(), 1);
}

namespace {
// The usage export down to a real tavex-web; the dialogs answered by each test's script.
class EnvioRecursos : public Links {
protected:
    // Replaces the base SetUp(), so it has to call it. A port of zero or less stops here, and
    // GoogleTest then skips the test body.
    void SetUp() override
    {
        Links::SetUp();
        ASSERT_GT(web.porta(), 0);
        TWebGetSqlComProxyTavex::instala();
    }
    // The service address is a parameter so that a test can point the window at the running
    // service or at an address that fails. The configured limit of 10000 lies well under the 30
    // seconds esperaEnvio() allows.
    void abre(const QString &servico)
    {
        abreJanela(QStringLiteral("[Web]\nServicoSQL=%1\nTempoLimiteMs=10000\n").arg(servico).toUtf8() + kLinks);
    }
    // Must run before the step that raises the dialogs. Only the consent answer varies, "Sim" or
    // "Não"; the other lines answer dialogs that may come up on the way.
    void responde(const char *resposta)
    {
        inst.roteiro(QByteArray("dialogo Push QTX => ok\ndialogo escala de férias => Não\ndialogo ficar pendente => OK\n"
                                "dialogo Houve um erro => OK\n"
                                "dialogo exportação de dados => ") +
                     resposta + "\n");
    }
    // Whether the installation still holds the date of its last export.
    bool temUltimoEnvio() const
    {
        // Only the row's existence counts, not its date: consent removes the row and refusal
        // leaves it.
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDVALORDAT FROM TPARAMETRO WHERE BDPARAM = 'BDULTRECWSQTX'");
        q->Open();
        return !q->IsEmpty();
    }
    QList<QVariantList> enviados() const
    {
        // Sorted by resource so that comparisons do not depend on the order in which rows were
        // stored.
        return web.le("select clienteId, recurso, sistema, quantidade from recursosutilizados order by recurso");
    }
    // The export travels without the window waiting; the test waits for its end.
    void esperaEnvio() const { EXPECT_TRUE(QTest::qWaitFor([this] { return !links->enviando(); }, 30000)); }
    static constexpr const char *kAuditoria = "Executada exportação dos recursos utilizados pelos usuários para a QTX.";

    // Being a member, it is destroyed only after TearDown() has deleted the window that talks to
    // it.
    ServicoWebTeste web;
};
}

TEST_F(EnvioRecursos, RecusadoNadaMuda)
{
    abre(web.endereco());
    // One use is counted beforehand, so the empty result at the end comes from the refusal and not
    // from having nothing to send.
    TResourceCountQTX::Increment(janela, 19);
    responde("Não");
    links->onClickEnvioRecursosQTX();
    EXPECT_TRUE(inst.transcricao().contains("Você consente e deseja fazer essa exportação de dados?"))
        << inst.transcricao().toStdString();
    EXPECT_TRUE(temUltimoEnvio());
    EXPECT_FALSE(log().contains(kAuditoria));
    EXPECT_EQ(enviados(), QList<QVariantList>());
}

TEST_F(EnvioRecursos, AceitoApagaOParametroAuditaEEnviaAsContagens)
{
    abre(web.endereco());
    // Counted where the user works: a pending-work entry (19, twice) and one option by hand.
    QAction *mirant = janela->popup("pmTarefas")->findChild<QAction *>("barra_mirant");
    mirant->trigger();
    mirant->trigger();
    TResourceCountQTX::Increment(janela, 11, 0);
    responde("Sim");
    // Reached from the accounting menu's entry.
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    // Looked up only after CarregaSistema(), because the entry belongs to the menu that call makes
    // current.
    TMenuItem *entrada = janela->Menu()->Items()->Find("EnviarrecursosutilizadospelosistemaparaaQTX1");
    ASSERT_NE(entrada, nullptr);
    entrada->Click();
    // Checked before any event processing, which shows that the click returns while the export is
    // still under way.
    EXPECT_TRUE(links->enviando());
    links->onClickEnvioRecursosQTX(); // a second click while it travels starts nothing
    esperaEnvio();
    EXPECT_FALSE(temUltimoEnvio());
    EXPECT_TRUE(log().contains("[auditoria] usuário 1 - TfrTavex: " + QString::fromUtf8(kAuditoria))) << log().toStdString();
    // Each row is client, resource, system and quantity: option 11 was used once and entry 19
    // twice.
    EXPECT_EQ(enviados(), (QList<QVariantList>{{1234, 11, 0, 1}, {1234, 19, 0, 2}}));
    EXPECT_FALSE(inst.transcricao().contains("Houve um erro"));
    // A second export sends the new totals over the old ones, each summed over the users
    // (this use is another user's, in a row of its own).
    const int usuario = WP_CODIGOUSUARIO;
    // The current user is a global, changed only for this one count and restored before the
    // export.
    WP_CODIGOUSUARIO = usuario + 1;
    TResourceCountQTX::Increment(janela, 11, 0);
    WP_CODIGOUSUARIO = usuario;
    links->onClickEnvioRecursosQTX();
    esperaEnvio();
    // Option 11 is now 1 + 1 over two users and entry 19 is still 2. Had the service added to what
    // it held, they would read 3 and 4.
    EXPECT_EQ(enviados(), (QList<QVariantList>{{1234, 11, 0, 2}, {1234, 19, 0, 2}}));
}

TEST_F(EnvioRecursos, ErroDoServidorMostrado)
{
    // A loopback port where no service is expected to listen, so the export ends in a connection
    // error.
    abre("http://127.0.0.1:1");
    TResourceCountQTX::Increment(janela, 19);
    responde("Sim");
    links->onClickEnvioRecursosQTX();
    esperaEnvio();
    // The row goes whatever the server answers.
    EXPECT_FALSE(temUltimoEnvio());
    // The transcript writes a line break as a backslash followed by n, hence the doubled backslash
    // in the literal.
    EXPECT_TRUE(inst.transcricao().contains("Houve um erro ao executar o envio dos recursos utilizados pelos "
                                            "usuários: \\n"))
        << inst.transcricao().toStdString();
}

TEST_F(EnvioRecursos, InscricaoNoCursoChegaAoServicoWeb)
{
    abre(web.endereco());
    janela->FCursoIdRodando = 7;
    TAvisosWeb *avisos = TAvisosWeb::de(janela);
    avisos->OnClickCursoInscricao();
    // Enrolling twice in a row must still leave one row at the service, which the exact comparison
    // below requires.
    avisos->OnClickCursoInscricao();
    const auto inscricoes = [this] { return web.le("select cursoId, clienteId, fichaOK, filaEspera from cursoinscricoes"); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return !inscricoes().isEmpty(); }, 20000));
    EXPECT_EQ(inscricoes(), (QList<QVariantList>{{7, 1234, 1, 0}}));
}

TEST_F(Links, AtalhoNaPastaTavexAoLadoDeModulos)
{
    const QString arquivo = inst.raiz() + "/tavex/Tavex.desktop";
    // No folder: nothing is written.
    abreJanela(kLinks);
    EXPECT_EQ(TLinksTavex::caminhoAtalho(), arquivo);
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_FALSE(QFileInfo::exists(inst.raiz() + "/tavex"));
    delete janela;
    // Cleared at once because the ASSERT that follows may leave the test before a new window
    // exists, and TearDown() would then delete the old one again.
    janela = nullptr;
    // With the folder, every start rewrites it.
    ASSERT_TRUE(QDir(inst.raiz()).mkdir("tavex"));
    // Paths given to grava() start at the modules folder, so "../" leads to its sibling. The old
    // content shows whether the file is really replaced.
    inst.grava("../tavex/Tavex.desktop", "velho");
    // The window is never shown, so the shortcut has to be written during construction.
    janela = new TfrTavex;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), TLinksTavex::conteudoAtalho(TApplicationUtil::ExeName()));
    // The shortcut must be the only file in the folder, with no temporary file left beside it.
    EXPECT_EQ(QDir(inst.raiz() + "/tavex").entryList(QDir::Files), QStringList{"Tavex.desktop"});
}

TEST(Atalho, ConteudoEAspasDoExec)
{
    struct Caso { const char *executavel, *exec; };
    // Two escapes apply in turn: inside the quotes a backslash goes before a quote, $, backtick or
    // backslash, then every backslash is doubled for the desktop file's string format. So a quote
    // ends up with two backslashes before it, and a single backslash becomes four. A percent sign
    // is doubled because Exec uses it for field codes.
    const Caso casos[] = {
        {"/opt/tavex/modulos/tavex", "\"/opt/tavex/modulos/tavex\""},
        {"/opt/Meus Programas/tavex", "\"/opt/Meus Programas/tavex\""},
        {"/opt/a\"b$c`d/tavex", "\"/opt/a\\\\\"b\\\\$c\\\\`d/tavex\""},
        {"/opt/a\\b/tavex", "\"/opt/a\\\\\\\\b/tavex\""},
        {"/opt/100%/tavex", "\"/opt/100%%/tavex\""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.executavel);
        EXPECT_EQ(TLinksTavex::conteudoAtalho(QString::fromUtf8(c.executavel)),
                  QByteArray("[Desktop Entry]\nType=Application\nName=Tavex\nComment=Tavex\nExec=") + c.exec +
                      "\nTerminal=false\n");
    }
}
