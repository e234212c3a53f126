/*
 * Accepts connections for an HTTP server and refuses requests whose body is over a limit, without
 * consuming what the server will read. Each accepted socket gets a meter that peeks at arriving
 * bytes and runs them through a state machine, which keeps its place between arrivals and from one
 * request to the next on the same connection. While the verdict is Segue the bytes are left to the
 * server; otherwise the meter cuts the server off, answers 413 or 400 itself and closes.
 */
#include "limitecorpo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace {
// Follows the requests of one connection through what arrives: heads, bodies of a given
// length, chunked bodies.
class TMedidorPedidos : public QObject {
public:
    TMedidorPedidos(QTcpSocket *socket, qint64 maximo) : QObject(socket), m_socket(socket), m_maximo(maximo)
    {
        // Connected before the HTTP server takes the socket: it sees each arrival first.
        connect(socket, &QTcpSocket::readyRead, this, &TMedidorPedidos::chegou);
    }

private:
    enum class Estado { Cabecalho, Corpo, TamanhoBloco, DadosBloco, FimBloco, Trailer };
    // Grande becomes status 413 and Invalido 400; Segue also covers a request that is still
    // incomplete.
    enum class Veredito { Segue, Grande, Invalido };

    void chegou()
    {
        // What the server has not read yet: the bytes that came since the last arrival.
        const QByteArray dados = m_socket->peek(m_socket->bytesAvailable());
        // Each byte must pass through consome once, so this count depends on the server emptying
        // the socket at each arrival.
        const Veredito v = consome(dados);
        if (v == Veredito::Segue) return;
        recusa(v == Veredito::Grande ? 413 : 400,
               v == Veredito::Grande
                   ? QStringLiteral("O corpo da requisição passa do tamanho máximo (%1 bytes).").arg(m_maximo)
                   : QStringLiteral("Requisição HTTP malformada."));
    }

    // Removing the readyRead connections also removes the meter's own, so a refusal is sent once.
    // disconnectFromHost closes only after the pending answer has been written.
    void recusa(int status, const QString &texto)
    {
        // The server hears nothing more of this connection.
        QObject::disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        const QByteArray corpo = QJsonDocument(QJsonObject{{"error", texto}}).toJson(QJsonDocument::Compact);
        const QByteArray frase = status == 413 ? "Payload Too Large" : "Bad Request";
        m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + frase +
                        "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
        m_socket->disconnectFromHost();
    }

    // Takes a line ending in CRLF out of the data into m_linha; false while it is incomplete.
    bool linha(const QByteArray &dados, qsizetype &i, qsizetype maximo, bool *longa)
    {
        const qsizetype fim = dados.indexOf('\n', i);
        const qsizetype ate = fim < 0 ? dados.size() : fim + 1;
        // A piece without its line end stays in m_linha and is continued at the next arrival; the
        // caller clears it once the line is complete.
        m_linha += dados.mid(i, ate - i);
        i = ate;
        // Tested on incomplete lines too, so a line that never ends is still stopped.
        if (m_linha.size() > maximo) *longa = true;
        return fim >= 0;
    }

    Veredito cabecalhoCompleto()
    {
        bool chunked = false;
        qint64 tamanho = 0;
        for (const QByteArray &l : m_cabecalho.split('\n')) {
            const qsizetype dois = l.indexOf(':');
            // Skips the request line and others with no name before a colon.
            if (dois <= 0) continue;
            const QByteArray nome = l.left(dois).trimmed().toLower();
            const QByteArray valor = l.mid(dois + 1).trimmed().toLower();
            if (nome == "transfer-encoding" && valor.contains("chunked")) chunked = true;
            if (nome == "content-length") {
                bool ok = false;
                tamanho = valor.toLongLong(&ok);
                if (!ok || tamanho < 0) return Veredito::Invalido;
            }
        }
        m_cabecalho.clear();
        m_corpo = 0;
        // Chunked wins over Content-Length: the size is then known only by adding up the chunks.
        if (chunked) {
            m_estado = Estado::TamanhoBloco;
            return Veredito::Segue;
        }
        // Judged on the announced length, before the body arrives. A body of exactly m_maximo
        // passes.
        if (tamanho > m_maximo) return Veredito::Grande;
        m_restante = tamanho;
        // With no body, the next byte already belongs to another request's head.
        m_estado = tamanho > 0 ? Estado::Corpo : Estado::Cabecalho;
        return Veredito::Segue;
    }

    Veredito consome(const QByteArray &dados)
    {
        qsizetype i = 0;
        while (i < dados.size()) {
            switch (m_estado) {
            case Estado::Cabecalho: {
                const qsizetype antes = m_cabecalho.size();
                // Takes all the remaining data, body bytes included, because the blank line may be
                // split between two arrivals; truncate removes the excess below.
                m_cabecalho += dados.mid(i);
                const qsizetype fim = m_cabecalho.indexOf("\r\n\r\n");
                if (fim < 0) {
                    i = dados.size();
                    if (m_cabecalho.size() > TLimiteCorpo::kCabecalhoMaximo) return Veredito::Grande;
                    break;
                }
                // Steps only over the new bytes of the head. With 10 bytes kept from before and
                // the blank line found at 12, the head ends at 16 and i advances by 6.
                i += fim + 4 - antes;
                m_cabecalho.truncate(fim);
                if (const Veredito v = cabecalhoCompleto(); v != Veredito::Segue) return v;
                break;
            }
            case Estado::Corpo:
            case Estado::DadosBloco:
            case Estado::FimBloco: {
                // With 100 bytes due and 30 at hand, 30 are passed over and 70 stay in m_restante
                // for the next arrival.
                const qint64 n = qMin<qint64>(m_restante, dados.size() - i);
                i += n;
                m_restante -= n;
                if (m_restante > 0) break;
                if (m_estado == Estado::Corpo) m_estado = Estado::Cabecalho;
                else if (m_estado == Estado::DadosBloco) {
                    m_estado = Estado::FimBloco;
                    m_restante = 2; // the CRLF after the chunk's data
                } else
                    m_estado = Estado::TamanhoBloco;
                break;
            }
            case Estado::TamanhoBloco: {
                bool longa = false;
                const bool completa = linha(dados, i, 1024, &longa);
                if (longa) return Veredito::Invalido;
                if (!completa) break;
                // Drops a chunk extension: "1A;x=y" leaves "1A", which is 26 bytes.
                const QByteArray hexa = m_linha.left(m_linha.indexOf(';') >= 0 ? m_linha.indexOf(';') : m_linha.size())
                                            .trimmed();
                m_linha.clear();
                bool ok = false;
                const qint64 tamanho = hexa.toLongLong(&ok, 16);
                if (!ok || tamanho < 0) return Veredito::Invalido;
                // A chunk of size zero ends the data; trailer lines may still follow.
                if (tamanho == 0) {
                    m_estado = Estado::Trailer;
                    break;
                }
                // Adds the declared size before the chunk's data comes, so the limit applies to
                // the sum of the chunks and not to each one.
                m_corpo += tamanho;
                if (m_corpo > m_maximo) return Veredito::Grande;
                m_restante = tamanho;
                m_estado = Estado::DadosBloco;
                break;
            }
            case Estado::Trailer: {
                bool longa = false;
                const bool completa = linha(dados, i, TLimiteCorpo::kCabecalhoMaximo, &longa);
                if (longa) return Veredito::Grande;
                if (!completa) break;
                const bool vazia = m_linha.trimmed().isEmpty();
                m_linha.clear();
                // The blank line ends the request; with no trailers it comes right after the zero
                // chunk.
                if (vazia) m_estado = Estado::Cabecalho;
                break;
            }
            }
        }
        return Veredito::Segue;
    }

    QTcpSocket *m_socket;
    qint64 m_maximo;
    Estado m_estado = Estado::Cabecalho;
    QByteArray m_cabecalho, m_linha;
    // m_restante counts down the current body, chunk or chunk-ending CRLF; m_corpo adds up the
    // chunk sizes of one request.
    qint64 m_restante = 0, m_corpo = 0;
};
}

TLimiteCorpo::TLimiteCorpo(qint64 bytesMaximos, QObject *pai) : QTcpServer(pai), m_maximo(bytesMaximos) {}

void TLimiteCorpo::incomingConnection(qintptr descritor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descritor)) {
        delete socket;
        return;
    }
    // Must come before addPendingConnection: Qt calls slots in the order they were connected,
    // which lets recusa cut the server off before it reads. The socket is the parent and deletes
    // the meter.
    new TMedidorPedidos(socket, m_maximo);
    addPendingConnection(socket);
}
