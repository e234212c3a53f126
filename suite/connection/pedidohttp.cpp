/*
 * Carries one HTTP exchange from its start to a single report. comeca() checks the address, sends
 * the request and arms a deadline; the body then gathers in m_resposta until the reply finishes,
 * passes the cap or runs out of time, and these paths meet in termina(). A cancelled job leaves
 * through interrompe() instead and reports nothing. m_reply is non-null only while an exchange is
 * open, and both exits clear it. bloqueando() runs the same job on a temporary thread and waits
 * for its answer.
 */
#include "pedidohttp.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <future>

#include "segredos.h"
#include "textoexterno.h"

TPedidoHttp::TPedidoHttp(const TRequisicaoHttp &requisicao, QObject *contexto)
    : TTrabalho(contexto), m_requisicao(requisicao)
{
}

TPedidoHttp::~TPedidoHttp()
{
    // Disconnected first, because abort() emits finished() from inside the call and would run
    // termina() on an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    // The reply goes before the manager, which is its parent: the other order would delete the
    // reply twice.
    delete m_reply;
    delete m_rede;
}

namespace {
// What the reply holds before it is read: the cap is checked at every arrival, so an
// answer never grows in memory far past it, whether its size was announced or not.
constexpr qint64 kBufferLeitura = 64 * 1024;

QString grandeDemais(qint64 limite) { return QStringLiteral("a resposta passa do tamanho máximo (%1 bytes)").arg(limite); }
}

void TPedidoHttp::comeca()
{
    const QUrl &url = m_requisicao.endereco;
    // This exit reaches termina() before the reply and the timer exist, hence the null checks
    // there.
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty()) {
        m_resposta.erro = QStringLiteral("Endereço do serviço web inválido.");
        return termina();
    }
    TSegredos::registra(url.password());
    // Created here and not in the constructor: comeca() runs on the context's thread, while the
    // job may have been built on another, and a parentless manager would stay behind there.
    m_rede = new QNetworkAccessManager;
    // NoProxy is set explicitly because a manager left alone falls back to the application-wide
    // proxy.
    const TConfiguracaoProxy &p = m_requisicao.proxy;
    if (p.emUso())
        m_rede->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, p.host, quint16(p.porta), p.usuario, p.senha));
    else
        m_rede->setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest req(url);
    // A redirect is followed only to the same scheme, host and port.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    if (m_requisicao.corpo.isEmpty()) {
        m_reply = m_rede->get(req);
    } else {
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        m_reply = m_rede->post(req, m_requisicao.corpo);
    }
    m_reply->setReadBufferSize(kBufferLeitura);
    const qint64 limite = m_requisicao.bytesMaximos;
    // The error is stored before abort(), which runs termina() at once; termina() keeps an error
    // already set. m_reply is null when abort() returns, so nothing may use it afterwards.
    const auto excede = [this, limite] {
        m_resposta.erro = grandeDemais(limite);
        m_resposta.corpo.clear();
        m_reply->abort();
    };
    // An announced size over the cap is refused before the body is read.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this, limite, excede] {
        bool ok = false;
        // A missing or unreadable header leaves ok false, and the count of arriving bytes decides
        // alone.
        const qint64 anunciado = m_reply->rawHeader("Content-Length").trimmed().toLongLong(&ok);
        if (ok && anunciado > limite) excede();
    });
    // Chunked answers and answers of unknown size are counted as they arrive.
    connect(m_reply, &QNetworkReply::readyRead, this, [this, limite, excede] {
        // One byte past the cap is enough to prove an excess: with a cap of 100 and 90 bytes held,
        // at most 11 are read, and 101 trips the test. recebidos keeps its count even when the
        // body is dropped.
        const QByteArray parte = m_reply->read(limite + 1 - m_resposta.corpo.size());
        m_resposta.recebidos += parte.size();
        m_resposta.corpo += parte;
        if (m_resposta.corpo.size() > limite) excede();
    });
    connect(m_reply, &QNetworkReply::finished, this, &TPedidoHttp::termina);
    // The deadline covers the whole exchange: arriving data does not restart it.
    m_prazo = new QTimer(this);
    m_prazo->setSingleShot(true);
    connect(m_prazo, &QTimer::timeout, this, [this] {
        m_resposta.esgotado = true;
        // Three significant digits: 15000 ms reads "15" and 1500 ms reads "1.5".
        m_resposta.erro = QStringLiteral("O serviço web não respondeu em %1 segundos.")
                              .arg(QString::number(m_requisicao.tempoLimiteMs / 1000.0, 'g', 3));
        if (m_reply) m_reply->abort();
        else termina();
    });
    m_prazo->start(m_requisicao.tempoLimiteMs);
}

// Credentials are masked before the text is cut, since a cut through a password would leave a
// piece that no longer matches.
QString TPedidoHttp::erroDaRede(QNetworkReply *reply, const QUrl &url)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::InsecureRedirectError || reply->error() == QNetworkReply::TooManyRedirectsError ||
        (status >= 300 && status < 400))
        return QStringLiteral("o serviço redirecionou a outro endereço, e só são seguidos redirecionamentos para a "
                              "mesma origem");
    // The network layer's texts may quote the whole address, its password included.
    return TTextoExterno::limita(TTextoExterno::semCredenciais(reply->errorString(), url));
}

void TPedidoHttp::termina()
{
    if (m_prazo) m_prazo->stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_resposta.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error set by the cap or the deadline stays: after abort() the reply would only say
        // that the operation was cancelled.
        if (m_resposta.erro.isEmpty()) {
            const qint64 limite = m_requisicao.bytesMaximos;
            // Takes in what arrived after the last readyRead, under the same cap.
            const QByteArray resto = m_reply->read(limite + 1 - m_resposta.corpo.size());
            m_resposta.recebidos += resto.size();
            m_resposta.corpo += resto;
            // A status of 400 or more is no failed exchange: a 404 keeps its body and an empty
            // erro, and the caller judges by status. A connection lost after a 200 drops the
            // partial body and sets erro.
            if (m_resposta.corpo.size() > limite) {
                m_resposta.erro = grandeDemais(limite);
                m_resposta.corpo.clear();
            } else if (m_reply->error() != QNetworkReply::NoError && m_resposta.status < 400) {
                m_resposta.erro = erroDaRede(m_reply, m_requisicao.endereco);
                m_resposta.corpo.clear();
            }
        }
        // Deferred, because this often runs inside a signal of the reply itself.
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (!m_resposta.erro.isEmpty()) defineErro(1, m_resposta.erro);
    entregaResultado();
}

// cancela() has already marked the job as ended; disconnecting before abort() keeps termina() from
// running for it.
void TPedidoHttp::interrompe()
{
    if (m_prazo) m_prazo->stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

TRespostaHttp TPedidoHttp::bloqueando(const TRequisicaoHttp &requisicao)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        TRespostaHttp r;
        r.erro = QStringLiteral("Uma chamada ao serviço web não pode esperar na linha da janela.");
        return r;
    }
    // The request's own thread runs a plain event loop; this thread only waits for the answer.
    QThread linha;
    linha.setObjectName("PedidoHttp");
    auto *ancora = new QObject;
    // Moved while it still belongs to this thread. As the job's context it places the job, its
    // timer and its network manager on the new thread.
    ancora->moveToThread(&linha);
    std::promise<TRespostaHttp> promessa;
    std::future<TRespostaHttp> futuro = promessa.get_future();
    linha.start();
    // Queued, since the anchor lives on the other thread. The captured references stay valid
    // because this call blocks in futuro.get() until the result is set.
    QMetaObject::invokeMethod(ancora, [&promessa, &requisicao, ancora] {
        auto *pedido = new TPedidoHttp(requisicao, ancora);
        // Receiver and job share a thread, so this runs directly and copies the answer before the
        // job deletes itself.
        QObject::connect(pedido, &TTrabalho::resultado, ancora,
                         [&promessa, pedido] { promessa.set_value(pedido->resposta()); });
        pedido->inicia();
    });
    TRespostaHttp r = futuro.get();
    // Deferred deletes still pending when the thread ends are run as it finishes.
    ancora->deleteLater();
    linha.quit();
    // A QThread must not be destroyed while it runs.
    linha.wait();
    return r;
}
