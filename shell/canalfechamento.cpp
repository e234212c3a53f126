/*
 * Listens on a local socket of this process and ends the application when a client sends the
 * expected word. abre() clears the sockets of dead processes, listens and hooks up each
 * connection; recebe() gathers bytes until a newline or the end of the stream settles the message.
 * An entry in m_recebido means the connection is still undecided, so once it is removed, later
 * signals of that socket are ignored.
 */
#include "canalfechamento.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <cerrno>
#include <csignal>

#include "aplicacao.h"
#include "encerramento_pedido.h"
#include "travas.h"

namespace {
const QByteArray kComando = QByteArrayLiteral("QTXAPPCLOSE");
constexpr qsizetype kMaximo = 64; // a longer message is not the command

QString prefixo() { return TWindowsFunctions_QTX::getWinUser() + QStringLiteral("_QTXAPPCLOSE."); }

// Signal 0 only tests existence, and EPERM means the process exists under another user. Zero and
// negative values are refused because kill() would address process groups.
bool processoVivo(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }
}

TCanalFechamento::TCanalFechamento(QObject *parent) : QLocalServer(parent)
{
    // Has to be set before listen(), which creates the socket with these permissions.
    setSocketOptions(QLocalServer::UserAccessOption);
}

TCanalFechamento::~TCanalFechamento() = default;

QString TCanalFechamento::nome(qint64 pid)
{
    return TMutexQTX::pastaTravas() + "/" + prefixo() + QString::number(pid);
}

bool TCanalFechamento::abre()
{
    const QString pasta = TMutexQTX::pastaTravas();
    if (pasta.isEmpty()) return false;
    for (const QString &arq : QDir(pasta).entryList({prefixo() + "*"}, QDir::System | QDir::Files)) {
        bool ok = false;
        const qint64 pid = arq.mid(prefixo().size()).toLongLong(&ok);
        // A name whose suffix is not a number is left alone.
        if (ok && !processoVivo(pid)) QFile::remove(QDir(pasta).filePath(arq));
    }
    const QString meu = nome(QCoreApplication::applicationPid());
    QLocalServer::removeServer(meu); // only this process's own name, left by an earlier holder of the pid
    if (!listen(meu)) return false;
    connect(this, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = nextPendingConnection()) {
            m_recebido.insert(s, {});
            connect(s, &QLocalSocket::readyRead, this, [this, s] { recebe(s, false); });
            connect(s, &QLocalSocket::disconnected, this, [this, s] {
                recebe(s, true);
                m_recebido.remove(s);
                s->deleteLater();
            });
        }
    });
    return true;
}

void TCanalFechamento::recebe(QLocalSocket *s, bool fim)
{
    if (!m_recebido.contains(s)) return;
    QByteArray &buf = m_recebido[s];
    buf += s->readAll();
    const qsizetype quebra = buf.indexOf('\n');
    // A message may come in pieces: "QTXAPP" waits here until "CLOSE" and a newline follow.
    if (quebra < 0 && !fim) {
        if (buf.size() > kMaximo) {
            // Removed first, because abort() can emit disconnected, which enters recebe() again.
            m_recebido.remove(s);
            s->abort();
        }
        return;
    }
    // Copied out before the entry goes, since buf refers into the hash. Trimming lets a line
    // ending in "\r\n" match.
    const QByteArray comando = (quebra < 0 ? buf : buf.left(quebra)).trimmed();
    m_recebido.remove(s);
    if (comando == kComando) TEncerramentoPedido::encerra(QString::fromLatin1(kComando));
    if (!fim) s->disconnectFromServer();
}
