#pragma once
// One HTTP request to the maker's web services as a job: through the installation's
// proxy when it has one, within a deadline, with the answer capped while it streams (an
// announced size over the cap is refused before the body is read) and redirects followed
// only within the same origin.
// It runs on the event loop of its context's thread; `bloqueando` serves a worker thread
// that has no event loop of its own.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include "trabalho.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The proxy row in use (TPROXY with BDUSAPROXY "TRUE"); an empty host means none.
struct TConfiguracaoProxy {
    QString host, usuario, senha;
    int porta = 0;
    bool emUso() const { return !host.isEmpty(); }
};

struct TRequisicaoHttp {
    QUrl endereco;
    TConfiguracaoProxy proxy;
    QByteArray corpo;         // POSTed as JSON when not empty; a GET otherwise
    int tempoLimiteMs = 15000;
    qint64 bytesMaximos = 16 * 1024 * 1024;
};

struct TRespostaHttp {
    int status = 0;           // the HTTP status, 0 when none came
    QByteArray corpo;
    QString erro;             // empty when the exchange itself succeeded
    bool esgotado = false;    // the deadline passed
    qint64 recebidos = 0;     // bytes of the body taken in before it ended or was cut
};

class Q_DECL_EXPORT TPedidoHttp : public TTrabalho {
    Q_OBJECT
public:
    TPedidoHttp(const TRequisicaoHttp &requisicao, QObject *contexto);
    ~TPedidoHttp() override;
    const TRespostaHttp &resposta() const { return m_resposta; }

    // Runs the request and answers when it ends, for a thread that may wait (never the
    // user-interface thread: there it answers an error at once). The request runs on a
    // thread of its own with its own event loop.
    static TRespostaHttp bloqueando(const TRequisicaoHttp &requisicao);

protected:
    void comeca() override;
    void interrompe() override;

private:
    void termina();
    // The text of a failed exchange, without the address's credentials and capped.
    static QString erroDaRede(QNetworkReply *reply, const QUrl &url);
    TRequisicaoHttp m_requisicao;
    TRespostaHttp m_resposta;
    QNetworkAccessManager *m_rede = nullptr;
    QNetworkReply *m_reply = nullptr;
    QTimer *m_prazo = nullptr;
};
