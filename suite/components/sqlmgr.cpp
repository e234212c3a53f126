#include "sqlmgr.h"

#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

#include "alteracoesbanco.h"
#include "conexaoperdida.h"
#include "dmqtxconnection.h"
#include "esperaservidor.h"
#include "excecoes.h"

namespace {
// The idle query objects; they hold no open statement, so they are freed with the process.
struct Pool : QList<TSQLMGR *> {
    ~Pool() { qDeleteAll(*this); }
};
QMutex g_poolMutex;
Pool g_pool;
}

TSQLMGR::TSQLMGR(QObject *owner) : QObject(owner) {}

TSQLMGR *TSQLMGR::CreateMgr(QObject *owner) { return new TSQLMGR(owner); }

TSQLMGR *TSQLMGR::getSQLMgr_do_Pool()
{
    QMutexLocker l(&g_poolMutex);
    if (!g_pool.isEmpty()) return g_pool.takeLast();
    return new TSQLMGR(nullptr);
}

void TSQLMGR::devolveSQLMgr_Pool(TSQLMGR *mgr)
{
    if (!mgr) return;
    mgr->limpa();
    QMutexLocker l(&g_poolMutex);
    if (g_pool.size() < 16) g_pool.append(mgr);
    else delete mgr;
}

void TSQLMGR::setSQL(const QString &sql)
{
    m_sql = sql;
    m_params.clear();
}

void TSQLMGR::bind(const QString &nome, const QVariant &valor)
{
    m_params.insert(nome.startsWith(':') ? nome : ':' + nome, valor);
}

void TSQLMGR::limpa()
{
    m_sql.clear();
    m_params.clear();
    Close();
}

void TSQLMGR::Close()
{
    m_linhas.clear();
    m_colunas.clear();
    m_atual = 0;
}

namespace {
QSqlQuery prepara(const QString &sql, const QHash<QString, QVariant> &params)
{
    QSqlQuery q(dmQTXConnection()->GetConexao());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) TConexaoPerdida::lanca(dmQTXConnection()->GetConexao(), q.lastError(), "Comando SQL inválido: ");
    for (auto it = params.cbegin(); it != params.cend(); ++it) q.bindValue(it.key(), it.value());
    return q;
}
}

void TSQLMGR::Open()
{
    Close();
    const TEsperaServidor espera;
    QSqlQuery q = prepara(m_sql, m_params);
    if (!q.exec()) TConexaoPerdida::lanca(dmQTXConnection()->GetConexao(), q.lastError(), "Falha ao consultar o banco de dados: ");
    TAlteracoesBanco::executou(m_sql); // a statement with returned rows may write too
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) m_colunas.insert(r.fieldName(i).toUpper(), i);
    while (q.next()) {
        QVector<QVariant> linha(r.count());
        for (int i = 0; i < r.count(); ++i) linha[i] = q.value(i);
        m_linhas.append(std::move(linha));
    }
}

int TSQLMGR::ExecSQL()
{
    Close();
    const TEsperaServidor espera;
    QSqlQuery q = prepara(m_sql, m_params);
    if (!q.exec()) TConexaoPerdida::lanca(dmQTXConnection()->GetConexao(), q.lastError(), "Falha ao gravar no banco de dados: ");
    TAlteracoesBanco::executou(m_sql);
    return q.numRowsAffected();
}

bool TSQLMGR::First()
{
    m_atual = 0;
    return !m_linhas.isEmpty();
}

bool TSQLMGR::Next()
{
    if (m_atual < m_linhas.size()) ++m_atual;
    return m_atual < m_linhas.size();
}

bool TSQLMGR::Eof() const { return m_atual >= m_linhas.size(); }

QVariant TSQLMGR::FN(const QString &coluna) const
{
    if (Eof()) return {};
    const int i = m_colunas.value(coluna.toUpper(), -1);
    return i < 0 ? QVariant() : m_linhas[m_atual][i];
}
