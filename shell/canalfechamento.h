#pragma once
// The local channel "QTXAPPCLOSE": a socket per running copy of the shell, in the user's
// lock folder and reachable only by that user, named "<user>_QTXAPPCLOSE.<pid>". A program
// that writes "QTXAPPCLOSE" (up to a newline or the end of its stream) ends that copy in order.
#include <QHash>
#include <QLocalServer>

class QLocalSocket;

class TCanalFechamento : public QLocalServer {
    Q_OBJECT
public:
    explicit TCanalFechamento(QObject *parent);
    ~TCanalFechamento() override;
    // The channel's name for the copy running as that process.
    static QString nome(qint64 pid);
    // Starts listening; sockets left by copies that are no longer running are removed first.
    bool abre();

private:
    void recebe(QLocalSocket *s, bool fim);
    QHash<QLocalSocket *, QByteArray> m_recebido;
};
