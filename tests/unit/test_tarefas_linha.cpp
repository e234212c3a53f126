// The pending-work poll's own line: the tick's queries run on it and their answers come
// back to the window's thread; a line held by the database never holds the window; the
// answers of a stopped poll or of a closed window are dropped; the line's connection goes
// with it.
#include <QAction>
#include <QMenu>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "avisosweb.h"
#include "catalogo.h"
#include "instalacao_teste.h"
#include "notificacaopadrao.h"
#include "publicas.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tarefas.h"
#include "tarefas_linha.h"
#include "tavex.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
QVariant valor(const QString &sql)
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->FN("V");
}

void executa(const QString &sql)
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    q->ExecSQL();
}

// The database connections of the shell's threads that are open in this process.
int conexoesDasThreads()
{
    int n = 0;
    for (const QString &c : QSqlDatabase::connectionNames()) n += c.startsWith("tavex-");
    return n;
}

class LinhaTarefas : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraComoMaster(inst);
        WP_SISTEMAPADRAO_USUARIO = tsVarel;
        janela = new TfrTavex;
        tarefas = TTarefas::de(janela);
        ASSERT_NE(tarefas, nullptr);
        // Only the step a test is about runs: the hourly poll and the notices are not due.
        janela->FExecutaTarefaUsuario = janela->FExecutaCartaoCredito = 100;
        janela->FContDoisMinutos = QDateTime::currentDateTime();
    }
    void TearDown() override
    {
        delete janela;
        WP_GRUPO_MASTER = false;
        ExternalUtils::defineHandleQTX(0);
        qunsetenv("TAVEX_RAIZ_SISTEMA");
    }
    void mostra(const char *item) { janela->definePendencia(QLatin1String(item), true); }
    // Signs in and lets the database events' subscription settle: the client library must
    // not cancel event requests whose first answer is still on its way.
    void entra()
    {
        tarefas->aposEntrada();
        QTest::qWait(300);
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    TTarefas *tarefas = nullptr;
};
}

// The statements and the notices are read on the line and applied on the window's thread;
// after the window stops, the line ends and takes its connection with it.
TEST_F(LinhaTarefas, RespostasChegamPelaLinha)
{
    executa("UPDATE TTHREAD SET BDVALORINT = 1 WHERE BDPARAM = 'TRVExtrato'");
    mostra("barra_TRV");
    std::atomic<QThread *> onde{nullptr};
    const auto doBanco = tarefas->fontes.valorThread;
    tarefas->fontes.valorThread = [&onde, doBanco](const QString &chave) {
        onde = QThread::currentThread();
        return doBanco(chave);
    };
    QStringList entregues;
    TAvisosWeb::de(janela)->FAoEntregar = [&](const QString &tipo, TfrNotificacaoPadrao *, int) {
        EXPECT_EQ(QThread::currentThread(), janela->thread());
        entregues << tipo;
    };
    tarefas->aposEntrada();
    ASSERT_NE(tarefas->linha(), nullptr);
    janela->FExecutaCartaoCredito = 0;
    janela->FContDoisMinutos = QDateTime();
    tarefas->tmTarefaTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->FExtratosTRV; }, 10000));
    EXPECT_EQ(onde.load(), tarefas->linha());
    // The demo's notices: the released request and the broadcast running now; the request's
    // mark is written by the line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entregues.contains("QTX Talk"); }, 10000));
    EXPECT_TRUE(entregues.contains("Solicitações liberadas"));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return valor("SELECT COUNT(*) AS V FROM TSOLICITACOESLIBERADAS_USU WHERE BDCODUSU = 1").toInt() > 0; },
        10000));
    EXPECT_EQ(conexoesDasThreads(), 2);

    QPointer<QThread> linha = tarefas->linha();
    tarefas->para();
    EXPECT_EQ(tarefas->linha(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linha.isNull(); }, 10000));
    EXPECT_EQ(conexoesDasThreads(), 1); // the window's own
}

// A line held by the database (its write waits for a row another connection keeps locked)
// leaves the window's event loop running: queued calls and further ticks go on; the write
// completes once the lock is gone.
TEST_F(LinhaTarefas, LinhaPresaNaoPrendeAJanela)
{
    const QString interacao = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    executa("UPDATE TUSUARIO SET BDULTNOTIFATENDWEB = '2020-01-01T00:00:00.000' WHERE BDCODUSU = 1");
    executa("UPDATE OR INSERT INTO TTHREAD (BDPARAM, BDVALORSTR) VALUES ('NotificaAtendWeb', '" + interacao +
            "') MATCHING (BDPARAM)");
    mostra("barra_AtendimentoWEB");
    janela->botao("barra_notificacao")->setEnabled(true);
    QStringList entregues;
    TAvisosWeb::de(janela)->FAoEntregar = [&](const QString &tipo, TfrNotificacaoPadrao *, int) { entregues << tipo; };

    // Another workstation keeps the user's row locked until it is told to let go.
    QSemaphore travou, solta;
    std::thread outra([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "trava");
            db.setDatabaseName(inst.banco());
            db.setUserName("SYSDBA");
            if (db.open() && db.transaction()) {
                QSqlQuery q(db);
                q.exec("UPDATE TUSUARIO SET BDULTNOTIFATENDWEB = BDULTNOTIFATENDWEB WHERE BDCODUSU = 1");
                travou.release();
                solta.tryAcquire(1, 30000);
                db.rollback();
            } else {
                travou.release();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("trava");
    });
    travou.acquire();

    tarefas->aposEntrada();
    janela->FContDoisMinutos = QDateTime();
    tarefas->tmTarefaTimer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entregues.contains("Atendimento WEB"); }, 10000));
    // The mark of the toast is on its way to the locked row; the window still answers.
    bool chamado = false;
    QString gravadoNaChamada;
    QMetaObject::invokeMethod(
        janela,
        [&] {
            chamado = true;
            gravadoNaChamada = valor("SELECT BDULTNOTIFATENDWEB AS V FROM TUSUARIO WHERE BDCODUSU = 1").toString();
        },
        Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chamado; }, 10000));
    EXPECT_EQ(gravadoNaChamada, "2020-01-01T00:00:00.000");
    const int pisca = janela->FPiscaTarefa;
    tarefas->tmTarefaTimer();
    EXPECT_EQ(janela->FPiscaTarefa, pisca - 1);

    solta.release();
    outra.join();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return valor("SELECT BDULTNOTIFATENDWEB AS V FROM TUSUARIO WHERE BDCODUSU = 1").toString() == interacao; },
        10000));
    tarefas->para();
}

// Answers still on their way when the poll stops, or when the window goes, are dropped; the
// stop never waits for the line.
TEST_F(LinhaTarefas, RespostasACaminhoDescartadas)
{
    mostra("barra_TRV");
    QSemaphore entrou, solta;
    tarefas->fontes.valorThread = [&](const QString &) {
        entrou.release();
        solta.tryAcquire(1, 10000);
        return 1;
    };
    entra();
    janela->FExecutaCartaoCredito = 0;
    tarefas->tmTarefaTimer();
    entrou.acquire(); // the line is inside the question
    QPointer<QThread> linha = tarefas->linha();
    tarefas->para(); // returns while the question still runs
    EXPECT_FALSE(linha.isNull());
    solta.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return linha.isNull(); }, 10000));
    EXPECT_FALSE(janela->FExtratosTRV);

    // Signed in again, and the window goes while the line asks.
    entra();
    janela->FExecutaCartaoCredito = 0;
    tarefas->tmTarefaTimer();
    entrou.acquire();
    solta.release();
    delete janela; // joins the line; its answer has no receiver any more
    janela = nullptr;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(conexoesDasThreads(), 1);
}

// The process's orderly end tells every line to end and waits for them, so that its
// database layer goes only once they are over; a line still held past the time is told.
TEST(LinhasNoEncerramento, TodasParamEAEsperaTemPrazo)
{
    TLinhaTarefas livre, presa;
    livre.start();
    presa.start();
    QSemaphore solta;
    std::atomic<bool> perguntando{false};
    presa.pede([&]() -> TLinhaTarefas::Aplica {
        perguntando = true;
        solta.acquire(); // a question held by the server
        return {};
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return perguntando.load(); }, 5000));
    EXPECT_FALSE(TLinhaTarefas::encerraTodas(200));
    EXPECT_TRUE(livre.isFinished());
    EXPECT_FALSE(presa.isFinished());
    solta.release();
    EXPECT_TRUE(TLinhaTarefas::encerraTodas(5000));
    EXPECT_TRUE(presa.isFinished());
}
