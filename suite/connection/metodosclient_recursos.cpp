// The server's export of the usage counters: each option's total goes to the maker's
// web database, the installation named by its personalisation code.
#include <QDateTime>
#include <QList>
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
    // An option's total is the sum of its users' rows.
    if (!q.exec("SELECT BDRECURSO, BDCODSIS, SUM(BDQUANTIDADE), MAX(BDULTIMOUSO) FROM TRECURSOS_UTILIZADOS "
                "GROUP BY BDRECURSO, BDCODSIS ORDER BY BDRECURSO, BDCODSIS"))
        TConexaoPerdida::lanca(m_db, q.lastError(), "Falha ao ler os recursos utilizados: ");
    // Every row is read before anything is sent: a cursor cut short while the rows travel
    // must not pass for a complete export.
    struct Linha {
        int recurso, sistema;
        qint64 quantidade;
        QDateTime ultimoUso;
    };
    QList<Linha> linhas;
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong(), q.value(3).toDateTime()});
    if (q.lastError().isValid())
        TConexaoPerdida::lanca(m_db, q.lastError(), "Falha ao ler os recursos utilizados: ");
    bool ok = false;
    const int cliente = GetCodigoPersonalizacao().trimmed().toInt(&ok);
    if (!ok || cliente <= 0) return QStringLiteral("o código de personalização da instalação não foi encontrado.");
    const QString envio = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const Linha &l : std::as_const(linhas)) {
        const TWebGetSql r = TWebGetSqlQTX::ExecSQL(
            QString::fromUtf8(InstrucoesWeb::GravaRecursoUtilizado),
            {{"cliente", cliente},
             {"recurso", l.recurso},
             {"sistema", l.sistema},
             {"quantidade", l.quantidade},
             {"ultimouso", l.ultimoUso.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {"envio", envio}},
            false);
        if (!r.Sucesso) return r.Erro.isEmpty() ? QStringLiteral("o serviço web não respondeu.") : r.Erro;
    }
    return {};
}
