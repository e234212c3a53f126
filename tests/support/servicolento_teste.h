#pragma once
// A web service that holds every request until the test lets it answer: the call is
// surely on its way while the test frees whoever asked. It runs on a thread of its own,
// so it answers whatever the test's thread does; each answer is an empty table. Only web
// statements ("/sql") are held and counted; anything else (the banner) gets 404 at once.
#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class ServicoLento {
public:
    ServicoLento()
    {
        m_thread = std::thread([this] { atende(); });
        (void)QTest::qWaitFor([this] { return m_porta > 0; }, 5000);
    }
    ~ServicoLento()
    {
        m_parar = true;
        m_thread.join();
    }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta.load()); }
    // From now on every request held and every new one is answered.
    void libera() { m_liberado = true; }
    // The bodies of the requests received so far (answered or not).
    QStringList pedidos() const
    {
        QMutexLocker l(&m_mutex);
        return m_pedidos;
    }
    qsizetype quantos() const { return pedidos().size(); }

private:
    struct Conexao {
        std::unique_ptr<QTcpSocket> s;
        QByteArray dados;
        bool registrado = false, respondido = false;
    };
    static bool completo(const QByteArray &d, QByteArray *corpo)
    {
        const int fim = d.indexOf("\r\n\r\n");
        if (fim < 0) return false;
        int tamanho = 0;
        for (const QByteArray &linha : d.left(fim).split('\n'))
            if (linha.trimmed().toLower().startsWith("content-length:")) tamanho = linha.mid(15).trimmed().toInt();
        if (d.size() < fim + 4 + tamanho) return false;
        *corpo = d.mid(fim + 4, tamanho);
        return true;
    }
    void atende()
    {
        QTcpServer servidor;
        if (!servidor.listen(QHostAddress::LocalHost)) return;
        m_porta = servidor.serverPort();
        std::vector<Conexao> conexoes;
        while (!m_parar) {
            if (servidor.waitForNewConnection(10)) {
                while (QTcpSocket *s = servidor.nextPendingConnection()) conexoes.push_back({std::unique_ptr<QTcpSocket>(s), {}, false, false});
            }
            for (Conexao &c : conexoes) {
                if (c.respondido) continue;
                c.s->waitForReadyRead(1);
                c.dados += c.s->readAll();
                QByteArray corpo;
                if (!completo(c.dados, &corpo)) continue;
                const bool instrucao = c.dados.left(c.dados.indexOf('\r')).contains("/sql ");
                if (instrucao && !c.registrado) {
                    c.registrado = true;
                    QMutexLocker l(&m_mutex);
                    m_pedidos << QString::fromUtf8(corpo);
                }
                if (instrucao && !m_liberado) continue;
                const QByteArray json = instrucao ? R"({"columns":["c"],"rows":[]})" : "{}";
                c.s->write(QByteArray(instrucao ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                           "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                           QByteArray::number(json.size()) + "\r\n\r\n" + json);
                c.s->waitForBytesWritten(1000);
                c.s->disconnectFromHost();
                c.respondido = true;
            }
        }
    }

    std::thread m_thread;
    std::atomic<int> m_porta{0};
    std::atomic<bool> m_parar{false}, m_liberado{false};
    mutable QMutex m_mutex;
    QStringList m_pedidos;
};
