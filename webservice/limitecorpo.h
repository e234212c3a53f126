#pragma once
// The listening side of tavex-web: every request body is measured before the service
// reads it. A Content-Length over the limit is answered 413 at once, the body unread; a
// chunked body is counted as its chunks arrive and answered 413 once it passes the limit.
// It sits in front of the HTTP server on the same connection: it only looks at what has
// arrived, and leaves the reading to the server.
#include <QTcpServer>

class TLimiteCorpo : public QTcpServer {
    Q_OBJECT
public:
    static constexpr qint64 kBytesMaximos = 1024 * 1024;
    // The longest request head (request line and headers) accepted.
    static constexpr qint64 kCabecalhoMaximo = 64 * 1024;

    explicit TLimiteCorpo(qint64 bytesMaximos = kBytesMaximos, QObject *pai = nullptr);
    qint64 bytesMaximos() const { return m_maximo; }

protected:
    void incomingConnection(qintptr descritor) override;

private:
    qint64 m_maximo;
};
