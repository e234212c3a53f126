#pragma once
// Sends the suite's web statements to the maker's web SQL service over HTTP, through
// the proxy the installation keeps in its database. The request runs on a worker
// thread with its own network manager and a deadline; the main thread keeps serving
// the user meanwhile.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

#include "webgetsql.h"

// The proxy row in use (TPROXY with BDUSAPROXY "TRUE"); an empty host means none.
struct TConfiguracaoProxy {
    QString host, usuario, senha;
    int porta = 0;
    bool emUso() const { return !host.isEmpty(); }
};

class Q_DECL_EXPORT TWebGetSqlComProxyTavex {
public:
    // Reads the proxy, sends the statement and answers the result. A failure of the
    // local query raises; a web failure is written to the text log and raises only
    // with prRaiseException.
    static TWebGetSql ExecSQL(const QString &prSQL, const QVariantMap &valores, bool prRaiseException);
    // The same without waiting: `aoTerminar` gets the result on the thread of `contexto`.
    static void ExecSQLAsync(const QString &prSQL, const QVariantMap &valores, QObject *contexto,
                             std::function<void(const TWebGetSql &)> aoTerminar);
    // Makes ExecSQL the transport of the connection library's web statements.
    static void instala();

    static TConfiguracaoProxy proxyEmUso();
    // The service's address: "edicao.ini", section [Web], key ServicoSQL.
    static QUrl enderecoServico();
    // The deadline of one request in milliseconds (key TempoLimiteMs, 15000 by default).
    static int tempoLimiteMs();
    // One request with the given settings, on the calling thread's own event loop.
    static TWebGetSql envia(const QUrl &endereco, const TConfiguracaoProxy &proxy, const QString &sql,
                            const QVariantMap &valores, int tempoLimiteMs);
};
