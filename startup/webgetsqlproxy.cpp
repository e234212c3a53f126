#include "webgetsqlproxy.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <memory>

#include "aplicacao.h"
#include "excecoes.h"
#include "gravalog.h"
#include "ini.h"
#include "segredos.h"
#include "sqlmgr.h"

namespace {
struct Pedido {
    QUrl endereco;
    TConfiguracaoProxy proxy;
    QString sql;
    QVariantMap valores;
    int tempoLimite = 0;
};

// Reads the settings on the caller's thread (the database connection lives there).
Pedido montaPedido(const QString &sql, const QVariantMap &valores)
{
    return {TWebGetSqlComProxyTavex::enderecoServico(), TWebGetSqlComProxyTavex::proxyEmUso(), sql, valores,
            TWebGetSqlComProxyTavex::tempoLimiteMs()};
}

TWebGetSql enviaPedido(const Pedido &p)
{
    return TWebGetSqlComProxyTavex::envia(p.endereco, p.proxy, p.sql, p.valores, p.tempoLimite);
}

void registraFalha(const QString &sql, const TWebGetSql &r)
{
    if (r.Sucesso) return;
    TGravaLogArquivoTXT::setLog("Serviço web: " + r.Erro + " (instrução: " + sql.simplified().left(120) + ")");
}
}

TConfiguracaoProxy TWebGetSqlComProxyTavex::proxyEmUso()
{
    TSQLMGR q;
    q.setSQL("SELECT BDHOST, BDUSERNAME, BDPASSWORD, BDPORTA, BDUSAPROXY FROM TPROXY WHERE UPPER(BDUSAPROXY) = :usa");
    q.bind("usa", QStringLiteral("TRUE"));
    q.Open();
    TConfiguracaoProxy c;
    if (q.IsEmpty()) return c;
    c.host = q.FN("BDHOST").toString().trimmed();
    c.usuario = q.FN("BDUSERNAME").toString();
    c.senha = q.FN("BDPASSWORD").toString();
    c.porta = q.FN("BDPORTA").toInt();
    TSegredos::registra(c.usuario);
    TSegredos::registra(c.senha);
    return c;
}

QUrl TWebGetSqlComProxyTavex::enderecoServico()
{
    const QString s = TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Web", "ServicoSQL").trimmed();
    QUrl url(s, QUrl::StrictMode);
    if (s.isEmpty() || !url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
        return {};
    if (!url.path().endsWith("/sql")) url.setPath(url.path() + (url.path().endsWith('/') ? "sql" : "/sql"));
    return url;
}

int TWebGetSqlComProxyTavex::tempoLimiteMs()
{
    bool ok = false;
    const int ms =
        TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Web", "TempoLimiteMs").toInt(&ok);
    return ok && ms > 0 ? ms : 15000;
}

TWebGetSql TWebGetSqlComProxyTavex::envia(const QUrl &endereco, const TConfiguracaoProxy &proxy, const QString &sql,
                                          const QVariantMap &valores, int tempoLimiteMs)
{
    if (!endereco.isValid() || endereco.isEmpty())
        return TWebGetSql::falha("O endereço do serviço web não está configurado nesta instalação "
                                 "(edicao.ini, seção [Web], chave ServicoSQL).");
    QNetworkAccessManager rede;
    if (proxy.emUso())
        rede.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, quint16(proxy.porta), proxy.usuario,
                                    proxy.senha));
    else
        rede.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest req(endereco);
    req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QByteArray corpo = QJsonDocument(QJsonObject{{"sql", sql}, {"values", QJsonObject::fromVariantMap(valores)}})
                                 .toJson(QJsonDocument::Compact);
    std::unique_ptr<QNetworkReply> resposta(rede.post(req, corpo));
    QEventLoop espera;
    bool esgotado = false;
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &espera, [&] {
        esgotado = true;
        resposta->abort();
    });
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    prazo.start(tempoLimiteMs);
    if (!resposta->isFinished()) espera.exec();
    if (esgotado)
        return TWebGetSql::falha(QStringLiteral("O serviço web não respondeu em %1 segundos.")
                                     .arg(QString::number(tempoLimiteMs / 1000.0, 'g', 3)));
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray dados = resposta->readAll();
    // The service answers its own errors as JSON with an HTTP error status.
    if (status >= 400 && dados.trimmed().startsWith('{')) {
        TWebGetSql r = TWebGetSql::deJson(dados);
        if (r.Sucesso) r = TWebGetSql::falha(QStringLiteral("O serviço web recusou a instrução (HTTP %1).").arg(status));
        return r;
    }
    if (resposta->error() != QNetworkReply::NoError)
        return TWebGetSql::falha("Não foi possível falar com o serviço web: " + resposta->errorString());
    return TWebGetSql::deJson(dados);
}

TWebGetSql TWebGetSqlComProxyTavex::ExecSQL(const QString &prSQL, const QVariantMap &valores, bool prRaiseException)
{
    const Pedido pedido = montaPedido(prSQL, valores);
    TWebGetSql r;
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        // The worker does the waiting; this thread goes on serving its events.
        std::unique_ptr<QThread> trabalho(QThread::create([&] { r = enviaPedido(pedido); }));
        QEventLoop espera;
        QObject::connect(trabalho.get(), &QThread::finished, &espera, &QEventLoop::quit);
        trabalho->start();
        if (!trabalho->isFinished()) espera.exec();
        trabalho->wait();
    } else {
        r = enviaPedido(pedido);
    }
    registraFalha(prSQL, r);
    if (!r.Sucesso && prRaiseException) throw EDatabaseError(r.Erro);
    return r;
}

void TWebGetSqlComProxyTavex::ExecSQLAsync(const QString &prSQL, const QVariantMap &valores, QObject *contexto,
                                           std::function<void(const TWebGetSql &)> aoTerminar)
{
    const Pedido pedido = montaPedido(prSQL, valores);
    auto resultado = std::make_shared<TWebGetSql>();
    QThread *trabalho = QThread::create([pedido, resultado] { *resultado = enviaPedido(pedido); });
    QObject::connect(trabalho, &QThread::finished, contexto, [prSQL, resultado, aoTerminar] {
        registraFalha(prSQL, *resultado);
        if (aoTerminar) aoTerminar(*resultado);
    });
    QObject::connect(trabalho, &QThread::finished, trabalho, &QObject::deleteLater);
    trabalho->start();
}

void TWebGetSqlComProxyTavex::instala()
{
    TWebGetSqlQTX::defineTransporte(
        [](const QString &sql, const QVariantMap &valores) { return ExecSQL(sql, valores, false); });
}
