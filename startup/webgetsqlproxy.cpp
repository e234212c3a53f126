/*
 * Turns an SQL statement and its values into a JSON request over HTTP and reads the reply as a
 * TWebGetSql. The blocking and the asynchronous path both build the request with requisicao and
 * read the reply with interpreta; an empty address in the request is the signal that nothing may
 * be sent. The proxy is queried on the user-interface thread and left in a mutex-guarded copy for
 * the others. So proxyEmUso has to run once on that thread, as instala does when called there,
 * before a worker can see the configured proxy.
 */
#include "webgetsqlproxy.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QThread>

#include "aplicacao.h"
#include "excecoes.h"
#include "gravalog.h"
#include "ini.h"
#include "politicalinks.h"
#include "segredos.h"
#include "sqlmgr.h"
#include "textoexterno.h"

namespace {
// The proxy as last read on the user-interface thread, for worker threads: the database
// connection belongs to that thread.
QMutex g_mutexProxy;
// Guarded by g_mutexProxy. Until the first read on the user-interface thread it is a
// default-constructed configuration, and that is what a worker gets.
TConfiguracaoProxy g_ultimoProxy;

bool naLinhaDaJanela()
{
    // Without an application object this is false, so the caller is treated as a worker and
    // proxyEmUso makes no database query.
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The service's answers are small tables; a larger one is not read.
constexpr qint64 kBytesMaximosResposta = 1024 * 1024;

QString enderecoConfigurado()
{
    return TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Web", "ServicoSQL").trimmed();
}

// Why no request is made: no address, or one the shell may not use.
QString semEndereco()
{
    // The raw setting is parsed again because enderecoServico returns the same empty QUrl for a
    // missing address and for a refused one. An http address with a host gets the first message,
    // anything else the second.
    const QUrl url(enderecoConfigurado(), QUrl::StrictMode);
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty())
        return QStringLiteral("O serviço web precisa de um endereço https (edicao.ini, seção [Web], chave "
                              "ServicoSQL); http só é aceito neste computador.");
    return QStringLiteral("O endereço do serviço web não está configurado nesta instalação "
                          "(edicao.ini, seção [Web], chave ServicoSQL).");
}

// A statement on its way over HTTP: the request job, read as a result when it ends.
class TTrabalhoWebSQLHttp : public TTrabalhoWebSQL {
public:
    TTrabalhoWebSQLHttp(TRequisicaoHttp requisicao, QObject *contexto)
        : TTrabalhoWebSQL(contexto), m_requisicao(std::move(requisicao))
    {
    }

protected:
    void comeca() override
    {
        // An empty address ends the job with a failure result, so the caller hears of it the same
        // way as of a failed request.
        if (m_requisicao.endereco.isEmpty()) return conclui(TWebGetSql::falha(semEndereco()));
        m_pedido = new TPedidoHttp(m_requisicao, this);
        connect(m_pedido, &TTrabalho::resultado, this, [this](TTrabalho *feito) {
            // Cleared before conclui, so that a later interrompe finds no finished request to
            // cancel.
            m_pedido = nullptr;
            conclui(TWebGetSqlComProxyTavex::interpreta(static_cast<TPedidoHttp *>(feito)->resposta()));
        });
        m_pedido->inicia();
    }
    void interrompe() override
    {
        if (m_pedido) m_pedido->cancela();
        m_pedido = nullptr;
    }

private:
    TRequisicaoHttp m_requisicao;
    // Null before comeca, after the answer and after interrompe; set while a request is under way.
    TPedidoHttp *m_pedido = nullptr;
};
}

TConfiguracaoProxy TWebGetSqlComProxyTavex::proxyEmUso()
{
    // A worker gets a copy of the last configuration read, so a change in TPROXY reaches it after
    // the next read on the user-interface thread.
    if (!naLinhaDaJanela()) {
        QMutexLocker trava(&g_mutexProxy);
        return g_ultimoProxy;
    }
    TSQLMGR q;
    q.setSQL("SELECT BDHOST, BDUSERNAME, BDPASSWORD, BDPORTA, BDUSAPROXY FROM TPROXY WHERE UPPER(BDUSAPROXY) = :usa");
    q.bind("usa", QStringLiteral("TRUE"));
    q.Open();
    TConfiguracaoProxy c;
    if (q.IsEmpty()) {
        // The absence of a proxy is stored too; otherwise workers would go on using one that has
        // since been switched off in the table.
        QMutexLocker trava(&g_mutexProxy);
        g_ultimoProxy = c;
        return c;
    }
    // Only the host is trimmed: spaces in the user name or password are passed on as stored.
    c.host = q.FN("BDHOST").toString().trimmed();
    c.usuario = q.FN("BDUSERNAME").toString();
    c.senha = q.FN("BDPASSWORD").toString();
    c.porta = q.FN("BDPORTA").toInt();
    TSegredos::registra(c.usuario);
    TSegredos::registra(c.senha);
    // Locked after the query has run, so a worker waits for a copy at most, not for the database.
    QMutexLocker trava(&g_mutexProxy);
    g_ultimoProxy = c;
    return c;
}

QUrl TWebGetSqlComProxyTavex::enderecoServico()
{
    const QString s = enderecoConfigurado();
    QUrl url(s, QUrl::StrictMode);
    // Statements and their answers travel encrypted, except to this computer (the demo, the tests).
    if (s.isEmpty() || !TPoliticaLinks::transporteSeguro(url)) return {};
    // The path is made to end in "/sql" without doubling the slash: "/api" and "/api/" both become
    // "/api/sql", an empty path becomes "/sql", and "/api/sql" stays as it is.
    if (!url.path().endsWith("/sql")) url.setPath(url.path() + (url.path().endsWith('/') ? "sql" : "/sql"));
    return url;
}

int TWebGetSqlComProxyTavex::tempoLimiteMs()
{
    bool ok = false;
    const int ms =
        TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Web", "TempoLimiteMs").toInt(&ok);
    // A missing key, text that is not a whole number, zero and negative values all fall back to 15
    // seconds.
    return ok && ms > 0 ? ms : 15000;
}

TRequisicaoHttp TWebGetSqlComProxyTavex::requisicao(const QString &sql, const QVariantMap &valores)
{
    TRequisicaoHttp r;
    r.endereco = enderecoServico();
    // Returns before proxyEmUso, so an unusable address costs no query. Whoever sends the request
    // must test endereco first.
    if (r.endereco.isEmpty()) return r;
    r.proxy = proxyEmUso();
    r.tempoLimiteMs = tempoLimiteMs();
    r.bytesMaximos = kBytesMaximosResposta;
    // A statement with one value travels as {"sql":"...","values":{"id":7}}: the values stay apart
    // from the SQL text, keyed by name.
    r.corpo = QJsonDocument(QJsonObject{{"sql", sql}, {"values", QJsonObject::fromVariantMap(valores)}})
                  .toJson(QJsonDocument::Compact);
    return r;
}

TWebGetSql TWebGetSqlComProxyTavex::interpreta(const TRespostaHttp &r)
{
    // The order of these tests matters. A timeout comes first because no complete answer can be
    // expected; the JSON error body comes before r.erro so that the service's own explanation wins
    // over a general transport message.
    if (r.esgotado) return TWebGetSql::falha(r.erro);
    // The service answers its own errors as JSON with an HTTP error status.
    if (r.status >= 400 && r.corpo.trimmed().startsWith('{')) {
        TWebGetSql w = TWebGetSql::deJson(r.corpo);
        // A body that reads as a success cannot stand beside an HTTP error status: with status 500
        // the result is still a failure.
        if (w.Sucesso) w = TWebGetSql::falha(QStringLiteral("O serviço web recusou a instrução (HTTP %1).").arg(r.status));
        return w;
    }
    if (!r.erro.isEmpty())
        return TWebGetSql::falha("Não foi possível falar com o serviço web: " + TTextoExterno::limita(r.erro));
    if (r.status >= 400) return TWebGetSql::falha(QStringLiteral("O serviço web recusou a instrução (HTTP %1).").arg(r.status));
    return TWebGetSql::deJson(r.corpo);
}

TWebGetSql TWebGetSqlComProxyTavex::ExecSQL(const QString &prSQL, const QVariantMap &valores, bool prRaiseException)
{
    const TRequisicaoHttp req = requisicao(prSQL, valores);
    const TWebGetSql r = req.endereco.isEmpty() ? TWebGetSql::falha(semEndereco())
                                                : interpreta(TPedidoHttp::bloqueando(req));
    // Logged before the possible throw, so both kinds of caller leave a trace. The statement is
    // put on one line and cut to 120 characters, and its bound values are not added.
    if (!r.Sucesso)
        TGravaLogArquivoTXT::setLog("Serviço web: " + TTextoExterno::paraLog(r.Erro) + " (instrução: " +
                                    prSQL.simplified().left(120) + ")");
    if (!r.Sucesso && prRaiseException) throw EDatabaseError(r.Erro);
    return r;
}

TTrabalhoWebSQL *TWebGetSqlComProxyTavex::ExecSQLAsync(const QString &prSQL, const QVariantMap &valores,
                                                       QObject *contexto,
                                                       std::function<void(const TWebGetSql &)> aoTerminar)
{
    // The request is built here, before the job starts, so the proxy is read on the caller's
    // thread and an exception from that query reaches the caller directly.
    return TWebGetSqlQTX::inicia(new TTrabalhoWebSQLHttp(requisicao(prSQL, valores), contexto), prSQL, contexto,
                                 std::move(aoTerminar));
}

void TWebGetSqlComProxyTavex::instala()
{
    // Worker threads send with the proxy read here.
    if (naLinhaDaJanela()) {
        // A proxy that cannot be read is logged and does not stop the installation of the
        // transport; workers then keep the copy they had.
        try {
            proxyEmUso();
        } catch (const std::exception &e) {
            TGravaLogArquivoTXT::setLog("Serviço web: o proxy não pôde ser lido: " + mensagemExcecao(e));
        }
    }
    // The blocking function passes false, so a web failure comes back inside the result instead of
    // being raised.
    TWebGetSqlQTX::defineTransporte(
        [](const QString &sql, const QVariantMap &valores) { return ExecSQL(sql, valores, false); },
        [](const QString &sql, const QVariantMap &valores, QObject *contexto) -> TTrabalhoWebSQL * {
            // The settings are read on the caller's thread (the database connection lives there).
            return new TTrabalhoWebSQLHttp(requisicao(sql, valores), contexto);
        });
}
