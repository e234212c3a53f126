// The FAQ links of the main window: which articles fill the four slots, how the labels
// pack them, hiding and showing again, the help-centre addresses that reach the browser,
// the editor entry, and the articles whose address is unusable.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <array>
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "destacafaqsweb.h"
#include "externalutils.h"
#include "faqs.h"
#include "faqsprincipal.h"
#include "gravalog.h"
#include "instalacao_teste.h"
#include "sessao_teste.h"
#include "menus.h"
#include "nomesistema.h"
#include "publicas.h"
#include "semente_faq.h"
#include "simples_qtx.h"
#include "sqlmgr.h"
#include "tavex.h"

// Texts in failure messages as text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Base of the article links and of the expected addresses, kept without a final slash. SetUp
// writes it to edicao.ini with one and the search test without one, and both must lead to a single
// slash before "modulo".
const char *const kSite = "https://ajuda.exemplo.com.br";

// A link left out stays null and makes gravaArtigos build a valid address. An explicit "" is empty
// but not null, so it is stored as it is; that is how a case gets an article with an empty
// address.
struct Artigo { int id, ordem, sistemaWeb; QString link = {}; };
// The id is the article's BDID, not its FAQ number: {1, 7, 54} means that user 7 hid the article
// shown as FAQ 1001 in system 54.
struct Oculto { int id, usuario, sistemaWeb; };

// Values are bound by position under the names v0, v1 and so on, so the SQL must use :v0 for the
// first value, :v1 for the second, in the order of the list.
void executa(const QString &sql, const QList<QVariant> &valores = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q->bind(QStringLiteral("v%1").arg(i), valores[i]);
    q->ExecSQL();
}

// The articles of a case replace the demo's; the article number is the id + 1000.
void gravaArtigos(const QList<Artigo> &artigos, const QList<Oculto> &ocultos = {})
{
    // Only the articles are cleared. Hidden rows are added to those already in TFAQ_WEB_OCULTADOS,
    // so a test that calls this more than once has to allow for the rows of its earlier calls.
    executa("DELETE FROM TFAQ_WEB");
    // Id and FAQ number differ on purpose: article 2 has BDID 2 and number 1002, so a mix-up of
    // the two fields shows up in the comparisons.
    for (const Artigo &a : artigos)
        executa("INSERT INTO TFAQ_WEB (BDID, BDFAQID, BDNOMEFAQ, BDORDEM, BDCODSIS, BDLINK) "
                "VALUES (:v0, :v1, :v2, :v3, :v4, :v5)",
                {a.id, a.id + 1000, QStringLiteral("Pergunta %1").arg(a.id), a.ordem, a.sistemaWeb,
                 a.link.isNull() ? QStringLiteral("%1/modulo/faq/faq.php?faqId=%2").arg(kSite).arg(a.id + 1000)
                                 : a.link});
    for (const Oculto &o : ocultos)
        executa("INSERT INTO TFAQ_WEB_OCULTADOS (BDID, BDCODUSU, BDCODSIS) VALUES (:v0, :v1, :v2)",
                {o.id, o.usuario, o.sistemaWeb});
}

// Gives {article, user, system} for each row, sorted by user first. User 1's articles 2 and 5
// therefore come before user 7's article 1, and expected lists must be written in that order. An
// empty table gives an empty list.
QList<std::array<int, 3>> ocultosGravados()
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDID, BDCODUSU, BDCODSIS FROM TFAQ_WEB_OCULTADOS ORDER BY BDCODUSU, BDID, BDCODSIS");
    q->Open();
    QList<std::array<int, 3>> r;
    for (bool ha = q->First(); ha; ha = q->Next())
        r.append({q->FN("BDID").toInt(), q->FN("BDCODUSU").toInt(), q->FN("BDCODSIS").toInt()});
    return r;
}

// Keeps one entry per label, with an empty text for a hidden one, so the position of each text is
// checked too. isVisibleTo asks whether the label would show if its parent did, which works
// without the window being on screen.
QStringList visiveis(const QList<QLabel *> &rotulos)
{
    QStringList r;
    for (QLabel *l : rotulos) r << (l->isVisibleTo(l->parentWidget()) ? l->text() : QString());
    return r;
}

class FAQsBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current user is a global that getFAQs has no parameter for. The tests hide articles
        // for user 1, and the row for user 7 gives them a second user whose hidden articles must
        // not count.
        WP_CODIGOUSUARIO = 1;
        executa("INSERT INTO TUSUARIO (BDCODUSU, BDNOMUSU, BDCONTDESATIVOUSU) VALUES (7, 'outro', 'FALSE')");
    }
    InstalacaoTeste inst;
};
}

TEST_F(FAQsBanco, QuatroPosicoesPorSistema)
{
    // A case that gives {} for ocultados expects four false values, which covers its empty slots
    // as well.
    struct Caso {
        const char *nome;
        TTypeSistema sistema;
        QList<Artigo> artigos;
        QList<Oculto> ocultos;
        std::array<int, 4> ids;         // id in each slot, 0 for an empty one
        std::array<bool, 4> ocultados;  // hidden for user 1
    };
    // First case, system 54: common article 3 (system 50) takes slot 1 by its order. Articles 1
    // and 7 both ask for slot 2 and the system's own wins. Article 8 asks for slot 3 but belongs
    // to 53, so the slot goes to 4, the first unhighlighted one of 54; article 2 has slot 4. The
    // last case shows which code counts for hiding: for tsPonto, common article 3 is hidden by a
    // row under 52, while the row under 60 leaves article 2 showing.
    const Caso casos[] = {
        {"destaques em 2 e 4 e comum em 1: a 3 recebe o primeiro não destacado",
         tsVarel,
         {{1, 2, 54}, {2, 4, 54}, {3, 1, 50}, {4, 0, 54}, {5, 0, 54}, {6, 0, 50}, {7, 2, 50}, {8, 3, 53}},
         {},
         {3, 1, 4, 2},
         {}},
        {"destaques em 1 e 2 acima de 50: a 3 do sistema e a 4 do comum",
         tsVarel,
         {{1, 1, 54}, {2, 2, 54}, {3, 0, 54}, {4, 0, 54}, {5, 0, 50}, {6, 0, 50}},
         {},
         {1, 2, 3, 5},
         {}},
        {"abaixo de 50 o comum vem antes dos do sistema",
         tsMirant,
         {{1, 1, 45}, {2, 0, 45}, {3, 0, 50}},
         {},
         {1, 3, 2, 0},
         {}},
        {"quatro destaques não deixam lugar a outros",
         tsVarel,
         {{1, 1, 54}, {2, 2, 54}, {3, 3, 54}, {4, 4, 54}, {5, 0, 54}, {6, 0, 50}},
         {},
         {1, 2, 3, 4},
         {}},
        {"destaque na 4: nenhum comum não destacado",
         tsVarel,
         {{1, 4, 54}, {2, 0, 50}, {3, 0, 54}},
         {},
         {3, 0, 0, 1},
         {}},
        {"ponto: não destacados vêm da folha",
         tsPonto,
         {{1, 1, 60}, {2, 0, 52}, {3, 0, 60}, {4, 0, 50}, {5, 1, 52}},
         {},
         {1, 2, 4, 0},
         {}},
        {"ocultos do usuário no sistema; os de outro usuário ou sistema não",
         tsVarel,
         {{1, 1, 54}, {2, 0, 54}, {3, 0, 54}, {4, 0, 50}},
         {{1, 1, 54}, {2, 7, 54}, {3, 1, 53}},
         {1, 2, 3, 4},
         {true, false, false, false}},
        {"ponto: o oculto dos não destacados é o da folha",
         tsPonto,
         {{1, 0, 52}, {2, 0, 52}, {3, 0, 50}},
         {{1, 1, 52}, {2, 1, 60}, {3, 1, 52}},
         {1, 2, 3, 0},
         {true, false, true, false}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Hidden rows pile up over the loop. The cases that have them come last and use separate
        // systems, 54 and 53 and then 52 and 60, so neither disturbs the other. A new case placed
        // after them must not reuse those articles and systems for user 1.
        gravaArtigos(c.artigos, c.ocultos);
        const QList<TRegistroFAQ> r = TUtil_FAQs::getFAQs(c.sistema);
        // The list has four records even when slots are empty, and the loop indexes it without
        // further checks, so a wrong size has to end the test here.
        ASSERT_EQ(r.size(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(r[i].Id, c.ids[i]);
            EXPECT_EQ(r[i].Oculto, c.ocultados[i]);
            // An empty slot is recognised by Id 0; its number, name and link are not compared.
            if (c.ids[i]) {
                EXPECT_EQ(r[i].FaqId, c.ids[i] + 1000);
                EXPECT_EQ(r[i].NomeFAQ, QStringLiteral("Pergunta %1").arg(c.ids[i]));
                EXPECT_EQ(r[i].Link, QStringLiteral("%1/modulo/faq/faq.php?faqId=%2").arg(kSite).arg(c.ids[i] + 1000));
            }
        }
    }
}

TEST_F(FAQsBanco, DemoMostraQuatroLinksNaContabilidade)
{
    const QList<TRegistroFAQ> r = TUtil_FAQs::getFAQs(tsVarel);
    QList<int> ordens;
    for (const TRegistroFAQ &f : r) {
        ordens << f.Ordem;
        EXPECT_FALSE(f.Oculto);
        EXPECT_TRUE(f.Link.startsWith(QLatin1String(Semente::kSiteAjudaDemo) + "/modulo/faq/")) << f.Link.toStdString();
    }
    // The 0 in third place is an article without a highlight that fills the free slot. It cannot
    // be an empty record, since a record without a link would have failed the prefix check above.
    EXPECT_EQ(ordens, (QList<int>{1, 2, 0, 4}));
}

TEST_F(FAQsBanco, EnderecosVaziosOuInvalidosSaoIgnoradosComLinhaNoLog)
{
    // The log folder is a static setting, pointed at the throw-away installation so that the file
    // read below holds the lines of this test.
    TGravaLogArquivoTXT::PastaPadrao = inst.raiz() + "/logs/";
    // In order: an empty address, a scheme that is not a web one, plain text, a valid default
    // address, ftp, and http without a host. Only article 4 may survive.
    gravaArtigos({{1, 1, 54, ""},
                  {2, 2, 54, "javascript:alert(1)"},
                  {3, 0, 54, "faq sem endereço"},
                  {4, 0, 54},
                  {5, 0, 54, "ftp://arquivos.exemplo.com.br/faq"},
                  {6, 0, 50, "http://"}});
    // With highlights 1 and 2 dropped, no highlighted article is left, so article 4 moves up to
    // slot 1 instead of staying behind two gaps.
    const QList<TRegistroFAQ> r = TUtil_FAQs::getFAQs(tsVarel);
    // The two broken highlights leave their positions free for the others.
    EXPECT_EQ(r[0].Id, 4);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(r[i].Id, 0) << i;
    QFile f(inst.raiz() + "/logs/tavex.log");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    // Cleared before the expectations because the setting outlives this test, while the folder
    // belongs to its installation.
    TGravaLogArquivoTXT::PastaPadrao.clear();
    EXPECT_TRUE(log.contains("FAQ 1001 (BDID 1) ignorado: endereço vazio")) << log.toStdString();
    // An address that is present but unusable gets a different message from an empty one, so the
    // log tells the two apart.
    for (int id : {2, 3, 5, 6})
        EXPECT_TRUE(log.contains(QStringLiteral("(BDID %1) ignorado: endereço inválido").arg(id))) << id;
    // An accepted article must leave no line in the log.
    EXPECT_FALSE(log.contains("BDID 4")) << log.toStdString();
}

// Needs neither installation nor database: the records are built by hand, so only the packing of
// the labels is under test.
TEST(FAQsRotulos, LinksVisiveisSobemSemDeixarBuraco)
{
    QWidget pai;
    QList<QLabel *> rotulos;
    // The labels belong to pai and serve all the cases in turn, so each call must also undo the
    // one before: after a case with visible links, "nenhum" still expects empty texts, tags at 0
    // and no tool tips.
    for (int i = 0; i < 4; ++i) rotulos << new QLabel(&pai);
    auto registro = [](int id, bool oculto = false) {
        TRegistroFAQ r;
        r.Id = id;
        r.FaqId = id + 100;
        r.NomeFAQ = QStringLiteral("Pergunta %1").arg(id);
        r.Link = QStringLiteral("%1/faq/%2").arg(kSite).arg(id);
        r.Oculto = oculto;
        return r;
    };
    struct Caso {
        const char *nome;
        QList<TRegistroFAQ> registros;
        QStringList textos;
        // Index of the record shown by each label, which is what links a label back to its article
        // once the links have moved up. An unused label has 0 too, so a 0 alone does not mean that
        // the first record is shown.
        QList<int> tags;
    };
    // With the second record hidden, records 0, 2 and 3 go to labels 0, 1 and 2, giving the tags
    // 0, 2, 3; the fourth label is hidden and its tag returns to 0.
    const Caso casos[] = {
        {"quatro visíveis",
         {registro(1), registro(2), registro(3), registro(4)},
         {"FAQ 101 - Pergunta 1", "FAQ 102 - Pergunta 2", "FAQ 103 - Pergunta 3", "FAQ 104 - Pergunta 4"},
         {0, 1, 2, 3}},
        {"o segundo oculto",
         {registro(1), registro(2, true), registro(3), registro(4)},
         {"FAQ 101 - Pergunta 1", "FAQ 103 - Pergunta 3", "FAQ 104 - Pergunta 4", ""},
         {0, 2, 3, 0}},
        {"primeiro vazio e terceiro oculto",
         {TRegistroFAQ{}, registro(2), registro(3, true), registro(4)},
         {"FAQ 102 - Pergunta 2", "FAQ 104 - Pergunta 4", "", ""},
         {1, 3, 0, 0}},
        {"nenhum", {TRegistroFAQ{}, TRegistroFAQ{}, TRegistroFAQ{}, TRegistroFAQ{}}, {"", "", "", ""}, {0, 0, 0, 0}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TUtil_FAQs::addFAQsLabel(rotulos, c.registros);
        EXPECT_EQ(visiveis(rotulos), c.textos);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rotulos[i]->property("Tag").toInt(), c.tags[i]) << i;
            // The expected tool tip is found through the tag, not the label's position: with the
            // second record hidden, label 1 has tag 2 and must show the link of article 3.
            EXPECT_EQ(rotulos[i]->toolTip(), c.textos[i].isEmpty() ? QString() : c.registros[c.tags[i]].Link) << i;
        }
    }
}

namespace {
// A signed-in main window over a throw-away installation whose browser is a script
// that writes down every address it is given.
class FAQsJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scripted line answers OK to a dialog whose text starts with "Não foi possível
        // gravar", the message that OcultarQueNaoGravaAvisaEMantemOLink provokes. Without an
        // answer that test would have nobody to close the dialog.
        entraComoMaster(inst, "dialogo Não foi possível gravar => OK\n");
        WP_PERMISSOES_WEB.clear();
        WP_SISTEMA = tsVarel;
        // The settings file, the current system and the recording browser are all in place before
        // the window is created, so that whatever it reads while starting is already the test's.
        inst.grava("edicao.ini", QByteArray("[Edicao]\nSiteCliente=") + kSite + "/\n");
        inst.navegadorGravador();
        janela = new TfrTavex;
        faqs = TFAQsPrincipal::de(janela);
    }
    void TearDown() override
    {
        // The window goes first, while the installation still exists: inst is a member and is
        // destroyed after TearDown. The globals and environment variables reset below belong to
        // the process and would otherwise reach the next test.
        delete janela;
        WP_GRUPO_MASTER = false;
        WP_PERMISSOES_WEB.clear();
        ExternalUtils::defineHandleQTX(0);
        qunsetenv("TAVEX_RAIZ_SISTEMA");
        qunsetenv("BROWSER");
    }
    QStringList abertos() const { return inst.enderecosAbertos(); }
    // Waits for the browser to receive its n-th address and answers it.
    QString aberto(int n)
    {
        // The browser is a separate process, so its record is polled while events keep running,
        // for up to 20 seconds. Positions start at 1 and count from the beginning of the test,
        // which is why the tests carry a running n. On a timeout the failure is recorded and an
        // empty text returned, without indexing past the end.
        EXPECT_TRUE(QTest::qWaitFor([&] { return abertos().size() >= n; }, 20000)) << "endereço " << n;
        const QStringList a = abertos();
        return a.size() >= n ? a[n - 1] : QString();
    }
    // Both names must exist: the callers use the action without checking it for null.
    QAction *acao(const char *menu, const char *nome) const
    {
        return janela->popup(QLatin1String(menu))->findChild<QAction *>(QLatin1String(nome));
    }
    // Takes the position of the label, not the slot or the article. The click chooses the article
    // that the pmFAQ actions work on, and hiding the menu keeps that choice, so tests call this
    // first and trigger the action afterwards.
    void clicaLink(int i)
    {
        faqs->lbFAQClick(faqs->FArrayLabelFAQs[i]);
        janela->popup("pmFAQ")->hide();
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    TFAQsPrincipal *faqs = nullptr;
};
}

TEST_F(FAQsJanela, OcultarEMostrarOcultosAtualizamOsLinks)
{
    ASSERT_NE(faqs, nullptr);
    executa("INSERT INTO TUSUARIO (BDCODUSU, BDNOMUSU, BDCONTDESATIVOUSU) VALUES (7, 'outro', 'FALSE')");
    // Neither hidden row may change the first display: one is user 1's but in system 53, the other
    // is in system 54 but user 7's.
    gravaArtigos({{1, 1, 54}, {2, 2, 54}, {3, 0, 54}, {4, 0, 50}, {5, 0, 53}},
                 {{5, 1, 53}, {1, 7, 54}});
    faqs->mostraFAQs();
    const QStringList quatro{"FAQ 1001 - Pergunta 1", "FAQ 1002 - Pergunta 2", "FAQ 1003 - Pergunta 3",
                             "FAQ 1004 - Pergunta 4"};
    ASSERT_EQ(visiveis(faqs->FArrayLabelFAQs), quatro);

    clicaLink(1);
    // The labels are compared right after the action, with no call to mostraFAQs in between, so
    // hiding has to refresh them itself.
    acao("pmFAQ", "miOcultar")->trigger();
    EXPECT_EQ(ocultosGravados(), (QList<std::array<int, 3>>{{2, 1, 54}, {5, 1, 53}, {1, 7, 54}}));
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs),
              (QStringList{"FAQ 1001 - Pergunta 1", "FAQ 1003 - Pergunta 3", "FAQ 1004 - Pergunta 4", ""}));
    // The third label now holds the fourth slot: the menu acts on that article.
    clicaLink(2);
    acao("pmFAQ", "miOcultar")->trigger();
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs),
              (QStringList{"FAQ 1001 - Pergunta 1", "FAQ 1003 - Pergunta 3", "", ""}));

    // "Mostrar FAQs ocultados..." clears the user's list in every system, and only his.
    janela->OnClickMostrarFAQsOcultos();
    // The row of article 5 in system 53 is gone as well, although the window is showing system 54.
    EXPECT_EQ(ocultosGravados(), (QList<std::array<int, 3>>{{1, 7, 54}}));
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), quatro);

    faqs->escondeFAQs();
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), (QStringList{"", "", "", ""}));
}

// The links are kept per system and user: another user sees the articles they hid hidden,
// and a sign-in shows what another workstation hid.
TEST_F(FAQsJanela, LinksDeCadaUsuarioEOcultosDeOutraEstacaoNaEntrada)
{
    executa("INSERT INTO TUSUARIO (BDCODUSU, BDNOMUSU, BDCONTDESATIVOUSU) VALUES (7, 'outro', 'FALSE')");
    gravaArtigos({{1, 1, 54}, {2, 2, 54}}, {{1, 7, 54}});
    const QStringList dois{"FAQ 1001 - Pergunta 1", "FAQ 1002 - Pergunta 2", "", ""};
    faqs->mostraFAQs();
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), dois);
    // Only the global changes, with no sign-in, so mostraFAQs must notice by itself that the kept
    // links belong to another user.
    WP_CODIGOUSUARIO = 7;
    faqs->mostraFAQs();
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), (QStringList{"FAQ 1002 - Pergunta 2", "", "", ""}));
    WP_CODIGOUSUARIO = 1;
    faqs->mostraFAQs();
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), dois);
    executaEmOutraEstacao({"INSERT INTO TFAQ_WEB_OCULTADOS (BDID, BDCODUSU, BDCODSIS) VALUES (2, 1, 54)"});
    // User 1 enters again under the same number. Because links are kept per system and user, it is
    // this entry that must make the next mostraFAQs see the row written by the other station.
    ASSERT_TRUE(TPublicas::SetCodigoUsuario(nullptr, 1));
    faqs->mostraFAQs();
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), (QStringList{"FAQ 1001 - Pergunta 1", "", "", ""}));
}

TEST_F(FAQsJanela, OcultarQueNaoGravaAvisaEMantemOLink)
{
    ASSERT_NE(faqs, nullptr);
    gravaArtigos({{1, 1, 54}, {2, 2, 54}}, {});
    // The server's disk is full: the hidden article cannot be written.
    executa("CREATE EXCEPTION E_DISCO_CHEIO 'No space left on device'");
    // The trigger names the exception, so the exception is created first. From here on every
    // insert into the table fails, which is why the case starts with no hidden rows of its own.
    executa("CREATE TRIGGER T_DISCO_CHEIO FOR TFAQ_WEB_OCULTADOS BEFORE INSERT AS BEGIN EXCEPTION E_DISCO_CHEIO; END");
    faqs->mostraFAQs();
    const QStringList antes = visiveis(faqs->FArrayLabelFAQs);
    clicaLink(1);
    acao("pmFAQ", "miOcultar")->trigger();
    EXPECT_EQ(ocultosGravados(), (QList<std::array<int, 3>>{}));
    // The link stays because the row was not written; removing it from the window alone would
    // bring it back at the next reading.
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), antes);
    EXPECT_TRUE(inst.transcricao().contains("Não foi possível gravar o FAQ ocultado. A alteração não foi feita."));
}

TEST_F(FAQsJanela, OcultarNoPontoEscondeOArtigoDaFolha)
{
    // The window was created under tsVarel; mostraFAQs takes the system from this global when it
    // is called.
    WP_SISTEMA = tsPonto;
    gravaArtigos({{1, 1, 60}, {2, 0, 52}, {3, 0, 52}});
    faqs->mostraFAQs();
    ASSERT_EQ(visiveis(faqs->FArrayLabelFAQs),
              (QStringList{"FAQ 1001 - Pergunta 1", "FAQ 1002 - Pergunta 2", "FAQ 1003 - Pergunta 3", ""}));
    clicaLink(1);
    acao("pmFAQ", "miOcultar")->trigger();
    clicaLink(0);
    acao("pmFAQ", "miOcultar")->trigger();
    // Each row carries the code of the list its article came from: 60 for the highlight, 52 for
    // the unhighlighted one. getFAQs looks them up by the same codes, so a row for article 2 under
    // 60 would not hide it.
    EXPECT_EQ(ocultosGravados(), (QList<std::array<int, 3>>{{1, 1, 60}, {2, 1, 52}}));
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), (QStringList{"FAQ 1003 - Pergunta 3", "", "", ""}));
}

TEST_F(FAQsJanela, AbrirLevaOEnderecoDoArtigoAoNavegador)
{
    // The stored link says faqId=2 while the article's number is 1002, so an address rebuilt from
    // the number would not match. The "&" checks that the whole query survives the way to the
    // browser.
    gravaArtigos({{1, 1, 54}, {2, 0, 54, QStringLiteral("%1/modulo/faq/faq.php?faqId=2&sistemaId=54").arg(kSite)}});
    faqs->mostraFAQs();
    clicaLink(1);
    acao("pmFAQ", "miAbrir")->trigger();
    EXPECT_EQ(aberto(1), QStringLiteral("%1/modulo/faq/faq.php?faqId=2&sistemaId=54").arg(kSite));
}

TEST_F(FAQsJanela, PesquisaChegaIntactaAoNavegador)
{
    auto *painel = janela->findChild<QWidget *>("pnPesquisa");
    auto *edit = janela->findChild<QLineEdit *>("edPesquisa");
    // Filled by one arg call with three texts, which replaces the markers in a single pass;
    // sequences such as %20 in the encoded search are not taken for markers.
    const QString base = QStringLiteral("%1/modulo/faq/view.php?sistemaId=54&linha=%2&pConfig=10&pagina=1"
                                        "&recomendados=&favoritos=&codigo=&procura=%3&categoria=");
    struct Caso { bool novoVisual; const char *texto; QString procura; };
    // Characters with a meaning in an address must arrive encoded: "a+b=c #1" becomes
    // a%2Bb%3Dc%20%231. A bare "#" would cut the address there and a bare "&" would start another
    // parameter. Accented letters go as UTF-8, so "é" is %C3%A9.
    const Caso casos[] = {{true, "férias & 13º salário", "f%C3%A9rias%20%26%2013%C2%BA%20sal%C3%A1rio"},
                          {false, "a+b=c #1", "a%2Bb%3Dc%20%231"}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        inst.grava("edicao.ini", QByteArray("[Edicao]\nSiteCliente=") + kSite + "\nNovoVisual=" +
                                     (c.novoVisual ? "true" : "false") + "\n");
        // The new value of NovoVisual counts only after the file is loaded again; it decides the
        // "linha" letter, n for true and u for false.
        TControleNomeSistema::loadResStr();
        // Esc and an empty text open nothing; Enter searches and closes the panel.
        acao("pmFAQ", "miPesquisar")->trigger();
        EXPECT_TRUE(painel->isVisibleTo(janela));
        QTest::keyClicks(edit, "nada");
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(painel->isVisibleTo(janela));
        acao("pmFAQ", "miPesquisar")->trigger();
        // The text left by the cancelled search must not come back when the panel opens again.
        EXPECT_TRUE(edit->text().isEmpty());
        QTest::keyClick(edit, Qt::Key_Return);
        acao("pmFAQ", "miPesquisar")->trigger();
        edit->insert(QString::fromUtf8(c.texto));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(painel->isVisibleTo(janela));
        // This also proves that Esc and the empty text opened nothing: an address from either
        // would stand at position n in place of this one.
        EXPECT_EQ(aberto(++n), base.arg(kSite, c.novoVisual ? "n" : "u", c.procura));
    }
    // Leaving the edit closes the panel too, without searching.
    acao("pmFAQ", "miPesquisar")->trigger();
    edit->insert("sem busca");
    QFocusEvent saida(QEvent::FocusOut, Qt::MouseFocusReason);
    // sendEvent delivers the event before it returns, so the panel can be checked on the next line
    // without waiting.
    QApplication::sendEvent(edit, &saida);
    EXPECT_FALSE(painel->isVisibleTo(janela));
    EXPECT_EQ(abertos().size(), n);
    // Ends with NovoVisual=false loaded, whichever case ran last.
    inst.grava("edicao.ini", "[Edicao]\nNovoVisual=false\n");
    TControleNomeSistema::loadResStr();
}

TEST_F(FAQsJanela, BotaoFAQAbreAListaDoMenuMostrado)
{
    // The code follows the menu on display. WP_SISTEMA remains tsVarel throughout, yet mmQuirel
    // must open list 52 and mmPonto list 60.
    const std::pair<const char *, int> casos[] = {
        {"mmOrni", 56},      {"mmBI", 73},          {"mmCentralNotificacoes", 64}, {"mmVarel", 54},
        {"mmControles", 58}, {"mmDovra", 53},       {"mmFinanceiro", 59},          {"mmPonto", 60},
        {"mmQuirel", 52},    {"mmGestorImpostos", 63}, {"mmLaluR", 57},           {"mmOrcamento", 62},
        {"mmProtocolos", 61}, {"mmPushMenu", 45},   {"mmTemporizador", 65},        {"mmPrinc", 50}};
    int n = 0;
    for (const auto &[menu, codigo] : casos) {
        SCOPED_TRACE(menu);
        janela->setMenu(janela->menuPrincipal(QLatin1String(menu)));
        janela->botao("barra_faq")->click();
        // Waiting for each address before the next click keeps the record in the order of the
        // table.
        EXPECT_EQ(aberto(++n), QStringLiteral("%1/modulo/faq/view.php?linha=w&sistemaId=%2").arg(kSite).arg(codigo));
    }
    // Under the auditors' menu the button offers their pages instead.
    janela->setMenu(janela->menuPrincipal("mmAuditoria"));
    janela->botao("barra_faq")->click();
    QMenu *auditores = janela->popup("ppAuditorWeb");
    EXPECT_TRUE(auditores->isVisible());
    auditores->hide();
    acao("ppAuditorWeb", "AuditorContbil1")->trigger();
    EXPECT_EQ(aberto(++n), QStringLiteral("%1/modulo/faq/view.php?linha=w&sistemaId=71").arg(kSite));
    // The total shows that the button itself sent nothing to the browser under the auditors' menu;
    // only the chosen entry did.
    EXPECT_EQ(abertos().size(), n);
}

TEST_F(FAQsJanela, EditarFAQsSoParaAEquipeDoFabricante)
{
    gravaArtigos({{1, 1, 54}});
    faqs->mostraFAQs();
    struct Caso { int personalizacao; QList<int> permissoes; bool visivel; };
    // Both conditions are needed: customisation 80001 or 50, and permission 36 in the list. 80001
    // with 35 fails on the permission, 1234 with 36 on the customisation.
    const Caso casos[] = {{80001, {12, 36}, true}, {50, {36}, true}, {80001, {35}, false}, {1234, {36}, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.personalizacao);
        WP_PERSONALIZACAO_CODIGO = c.personalizacao;
        WP_PERMISSOES_WEB = c.permissoes;
        // The menu entries are updated by the click, so it must come after the globals are set.
        // The separator has to follow the entry, or a stray line would remain in the menu.
        clicaLink(0);
        EXPECT_EQ(acao("pmFAQ", "miEditarFAQs")->isVisible(), c.visivel);
        EXPECT_EQ(acao("pmFAQ", "miSeperadoFAQ")->isVisible(), c.visivel);
    }

    // The entry opens the editor registered by name, which gets the four labels.
    acao("pmFAQ", "miEditarFAQs")->trigger();
    QList<TfrDestacaFAQsWeb *> editores = janela->findChildren<TfrDestacaFAQsWeb *>();
    // The editor may be a child of the window, a top-level window or both, since a dialog with a
    // parent is in both lists. The contains check stops it from being counted twice.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TfrDestacaFAQsWeb *>(w); e && !editores.contains(e)) editores << e;
    ASSERT_EQ(editores.size(), 1);
    TListaObj esperado;
    for (QLabel *l : faqs->FArrayLabelFAQs) esperado << l;
    EXPECT_EQ(editores[0]->listaObj(), esperado);
    // Deleted by hand because an editor without a parent would not go away with the window.
    delete editores[0];
}

TEST_F(FAQsJanela, CargaDoSistemaMostraOsLinksDoSistema)
{
    gravaArtigos({{1, 1, 52}, {2, 1, 54}});
    // No call to mostraFAQs here: loading a system must refresh the links on its own.
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), (QStringList{"FAQ 1001 - Pergunta 1", "", "", ""}));
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), (QStringList{"FAQ 1002 - Pergunta 2", "", "", ""}));
    // Under the special wallpaper (the maker's own installations) a system load leaves the
    // links as they were.
    inst.grava("TEMP/wallpaper_personalizado.txt", "Treinamento\n");
    const int personalizacao = WP_PERSONALIZACAO_CODIGO;
    WP_PERSONALIZACAO_CODIGO = 80001;
    const bool carregou = janela->CarregaSistema(tsQuirel);
    // Restored before the assertion, because a failing ASSERT leaves the test at once and the
    // global would keep 80001.
    WP_PERSONALIZACAO_CODIGO = personalizacao;
    ASSERT_TRUE(carregou);
    // Article 2 belongs to system 54, so it still showing after tsQuirel was loaded proves that
    // the links were not touched; a refresh would have shown article 1.
    EXPECT_EQ(visiveis(faqs->FArrayLabelFAQs), (QStringList{"FAQ 1002 - Pergunta 2", "", "", ""}));
}
