// The pending-work poll: which check runs at which tick, the notification button's
// blinking and pictures, the pop-up's handlers, the task panel, the depreciation warning,
// the HR-web entries, the countdowns without 200-ms wake-ups and the database events.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "esquema.h"
#include "excecoes.h"
#include "externalutils.h"
#include "gravalog.h"
#include "forms.h"
#include "instalacao_teste.h"
#include "menus.h"
#include "publicas.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tarefas.h"
#include "tavex.h"

namespace {
// A screen of a plug-in as the tests register it: it remembers its class name.
class TelaTeste : public TForm {
public:
    // A screen counts as opened once it is constructed, whether or not it is shown, so creating
    // one twice leaves its name in the list twice.
    TelaTeste(QObject *owner, const QString &classe) : TForm(owner), classe(classe) { abertas << classe; }
    QString classe;
    // Shared by all the tests in the process, so a test clears it before each action whose screens
    // it wants to count.
    static inline QStringList abertas;
};

// Registers screens by name for the life of the object.
struct TelasRegistradas {
    // Registers the names and then empties the list of opened screens, so a test that creates this
    // object starts from an empty list.
    explicit TelasRegistradas(const QStringList &nomes) : nomes(nomes)
    {
        for (const QString &n : nomes) {
            TClasseRegistrada c;
            c.nome = n;
            // The name is captured by value because the factory outlives the loop variable: it
            // runs later, when the code under test opens a screen by its class name.
            c.cria = [n](QObject *owner) -> QObject * { return new TelaTeste(owner, n); };
            TClassesTavexBase::RegisterClass(c);
        }
        TelaTeste::abertas.clear();
    }
    ~TelasRegistradas()
    {
        for (const QString &n : nomes) TClassesTavexBase::UnRegisterClass(n);
        // allWidgets() returns a snapshot of pointers. Deferred deletion keeps them valid while
        // the loop walks it, even if deleting one screen would take another one with it.
        for (QWidget *w : QApplication::allWidgets())
            if (dynamic_cast<TelaTeste *>(w)) w->deleteLater();
        QApplication::processEvents();
    }
    QStringList nomes;
};

// Each test gets a signed-in installation, a new main window and the TTarefas that belongs to it.
// The tests drive the poll by calling its tick methods directly, replace the questions it asks
// through tarefas->fontes and read the results from the window's public fields, its pop-up and its
// button.
class Tarefas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sign-in comes before the window is built, and the TTarefas is then taken from that
        // window. If the last check here fails, the test body is skipped but TearDown still runs.
        entraComoMaster(inst);
        janela = new TfrTavex;
        tarefas = TTarefas::de(janela);
        ASSERT_NE(tarefas, nullptr);
    }
    void TearDown() override
    {
        // Only the window is deleted, because tarefas was obtained from it. The rest puts back
        // process-wide state, which would otherwise leak into the next test.
        delete janela;
        WP_GRUPO_MASTER = false;
        WP_SISTEMA = 0;
        ExternalUtils::defineHandleQTX(0);
        qunsetenv("TAVEX_RAIZ_SISTEMA");
    }
    // Answers where nothing waits, each call written down in the log.
    void fontesVazias()
    {
        // Replaces every answer a test may have set before, so a test that wants something pending
        // has to set its own answer after this call, not before it. The lambdas that log or tell
        // the time hold the fixture and not the window, so they also work after the window has
        // been replaced.
        TFontesTarefas &f = tarefas->fontes;
        auto nao = [] { return false; };
        // These sources share one function type, so a single list of pointers can give them all
        // the same "no".
        for (auto *p : {&f.GetArquivosImpPirex, &f.GetArquivosPirexErros, &f.GetPreviaRescPirexErro,
                        &f.GetDepreciaFaltanteProc, &f.GetEventoseSocialProc, &f.getTarefasAutomaticas,
                        &f.getProcessosFenda, &f.GetExportacoesDashboard, &f.GetEmailFinanceiroVencendo,
                        &f.GetOmieLancProntos, &f.GetParcelasTributosAtrasadas, &f.getPossuiDCTFWEBNaoIntegrada,
                        &f.getPossuiAuditorFolha, &f.GetEvtErroReinf, &f.getTarefasWeb, &f.GetTemNovaVersao})
            *p = nao;
        // This question stands for the whole hourly poll in the log: one "horaria" entry means one
        // poll.
        f.getTarefasUsuario = [this] {
            log << "horaria";
            return false;
        };
        // The invoice counts are strings, and "0" is the one that means nothing is waiting.
        f.getNotasMirant = f.getNotasMirantDirect = [] { return QString("0"); };
        f.getPendenciaConfiguracaoRegionalTavex = [this] {
            log << "regional";
            return QString();
        };
        f.getPossuiCertificadosVencendoOuVencidos = [] { return 0; };
        f.GetCodigoMicro = [] { return 0; };
        // One function answers for several keys, so the key tells which step is asking: TRVExtrato
        // marks the statement poll and NotificaNotasIncons the push step. Any other key gets 0 and
        // leaves no entry in the log.
        f.valorThread = [this](const QString &chave) {
            if (chave == "TRVExtrato") log << "extratos";
            if (chave == "NotificaNotasIncons") log << "push";
            return 0;
        };
        f.precisaAbrirSpeds = [](int) { return false; };
        // Reads the fixture's member at each call, so a test moves the clock by assigning to
        // agora, and the clock stands still if it does not.
        f.agora = [this] { return agora; };
    }
    void mostra(const QStringList &itens)
    {
        for (const QString &n : itens) janela->definePendencia(n, true);
    }
    // The picture's name is kept in a dynamic property of the button, so the tests can compare
    // names instead of pixels.
    QString imagem() const { return janela->botao("barra_notificacao")->property("Imagem").toString(); }
    // Finds the entry by its object name and returns null when the pop-up has none of that name.
    QAction *item(const char *nome) const { return janela->popup("pmTarefas")->findChild<QAction *>(nome); }
    // Values are bound by position to p0, p1 and so on, so the statement has to name its
    // parameters :p0, :p1 in the order of the list.
    static void executa(const QString &sql, const QVariantList &valores = {})
    {
        TSQLMGRDoPool q;
        q->setSQL(sql);
        for (int i = 0; i < valores.size(); ++i) q->bind("p" + QString::number(i), valores[i]);
        q->ExecSQL();
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    TTarefas *tarefas = nullptr;
    QStringList log;
    // A fixed start, so that the results of tests using this clock do not depend on the day or
    // hour they run.
    QDateTime agora = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
};
}

// Right after sign-in the regional and push steps run on the 2nd tick, the hourly poll on
// the 3rd, the regional step again on the 4th; then the hourly poll every 1802 ticks; the
// statement poll at once after the accounting load and then every 5401 ticks.
TEST_F(Tarefas, AgendaDosPassosPorTique)
{
    fontesVazias();
    mostra({"barra_TRV", "barra_buscaPush"});
    // The hourly countdown starts at 2: ticks 1 and 2 use it up and tick 3 asks. The statement
    // countdown starts at 0, so that poll is due on tick 1.
    janela->FExecutaTarefaUsuario = 2;
    janela->FExecutaCartaoCredito = 0;
    QMap<QString, QList<int>> ticks;
    // 5410 ticks are just enough to see the fourth hourly poll at 3 + 3 * 1802 = 5409 and the
    // second statement poll at 1 + 5401 = 5402. The clock does not move meanwhile, so these turns
    // are counted in ticks and not in time.
    for (int tick = 1; tick <= 5410; ++tick) {
        // Emptied before each tick, so what the log holds afterwards belongs to this tick alone. A
        // step that asked twice in one tick would show that tick twice.
        log.clear();
        tarefas->tmTarefaTimer();
        for (const QString &passo : log) ticks[passo] << tick;
    }
    struct Caso {
        const char *passo;
        QList<int> primeiros;
    };
    const Caso casos[] = {
        {"horaria", {3, 1805, 3607, 5409}},
        {"push", {2, 304, 1804, 2106, 3606}},
        {"regional", {2, 4, 604, 1204, 1804, 1806}},
        {"extratos", {1, 5402}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.passo);
        // Only the first turns are compared; later ones may follow. A step that ran too seldom
        // gives a shorter list and fails as well.
        EXPECT_EQ(ticks[c.passo].mid(0, c.primeiros.size()), c.primeiros);
    }
}

TEST_F(Tarefas, PassoDeDoisMinutosSoComDoisMinutosInteiros)
{
    fontesVazias();
    // Both countdowns are far from 0, so neither the hourly nor the statement poll falls due in
    // the six ticks of this test.
    janela->FExecutaTarefaUsuario = janela->FExecutaCartaoCredito = 100;
    struct Caso {
        int segundosDepois;
        bool roda;
    };
    // The cases build on each other and must stay in this order. The run at 120 s starts a new
    // interval, so 239 s is 119 s into it and too early, while 240 s completes it.
    const Caso casos[] = {{0, true}, {60, false}, {119, false}, {120, true}, {239, false}, {240, true}};
    const QDateTime inicio = agora;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.segundosDepois);
        agora = inicio.addSecs(c.segundosDepois);
        // The step leaves the time of its run in FContDoisMinutos. The clock differs in every
        // case, so a run shows as a changed value.
        const QDateTime antes = janela->FContDoisMinutos;
        tarefas->tmTarefaTimer();
        EXPECT_EQ(janela->FContDoisMinutos != antes, c.roda);
    }
}

// The tick switches its timer off while it runs and on again, also when a step fails; the
// failure stays inside the tick.
TEST_F(Tarefas, TiqueReligaOTimerMesmoComFalha)
{
    fontesVazias();
    janela->FExecutaTarefaUsuario = 0;
    // The return type has to be written out: a lambda that only throws would be deduced as void
    // and could not be stored as a question answered with bool. The check inside runs in the
    // middle of the tick, the one moment when the timer should be off.
    tarefas->fontes.getTarefasUsuario = [this]() -> bool {
        EXPECT_FALSE(janela->timer("tmTarefa")->isActive());
        throw std::runtime_error("falha no servidor");
    };
    // Started by hand so that finding it inactive inside the tick proves the tick stopped it.
    janela->timer("tmTarefa")->start();
    EXPECT_NO_THROW(tarefas->tmTarefaTimer());
    EXPECT_TRUE(janela->timer("tmTarefa")->isActive());
    // Stopped again so that it cannot fire on its own after the test has made its checks.
    janela->timer("tmTarefa")->stop();
}

// A step whose question fails is asked again only at its own next turn, logged once for the
// whole run of failures, and the steps after it and the button's blinking go on.
TEST_F(Tarefas, PassoQueFalhaNaoParaOsSeguintes)
{
    QTemporaryDir logs;
    const QString arquivoLog = logs.filePath("tavex.log");
    auto lanca = [] { throw EDatabaseError("tabela ilegível"); };
    struct Caso {
        // This is the accented name used in the log file and by falhando(), unlike the plain tags
        // the test writes into its own log.
        const char *passo; // as the log names it; null: nothing fails
        std::function<void()> falha;
    };
    const Caso casos[] = {
        {nullptr, [] {}},
        {"horária",
         [&] {
             // Each failing answer writes its tag before it throws, so a failed turn still counts
             // as a turn. That is why one table of expected ticks serves all the cases. The member
             // tarefas is read when the case runs, so the answer goes to the window built for that
             // case.
             tarefas->fontes.getTarefasUsuario = [&]() -> bool {
                 log << "horaria";
                 lanca();
                 return false;
             };
         }},
        {"extratos",
         [&] {
             tarefas->fontes.valorThread = [&](const QString &chave) -> int {
                 if (chave == "TRVExtrato") {
                     log << "extratos";
                     lanca();
                 }
                 if (chave == "NotificaNotasIncons") log << "push";
                 return 0;
             };
         }},
        {"push",
         [&] {
             // Fails for the push key alone. The statement poll uses the same function and must
             // still get its answer, or two steps would fail at once.
             tarefas->fontes.valorThread = [&](const QString &chave) -> int {
                 if (chave == "TRVExtrato") log << "extratos";
                 if (chave == "NotificaNotasIncons") {
                     log << "push";
                     lanca();
                 }
                 return 0;
             };
         }},
        // The broadcasts' table loses a column the notice reads (last: the database stays so).
        {"avisos", [] { executa("ALTER TABLE TPODCASTS ALTER COLUMN BDLINK TO BDLINK_ANTIGO"); }},
    };
    // Every step's turns in 1900 ticks of 2 s after sign-in, failing or not.
    QList<int> avisos;
    // The notices are due every 120 s, which is 60 ticks of 2 s: ticks 1, 61, 121 and so on up to
    // 1861.
    for (int tick = 1; tick <= 1900; tick += 60) avisos << tick;
    // The full list of turns within 1900 ticks, unlike the prefixes in the schedule test. The next
    // hourly poll would be at tick 3607 and the next statement poll at 5402, both out of range.
    const QMap<QString, QList<int>> esperado{{"horaria", {3, 1805}},
                                             {"extratos", {1}},
                                             {"push", {2, 304, 1804}},
                                             {"regional", {2, 4, 604, 1204, 1804, 1806}},
                                             {"avisos", avisos}};
    const QDateTime inicio = agora;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.passo ? c.passo : "nenhum");
        // A new window for each case gives new countdowns and no memory of the failure before. The
        // TTarefas has to be fetched again because the old one went with its window.
        delete janela;
        janela = new TfrTavex;
        tarefas = TTarefas::de(janela);
        TGravaLogArquivoTXT::PastaPadrao = logs.path() + "/"; // the window named its own
        // The log starts empty in each case, so the count of messages further down belongs to this
        // case only.
        QFile::remove(arquivoLog);
        fontesVazias();
        tarefas->fontes.GetEmailFinanceiroVencendo = [] { return true; }; // pending work: the button blinks
        mostra({"barra_TRV", "barra_buscaPush"});
        // Has to come after fontesVazias(), which would otherwise put the harmless answers back
        // over the failing one.
        c.falha();
        janela->FExecutaTarefaUsuario = 2;
        janela->FExecutaCartaoCredito = 0;
        QMap<QString, QList<int>> ticks;
        QSet<QString> imagens;
        for (int tick = 1; tick <= 1900; ++tick) {
            // The clock moves 2 s per tick, so the steps that count ticks and the one that reads
            // the clock advance together, as with the real timer.
            agora = inicio.addSecs(2 * tick);
            log.clear();
            const QDateTime avisosAntes = janela->FContDoisMinutos;
            tarefas->tmTarefaTimer();
            // The notices ask none of the logged questions, so their turn is read from the changed
            // time stamp. It has to change even when their query fails; otherwise the step would
            // be tried again on every tick.
            if (janela->FContDoisMinutos != avisosAntes) log << "avisos";
            for (const QString &passo : log) ticks[passo] << tick;
            // The hourly poll on tick 3 starts the blinking, so ticks 4 to 10 give seven pictures,
            // enough to see both of them.
            if (tick > 3 && tick <= 10) imagens << imagem();
        }
        // The whole map is compared, so an extra turn fails just like a missing one. Equal ticks
        // in every case show that a failure neither delays its own step nor disturbs the others.
        EXPECT_EQ(ticks, esperado);
        EXPECT_EQ(imagens.size(), 2); // it alternates while blinking
        EXPECT_TRUE(janela->IsNegrito("barra_EmailFinanceiroVencendo"));
        QFile f(arquivoLog);
        const QString texto = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        // One message although the failing step has several turns: the hourly poll fails twice,
        // the push step three times and the notices 32 times. If the file does not exist the text
        // is empty and counts 0, which is right for the case where nothing fails.
        EXPECT_EQ(texto.count("A verificação de pendências"), c.passo ? 1 : 0) << texto.toStdString();
        if (c.passo) {
            EXPECT_TRUE(texto.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.passo))));
            // The step has not succeeded since its first failure, so it is still marked as failing
            // after the last tick.
            EXPECT_TRUE(tarefas->falhando(QString::fromUtf8(c.passo)));
        }
    }
}

// A web-task or new-version check that fails leaves its countdown armed for the next hour.
TEST_F(Tarefas, ContagensReArmadasDepoisDeFalha)
{
    fontesVazias();
    int web = 0, versao = 0;
    tarefas->fontes.getTarefasWeb = [&web]() -> bool {
        ++web;
        throw EDatabaseError("sem resposta");
    };
    tarefas->fontes.GetTemNovaVersao = [&versao]() -> bool {
        ++versao;
        throw EDatabaseError("sem resposta");
    };
    // At 0 the next call of each timer method asks its question.
    janela->FExecutaTarefaWeb = janela->FExecutaNovaVersao = 0;
    EXPECT_NO_THROW(tarefas->tmTarefaWebTimer());
    EXPECT_NO_THROW(tarefas->tmNovaVersaoTimer());
    // 18000 steps of 200 ms are 3600 s. The value has to be set although the question threw; a
    // countdown left at 0 would ask again on the next step.
    EXPECT_EQ(janela->FExecutaTarefaWeb, 18000);
    EXPECT_EQ(janela->FExecutaNovaVersao, 18000);

    // Through the countdowns' own timers: asked once, then asleep for the hour.
    janela->FExecutaTarefaWeb = janela->FExecutaNovaVersao = 0;
    janela->FPiscaTarefaWeb = janela->FPiscaNovaVersao = 0;
    tarefas->aposEntrada();
    // The counters expect 2 because the direct calls above already asked once each. Waiting this
    // way runs the event loop, without which the timers could not fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return web == 2 && versao == 2; }, 5000));
    // The wait covers the 18000 steps of the countdown and the one that asks: 18001 * 200 =
    // 3600200 ms.
    EXPECT_EQ(tarefas->esperaTarefaWeb(), 18001 * 200);
    EXPECT_EQ(tarefas->esperaNovaVersao(), 18001 * 200);
    tarefas->para();
}

// Without the component library every export is missing: nothing counts as pending, the
// invoice entries are not bold and the button does not blink.
TEST_F(Tarefas, ExportacaoAusenteNadaPendente)
{
    ExternalUtils::defineHandleQTX(0);
    // Goes back to the default sources, because this test is about what they answer when there is
    // no library to call.
    tarefas->fontes = TFontesTarefas::padrao();
    mostra({"barra_mirant", "barra_MirantDirect"});
    janela->FExecutaTarefaUsuario = 0;
    janela->FExecutaCartaoCredito = 100;
    // Sets the last run to now, so the two-minute step is not due on this tick.
    janela->FContDoisMinutos = QDateTime::currentDateTime(); // the notices are not this test's
    tarefas->tmTarefaTimer();
    EXPECT_EQ(janela->FNotasMirant, "0");
    EXPECT_EQ(janela->FNotasMirantDirect, "0");
    EXPECT_FALSE(janela->IsNegrito("barra_mirant"));
    EXPECT_FALSE(janela->IsNegrito("barra_MirantDirect"));
    EXPECT_EQ(item("barra_mirant")->text(), "&Mirant Web");
    EXPECT_EQ(janela->FPiscaTarefa, 0);
    EXPECT_EQ(imagem(), "barra_notificacaoamarela");
}

TEST_F(Tarefas, PiscaEImagensDoBotao)
{
    // HR errors: red blink for 150 ticks, and no other blink starts in that poll.
    fontesVazias();
    mostra({"barra_PirexSocial_Erros", "barra_parcelatributos", "barra_speds"});
    tarefas->fontes.GetArquivosPirexErros = [] { return true; };
    // The ordinary tasks are pending too, which makes the next check on FPiscaTarefa meaningful:
    // the error blink has to keep the ordinary one from starting.
    tarefas->fontes.getTarefasUsuario = [] { return true; };
    janela->FExecutaTarefaUsuario = 0;
    tarefas->tmTarefaTimer();
    // The poll sets 150 and the same tick already uses up one.
    EXPECT_EQ(janela->FPiscaTarefaErro, 149);
    EXPECT_EQ(janela->FPiscaTarefa, 0);
    EXPECT_EQ(imagem(), "barra_notificacaovermelha");
    tarefas->tmTarefaTimer();
    EXPECT_EQ(imagem(), "barra_notificacao");
    // The second tick left 148, so this loop brings the count to exactly 0. The tick after it
    // shows the picture at rest.
    for (int i = 0; i < 148; ++i) tarefas->tmTarefaTimer();
    EXPECT_EQ(janela->FPiscaTarefaErro, 0);
    tarefas->tmTarefaTimer();
    EXPECT_EQ(imagem(), "barra_notificacao"); // pending work, no blink

    // Only overdue instalments: bold, no blink, the yellow picture.
    fontesVazias();
    // Set after the sources were emptied, so the HR errors of the first part no longer answer yes.
    tarefas->fontes.GetParcelasTributosAtrasadas = [] { return true; };
    janela->FExecutaTarefaUsuario = 0;
    janela->FPiscaTarefaErro = 0;
    tarefas->tmTarefaTimer();
    EXPECT_TRUE(janela->IsNegrito("barra_parcelatributos"));
    EXPECT_EQ(janela->FPiscaTarefa, 0);
    EXPECT_EQ(imagem(), "barra_notificacaoamarela");

    // Only SPED validations: found by the push step, blinking for 150 ticks from the next
    // hourly poll, then the yellow picture.
    fontesVazias();
    // A code other than the default 0, so the validations are found only if this code is really
    // handed on to precisaAbrirSpeds.
    tarefas->fontes.GetCodigoMicro = [] { return 5; };
    tarefas->fontes.precisaAbrirSpeds = [](int micro) { return micro == 5; };
    janela->FExecutaTarefaUsuario = 2;
    janela->FExecutaCartaoCredito = 100;
    QStringList vistas;
    // The push step runs on tick 2 and the hourly poll on tick 3. The 150 blinking ticks are then
    // 3 to 152, and tick 153 shows the picture at rest.
    for (int tick = 1; tick <= 153; ++tick) {
        tarefas->tmTarefaTimer();
        if (tick >= 3 && tick <= 6) vistas << imagem();
    }
    EXPECT_TRUE(janela->FValidacoesSpedsNovas);
    EXPECT_TRUE(janela->IsNegrito("barra_speds"));
    EXPECT_EQ(QSet<QString>(vistas.begin(), vistas.end()).size(), 2); // it alternates while blinking
    EXPECT_EQ(janela->FPiscaTarefa, 0);
    EXPECT_EQ(imagem(), "barra_notificacaoamarela");
}

TEST_F(Tarefas, LegendaDoMirant)
{
    fontesVazias();
    mostra({"barra_mirant"});
    struct Caso {
        const char *notas, *caption, *hint;
        bool negrito;
    };
    // The count appears in brackets only when it is not "0". The caption carries the & of the
    // keyboard shortcut, which the hint leaves out.
    const Caso casos[] = {{"0", "&Mirant Web", "Mirant Web", false}, {"12", "&Mirant Web (12)", "Mirant Web (12)", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.notas);
        tarefas->fontes.getNotasMirant = [&c] { return QString(c.notas); };
        // Calls the hourly poll directly, so no countdown has to be set up between the cases.
        tarefas->consultaHoraria();
        EXPECT_EQ(item("barra_mirant")->text(), c.caption);
        EXPECT_EQ(item("barra_mirant")->toolTip(), c.hint);
        EXPECT_EQ(janela->IsNegrito("barra_mirant"), c.negrito);
    }
}

// Each entry opens its screen and clears its flags.
TEST_F(Tarefas, CliquesAbremATelaELimpamAsMarcas)
{
    // marca puts the window in the state of a pending entry and limpo tells whether the click left
    // it as expected. Where marca is empty and limpo returns true, only the opening of the screen
    // is checked.
    struct Caso {
        const char *entrada, *tela;
        std::function<void(TfrTavex &)> marca;
        std::function<bool(const TfrTavex &)> limpo;
    };
    const Caso casos[] = {
        {"barra_mirant", "TfrFiltroImportacaoMirant", [](TfrTavex &j) { j.FNotasMirant = "12"; j.FPiscaTarefa = 9; },
         [](const TfrTavex &j) { return j.FNotasMirant == "0" && j.FPiscaTarefa == 0; }},
        {"barra_MirantDirect", "TfrFiltroAmbienteConferenciaMirantDirect", [](TfrTavex &j) { j.FNotasMirantDirect = "3"; },
         [](const TfrTavex &j) { return j.FNotasMirantDirect == "0"; }},
        {"barra_PirexSocial_Importacao", "TfrProcessoImportacaoPirex", [](TfrTavex &j) { j.FArquivosImpPirex = true; },
         [](const TfrTavex &j) { return !j.FArquivosImpPirex; }},
        {"barra_PirexSocial_Erros", "TfrConsultaLogPIREXSocial",
         [](TfrTavex &j) { j.FArquivosPirexErros = true; j.FPiscaTarefaErro = 7; },
         [](const TfrTavex &j) { return !j.FArquivosPirexErros && j.FPiscaTarefaErro == 0; }},
        {"barra_buscaPush", "TfrFiltroImportacaoPushIncons", [](TfrTavex &j) { j.FNotasErro = 4; },
         [](const TfrTavex &j) { return j.FNotasErro == 0; }},
        {"barra_TRV", "TfrFiltroImportacaoExtratoBancarioTRVNotificacoes", [](TfrTavex &j) { j.FExtratosTRV = true; },
         [](const TfrTavex &j) { return !j.FExtratosTRV; }},
        {"barra_eSocial", "TfrAmbienteTransmissaoeSocial", [](TfrTavex &j) { j.FEventoseSocial = true; },
         [](const TfrTavex &j) { return !j.FEventoseSocial; }},
        {"barra_tarefasAutomaticas", "TfrAmbienteTarefasAutomaticas", [](TfrTavex &j) { j.FTarefasAutomaticas = true; },
         [](const TfrTavex &j) { return !j.FTarefasAutomaticas; }},
        {"barra_depreciacao", "TfrConsultaInconDepAuto", [](TfrTavex &j) { j.FDepreciacaoAutomatica = true; },
         [](const TfrTavex &j) { return !j.FDepreciacaoAutomatica; }},
        {"barra_cartaocredito", "TfrFiltroImportacaoCartaoNotificacao",
         [](TfrTavex &j) { j.FExtratosCartaoCredito = true; }, [](const TfrTavex &j) { return !j.FExtratosCartaoCredito; }},
        {"barra_ambienteFenda", "TfrAmbienteFenda", [](TfrTavex &j) { j.FProcessosFenda = true; },
         [](const TfrTavex &j) { return !j.FProcessosFenda; }},
        {"barra_statusPush", "TfrConsultaProcessoPush", [](TfrTavex &j) { j.FProcessoPush = 2; j.FPiscaTarefaPush = 30; },
         [](const TfrTavex &j) { return j.FProcessoPush == 0 && j.FPiscaTarefaPush == 0; }},
        {"barra_dashboard", "TfrConsultaImpostosEnvioDashboardFiscal", [](TfrTavex &j) { j.FDashboard = true; },
         [](const TfrTavex &j) { return !j.FDashboard; }},
        {"barra_CertificadosVencidos", "TfrConsultaCadCertificado", [](TfrTavex &j) { j.FQtdCertificadosVencidos = 2; },
         [](const TfrTavex &j) { return j.FQtdCertificadosVencidos == 2; }}, // the next poll decides
        {"barra_DCTFWeb", "TfrPainelESocial", [](TfrTavex &) {}, [](const TfrTavex &) { return true; }},
        {"barra_EmailFinanceiroVencendo", "TfrEnvioDocEmailTreeview", [](TfrTavex &) {}, [](const TfrTavex &) { return true; }},
        {"barra_AuditorFolha", "TfrFiltroAuditorFolha", [](TfrTavex &j) { j.FPiscaTarefa = 5; },
         [](const TfrTavex &j) { return j.FPiscaTarefa == 0; }},
        {"barra_parcelatributos", "TfrFiltroImpostosParcelados", [](TfrTavex &) {}, [](const TfrTavex &) { return true; }},
        {"barra_reinf", "TfrAmbienteTransmissaoeSocial", [](TfrTavex &j) { j.FEvtReinf = true; },
         [](const TfrTavex &j) { return !j.FEvtReinf; }},
        {"barra_AtendimentoWEB", "TfrAtendimentoWeb", [](TfrTavex &j) { j.FAtendimentoWeb = true; },
         [](const TfrTavex &j) { return !j.FAtendimentoWeb; }},
        {"barra_arquivamento", "TfrConsultaTreeViewArquivamentoContabil", [](TfrTavex &j) { j.FArquivamentosNovos = true; },
         [](const TfrTavex &j) { return !j.FArquivamentosNovos; }},
        {"barra_speds", "TfrProcessoValidacaoSpeds", [](TfrTavex &j) { j.FValidacoesSpedsNovas = true; },
         [](const TfrTavex &j) { return !j.FValidacoesSpedsNovas; }},
        {"barra_tarefasInternet", "TfrConsultaImportaTarefaWeb", [](TfrTavex &j) { j.FPiscaTarefaWeb = 100; },
         [](const TfrTavex &j) { return j.FPiscaTarefaWeb == 0; }},
    };
    QStringList telas;
    for (const Caso &c : casos) telas << c.tela;
    // barra_eSocial and barra_reinf open the same class. Without this it would be registered and
    // unregistered twice.
    telas.removeDuplicates();
    TelasRegistradas registradas(telas);
    WP_SISTEMA = 4;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        TelaTeste::abertas.clear();
        c.marca(*janela);
        QAction *a = item(c.entrada);
        ASSERT_NE(a, nullptr);
        // trigger() does nothing on a disabled action, so an entry that cannot be used fails the
        // next check.
        a->trigger();
        // Compares the whole list, so a second screen or a wrong one fails as well.
        EXPECT_EQ(TelaTeste::abertas, QStringList{c.tela});
        EXPECT_TRUE(c.limpo(*janela));
    }
}

TEST_F(Tarefas, PreviaDeRescisaoSemErroSoAvisa)
{
    TelasRegistradas registradas({"TfrConsultaPrevRescInconsistencia"});
    // The dialog is answered from this script, so nobody has to click. The case without errors is
    // the one that needs it, since it shows a message instead of a screen.
    inst.roteiro("dialogo prévias de rescisão => OK\n");
    for (const bool erro : {true, false}) {
        SCOPED_TRACE(erro);
        TelaTeste::abertas.clear();
        tarefas->fontes.GetPreviaRescPirexErro = [erro] { return erro; };
        // Set again in each round because the click clears it, with or without errors.
        janela->FPreviaRescPirex = true;
        item("barra_Pirex")->trigger();
        EXPECT_EQ(TelaTeste::abertas.size(), erro ? 1 : 0);
        EXPECT_FALSE(janela->FPreviaRescPirex);
    }
    EXPECT_TRUE(inst.transcricao().contains("Não há prévias de rescisão a serem processadas manualmente!"));
}

TEST_F(Tarefas, PainelDeTarefasAoEntrar)
{
    TelasRegistradas registradas({"TfrPainelTarefas"});
    struct Caso {
        QVariant onde;
        int sistema;
        bool jaViuHoje, abre;
    };
    // With 1 the panel opens in both systems tried, with 0 only in system 8, and with NULL or 2
    // not at all. A visit earlier today closes it even where the setting would open it.
    const Caso casos[] = {{1, 4, false, true},  {1, 8, false, true},  {0, 8, false, true},
                          {0, 4, false, false}, {QVariant(), 8, false, false}, {2, 8, false, false},
                          {1, 4, true, false},  {0, 8, true, false}};
    executa("INSERT INTO VCT_TAREFAS_PAINEL (BDSTATUS) VALUES (1)");
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.onde.toString().toStdString() << " sistema " << c.sistema << " visto "
                                        << c.jaViuHoje);
        // Both tables are emptied for each case, so exactly one configuration row exists and an
        // earlier visit, however it was recorded, does not carry over.
        executa("DELETE FROM VCT_CONFIG_DATAS");
        executa("DELETE FROM VCT_TAREFAS_PAINEL_USUARIO");
        executa("INSERT INTO VCT_CONFIG_DATAS (BDONDEABRIRPAINEL, BDPAINELLOGIN) VALUES (:p0, 'true')", {c.onde});
        if (c.jaViuHoje) executa("INSERT INTO VCT_TAREFAS_PAINEL_USUARIO (BDDATA, BDCODUSU) VALUES (current_date, 1)");
        WP_SISTEMA = c.sistema;
        TelaTeste::abertas.clear();
        tarefas->getPainelTarefas();
        EXPECT_EQ(TelaTeste::abertas.size(), c.abre ? 1 : 0);
    }
    // Another user's visit does not count; the robot user never sees it.
    executa("DELETE FROM VCT_TAREFAS_PAINEL_USUARIO");
    // The settings of the last case still hold, 0 in system 8, which opens the panel unless user 1
    // was there today. The visit belongs to user 2, so it opens.
    executa("INSERT INTO VCT_TAREFAS_PAINEL_USUARIO (BDDATA, BDCODUSU) VALUES (current_date, 2)");
    TelaTeste::abertas.clear();
    tarefas->getPainelTarefas();
    EXPECT_EQ(TelaTeste::abertas.size(), 1);
    // Reset right after the call because TearDown does not do it. The list of screens is not
    // cleared, so the count staying at 1 shows that nothing more was opened.
    WP_USUARIO_ROBO = true;
    tarefas->getPainelTarefas();
    WP_USUARIO_ROBO = false;
    EXPECT_EQ(TelaTeste::abertas.size(), 1);
}

// Whether the panel opens with the session is kept as a setting: another workstation that
// turns it on is seen at the next sign-in.
TEST_F(Tarefas, PainelLigadoEmOutraEstacaoAbreAposAEntrada)
{
    TelasRegistradas registradas({"TfrPainelTarefas"});
    WP_SISTEMA = 8;
    executa("INSERT INTO VCT_TAREFAS_PAINEL (BDSTATUS) VALUES (1)");
    // Run first without any configuration row, so that the opening further down can only come from
    // what the other workstation wrote.
    tarefas->getPainelTarefas();
    EXPECT_TRUE(TelaTeste::abertas.isEmpty()); // not set up to open
    executaEmOutraEstacao({"INSERT INTO VCT_CONFIG_DATAS (BDONDEABRIRPAINEL, BDPAINELLOGIN) VALUES (1, 'TRUE')"});
    // Signs in again, which is when the changed setting is read. The system is set once more
    // afterwards, so the test does not depend on what the sign-in leaves in it.
    ASSERT_TRUE(TPublicas::SetCodigoUsuario(nullptr, 1));
    WP_SISTEMA = 8;
    tarefas->getPainelTarefas();
    EXPECT_EQ(TelaTeste::abertas.size(), 1);
}

TEST_F(Tarefas, DepreciacaoAutomaticaFaltante)
{
    // Warnings are switched off in BDNAOAVISAR but left NULL in BDNAOAVISARCONTAB. Together with
    // the cases for systems 6 and 4 this shows that each system follows its own column and that
    // NULL does not silence the warning.
    executa("INSERT INTO VATI_DEPRECIACAO_AUTO (BDCHAVE, BDNAOAVISAR, BDNAOAVISARCONTAB, BDREFERENCIA, BDDIAPROC) "
            "VALUES (1, 'TRUE', NULL, 202601, 5)");
    executa("INSERT INTO VATI_DEPRECIACAO_AUTO_EMPRESAS (BDCONFIG, BDCODEMP, BDULTDEPREC) VALUES (1, 3, 202512)");
    executa("INSERT INTO VW_EMPRESAS_REF_ATUAL (BDCODEMP) VALUES (3)");
    struct Caso {
        QDate data;
        int sistema;
        int empresa;
    };
    // The month checked is the one before the date: 10 March 2026 asks about 202602, which is
    // later than the last depreciation 202512 and not before the first reference 202601, so
    // company 3 is reported. A result of 0 means no company is missing.
    const Caso casos[] = {
        {QDate(2026, 3, 10), 4, 3},  // February not done, day 10 past day 5
        {QDate(2026, 3, 10), 6, 0},  // fixed assets told not to warn
        {QDate(2026, 3, 4), 4, 0},   // before the processing day
        {QDate(2026, 1, 10), 4, 0},  // December 2025 is before the first reference
        {QDate(2026, 2, 10), 4, 3},  // January 2026
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.data.toString().toStdString() + " " + std::to_string(c.sistema));
        EXPECT_EQ(TTarefas::empresaSemDepreciacao(c.data, c.sistema), c.empresa);
    }
    // A posting for the month is enough, even though BDULTDEPREC still says 202512.
    executa("INSERT INTO VATI_EMPRESAS_IMP_ORNICONTAB (BDCODEMP, BDREFERENCIA) VALUES (3, 202602)");
    EXPECT_EQ(TTarefas::empresaSemDepreciacao(QDate(2026, 3, 10), 4), 0); // February posted

    // The warning, and "Conferir empresas" opens the inconsistency screen.
    TelasRegistradas registradas({"TfrConsultaInconDepAuto"});
    inst.roteiro("dialogo depreciação automática => Conferir empresas\n");
    WP_SISTEMA = 4;
    const QString dataAnterior = WP_DATA_ATUAL;
    // Day first: 10 February 2026, which asks about January. The posting just added covers
    // February only, so the warning is still due. The old date is put back because TearDown does
    // not restore it.
    WP_DATA_ATUAL = "10/02/2026";
    tarefas->getAvisoDepreciacaoAutomatica();
    WP_DATA_ATUAL = dataAnterior;
    EXPECT_EQ(TelaTeste::abertas, QStringList{"TfrConsultaInconDepAuto"});
    EXPECT_TRUE(inst.transcricao().contains("Não foi feito o processo de depreciação automática!"));
}

TEST_F(Tarefas, ItensDoPirexSeguemOMenuDaFolha)
{
    // Loading the system comes first, because it fills the menu that the entries below are added
    // to.
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    for (const char *n : {"barra_PirexSocial_Importacao", "barra_Pirex", "barra_PirexSocial_Erros"}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(item(n)->isVisible());
    }
    // Entries of the payroll menu decide whether the items may be used.
    TMenuItem *raiz = janela->Menu()->Items();
    // Finds the entry under its parent or creates it, sets its state either way and returns it, so
    // that nested calls walk down a path. The default of true keeps the parents enabled, and the
    // last argument decides for the final entry alone.
    auto entrada = [](TMenuItem *pai, const char *caption, bool habilitada = true) {
        TMenuItem *i = pai->FindCaption(QString::fromUtf8(caption));
        if (!i) {
            i = new TMenuItem(pai);
            i->Caption = QString::fromUtf8(caption);
            pai->Add(i);
        }
        i->Enabled = habilitada;
        return i;
    };
    entrada(entrada(entrada(raiz, "&Integrações"), "&Importações"), "Pirex Social...", true);
    entrada(entrada(entrada(raiz, "Consultas"), "Pirex Social"), "Erros", false);
    // Has to be called after the menu was changed, so that the pop-up items take over the new
    // states.
    tarefas->VerificaNotificacoesPirex();
    EXPECT_TRUE(item("barra_PirexSocial_Importacao")->isEnabled());
    EXPECT_FALSE(item("barra_Pirex")->isEnabled());
    EXPECT_FALSE(item("barra_PirexSocial_Erros")->isEnabled());
    // A disabled menu entry disables the item but does not hide it.
    EXPECT_TRUE(item("barra_PirexSocial_Erros")->isVisible());
}

// The demo's component library answers from the database: a few ticks after the
// accounting load the pop-up has several bold entries.
TEST_F(Tarefas, DemoMostraPendenciasEmNegrito)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    // Starts the hourly countdown at 2, so the third of the three ticks below runs the poll. The
    // sources are left as they are, since this test is about their real answers.
    janela->FExecutaTarefaUsuario = 2;
    for (int i = 0; i < 3; ++i) tarefas->tmTarefaTimer();
    for (const char *n : {"barra_MirantDirect", "barra_TRV", "barra_cartaocredito", "barra_participantes",
                          "barra_arquivamento", "barra_ambienteFenda", "barra_parcelatributos",
                          "barra_CertificadosVencidos", "barra_EmailFinanceiroVencendo",
                          "barra_Computadorescomconfiguraoregionalincorreta1"}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(item(n)->isVisible());
        EXPECT_TRUE(janela->IsNegrito(n));
    }
    EXPECT_EQ(janela->FQtdCertificadosVencidos, 3);
    EXPECT_TRUE(janela->FPendenciasConfigRegionais.contains("ESTACAO-07/maria"));
    EXPECT_GT(janela->FPiscaTarefa, 0);
}

// The web-task and new-version countdowns keep their 200-ms meaning without ticking
// every 200 ms: they sleep until the tick that does something.
TEST_F(Tarefas, ContagensDe200msSemAcordarAToa)
{
    fontesVazias();
    tarefas->fontes.getTarefasWeb = [] { return true; };
    janela->FExecutaTarefaWeb = 0;
    tarefas->tmTarefaWebTimer();
    // The blink starts at 1500 steps of 200 ms, which is 5 minutes, and this call has already used
    // one.
    EXPECT_EQ(janela->FPiscaTarefaWeb, 1499);
    EXPECT_EQ(janela->FExecutaTarefaWeb, 18000);

    tarefas->fontes.GetTemNovaVersao = [] { return true; };
    janela->FExecutaNovaVersao = 0;
    tarefas->tmNovaVersaoTimer();
    // Here the blink is 300 steps, one minute, again less the one just used.
    EXPECT_EQ(janela->FPiscaNovaVersao, 299);
    EXPECT_EQ(janela->botao("barra_novaversao")->property("Imagem").toString(), "barra_novaversaoalerta_1");
    EXPECT_TRUE(janela->botao("barra_novaversao")->toolTip().startsWith("Nova versão disponível do "));
    // 299 steps bring the count to 0 and one more goes past the end, by which time the button must
    // be back to its normal picture.
    for (int i = 0; i < 300; ++i) tarefas->tmNovaVersaoTimer();
    EXPECT_EQ(janela->botao("barra_novaversao")->property("Imagem").toString(), "barra_novaversao_1");

    // As after sign-in: the first checks 1 and 1.4 s away, no 200-ms timer running.
    tarefas->fontes.getTarefasWeb = [] { return false; };
    int perguntas = 0;
    tarefas->fontes.GetTemNovaVersao = [&perguntas] {
        ++perguntas;
        return false;
    };
    // The wait is one step more than the count: (4 + 1) * 200 = 1000 ms and (6 + 1) * 200 = 1400
    // ms.
    janela->FExecutaTarefaWeb = 4;
    janela->FExecutaNovaVersao = 6;
    // A running blink has something to do at every step, so both are cleared to let the countdowns
    // sleep through.
    janela->FPiscaTarefaWeb = janela->FPiscaNovaVersao = 0;
    tarefas->aposEntrada();
    EXPECT_EQ(tarefas->esperaTarefaWeb(), 1000);
    EXPECT_EQ(tarefas->esperaNovaVersao(), 1400);
    EXPECT_FALSE(janela->timer("tmTarefaWeb")->isActive());
    EXPECT_FALSE(janela->timer("tmNovaVersao")->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return perguntas == 1; }, 5000));
    EXPECT_EQ(tarefas->esperaNovaVersao(), 18001 * 200); // asleep for the hour
    // The web check was due 0.4 s before the version check, so it has had its turn, and a positive
    // wait shows it is armed again.
    EXPECT_GT(tarefas->esperaTarefaWeb(), 0);
    tarefas->para();
    // -1 means that no wait is armed, as opposed to one that is due now.
    EXPECT_EQ(tarefas->esperaTarefaWeb(), -1);
}

// A change committed by another connection wakes the check at once, long before the
// 2-second poll would have asked.
TEST_F(Tarefas, EventoDoBancoAcordaAVerificacao)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    tarefas->aposEntrada();
    // Stops the test here if the events are not being listened to, since the waits below could
    // then only run out.
    ASSERT_TRUE(tarefas->escutandoEventos());
    EXPECT_FALSE(janela->timer("tmTarefa")->isActive());
    // Both values are checked before the change, so that finding them different later proves the
    // event brought the news.
    EXPECT_FALSE(janela->FExtratosTRV);
    EXPECT_EQ(janela->FQtdCertificadosVencidos, 0);
    {
        // The inner block ends the life of the connection object and its query before
        // removeDatabase(), which Qt requires; otherwise it warns that the connection is still in
        // use.
        QSqlDatabase outra = QSqlDatabase::addDatabase("QIBASE", "outra");
        outra.setDatabaseName(inst.banco());
        outra.setUserName("SYSDBA");
        ASSERT_TRUE(outra.open());
        outra.transaction();
        QSqlQuery q(outra);
        ASSERT_TRUE(q.exec("UPDATE TTHREAD SET BDVALORINT = 1 WHERE BDPARAM = 'TRVExtrato'"));
        ASSERT_TRUE(q.exec("UPDATE TPENDENCIAS_TAREFAS SET BDQUANTIDADE = 9 WHERE BDTIPO = 'CertificadosVencidos'"));
        // Firebird delivers events when the transaction commits, so nothing reaches the listener
        // before this line.
        outra.commit();
        outra.close();
    }
    QSqlDatabase::removeDatabase("outra");
    // Within a second: the 2-second poll is not even running here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela->FExtratosTRV; }, 1000));
    // Waited for separately because the two changes come from different tables and may arrive one
    // after the other.
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela->FQtdCertificadosVencidos == 9; }, 1000));
    EXPECT_TRUE(janela->IsNegrito("barra_TRV"));
    tarefas->para();
}

// Trigger bodies in schema scripts: a block between "SET TERM ^ ;" and "SET TERM ; ^".
TEST(EsquemaTarefas, BlocoDeGatilhoEntreSetTerm)
{
    // The semicolon inside the trigger body must not end the statement, because ^ is the
    // terminator between the two SET TERM lines. The last statement shows that the semicolon works
    // again afterwards.
    const QStringList c = TEsquemaBanco::comandos("CREATE TABLE T (A INTEGER);\n"
                                                  "SET TERM ^ ;\n"
                                                  "CREATE TRIGGER T_AVISA FOR T\n"
                                                  "AFTER INSERT AS\n"
                                                  "BEGIN\n"
                                                  "  POST_EVENT 'T';\n"
                                                  "END\n"
                                                  "^\n"
                                                  "SET TERM ; ^\n"
                                                  "CREATE INDEX I ON T (A);\n");
    // The SET TERM lines only steer the splitting and are not statements themselves, so three
    // remain: the table, the trigger and the index.
    ASSERT_EQ(c.size(), 3);
    EXPECT_TRUE(c[1].startsWith("CREATE TRIGGER T_AVISA"));
    // The line break inside the body has to survive, and so does the semicolon after the event
    // name.
    EXPECT_TRUE(c[1].contains("POST_EVENT 'T';\nEND"));
    EXPECT_EQ(c[2], "CREATE INDEX I ON T (A)");
}
