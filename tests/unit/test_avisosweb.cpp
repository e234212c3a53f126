// The maker's notices over a real test database: which toasts each routine raises and
// with what texts, what it records so that nothing shows twice (also after a restart), the
// video addresses, the clicks on the toasts and rows whose address is unusable.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "atendimentowebnotificacao.h"
#include "avisosweb.h"
#include "gestornotificacoes.h"
#include "classestavexbase.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "nomesistema.h"
#include "notificacaopadrao.h"
#include "publicas.h"
#include "semente_avisos.h"
#include "sessao_teste.h"
#include "simples_qtx.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "webgetsql.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in QString's own
// namespace, the global one. Inside the anonymous namespace below it would not be found, and a
// failed comparison would not print the text readably.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const char *const kSiteVideos = "https://videos.exemplo.com.br";

// Values are bound by position: the first item of the list goes to :v0, the second to :v1 and so
// on, so the SQL must number its parameters in the order of the list.
void executa(const QString &sql, const QList<QVariant> &valores = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q->bind(QStringLiteral("v%1").arg(i), valores[i]);
    q->ExecSQL();
}

// Reads a single value: the SQL must name its column V, and only the first row is looked at. No
// row gives an invalid QVariant, which turns into 0 or an empty string in the callers'
// conversions.
QVariant valor(const QString &sql, const QList<QVariant> &valores = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q->bind(QStringLiteral("v%1").arg(i), valores[i]);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->FN(QStringLiteral("V"));
}

// A toast as it was handed to the manager.
struct Aviso {
    QString tipo;
    // Stays at -1 until a toast is copied, so a default Aviso can't be mistaken for one with a
    // real duration.
    int segundos = -1;
    QString tituloBarra, titulo, corpo, faixa, botao, video;
    bool corpoVisivel = false, navegadorVisivel = false, icone = false, botaoVisivel = false, pausado = false,
         fechaNoFim = false, podeMover = false, faixaVisivel = false;
    QUrl endereco;
    QSize tamanho;
};

// Takes everything by value at the moment of delivery, so the assertions don't depend on the toast
// still existing. Visibility is asked with isVisibleTo(t), which tells whether a child would show
// once the toast itself is shown; isVisible() would be false for all of them while the toast is
// still hidden.
Aviso copia(const QString &tipo, TfrNotificacaoPadrao *t, int segundos)
{
    Aviso a;
    a.tipo = tipo;
    a.segundos = segundos;
    a.tituloBarra = t->lbTituloBarra->text();
    a.titulo = t->lbTitulo->text();
    a.corpo = t->lbCorpo->text();
    a.faixa = t->lbTituloVideo->text();
    a.faixaVisivel = t->pnTituloVideo->isVisibleTo(t);
    a.botao = t->btAcao->text();
    a.botaoVisivel = t->btAcao->isVisibleTo(t);
    a.video = t->FURLLoadVideoVimeoSemControles;
    a.corpoVisivel = t->lbCorpo->isVisibleTo(t);
    a.navegadorVisivel = t->WVWindowParent1->isVisibleTo(t);
    // Both halves count: a visible label without a picture is not an icon.
    a.icone = t->Image1->isVisibleTo(t) && !t->Image1->pixmap().isNull();
    a.pausado = t->FIniciarVideoPausado;
    a.fechaNoFim = t->FFecharAutomaticoConformeTempoVideo;
    a.podeMover = t->FPodeMoverNotificacao;
    a.endereco = t->EnderecoPadrao;
    a.tamanho = t->size();
    return a;
}

// A signed-in main window over a throw-away installation (browser switched off, video page
// configured, the user's browser a recorder) whose notices' toasts are recorded.
class Avisos : public ::testing::Test {
protected:
    // The files, the recorder and the parameter row are all in place before the first window is
    // built, so that window already starts with them.
    void SetUp() override
    {
        entraComoMaster(inst, "dialogo não está disponível nesta instalação => OK\n");
        WP_SISTEMAPADRAO_USUARIO = tsVarel;
        // The address is written with a trailing slash on purpose: the broadcast's test expects
        // kSiteVideos + "/loginTavex/...", with one slash and not two.
        inst.grava("edicao.ini", QByteArray("[Edicao]\nSiteVideos=") + kSiteVideos + "/\n");
        // A version ten days old gives the released requests a border to fall on either side of.
        inst.grava("tavex.ver", "[Version]\nVersion=2026.12\nData=" +
                                    QDate::currentDate().addDays(-10).toString(Qt::ISODate).toLatin1() + "\n");
        inst.navegadorGravador();
        executa("INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT) VALUES ('DesativarWebBrowser', 1)");
        abreJanela();
    }
    void TearDown() override
    {
        delete janela;
        WP_GRUPO_MASTER = false;
        // A test's transport may hold a reference to a list local to that test, which is gone by
        // now. Dropping it here keeps a later send from reaching that list.
        TWebGetSqlQTX::defineTransporte(nullptr);
        ExternalUtils::defineHandleQTX(0);
        qunsetenv("TAVEX_RAIZ_SISTEMA");
        qunsetenv("BROWSER");
    }
    // A new run of the shell on the same database.
    void abreJanela()
    {
        // The old window goes before the new one is made, as in a real restart. On the first call
        // the pointer is null and the delete does nothing. The list of delivered toasts is not
        // cleared, so counts run on across restarts.
        delete janela;
        janela = new TfrTavex;
        // Has to be fetched again for each window: the earlier pointer belonged to the one just
        // deleted.
        avisos = TAvisosWeb::de(janela);
        ASSERT_NE(avisos, nullptr);
        janela->botao("barra_notificacao")->setEnabled(true); // as after sign-in
        // The copy is taken before the test's own reaction runs, so the record shows the toast as
        // delivered and not as its clicks left it. Capturing this is fine because TearDown deletes
        // the window while the fixture still exists.
        avisos->FAoEntregar = [this](const QString &tipo, TfrNotificacaoPadrao *t, int segundos) {
            entregues.append(copia(tipo, t, segundos));
            if (aoEntregar) aoEntregar(t);
        };
    }
    QStringList tipos() const
    {
        QStringList r;
        for (const Aviso &a : entregues) r << a.tipo;
        return r;
    }
    // Returns the n-th address opened, counting from 1. The opening shows up some time after the
    // click, hence the wait of up to 20 seconds. On a timeout it returns an empty string, so the
    // caller's comparison fails instead of indexing past the end of the list.
    QString aberto(int n)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return inst.enderecosAbertos().size() >= n; }, 20000)) << "endereço " << n;
        const QStringList a = inst.enderecosAbertos();
        return a.size() >= n ? a[n - 1] : QString();
    }
    // Only the rows of a case: the demo's notices are removed.
    static void semAvisosDaDemo()
    {
        // Each per-user table is emptied before the table it refers to, so no step leaves a
        // per-user row pointing at a notice that is gone.
        for (const char *tabela : {"TSOLICITACOESLIBERADAS_USU", "TSOLICITACOESLIBERADAS", "TPODCASTS", "TCURSOS",
                                   "TINFORMATIVOSQTX_USU", "TINFORMATIVOSQTX"})
            executa(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // The web service's notice has no table of its own here, just one row of TTHREAD; the
        // other rows of that table must stay.
        executa("DELETE FROM TTHREAD WHERE BDPARAM = 'NotificaAtendWeb'");
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    TAvisosWeb *avisos = nullptr;
    QList<Aviso> entregues;
    // Runs inside the delivery, with the live toast; tests use it to click. When empty it is
    // skipped.
    std::function<void(TfrNotificacaoPadrao *)> aoEntregar;
};
}

TEST_F(Avisos, AtendimentoWebSoParaInteracaoMaisNova)
{
    semAvisosDaDemo();
    // The 250 milliseconds let the cases land one millisecond on either side: .249 is older and
    // .251 is newer. The old local format has no fraction, so its case leaves the fraction out of
    // both values.
    const QDateTime guardado(QDate(2026, 11, 3), QTime(14, 5, 9, 250));
    struct Caso { const char *nome; QString usuario, interacao; bool notifica; };
    // The last case must be one that notifies: the list is cleared at the start of each round, and
    // the checks after the loop read the toast left by the final one. An empty or unreadable
    // interaction never notifies, while an empty value on the user's side makes a readable
    // interaction count as new.
    const Caso casos[] = {
        {"igual", guardado.toString(Qt::ISODateWithMs), guardado.toString(Qt::ISODateWithMs), false},
        {"igual, guardado no formato local antigo", "03/11/2026 14:05:09", "2026-11-03 14:05:09", false},
        {"mais antiga", guardado.toString(Qt::ISODateWithMs), "2026-11-03T14:05:09.249", false},
        {"vazia", guardado.toString(Qt::ISODateWithMs), "", false},
        {"ilegível", guardado.toString(Qt::ISODateWithMs), "ontem à tarde", false},
        {"um milissegundo depois", guardado.toString(Qt::ISODateWithMs), "2026-11-03T14:05:09.251", true},
        {"nunca notificado", "", "03/11/2026 14:05:09", true},
    };
    // semAvisosDaDemo removed this row and the loop only updates it; without the insert those
    // updates would match nothing.
    executa("INSERT INTO TTHREAD (BDPARAM, BDVALORSTR) VALUES ('NotificaAtendWeb', '')");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("UPDATE TUSUARIO SET BDULTNOTIFATENDWEB = :v0 WHERE BDCODUSU = 1", {c.usuario});
        executa("UPDATE TTHREAD SET BDVALORSTR = :v0 WHERE BDPARAM = 'NotificaAtendWeb'", {c.interacao});
        // The rows have just been changed directly in SQL, so what the previous case left
        // remembered must not decide this one.
        TAtendimentoWEBNotificacao::esquece();
        entregues.clear();
        EXPECT_EQ(avisos->internalNotificaAtendimentoWeb(), c.notifica);
        ASSERT_EQ(entregues.size(), c.notifica ? 1 : 0);
        if (!c.notifica) continue;
        // Recorded at once (readable in ISO): a second step raises nothing.
        const QDateTime interacao = TAtendimentoWEBNotificacao::converte(c.interacao);
        // Compared as date-times and not as text, because the recorded format may differ from the
        // one the interaction came in, as in the last case, "03/11/2026 14:05:09".
        EXPECT_EQ(TAtendimentoWEBNotificacao::converte(
                      valor("SELECT BDULTNOTIFATENDWEB AS V FROM TUSUARIO WHERE BDCODUSU = 1").toString()),
                  interacao);
        EXPECT_FALSE(avisos->internalNotificaAtendimentoWeb());
        EXPECT_EQ(entregues.size(), 1);
    }
    // value(0) yields a default Aviso when the list is empty, so a missing toast shows up as
    // failed expectations and not as an access out of range.
    const Aviso &a = entregues.value(0);
    EXPECT_EQ(a.tipo, "Atendimento WEB");
    EXPECT_EQ(a.segundos, 6);
    EXPECT_EQ(a.titulo, "Atendimento WEB");
    EXPECT_EQ(a.corpo, "Houve uma nova interação");
    EXPECT_TRUE(a.corpoVisivel);
    EXPECT_FALSE(a.navegadorVisivel);
    EXPECT_TRUE(a.icone);
}

TEST_F(Avisos, AtendimentoWebLembraDepoisDeReiniciarESoComBotaoHabilitado)
{
    // The demo: a reply ten minutes old, the user last notified yesterday.
    janela->botao("barra_notificacao")->setEnabled(false);
    // A refusal because of the disabled button must record nothing: the same reply has to raise
    // its toast two lines below, once the button is enabled.
    EXPECT_FALSE(avisos->internalNotificaAtendimentoWeb());
    janela->botao("barra_notificacao")->setEnabled(true);
    EXPECT_TRUE(avisos->internalNotificaAtendimentoWeb());
    abreJanela();
    // abreJanela enabled the button again, so only the record in the database can account for this
    // refusal.
    EXPECT_FALSE(avisos->internalNotificaAtendimentoWeb());
    EXPECT_EQ(tipos(), QStringList{"Atendimento WEB"});
}

TEST_F(Avisos, SolicitacoesLiberadasUmAvisoPorDiaAteAVersaoPassar)
{
    semAvisosDaDemo();
    // Asked for and not written as a number, because the code for "all systems" changes with the
    // NovoVisual setting.
    const int geral = TAvisosWeb::sistemaWebGeral();
    // diasAtras counts back from today. Against a version ten days old, 2 and 0 are later
    // releases, and 11 is one day too early.
    struct Solicitacao { int id, sistema, diasAtras; };
    // Released after the installed version (10 days ago) for the user's system and for all;
    // one of another system; one released before the version.
    for (const Solicitacao &s : {Solicitacao{1, 54, 2}, {2, geral, 0}, {3, 52, 2}, {4, 54, 11}})
        executa("INSERT INTO TSOLICITACOESLIBERADAS (BDSOLICITACAOID, BDCODSIS, BDTITULO, BDDATALIBERACAO) "
                "VALUES (:v0, :v1, 'x', DATEADD(CAST(:v2 AS INTEGER) DAY TO CURRENT_DATE))",
                {s.id, s.sistema, -s.diasAtras});
    // Gives each record as "request/user/date", ordered by request, so that a whole table can be
    // compared with one list: "1/1/" plus today means request 1 was notified to user 1 today.
    const auto notificadas = [] {
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDSOLICITACAOID, BDCODUSU, BDDATANOTIFICOU FROM TSOLICITACOESLIBERADAS_USU "
                  "ORDER BY BDSOLICITACAOID");
        q->Open();
        QStringList r;
        for (bool ha = q->First(); ha; ha = q->Next())
            r << QStringLiteral("%1/%2/%3")
                     .arg(q->FN("BDSOLICITACAOID").toInt())
                     .arg(q->FN("BDCODUSU").toInt())
                     .arg(q->FN("BDDATANOTIFICOU").toDate().toString(Qt::ISODate));
        return r;
    };
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    const QString ontem = QDate::currentDate().addDays(-1).toString(Qt::ISODate);

    EXPECT_TRUE(avisos->internalNotificaSolicitacaoLiberada());
    ASSERT_EQ(entregues.size(), 1);
    EXPECT_EQ(entregues[0].tipo, "Solicitações liberadas");
    EXPECT_EQ(entregues[0].segundos, 10);
    EXPECT_EQ(entregues[0].titulo, "Solicitações");
    EXPECT_EQ(entregues[0].corpo, "Sua solicitação foi liberada.");
    EXPECT_TRUE(entregues[0].icone);
    // One toast covers both requests, yet each gets its own record; requests 3 and 4 get none,
    // which shows that they were left out and not merely silent.
    EXPECT_EQ(notificadas(), (QStringList{"1/1/" + hoje, "2/1/" + hoje}));

    // The same day, also after a restart: nothing.
    EXPECT_FALSE(avisos->internalNotificaSolicitacaoLiberada());
    abreJanela();
    EXPECT_FALSE(avisos->internalNotificaSolicitacaoLiberada());
    EXPECT_EQ(entregues.size(), 1);

    // The next day both again, in one toast.
    executa("UPDATE TSOLICITACOESLIBERADAS_USU SET BDDATANOTIFICOU = DATEADD(-1 DAY TO CURRENT_DATE)");
    // Confirms that the records really were moved back a day, since the next step would prove
    // nothing otherwise.
    EXPECT_EQ(notificadas(), (QStringList{"1/1/" + ontem, "2/1/" + ontem}));
    EXPECT_TRUE(avisos->internalNotificaSolicitacaoLiberada());
    EXPECT_EQ(entregues.size(), 2);
    // Still two lines: the existing records are brought up to date and no second one is added per
    // day.
    EXPECT_EQ(notificadas(), (QStringList{"1/1/" + hoje, "2/1/" + hoje}));

    // Once the installation's version is from today, neither.
    executa("UPDATE TSOLICITACOESLIBERADAS_USU SET BDDATANOTIFICOU = DATEADD(-1 DAY TO CURRENT_DATE)");
    inst.grava("tavex.ver", "[Version]\nVersion=2026.12\nData=" + hoje.toLatin1() + "\n");
    // The records are a day old again, so the daily limit is not what holds the toast back.
    // Request 2 was released today, the same day as the version now installed, and a release on
    // the version's own day does not count as later.
    EXPECT_FALSE(avisos->internalNotificaSolicitacaoLiberada());
    EXPECT_EQ(entregues.size(), 2);
}

TEST_F(Avisos, DataDaVersaoInstalada)
{
    // Without a readable Data the date comes from the version number: 2026.12 gives 1 December
    // 2026, and 2025.3.1 with "nunca" gives 1 March 2025. A version that is not a number gives a
    // null date.
    struct Caso { const char *ver; QDate data; };
    const Caso casos[] = {
        {"[Version]\nVersion=2026.12\nData=2026-12-09\n", QDate(2026, 12, 9)},
        {"[Version]\nVersion=2026.12\n", QDate(2026, 12, 1)},
        {"[Version]\nVersion=2025.3.1\nData=nunca\n", QDate(2025, 3, 1)},
        {"[Version]\nVersion=desenvolvimento\n", QDate()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ver);
        inst.grava("tavex.ver", c.ver);
        EXPECT_EQ(TAvisosWeb::dataVersaoInstalada(), c.data);
    }
}

TEST_F(Avisos, CodigosWebDoSistema)
{
    EXPECT_EQ(TAvisosWeb::sistemaWebUsuario(), 54);
    inst.grava("edicao.ini", "[Edicao]\nNovoVisual=false\n");
    // Called after each write of the file, so that the general code is asked for with the
    // NovoVisual value just written: 50 with false, 1500 with true.
    TControleNomeSistema::loadResStr();
    EXPECT_EQ(TAvisosWeb::sistemaWebGeral(), 50);
    inst.grava("edicao.ini", "[Edicao]\nNovoVisual=true\n");
    TControleNomeSistema::loadResStr();
    EXPECT_EQ(TAvisosWeb::sistemaWebGeral(), 1500);
}

TEST_F(Avisos, TransmissaoAoVivoUmaVezPorExecucao)
{
    semAvisosDaDemo();
    executa("INSERT INTO TPODCASTS (BDIDWEB, BDLINK, BDDATAINI, BDDATAFIN, BDTITULO) VALUES (7, "
            "'https://www.youtube.com/watch?v=AbCdEfGhI_k&t=3', DATEADD(-1 MINUTE TO LOCALTIMESTAMP), "
            "DATEADD(1 HOUR TO LOCALTIMESTAMP), 'QTX Talk de dezembro')");
    // An older broadcast running at the same time loses to the newest.
    executa("INSERT INTO TPODCASTS (BDIDWEB, BDLINK, BDDATAINI, BDDATAFIN, BDTITULO) VALUES (6, "
            "'https://youtu.be/zzzzzzzzzzz', DATEADD(-1 MINUTE TO LOCALTIMESTAMP), "
            "DATEADD(1 HOUR TO LOCALTIMESTAMP), 'antigo')");
    // The click comes from within the delivery, so the link to open must already be known when the
    // toast is handed over.
    aoEntregar = [](TfrNotificacaoPadrao *t) { t->OnClickCorpo(t->lbCorpo); };
    EXPECT_TRUE(avisos->internalNotificaQTXTalk());
    ASSERT_EQ(entregues.size(), 1);
    const Aviso &a = entregues[0];
    EXPECT_EQ(a.tipo, "QTX Talk");
    EXPECT_EQ(a.tituloBarra, "Estamos ao vivo");
    EXPECT_EQ(a.corpo, "Clique aqui para assistir!");
    EXPECT_FALSE(a.corpoVisivel);
    EXPECT_TRUE(a.navegadorVisivel);
    EXPECT_TRUE(a.podeMover);
    EXPECT_EQ(a.tamanho.width(), 320);
    // The embedded page gets just the video's id, without the "&t=3" of the link. The browser,
    // checked further down, gets the link exactly as it was stored.
    EXPECT_EQ(a.endereco.toString(), QString(kSiteVideos) + "/loginTavex/youtube/AbCdEfGhI_k");
    EXPECT_EQ(a.faixa, "QTX Talk de dezembro");
    EXPECT_TRUE(a.faixaVisivel);
    // A broadcast plays through the page address; this field is for the informative videos.
    EXPECT_TRUE(a.video.isEmpty());
    // Until the end of the broadcast, an hour from now.
    EXPECT_GT(a.segundos, 3500);
    // The end is an hour after the insert, so the time left can only be 3600 seconds or less. The
    // lower limit allows a slow run to lose almost 100 seconds on the way.
    EXPECT_LE(a.segundos, 3600);
    EXPECT_EQ(janela->FUltimoLinkPodcast, "https://www.youtube.com/watch?v=AbCdEfGhI_k&t=3");
    EXPECT_EQ(aberto(1), "https://www.youtube.com/watch?v=AbCdEfGhI_k&t=3");

    // Once per run; a new run shows it again.
    aoEntregar = nullptr;
    // The broadcast is still running, so it is the memory of this window that stops the toast.
    // Nothing carries that over to the next window, unlike the informative videos, whose record is
    // in the database.
    EXPECT_FALSE(avisos->internalNotificaQTXTalk());
    abreJanela();
    EXPECT_TRUE(avisos->internalNotificaQTXTalk());
    EXPECT_EQ(tipos(), (QStringList{"QTX Talk", "QTX Talk"}));
}

TEST_F(Avisos, CursoSemIdDoYouTubeEInscricaoUmaSoVez)
{
    semAvisosDaDemo();
    QList<QVariantMap> enviados;
    // Keeps each message in the local list, so that the number sent and the values can be checked.
    TWebGetSqlQTX::defineTransporte([&](const QString &, const QVariantMap &v) { enviados.append(v); });
    executa("INSERT INTO TCURSOS (BDIDWEB, BDLINK, BDCODSIS, BDDATAINI, BDDATAFIN, BDTITULO) VALUES (:v0, :v1, :v2, "
            "DATEADD(-1 MINUTE TO LOCALTIMESTAMP), DATEADD(1 HOUR TO LOCALTIMESTAMP), :v3)",
            {41, "https://cursos.exemplo.com.br/aula/41", 54, "  "});
    // A course of another system is not shown.
    executa("INSERT INTO TCURSOS (BDIDWEB, BDLINK, BDCODSIS, BDDATAINI, BDDATAFIN, BDTITULO) VALUES (99, "
            "'https://youtu.be/zzzzzzzzzzz', 52, DATEADD(-1 MINUTE TO LOCALTIMESTAMP), "
            "DATEADD(1 HOUR TO LOCALTIMESTAMP), 'folha')");
    // The first-click handler is called twice to stand for a user who clicks the video again; the
    // body's click then opens the course's link.
    aoEntregar = [](TfrNotificacaoPadrao *t) {
        t->FOnFirstClickVideo(t);
        t->FOnFirstClickVideo(t);
        t->OnClickCorpo(t->lbCorpo);
    };
    EXPECT_TRUE(avisos->internalNotificaQTXTalk());
    ASSERT_EQ(entregues.size(), 1);
    EXPECT_EQ(entregues[0].tipo, "QTX Talk");
    // The course's link is not a YouTube one, so no id is found and the page address ends at the
    // slash. The click on the body still opens the full link.
    EXPECT_TRUE(entregues[0].endereco.toString().endsWith("loginTavex/youtube/"));
    EXPECT_FALSE(entregues[0].faixaVisivel); // a blank title shows no caption strip
    EXPECT_EQ(janela->FCursoIdRodando, 41);
    EXPECT_EQ(janela->FUltimoLinkCurso, "https://cursos.exemplo.com.br/aula/41");
    EXPECT_EQ(aberto(1), "https://cursos.exemplo.com.br/aula/41");
    // The enrolment travels after the click has returned; the second click sends nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !enviados.isEmpty(); }, 5000));
    // Gives a second enrolment, had one been queued, the chance to arrive before the count;
    // checking at once could miss it.
    QCoreApplication::processEvents();
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0].value("curso").toInt(), 41);
    EXPECT_EQ(enviados[0].value("cliente").toInt(), 1234);
    EXPECT_TRUE(janela->FJaSeIncreveuCurso);
    EXPECT_FALSE(avisos->internalNotificaQTXTalk());
}

TEST(AvisosWeb, YouTubeID)
{
    // An id has eleven characters and keeps its case, while scheme and host may come in capitals
    // or the scheme may be absent. It is taken from the v parameter wherever that stands in the
    // query, from /embed/ and /live/, or from the short address. "curto" is too short, and a
    // channel's path is refused although its last part has eleven characters.
    const std::pair<const char *, const char *> casos[] = {
        {"https://www.youtube.com/watch?v=AbCdEfGhI_k", "AbCdEfGhI_k"},
        {"http://youtube.com/watch?v=AbCdEfGhI-k&t=30s", "AbCdEfGhI-k"},
        {"https://m.youtube.com/watch?feature=share&v=AbCdEfGhI_k", "AbCdEfGhI_k"},
        {"www.youtube.com/embed/AbCdEfGhI_k?autoplay=1", "AbCdEfGhI_k"},
        {"youtube.com/live/AbCdEfGhI_k?si=x", "AbCdEfGhI_k"},
        {"HTTPS://YOUTU.BE/AbCdEfGhI_k", "AbCdEfGhI_k"},
        {"https://youtu.be/AbCdEfGhI_k?t=12", "AbCdEfGhI_k"},
        {"https://vimeo.com/123456789", ""},
        {"https://www.youtube.com/watch?v=curto", ""},
        {"https://www.youtube.com/channel/AbCdEfGhI_k", ""},
        {"https://cursos.exemplo.com.br/aula/41", ""},
        {"", ""},
    };
    for (const auto &[url, id] : casos) EXPECT_EQ(ExtractYouTubeID(QString::fromUtf8(url)), QString::fromUtf8(id)) << url;
}

TEST_F(Avisos, InformativoUmaVezMesmoDepoisDeReiniciar)
{
    // The demo: one informative video, never seen.
    aoEntregar = [](TfrNotificacaoPadrao *t) {
        // The two clicks have different results, checked below: the body leads to the browser, the
        // button to a message, because the screen's plug-in is not registered here.
        t->OnClickCorpo(t->lbCorpo);
        t->OnClickBotaoAcao(t->btAcao);
    };
    EXPECT_TRUE(avisos->internalNotificaInformativos());
    ASSERT_EQ(entregues.size(), 1);
    const Aviso &a = entregues[0];
    EXPECT_EQ(a.tipo, "Informativos");
    EXPECT_EQ(a.segundos, 1800);
    EXPECT_EQ(a.tituloBarra, "Informativos QTX");
    EXPECT_EQ(a.video, Semente::kVideoInformativoDemo);
    EXPECT_TRUE(a.pausado);
    EXPECT_TRUE(a.fechaNoFim);
    EXPECT_TRUE(a.navegadorVisivel);
    EXPECT_EQ(a.faixa, "Conheça a nova conciliação bancária");
    EXPECT_EQ(a.botao, "Mostrar todos");
    EXPECT_TRUE(a.botaoVisivel);
    EXPECT_EQ(janela->FUltimoLinkInformativos, Semente::kVideoInformativoDemo);
    // The body opens the video in the browser; "Mostrar todos" the screen of the videos.
    EXPECT_EQ(aberto(1), Semente::kVideoInformativoDemo);
    EXPECT_TRUE(inst.transcricao().contains("Esta opção não está disponível nesta instalação."));
    // This record per user and video is what keeps the toast from coming back in the second call
    // and in the new window.
    EXPECT_EQ(valor("SELECT COUNT(*) AS V FROM TINFORMATIVOSQTX_USU WHERE BDIDWEB = 12 AND BDCODUSU = 1").toInt(), 1);

    aoEntregar = nullptr;
    EXPECT_FALSE(avisos->internalNotificaInformativos());
    abreJanela();
    EXPECT_FALSE(avisos->internalNotificaInformativos());
    EXPECT_EQ(entregues.size(), 1);
}

TEST_F(Avisos, TransmissaoAoVivoAdiaOInformativo)
{
    // The demo: a broadcast running now and an informative video not yet seen.
    janela->popup("pmTarefas")->findChild<QAction *>("barra_AtendimentoWEB")->setVisible(false);
    avisos->notificaTodos();
    EXPECT_EQ(tipos(), (QStringList{"Solicitações liberadas", "QTX Talk"}));
    // Putting the video off must not mark it as seen, or its turn would never come.
    EXPECT_EQ(valor("SELECT COUNT(*) AS V FROM TINFORMATIVOSQTX_USU").toInt(), 0);
    // Once the broadcast is over and its toast folded away, the video's turn comes.
    executa("DELETE FROM TPODCASTS");
    avisos->notificaTodos();
    // No broadcast is left in the table, but its toast is still in the manager, and that alone
    // keeps the video waiting.
    EXPECT_EQ(valor("SELECT COUNT(*) AS V FROM TINFORMATIVOSQTX_USU").toInt(), 0);
    TGestorDeNotificacoes *gestor = TGestorDeNotificacoes::de(janela);
    const QDateTime depois = QDateTime::currentDateTime().addSecs(7200);
    // The manager's clock is fixed two hours ahead, so every tick sees the same late moment and
    // the toasts run out without any real waiting.
    gestor->setRelogio([depois] { return depois; }, [] { return quint32(0); });
    // The ticks are made by hand and stop as soon as no toast is running. The limit of five makes
    // a toast that won't fold away fail the assertion below and not hang the run.
    for (int tique = 0; tique < 5 && gestor->TemNotificacaoRodandoAgora(); ++tique) gestor->ACadaUmSegundo();
    ASSERT_FALSE(gestor->TemNotificacaoRodandoAgora());
    avisos->notificaTodos();
    // The first two appear once although notificaTodos ran three times: the requests are recorded
    // for today and the broadcast was already shown in this run.
    EXPECT_EQ(tipos(), (QStringList{"Solicitações liberadas", "QTX Talk", "Informativos"}));
    EXPECT_EQ(valor("SELECT COUNT(*) AS V FROM TINFORMATIVOSQTX_USU").toInt(), 1);
}

TEST_F(Avisos, EnderecosVaziosOuInvalidosNaoQuebram)
{
    semAvisosDaDemo();
    // toast tells whether a notice comes at all: a blank link raises none, while a link that has
    // text but can't be used still raises one, with the plain label.
    struct Caso { const char *nome, *link; bool toast; };
    const Caso casos[] = {
        {"vazio", "", false},
        {"só espaços", "   ", false},
        {"sem esquema", "não é um endereço", true},
        {"javascript", "javascript:alert(1)", true},
        {"arquivo local", "file:///etc/passwd", true},
    };
    int id = 100;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The previous case's broadcast is still within its hour and would compete with the new
        // one.
        executa("DELETE FROM TPODCASTS");
        // All cases share one window, so each needs a notice not shown before: the ids run from
        // 101 to 105, and the once-per-run rule holds for each broadcast, not for the type.
        ++id;
        // Started now: not before the last video the user saw (the previous case's).
        executa("INSERT INTO TINFORMATIVOSQTX (BDIDWEB, BDLINK, BDDATAINI, BDDATAFIN, BDTITULO) VALUES (:v0, :v1, "
                "LOCALTIMESTAMP, NULL, NULL)",
                {id, QString::fromUtf8(c.link)});
        executa("INSERT INTO TPODCASTS (BDIDWEB, BDLINK, BDDATAINI, BDDATAFIN) VALUES (:v0, :v1, "
                "DATEADD(-1 MINUTE TO LOCALTIMESTAMP), DATEADD(1 HOUR TO LOCALTIMESTAMP))",
                {id, QString::fromUtf8(c.link)});
        entregues.clear();
        // The body's click must not reach the browser with such an address.
        aoEntregar = [](TfrNotificacaoPadrao *t) { t->OnClickCorpo(t->lbCorpo); };
        EXPECT_EQ(avisos->internalNotificaInformativos(), c.toast);
        EXPECT_EQ(avisos->internalNotificaQTXTalk(), c.toast);
        // Two because both routines ran; the informative one was called first, so entregues[0]
        // below is its toast.
        ASSERT_EQ(entregues.size(), c.toast ? 2 : 0);
        for (const Aviso &a : entregues) {
            SCOPED_TRACE(a.tipo.toStdString());
            EXPECT_TRUE(a.video.isEmpty());
            EXPECT_EQ(a.corpo, "Clique aqui para assistir!");
        }
        if (c.toast) {
            EXPECT_TRUE(entregues[0].corpoVisivel); // no video to play: the plain label
            EXPECT_FALSE(entregues[0].navegadorVisivel);
            EXPECT_FALSE(entregues[0].faixaVisivel);
        }
    }
    // An address reaches the recorder only some time after the click, so an empty list read at
    // once would prove nothing.
    QTest::qWait(300);
    EXPECT_EQ(inst.enderecosAbertos(), QStringList());
}

TEST_F(Avisos, SemSiteDeVideosOCorpoEOTexto)
{
    semAvisosDaDemo();
    // Replaces the whole file, so SiteVideos is gone and SiteCliente must not be used in its
    // place. The window is already open, so the setting has to be looked up when the notice is
    // raised.
    inst.grava("edicao.ini", "[Edicao]\nSiteCliente=https://ajuda.exemplo.com.br\n");
    executa("INSERT INTO TPODCASTS (BDIDWEB, BDLINK, BDDATAINI, BDDATAFIN) VALUES (1, 'https://youtu.be/AbCdEfGhI_k', "
            "DATEADD(-1 MINUTE TO LOCALTIMESTAMP), DATEADD(1 HOUR TO LOCALTIMESTAMP))");
    EXPECT_TRUE(avisos->internalNotificaQTXTalk());
    ASSERT_EQ(entregues.size(), 1);
    // The link does hold a usable id; what is lacking is the site to show it on, and so the toast
    // falls back to its text.
    EXPECT_FALSE(entregues[0].endereco.isValid());
    EXPECT_FALSE(entregues[0].navegadorVisivel);
    EXPECT_TRUE(entregues[0].corpoVisivel);
}

namespace {
// The informative videos' screen of its plug-in.
class TfrInformativosqtxTeste : public TfrSimples_QTX {
public:
    using TfrSimples_QTX::TfrSimples_QTX;
    // Raised by the factory below, so it counts the screens opened through the registered class.
    static inline int criados = 0;
};
}

TEST_F(Avisos, MenuEMostrarTodosAbremATelaDosInformativos)
{
    // Without the screen's plug-in the user is told; with it, the menu entry and the toast's
    // "Mostrar todos" open it, and the toast's body opens the video instead.
    janela->OnClickInformativos();
    EXPECT_TRUE(inst.transcricao().contains("Esta opção não está disponível nesta instalação."));
    // The name must be exactly the one the shell asks for. The factory passes on the owner it
    // receives, as the screen's constructor expects.
    TClasseRegistrada classe;
    classe.nome = "TfrInformativosqtx";
    classe.cria = [](QObject *dono) -> QObject * {
        ++TfrInformativosqtxTeste::criados;
        return new TfrInformativosqtxTeste(dono);
    };
    ASSERT_TRUE(TClassesTavexBase::RegisterClass(classe));
    // The counter is static and outlives the test, so a repeated run in the same process would
    // start from the old total.
    TfrInformativosqtxTeste::criados = 0;
    janela->OnClickInformativos();
    EXPECT_EQ(TfrInformativosqtxTeste::criados, 1);
    aoEntregar = [](TfrNotificacaoPadrao *t) {
        t->OnClickBotaoAcao(t->btAcao);
        t->OnClickCorpo(t->lbCorpo);
    };
    EXPECT_TRUE(avisos->internalNotificaInformativos());
    // Taken out before the last checks: the registration is shared by the process, and other tests
    // count on the screen not being there.
    TClassesTavexBase::UnRegisterClass("TfrInformativosqtx");
    EXPECT_EQ(TfrInformativosqtxTeste::criados, 2);
    EXPECT_EQ(aberto(1), Semente::kVideoInformativoDemo);
}
