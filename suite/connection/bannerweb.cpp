/*
 * Fetches the advertising banner over HTTP and keeps recent answers in a process-wide table, so
 * that repeated loads do not each reach the service. A call to busca takes the address from the
 * installation's ini file, looks in the table, and on a miss sends a blocking request with the
 * proxy read from the database. The JSON reply is turned into a banner whose picture must pass the
 * size and PNG checks. Success or failure, the outcome goes back into the table, and a failure is
 * also logged.
 */
#include "bannerweb.h"

#include <QBuffer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSqlQuery>
#include <QUrlQuery>

#include "aplicacao.h"
#include "gravalog.h"
#include "imagemexterna.h"
#include "ini.h"
#include "pedidohttp.h"
#include "politicalinks.h"
#include "segredos.h"
#include "textoexterno.h"

namespace {
// An answer remembered for a short while, by address and size (a failure by address only,
// for a minute, so that a service down is not waited for on every load).
struct Lembrada {
    // UTC time at which the outcome was stored, after the request ended, so a slow answer does not
    // arrive already aged.
    QDateTime quando;
    // Empty marks a remembered failure, which also selects the longer lifetime.
    std::optional<TBannerWeb> banner;
};
constexpr int kLembraMs = 3000;
constexpr int kLembraFalhaMs = 60000;
// The longest wait for the service, whatever the installation says.
constexpr int kTempoLimiteMaximoMs = 10000;
// Guards g_lembradas. It is not held during the request, so callers that miss at the same moment
// may each ask the service.
QMutex g_mutex;
QHash<QString, Lembrada> g_lembradas;

// Gives default settings when the database is closed, the query fails or no row has the proxy
// switched on; with several such rows the first one returned counts. UPPER lets "true" and "True"
// match as well.
TConfiguracaoProxy proxyDe(QSqlDatabase db)
{
    TConfiguracaoProxy p;
    if (!db.isValid() || !db.isOpen()) return p;
    QSqlQuery q(db);
    q.prepare("SELECT BDHOST, BDUSERNAME, BDPASSWORD, BDPORTA FROM TPROXY WHERE UPPER(BDUSAPROXY) = :usa");
    q.bindValue(":usa", QStringLiteral("TRUE"));
    if (!q.exec() || !q.next()) return p;
    p.host = q.value(0).toString().trimmed();
    p.usuario = q.value(1).toString();
    p.senha = q.value(2).toString();
    p.porta = q.value(3).toInt();
    TSegredos::registra(p.usuario);
    TSegredos::registra(p.senha);
    return p;
}

// A missing field gives an empty or zero value and does not reject the answer; the picture
// decides, since empty or refused bytes return nothing. `erro` is written without a check and must
// not be null.
std::optional<TBannerWeb> interpreta(const QByteArray &corpo, QString *erro)
{
    const QJsonDocument d = QJsonDocument::fromJson(corpo);
    if (!d.isObject()) {
        *erro = "a resposta não é um objeto JSON";
        return std::nullopt;
    }
    const QJsonObject o = d.object();
    TBannerWeb b;
    b.hash = o.value("hash").toString();
    b.posicao = o.value("posicao").toInt();
    b.atualizacao = QDateTime::fromString(o.value("atualizacao").toString(), Qt::ISODate);
    b.link = o.value("link").toString();
    b.png = QByteArray::fromBase64(o.value("png").toString().toLatin1());
    if (!TBannerWebCliente::imagemAceitavel(b.png, erro)) return std::nullopt;
    return b;
}
}

// A filled Banner entry that fails the transport check gives an empty address and does not fall
// back to ServicoSQL. For ServicoSQL the host and port stay, while path and query are replaced:
// "/sql?x=1" becomes "/banner".
QUrl TBannerWebCliente::endereco()
{
    const QString edicao = TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini";
    // The maker's service is reached over https (plain http only on this computer).
    auto valida = [](const QUrl &u) { return TPoliticaLinks::transporteSeguro(u); };
    const QString banner = TIniQTX::le(edicao, "Web", "Banner").trimmed();
    if (!banner.isEmpty()) {
        const QUrl u(banner, QUrl::StrictMode);
        return valida(u) ? u : QUrl();
    }
    const QString servico = TIniQTX::le(edicao, "Web", "ServicoSQL").trimmed();
    QUrl u(servico, QUrl::StrictMode);
    if (servico.isEmpty() || !valida(u)) return {};
    u.setPath("/banner");
    u.setQuery(QString());
    return u;
}

// "250" gives 250 and "20000" is cut to 10000; "0", a negative number or text that is not a number
// gives 5000.
int TBannerWebCliente::tempoLimiteMs()
{
    bool ok = false;
    const int ms = TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Web", "TempoLimiteBannerMs")
                       .toInt(&ok);
    return ok && ms > 0 ? qMin(ms, kTempoLimiteMaximoMs) : 5000;
}

bool TBannerWebCliente::imagemAceitavel(const QByteArray &dados, QString *motivo)
{
    // The size is checked before the content, so an oversized picture is refused without being
    // examined further. Exactly kBytesMaximos bytes still pass.
    if (dados.size() > kBytesMaximos) {
        *motivo = QStringLiteral("a imagem tem %1 bytes (máximo %2)").arg(dados.size()).arg(kBytesMaximos);
        return false;
    }
    // The picture is decoded as PNG; any other kind would show nothing.
    return TImagemExterna::aceitavel(dados, "png", motivo);
}

std::optional<TBannerWeb> TBannerWebCliente::busca(QSqlDatabase db, int largura, int altura)
{
    QUrl url = endereco();
    // Without a usable address nothing is logged or remembered, so a corrected ini file takes
    // effect on the next call.
    if (url.isEmpty()) return std::nullopt;
    const QString chaveFalha = url.toString();
    const QString chave = chaveFalha + QStringLiteral("|%1x%2").arg(largura).arg(altura);
    {
        QMutexLocker trava(&g_mutex);
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        // The failure key comes first: a failure 20 s old answers for every screen size, while a
        // banner 20 s old has expired and is asked for again. Only the key with the size may
        // return a banner.
        for (const QString &k : {chaveFalha, chave}) {
            auto it = g_lembradas.constFind(k);
            if (it == g_lembradas.cend() || (k != chave && it->banner)) continue;
            if (it->quando.msecsTo(agora) < (it->banner ? kLembraMs : kLembraFalhaMs)) return it->banner;
        }
    }
    // Starts from the query already in the address, so parameters written in the ini file survive.
    // A width or height of zero or less is left out.
    QUrlQuery consulta(url);
    if (largura > 0) consulta.addQueryItem("largura", QString::number(largura));
    if (altura > 0) consulta.addQueryItem("altura", QString::number(altura));
    url.setQuery(consulta);
    TRequisicaoHttp req;
    req.endereco = url;
    req.proxy = proxyDe(db);
    req.tempoLimiteMs = tempoLimiteMs();
    // base64 grows the picture by a third; the JSON around it is small
    req.bytesMaximos = kBytesMaximos * 4 / 3 + 64 * 1024;
    // The caller is a loader thread: it waits here, the window never does.
    const TRespostaHttp resposta = TPedidoHttp::bloqueando(req);
    QString erro = resposta.esgotado ? QStringLiteral("o serviço não respondeu em %1 ms").arg(req.tempoLimiteMs)
                                     : resposta.erro;
    // An HTTP status counts only when the transfer itself reported no error, and the body is
    // parsed only when both are fine, so the log shows the first cause.
    if (erro.isEmpty() && resposta.status >= 400) erro = QStringLiteral("o serviço respondeu HTTP %1").arg(resposta.status);
    std::optional<TBannerWeb> banner;
    if (erro.isEmpty()) banner = interpreta(resposta.corpo, &erro);
    if (!banner) TGravaLogArquivoTXT::setLog("Banner não atualizado (" + TTextoExterno::endereco(url) + "): " + TTextoExterno::paraLog(erro));
    QMutexLocker trava(&g_mutex);
    g_lembradas.insert(banner ? chave : chaveFalha, {QDateTime::currentDateTimeUtc(), banner});
    return banner;
}

// Three bytes "abc" give ["YWJj", 3, "banner.png", "base64"]; the count is of the raw bytes, not
// of the base64 text.
QJsonArray TBannerWebCliente::comoArray(const QByteArray &dados)
{
    return QJsonArray{QString::fromLatin1(dados.toBase64()), int(dados.size()), QStringLiteral("banner.png"),
                      QStringLiteral("base64")};
}

void TBannerWebCliente::esquece()
{
    QMutexLocker trava(&g_mutex);
    g_lembradas.clear();
}
