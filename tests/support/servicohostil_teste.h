#pragma once
// A loopback web service that answers every request with one hostile behaviour: a huge
// announced size with no body, chunks without end, a body without size until the client
// leaves, a redirect (to another origin or within its own), or a given status and body. It
// runs on a thread of its own and counts the requests it got and the body bytes it wrote.
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

class ServicoHostil {
public:
    enum class Modo { TamanhoAnunciado, ChunkedSemFim, SemTamanhoAteFechar, Redireciona, Responde };

    // `extra`: the Location of a redirect ("%PORTA%" stands for the service's own port), or
    // the body of Responde (sent with `status`).
    explicit ServicoHostil(Modo modo, QByteArray extra = {}, int status = 200)
        : m_modo(modo), m_extra(std::move(extra)), m_status(status)
    {
        m_thread = std::thread([this] { atende(); });
        (void)QTest::qWaitFor([this] { return m_porta > 0; }, 5000);
    }
    ~ServicoHostil()
    {
        m_parar = true;
        m_thread.join();
    }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta.load()); }
    int porta() const { return m_porta; }
    int pedidos() const { return m_pedidos; }
    qint64 enviados() const { return m_enviados; }
    // Requests that reached "/destino" (the end of a redirect within the origin).
    int destinos() const { return m_destinos; }

private:
    static bool completo(const QByteArray &d)
    {
        const qsizetype fim = d.indexOf("\r\n\r\n");
        if (fim < 0) return false;
        qint64 tamanho = 0;
        for (const QByteArray &linha : d.left(fim).split('\n'))
            if (linha.trimmed().toLower().startsWith("content-length:")) tamanho = linha.mid(15).trimmed().toLongLong();
        return d.size() >= fim + 4 + tamanho;
    }
    bool escreve(QTcpSocket *c, const QByteArray &dados, bool corpo = true)
    {
        if (c->state() != QAbstractSocket::ConnectedState || c->write(dados) < 0) return false;
        if (corpo) m_enviados += dados.size();
        c->waitForBytesWritten(200);
        return c->state() == QAbstractSocket::ConnectedState;
    }
    void responde(QTcpSocket *c, const QByteArray &caminho)
    {
        const QByteArray bloco(64 * 1024, 'x');
        constexpr qint64 kTeto = qint64(512) * 1024 * 1024; // the test's own bound, whatever the client does
        switch (m_modo) {
        case Modo::TamanhoAnunciado:
            escreve(c, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 104857600\r\n\r\n", false);
            // The body never comes: only a size check on the head ends the wait.
            while (!m_parar && c->state() == QAbstractSocket::ConnectedState) c->waitForReadyRead(50);
            break;
        case Modo::ChunkedSemFim:
            escreve(c, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n", false);
            while (!m_parar && m_enviados < kTeto && escreve(c, QByteArray::number(bloco.size(), 16) + "\r\n" + bloco + "\r\n")) {}
            break;
        case Modo::SemTamanhoAteFechar:
            escreve(c, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n", false);
            while (!m_parar && m_enviados < kTeto && escreve(c, bloco)) {}
            break;
        case Modo::Redireciona:
            if (caminho == "/destino") {
                escreve(c, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                           "Content-Length: 27\r\n\r\n{\"columns\":[\"c\"],\"rows\":[]}");
            } else {
                const QByteArray destino = QByteArray(m_extra).replace("%PORTA%", QByteArray::number(m_porta.load()));
                escreve(c, "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + destino +
                               "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", false);
            }
            break;
        case Modo::Responde:
            escreve(c, "HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\nContent-Type: application/json\r\n"
                           "Connection: close\r\nContent-Length: " + QByteArray::number(m_extra.size()) + "\r\n\r\n", false);
            for (qsizetype i = 0; i < m_extra.size() && !m_parar; i += bloco.size())
                if (!escreve(c, m_extra.mid(i, bloco.size()))) break;
            break;
        }
        c->disconnectFromHost();
        if (c->state() != QAbstractSocket::UnconnectedState) c->waitForDisconnected(1000);
    }
    void atende()
    {
        QTcpServer servidor;
        if (!servidor.listen(QHostAddress::LocalHost)) return;
        m_porta = servidor.serverPort();
        while (!m_parar) {
            if (!servidor.waitForNewConnection(20)) continue;
            std::unique_ptr<QTcpSocket> c(servidor.nextPendingConnection());
            QByteArray dados;
            while (!m_parar && !completo(dados) && c->state() == QAbstractSocket::ConnectedState) {
                c->waitForReadyRead(20);
                dados += c->readAll();
            }
            if (!completo(dados)) continue;
            ++m_pedidos;
            const QByteArray primeira = dados.left(dados.indexOf('\r'));
            QByteArray caminho = primeira.split(' ').value(1);
            if (caminho.contains('?')) caminho.truncate(caminho.indexOf('?'));
            if (caminho == "/destino") ++m_destinos;
            responde(c.get(), caminho);
        }
    }

    Modo m_modo;
    QByteArray m_extra;
    int m_status;
    std::thread m_thread;
    std::atomic<int> m_porta{0}, m_pedidos{0}, m_destinos{0};
    std::atomic<qint64> m_enviados{0};
    std::atomic<bool> m_parar{false};
};
