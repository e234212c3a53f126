// The server's export of the usage counters: each option's total goes to the maker's
// web database, the installation named by its personalisation code.
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include "conexaoperdida.h"
#include "instrucoesweb.h"
#include "metodosclient.h"
#include "webgetsql.h"

QString TQTXMetodosClientBanco::habilitaEnvioDadosRecursosQTX()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec("SELECT BDRECURSO, BDCODSIS, BDQUANTIDADE, BDULTIMOUSO FROM TRECURSOS_UTILIZADOS "
                "ORDER BY BDRECURSO, BDCODSIS"))
        TConexaoPerdida::lanca(m_db, q.lastError(), "Falha ao ler os recursos utilizados: ");
    const QString cliente = GetCodigoPersonalizacao();
    const QString envio = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    while (q.next()) {
        const TWebGetSql r = TWebGetSqlQTX::ExecSQL(
            QString::fromUtf8(InstrucoesWeb::GravaRecursoUtilizado),
            {{"cliente", cliente.toInt()},
             {"recurso", q.value(0).toInt()},
             {"sistema", q.value(1).toInt()},
             {"quantidade", q.value(2).toLongLong()},
             {"ultimouso", q.value(3).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {"envio", envio}},
            false);
        if (!r.Sucesso) return r.Erro.isEmpty() ? QStringLiteral("o serviço web não respondeu.") : r.Erro;
    }
    return {};
}
