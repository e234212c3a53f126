#pragma once
// Sends the suite's web statements to the maker's web SQL service over HTTP, through
// the proxy the installation keeps in its database, within a deadline. From the
// user-interface thread a statement is a job whose answer goes to the object that asked;
// only a worker thread may wait for one.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

#include "pedidohttp.h"
#include "webgetsql.h"

class Q_DECL_EXPORT TWebGetSqlComProxyTavex {
public:
    // Reads the proxy, sends the statement and answers the result, waiting for it: for
    // worker threads (on the user-interface thread it answers a failure at once). A
    // failure of the local query raises; a web failure is written to the text log and
    // raises only with prRaiseException.
    static TWebGetSql ExecSQL(const QString &prSQL, const QVariantMap &valores, bool prRaiseException);
    // The same without waiting: `aoTerminar` gets the result on the thread of `contexto`,
    // only while it lives. The job answered may be cancelled.
    static TTrabalhoWebSQL *ExecSQLAsync(const QString &prSQL, const QVariantMap &valores, QObject *contexto,
                                         std::function<void(const TWebGetSql &)> aoTerminar);
    // Makes these the transport of the connection library's web statements.
    static void instala();

    static TConfiguracaoProxy proxyEmUso();
    // The service's address: "edicao.ini", section [Web], key ServicoSQL.
    static QUrl enderecoServico();
    // The deadline of one request in milliseconds (key TempoLimiteMs, 15000 by default).
    static int tempoLimiteMs();
    // The request of a statement with the installation's settings (reads TPROXY).
    static TRequisicaoHttp requisicao(const QString &sql, const QVariantMap &valores);
    // The service's answer read as a result.
    static TWebGetSql interpreta(const TRespostaHttp &r);
};
