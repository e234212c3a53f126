// User activity: the inactivity watchdog over a fake clock (night window, long-running
// screens, captions, the night log, exit 11), the time of the last user action, the work
// timer's records in the database (actions, idle periods and their justification, the
// refused close) and the recent actions as JSON.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "classtemporizador.h"
#include "extrainfomonitor.h"
#include "gravalog.h"
#include "instalacao_teste.h"
#include "justificativatemporizador.h"
#include "nomesistema.h"
#include "publicas.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "ultimaacao.h"
#include "vigiainatividade.h"

// Stand-ins for a long-running import screen and a screen derived from it.
class TfrImportacaoConcorrentes : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
class TfrImportacaoConcorrentesFilha : public TfrImportacaoConcorrentes {
    Q_OBJECT
public:
    using TfrImportacaoConcorrentes::TfrImportacaoConcorrentes;
};
// Long-running by name, but no library registers it.
class TfrIntegracao_Padrao : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {
QDateTime hoje(int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, 15), QTime(h, m, s)); }

// A clock the test moves by hand.
struct Relogio {
    QDateTime agora;
    Relogio(const QDateTime &inicio) : agora(inicio)
    {
        TAcaoUsuario::defineRelogio([this] { return agora; });
    }
    ~Relogio() { TAcaoUsuario::defineRelogio({}); }
};

// A main window with its work area and the watchdog, without a database.
class Inatividade : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new QMdiArea(&janela);
        janela.setCentralWidget(area);
        vigia = new TVigiaInatividade(&janela, area);
        TGravaLogArquivoTXT::PastaPadrao = logs.path() + "/";
        TClassesTavexBase::RegisterClass({"TfrImportacaoConcorrentes", [](QObject *) { return nullptr; }, {}, {}});
    }
    void TearDown() override
    {
        TClassesTavexBase::UnRegisterClass("TfrImportacaoConcorrentes");
        TGravaLogArquivoTXT::PastaPadrao.clear();
    }
    QMdiSubWindow *abre(QWidget *tela, const QString &caption)
    {
        tela->setWindowTitle(caption);
        QMdiSubWindow *s = area->addSubWindow(tela);
        s->show();
        return s;
    }
    QStringList linhasLogNoturno() const
    {
        QFile f(TGravaLogArquivoTXT::arquivoLogNomeado(TVigiaInatividade::nomeLogNoturno()));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QMainWindow janela;
    QMdiArea *area = nullptr;
    TVigiaInatividade *vigia = nullptr;
    QTemporaryDir logs;
};
}

TEST_F(Inatividade, FechaSoAposDuasHorasForaDoExpediente)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    enum Tela { nenhuma, comum, longa, longaDerivada, longaNaoRegistrada };
    struct Caso {
        const char *nome;
        QDateTime ultimaAcao, agora;
        Tela tela;
        bool renomeia;
        bool fecha;
    };
    const Caso casos[] = {
        {"05:59 com 119 minutos parado", hoje(4, 0), hoje(5, 59), nenhuma, false, false},
        {"06:00 com três horas paradas", hoje(3, 0), hoje(6, 0), nenhuma, false, false},
        {"17:59:59 parado desde 15:00", hoje(15, 0), hoje(17, 59, 59), comum, false, false},
        {"18:00:00 parado desde 15:00", hoje(15, 0), hoje(18, 0), comum, false, true},
        {"18:29 parado desde 16:30", hoje(16, 30), hoje(18, 29), nenhuma, false, false},
        {"18:30 parado desde 16:30", hoje(16, 30), hoje(18, 30), nenhuma, false, true},
        {"madrugada, duas horas paradas", hoje(1, 0), hoje(3, 0), nenhuma, false, true},
        {"importação aberta", hoje(15, 0), hoje(23, 0), longa, false, false},
        {"tela derivada da importação", hoje(15, 0), hoje(23, 0), longaDerivada, false, false},
        {"classe de importação não registrada", hoje(15, 0), hoje(23, 0), longaNaoRegistrada, false, true},
        {"legenda renomeada", hoje(15, 0), hoje(18, 0), comum, true, false},
    };
    // The copies run this test again in processes of their own: they inherit the file.
    if (qEnvironmentVariableIsEmpty("TAVEX_EVENTLOG"))
        qputenv("TAVEX_EVENTLOG", QFile::encodeName(logs.path() + "/eventos.log"));
    const QString eventos = qEnvironmentVariable("TAVEX_EVENTLOG");
    int fechados = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        fechados += c.fecha;
        EXPECT_EXIT(
            {
                Relogio relogio(c.ultimaAcao);
                QMdiSubWindow *sub = nullptr;
                switch (c.tela) {
                case nenhuma: break;
                case comum: sub = abre(new QWidget, "Cadastro de empresas"); break;
                case longa: sub = abre(new TfrImportacaoConcorrentes, "Importação"); break;
                case longaDerivada: sub = abre(new TfrImportacaoConcorrentesFilha, "Importação"); break;
                case longaNaoRegistrada: sub = abre(new TfrIntegracao_Padrao, "Integração"); break;
                }
                vigia->TimerCheckCloseInatividadeTimer(); // the last activity
                if (c.renomeia) sub->widget()->setWindowTitle("Cadastro de empresas - alterando");
                relogio.agora = c.agora;
                vigia->TimerCheckCloseInatividadeTimer();
                std::exit(3); // still open
            },
            ::testing::ExitedWithCode(c.fecha ? 11 : 3), "");
    }
    qunsetenv("TAVEX_EVENTLOG");
    QFile f(eventos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), fechados);
    const QString esperado = "\tTavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 11\\r" +
                             TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMA#") +
                             " aberto a mais de duas horas sem atividade";
    for (const QString &l : linhas) {
        EXPECT_TRUE(l.endsWith(esperado)) << l.toStdString();
        EXPECT_FALSE(l.contains("#SISTEMA#"));
    }
}

// The fingerprint: the number of screens, then their captions; a long-running screen's
// caption is followed by a number that changes on every call.
TEST_F(Inatividade, ImpressaoDigitalDasTelas)
{
    EXPECT_EQ(vigia->GetCheckSumUltimaAcao(), "0_");
    abre(new QWidget, "Empresas");
    QMdiSubWindow *segunda = abre(new QWidget, "Funcionários");
    EXPECT_EQ(vigia->GetCheckSumUltimaAcao(), "2_EmpresasFuncionários");
    EXPECT_EQ(vigia->GetCheckSumUltimaAcao(), vigia->GetCheckSumUltimaAcao());
    delete segunda;
    abre(new TfrImportacaoConcorrentes, "Importação");
    const QString a = vigia->GetCheckSumUltimaAcao(), b = vigia->GetCheckSumUltimaAcao();
    EXPECT_TRUE(a.startsWith("2_EmpresasImportação")) << a.toStdString();
    EXPECT_NE(a, b);
}

// At night an open long-running screen leaves "Tela aberta: " in the user's night log,
// at most once in more than 15 whole minutes; by day it leaves nothing.
TEST_F(Inatividade, LogNoturnoDaTelaLonga)
{
    Relogio relogio(hoje(10, 0));
    abre(new TfrImportacaoConcorrentes, "Importação de folha");
    vigia->TimerCheckCloseInatividadeTimer();
    relogio.agora = hoje(17, 59);
    vigia->TimerCheckCloseInatividadeTimer();
    EXPECT_TRUE(linhasLogNoturno().isEmpty());
    for (const QDateTime &t : {hoje(19, 0), hoje(19, 10), hoje(19, 15), hoje(19, 16), hoje(19, 31), hoje(19, 32)}) {
        relogio.agora = t;
        vigia->TimerCheckCloseInatividadeTimer();
    }
    const QStringList linhas = linhasLogNoturno();
    ASSERT_EQ(linhas.size(), 3) << linhas.join('\n').toStdString(); // 19:00, 19:16, 19:32
    for (const QString &l : linhas) EXPECT_TRUE(l.endsWith("Tela aberta: Importação de folha")) << l.toStdString();
    EXPECT_EQ(vigia->FDataUltimoLogTelasAbertas, hoje(19, 32));
}

// The tick sleeps until the shell could first be closed (never more than 10 minutes, never
// less than a second); a screen opened, renamed or closed brings it forward at once.
TEST(InatividadeAgenda, ProximoTickNoMomentoQueImporta)
{
    QMainWindow janela;
    auto *area = new QMdiArea(&janela);
    janela.setCentralWidget(area);
    auto *timer = new QTimer(&janela);
    timer->setObjectName("TimerCheckCloseInatividade");
    timer->setInterval(1000);
    auto *vigia = new TVigiaInatividade(&janela, area);
    struct Caso {
        const char *nome;
        QDateTime ultimaAcao, agora, ultimoLog;
        bool telaLonga;
        qint64 ms;
    };
    const Caso casos[] = {
        {"de dia, o fim do expediente está longe", hoje(10, 0), hoje(10, 0), {}, false, 600000},
        {"duas horas completam às 18:30", hoje(16, 30), hoje(18, 25), {}, false, 300000},
        {"meio segundo antes do fechamento", hoje(16, 30), hoje(18, 29, 59).addMSecs(500), {}, false, 1000},
        {"duas horas às 06:00 esperam as 18:00", hoje(4, 0), hoje(5, 55), {}, false, 600000},
        {"às 17:55 de um ocioso desde 15:00", hoje(15, 0), hoje(17, 55), {}, false, 300000},
        {"importação aberta de dia", hoje(9, 0), hoje(17, 55), {}, true, 300000},
        {"importação aberta: próximo registro noturno", hoje(9, 0), hoje(19, 0), hoje(18, 50), true, 360000},
        {"importação aberta: registro ainda não feito", hoje(9, 0), hoje(19, 0), {}, true, 1000},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FDataHoraUltimaAcao = c.ultimaAcao;
        vigia->FDataUltimoLogTelasAbertas = c.ultimoLog;
        EXPECT_EQ(vigia->proximoTickMs(c.agora, c.telaLonga), c.ms);
    }

    Relogio relogio(hoje(10, 0));
    FDataHoraUltimaAcao = hoje(9, 0);
    vigia->FDataUltimoLogTelasAbertas = QDateTime();
    timer->start(0); // sign-in
    QTest::qWait(20);
    EXPECT_GT(timer->remainingTime(), 500000); // idle since 09:00: nothing due before 18:00
    EXPECT_EQ(FDataHoraUltimaAcao, hoje(9, 0));

    relogio.agora = hoje(10, 1);
    auto *tela = new QWidget;
    tela->setWindowTitle("Empresas");
    QMdiSubWindow *sub = area->addSubWindow(tela);
    sub->show();
    QTest::qWait(20);
    EXPECT_EQ(FDataHoraUltimaAcao, hoje(10, 1));
    relogio.agora = hoje(10, 2);
    tela->setWindowTitle("Empresas - alteração");
    QTest::qWait(20);
    EXPECT_EQ(FDataHoraUltimaAcao, hoje(10, 2));
    relogio.agora = hoje(10, 3);
    delete sub;
    QTest::qWait(20);
    EXPECT_EQ(FDataHoraUltimaAcao, hoje(10, 3));
    EXPECT_GT(timer->remainingTime(), 500000);
    FDataHoraUltimaAcao = QDateTime();
}

// The night log's name carries the user's name: it never leads out of the log folder.
TEST(LogNomeado, NomeNuncaSaiDaPasta)
{
    TGravaLogArquivoTXT::PastaPadrao = "/tmp/logs/";
    for (const char *nome : {"TimerInatividade_../../etc/x", "../x", "a/b", ".oculto", ""}) {
        const QString arq = TGravaLogArquivoTXT::arquivoLogNomeado(nome);
        SCOPED_TRACE(arq.toStdString());
        EXPECT_EQ(QFileInfo(arq).absolutePath(), "/tmp/logs");
        EXPECT_FALSE(QFileInfo(arq).fileName().startsWith('.'));
    }
    EXPECT_EQ(TGravaLogArquivoTXT::arquivoLogNomeado("TimerInatividade_ana.souza"),
              "/tmp/logs/TimerInatividade_ana.souza.log");
    TGravaLogArquivoTXT::PastaPadrao.clear();
}

// Key and mouse presses anywhere advance the time of the last action; a mouse move does not.
TEST(UltimaAcao, PressionamentosAvancamAHora)
{
    Relogio relogio(hoje(9, 0));
    TAcaoUsuario::instala();
    TAcaoUsuario::instala(); // once per process
    QLineEdit campo;
    campo.show();
    FDataHoraUltimaAcao = QDateTime();
    QTest::mouseMove(&campo, QPoint(3, 3));
    EXPECT_FALSE(FDataHoraUltimaAcao.isValid());
    QTest::keyClick(&campo, Qt::Key_A);
    EXPECT_EQ(FDataHoraUltimaAcao, hoje(9, 0));
    relogio.agora = hoje(9, 5);
    QTest::mouseClick(&campo, Qt::LeftButton);
    EXPECT_EQ(FDataHoraUltimaAcao, hoje(9, 5));
}

namespace {
// The work timer on a throw-away installation, user 1 signed in.
class Temporizador : public ::testing::Test {
protected:
    void SetUp() override
    {
        WP_CODIGOUSUARIO = 1;
        executa("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT) VALUES ('TEMPORIZADOR_TEMPOESPERA', 10) "
                "MATCHING (BDPARAM)");
        temporizador = new TClassTemporizador(&dono);
        temporizador->CarregaTempoEspera();
    }
    void TearDown() override
    {
        delete temporizador;
        WP_CODIGOUSUARIO = 0;
    }
    static void executa(const QString &sql)
    {
        TSQLMGRDoPool q;
        q->setSQL(sql);
        q->ExecSQL();
    }
    static QList<QVariantList> linhas(const QString &sql, const QStringList &colunas)
    {
        TSQLMGRDoPool q;
        q->setSQL(sql);
        q->Open();
        QList<QVariantList> r;
        for (q->First(); !q->Eof(); q->Next()) {
            QVariantList l;
            for (const QString &c : colunas) l << q->FN(c);
            r << l;
        }
        return r;
    }
    // A recorded time read back: on the server's clock, which is this machine's.
    static void proximo(const QVariant &gravado, const QDateTime &esperado)
    {
        EXPECT_LE(std::abs(gravado.toDateTime().secsTo(esperado)), 2)
            << gravado.toDateTime().toString(Qt::ISODate).toStdString() << " != "
            << esperado.toString(Qt::ISODate).toStdString();
    }
    InstalacaoTeste inst;
    Relogio relogio{hoje(9, 0)};
    QWidget dono, tela;
    TClassTemporizador *temporizador = nullptr;
};
}

TEST_F(Temporizador, AcoesGravadasEmLote)
{
    EXPECT_EQ(temporizador->TempoEspera(), 10);
    temporizador->SetAction(&dono, "barra_pesquisa");
    relogio.agora = hoje(9, 5);
    temporizador->SetAction(&tela);
    EXPECT_TRUE(linhas("SELECT BDCODIGO FROM TTEMPORIZADOR_ACAO", {"BDCODIGO"}).isEmpty()); // queued, not yet written
    temporizador->GravaAcoes();
    const auto r = linhas("SELECT BDCODUSU, BDTELA, BDACAO, BDDATAHORA FROM TTEMPORIZADOR_ACAO ORDER BY BDCODIGO",
                          {"BDCODUSU", "BDTELA", "BDACAO", "BDDATAHORA"});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0][0].toInt(), 1);
    EXPECT_EQ(r[0][1].toString(), "QWidget");
    EXPECT_EQ(r[0][2].toString(), "barra_pesquisa");
    proximo(r[0][3], hoje(9, 0));
    EXPECT_TRUE(r[1][2].isNull());
    proximo(r[1][3], hoje(9, 5));
    EXPECT_TRUE(linhas("SELECT BDCODIGO FROM TTEMPORIZADOR_OCIOSO", {"BDCODIGO"}).isEmpty());
}

// Back after more than the waiting time: the idle period is recorded and the screen asks
// what was done; it refuses an empty answer and its own close until answered.
TEST_F(Temporizador, RetornoAposEsperaPedeJustificativa)
{
    temporizador->SetAction(&dono);
    relogio.agora = hoje(9, 10); // exactly the waiting time: not idle
    temporizador->ReiniciaTempoOcioso(&dono);
    EXPECT_FALSE(temporizador->TelaJustificativaAberta());
    relogio.agora = hoje(9, 30);
    temporizador->ReiniciaTempoOcioso(&dono);
    ASSERT_TRUE(temporizador->TelaJustificativaAberta());
    const char *consulta = "SELECT BDCODUSU, BDINICIO, BDFIM, BDJUSTIFICATIVA FROM TTEMPORIZADOR_OCIOSO";
    const QStringList colunas{"BDCODUSU", "BDINICIO", "BDFIM", "BDJUSTIFICATIVA"};
    auto r = linhas(consulta, colunas);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toInt(), 1);
    proximo(r[0][1], hoje(9, 10));
    proximo(r[0][2], hoje(9, 30));
    EXPECT_TRUE(r[0][3].isNull());

    TfrJustificativaTemporizador *j = temporizador->telaJustificativa();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->isVisible());
    j->close();
    EXPECT_TRUE(j->isVisible());
    j->findChild<QLineEdit *>("edJustificativa")->setText("   ");
    j->findChild<QPushButton *>("btOK")->click();
    EXPECT_TRUE(temporizador->TelaJustificativaAberta());
    EXPECT_EQ(j->findChild<QLabel *>("lbMensagem")->text(), "Informe o que foi feito neste período.");
    j->findChild<QLineEdit *>("edJustificativa")->setText("Reunião com o cliente");
    j->findChild<QPushButton *>("btOK")->click();
    EXPECT_FALSE(temporizador->TelaJustificativaAberta());
    r = linhas(consulta, colunas);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][3].toString(), "Reunião com o cliente");
}

// The close after a long idle time records it and is refused while the justification
// screen waits; after the answer, and after recent activity, the close goes on and the
// actions end in the database.
TEST_F(Temporizador, FechamentoRecusadoComJustificativaAberta)
{
    inst.roteiro("dialogo Tela de atividade executada => OK\n");
    temporizador->SetAction(&dono);
    relogio.agora = hoje(10, 0);
    EXPECT_FALSE(temporizador->PodeFechar(&dono));
    EXPECT_TRUE(inst.transcricao().contains("Tela de atividade executada esta aberta!"));
    ASSERT_TRUE(temporizador->TelaJustificativaAberta());
    EXPECT_FALSE(temporizador->PodeFechar(&dono)); // still open: refused again
    TfrJustificativaTemporizador *j = temporizador->telaJustificativa();
    j->findChild<QLineEdit *>("edJustificativa")->setText("Visita a cliente");
    ASSERT_TRUE(j->confirma());
    relogio.agora = hoje(10, 1);
    EXPECT_TRUE(temporizador->PodeFechar(&dono));
    const auto r = linhas("SELECT BDACAO FROM TTEMPORIZADOR_ACAO ORDER BY BDCODIGO", {"BDACAO"});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.last()[0].toString(), "FimActions"); // written at once
    EXPECT_EQ(linhas("SELECT BDCODIGO FROM TTEMPORIZADOR_OCIOSO", {"BDCODIGO"}).size(), 1);
}

// The timer team, the default waiting time, and the tool buttons' mouse press.
TEST_F(Temporizador, EquipeEsperaPadraoEBotoes)
{
    EXPECT_FALSE(temporizador->ehEquipeTemporizador());
    executa("INSERT INTO TTEMPORIZADOR_EQUIPE (BDCODUSU) VALUES (1)");
    executa("DELETE FROM TPARAMETRO WHERE BDPARAM = 'TEMPORIZADOR_TEMPOESPERA'");
    temporizador->CarregaTempoEspera();
    EXPECT_TRUE(temporizador->ehEquipeTemporizador());
    EXPECT_EQ(temporizador->TempoEspera(), TClassTemporizador::kTempoEsperaPadrao);

    WP_TEMPORIZADOR = temporizador;
    QToolButton botao;
    TClassTemporizador::ItemMouseDown(&botao, &dono);
    TClassTemporizador::ItemMouseDown(&botao, &dono); // once per button
    botao.show();
    relogio.agora = hoje(12, 0);
    QTest::mouseClick(&botao, Qt::LeftButton);
    EXPECT_TRUE(temporizador->TelaJustificativaAberta());
    EXPECT_EQ(linhas("SELECT BDCODIGO FROM TTEMPORIZADOR_OCIOSO", {"BDCODIGO"}).size(), 1);
    EXPECT_EQ(temporizador->UltimaAcao().secsTo(temporizador->agoraServidor()), 0);
    delete temporizador;
    temporizador = nullptr;
    EXPECT_EQ(WP_TEMPORIZADOR, nullptr);
}

// The main window creates the work timer at its first show and refuses its own close
// while the justification screen of a long idle time waits.
TEST(JanelaPrincipal, FechamentoRecusadoComJustificativaAberta)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    InstalacaoTeste inst;
    entraComoMaster(inst, "dialogo Deseja sair do sistema => Sim\n"
                          "dialogo Tela de atividade executada => OK\n");
    Relogio relogio(hoje(9, 0));
    auto *janela = new TfrTavex;
    janela->show();
    ASSERT_NE(WP_TEMPORIZADOR, nullptr);
    WP_TEMPORIZADOR->SetAction(janela);
    relogio.agora = hoje(11, 0);
    EXPECT_EXIT(
        {
            janela->close();
            std::exit(WP_TEMPORIZADOR && WP_TEMPORIZADOR->TelaJustificativaAberta() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    delete janela;
    EXPECT_EQ(WP_TEMPORIZADOR, nullptr);
    ExternalUtils::defineHandleQTX(0);
    WP_GRUPO_MASTER = false;
    WP_CODIGOUSUARIO = 0;
    qunsetenv("TAVEX_RAIZ_SISTEMA");
}

// The recent actions: the latest ones, oldest first, as JSON; the work timer feeds them.
TEST(ExtraInfoMonitor, UltimasAcoesEmJSON)
{
    TExtraInfoMonitor::limpa();
    EXPECT_EQ(QJsonDocument::fromJson(TExtraInfoMonitor::GetJSONStream()).array().size(), 0);
    for (int i = 0; i < TExtraInfoMonitor::capacidade + 5; ++i)
        TExtraInfoMonitor::registra(QStringLiteral("Ação nº %1").arg(i));
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(TExtraInfoMonitor::GetJSONStream(), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError);
    const QJsonArray a = d.array();
    ASSERT_EQ(a.size(), TExtraInfoMonitor::capacidade);
    EXPECT_EQ(a.first()["acao"].toString(), "Ação nº 5");
    EXPECT_EQ(a.last()["acao"].toString(), QStringLiteral("Ação nº %1").arg(TExtraInfoMonitor::capacidade + 4));
    EXPECT_TRUE(QDateTime::fromString(a.last()["dataHora"].toString(), Qt::ISODateWithMs).isValid());

    TClassTemporizador t(nullptr);
    QLineEdit tela;
    t.SetAction(&tela, "barra_faq");
    const QJsonArray b = QJsonDocument::fromJson(TExtraInfoMonitor::GetJSONStream()).array();
    EXPECT_EQ(b.last()["acao"].toString(), "QLineEdit: barra_faq");
}

#include "test_atividade.moc"
