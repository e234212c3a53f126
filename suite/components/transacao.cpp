/*
 * Ties a database transaction to an object's lifetime: the constructor begins it, commit ends it,
 * and the destructor rolls back one still open.
 */
#include "transacao.h"

#include <QSqlDriver>

#include "alteracoesbanco.h"
#include "conexaoperdida.h"
#include "dmqtxconnection.h"

TTransacao::TTransacao() : m_db(dmQTXConnection()->GetConexao())
{
    if (!m_db.transaction()) TConexaoPerdida::lanca(m_db, m_db.lastError(), "Falha ao iniciar a gravação: ");
    m_aberta = true;
}

TTransacao::~TTransacao()
{
    if (!m_aberta) return;
    m_db.rollback();
    TAlteracoesBanco::tudo(); // what was read inside it may be gone
}

void TTransacao::commit()
{
    if (m_db.commit()) {
        m_aberta = false;
        return;
    }
    // Kept before the rollback, which may replace the connection's last error.
    const QSqlError erro = m_db.lastError();
    m_db.rollback();
    TAlteracoesBanco::tudo();
    m_aberta = false;
    TConexaoPerdida::lanca(m_db, erro, "Falha ao gravar no banco de dados: ");
}
