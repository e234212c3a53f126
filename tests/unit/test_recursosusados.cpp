// The usage counters when another desk of the office writes the same counter at the same
// moment: the other desk is a second connection to the same database, in a thread of its
// own, holding its transaction open while this one counts.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "instalacao_teste.h"
#include "publicas.h"
#include "recursosusados.h"
#include "sqlmgr.h"

namespace {
qint64 quantidade(int recurso, int sistema)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT SUM(BDQUANTIDADE) AS TOTAL FROM TRECURSOS_UTILIZADOS WHERE BDRECURSO = :recurso AND BDCODSIS = :sistema");
    q->bind("recurso", recurso);
    q->bind("sistema", sistema);
    q->Open();
    return q->IsEmpty() ? 0 : q->FN("TOTAL").toLongLong();
}

QSqlDatabase conecta(const QString &nome, const QString &banco)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", nome);
    db.setDatabaseName(banco);
    db.setUserName("SYSDBA");
    db.open();
    return db;
}

// Another desk: writes `sql` in a transaction it keeps open until a statement of a third
// attachment on the counters waits for it (seen in the engine's monitoring tables), then
// commits.
class OutraEstacao {
public:
    OutraEstacao(const QString &banco, const QString &sql)
        : m_thread([this, banco, sql] { roda(banco, sql); })
    {
        while (!m_gravou && !m_terminou) QThread::msleep(10);
    }
    ~OutraEstacao()
    {
        if (m_thread.joinable()) m_thread.join();
    }
    void termina() { m_thread.join(); }
    // Commits now, without waiting to see a statement wait for it.
    void solta() { m_solta = true; }
    bool gravou() const { return m_gravou; }
    bool terminou() const { return m_terminou; }
    bool viuEspera() const { return m_viuEspera; }
    QString erro() const { return m_erro; }

private:
    void roda(const QString &banco, const QString &sql)
    {
        {
            QSqlDatabase db = conecta("outraEstacao", banco);
            QSqlDatabase monitor = conecta("monitor", banco);
            QSqlQuery id(db);
            if (!db.isOpen() || !monitor.isOpen() || !id.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") || !id.next()) {
                m_erro = db.lastError().text() + monitor.lastError().text() + id.lastError().text();
            } else {
                const qint64 propria = id.value(0).toLongLong();
                id.finish();
                db.transaction();
                QSqlQuery w(db);
                if (!w.exec(sql)) m_erro = w.lastError().text();
                m_gravou = m_erro.isEmpty();
                for (int i = 0; m_gravou && !m_viuEspera && !m_solta && i < 1500; ++i) {
                    QSqlQuery q(monitor);
                    q.prepare("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                              "AND MON$ATTACHMENT_ID NOT IN (CURRENT_CONNECTION, :propria) "
                              "AND MON$SQL_TEXT CONTAINING 'TRECURSOS_UTILIZADOS'");
                    q.bindValue(":propria", propria);
                    m_viuEspera = q.exec() && q.next() && q.value(0).toInt() > 0;
                    if (!m_viuEspera) QThread::msleep(20);
                }
                db.commit();
            }
            db.close();
            monitor.close();
        }
        QSqlDatabase::removeDatabase("outraEstacao");
        QSqlDatabase::removeDatabase("monitor");
        m_terminou = true;
    }

    std::atomic<bool> m_gravou{false}, m_viuEspera{false}, m_terminou{false}, m_solta{false};
    QString m_erro;
    std::thread m_thread;
};
}

TEST(RecursosUsados, UsoContadoQuandoOutraEstacaoGravaOMesmoContador)
{
    struct Caso {
        const char *nome;
        int recurso;
        bool linhaExiste;   // the counter was used before
        const char *outra;  // what the other desk writes and holds
        qint64 esperado;
    };
    const Caso casos[] = {
        {"soma da outra estação", 11, true,
         "UPDATE TRECURSOS_UTILIZADOS SET BDQUANTIDADE = BDQUANTIDADE + 1 WHERE BDRECURSO = 11 AND BDCODSIS = 0", 3},
        {"primeiro uso nas duas", 16, false,
         "INSERT INTO TRECURSOS_UTILIZADOS (BDRECURSO, BDCODSIS, BDQUANTIDADE) VALUES (16, 0, 1)", 2},
    };
    InstalacaoTeste inst;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.linhaExiste) TResourceCountQTX::Increment(nullptr, c.recurso, 0);
        ASSERT_EQ(quantidade(c.recurso, 0), c.linhaExiste ? 1 : 0);
        OutraEstacao outra(inst.banco(), c.outra);
        ASSERT_TRUE(outra.gravou()) << outra.erro().toStdString();
        // Waits for the other desk's row, which it commits meanwhile.
        TResourceCountQTX::Increment(nullptr, c.recurso, 0);
        outra.termina();
        EXPECT_TRUE(outra.viuEspera());
        EXPECT_EQ(quantidade(c.recurso, 0), c.esperado);
    }
}

TEST(RecursosUsados, UsuariosDeOutrasEstacoesNaoDisputamOContador)
{
    InstalacaoTeste inst;
    const int antes = WP_CODIGOUSUARIO;
    WP_CODIGOUSUARIO = 8;
    // User 7 on another desk holds its own row of the same option.
    OutraEstacao outra(inst.banco(), "INSERT INTO TRECURSOS_UTILIZADOS (BDRECURSO, BDCODSIS, BDCODUSU, BDQUANTIDADE) "
                                     "VALUES (11, 0, 7, 5)");
    ASSERT_TRUE(outra.gravou()) << outra.erro().toStdString();
    TResourceCountQTX::Increment(nullptr, 11, 0);
    EXPECT_FALSE(outra.viuEspera()) << "counted without waiting for the other desk";
    EXPECT_FALSE(outra.terminou());
    EXPECT_EQ(quantidade(11, 0), 1) << "the other desk has not committed yet";
    outra.solta();
    outra.termina();
    TResourceCountQTX::Increment(nullptr, 11, 0);
    EXPECT_EQ(quantidade(11, 0), 7) << "the option's total is the sum over the users";
    WP_CODIGOUSUARIO = antes;
}
