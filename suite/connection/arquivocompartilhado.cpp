#include "arquivocompartilhado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
void define(QString *erro, const QString &texto)
{
    if (erro) *erro = texto;
}

#if defined(Q_OS_UNIX)
constexpr mode_t kPasta = S_ISGID | S_IRWXU | S_IRWXG; // 2770

QString motivoErrno(int e)
{
    if (e == ELOOP) return QStringLiteral("o nome é uma ligação simbólica");
    return QString::fromLocal8Bit(std::strerror(e));
}

// Opens the file as QFile's handle; the descriptor is QFile's from then on.
bool entrega(QFile &f, int fd, const QString &caminho, QIODevice::OpenMode modo, QString *erro)
{
    f.setFileName(caminho);
    if (f.open(fd, modo, QFileDevice::AutoCloseHandle)) return true;
    define(erro, f.errorString());
    ::close(fd);
    return false;
}

// Creates a new file (never through a link), with the folder's mode whatever the umask.
int criaNovo(const QString &caminho, int extra)
{
    const unsigned modo = TArquivoCompartilhado::modoArquivo(QFileInfo(caminho).absolutePath());
    const int fd = ::open(QFile::encodeName(caminho).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | extra, mode_t(modo));
    if (fd >= 0) ::fchmod(fd, mode_t(modo));
    return fd;
}
#endif
} // namespace

unsigned TArquivoCompartilhado::modoArquivo(const QString &pasta)
{
#if defined(Q_OS_UNIX)
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) == 0 && (st.st_mode & S_ISGID)) return 0660;
#else
    Q_UNUSED(pasta);
#endif
    return 0600;
}

bool TArquivoCompartilhado::preparaPasta(const QString &pasta, QString *erro)
{
#if defined(Q_OS_UNIX)
    // The folders still missing, made 2770 by chmod once made: the umask never narrows them.
    QList<QByteArray> faltam;
    struct stat st {};
    for (QString p = QDir::cleanPath(QDir(pasta).absolutePath());;) {
        const QByteArray c = QFile::encodeName(p);
        if (::stat(c.constData(), &st) == 0) break;
        faltam.prepend(c);
        const QString pai = QFileInfo(p).absolutePath();
        if (pai == p) break;
        p = pai;
    }
    if (!QDir().mkpath(pasta)) {
        define(erro, QStringLiteral("não foi possível criar a pasta %1").arg(pasta));
        return false;
    }
    for (const QByteArray &c : faltam) ::chmod(c.constData(), kPasta);
    const QByteArray c = QFile::encodeName(pasta);
    // A folder of ours made before (or under another umask): the group may add files, the
    // setgid bit keeps the folder's group on them, others may not write. A link to a folder
    // is used as it is, but never has its mode changed.
    if (::lstat(c.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
        const mode_t modo = (st.st_mode & 07777 & ~S_IWOTH) | kPasta;
        if (modo != (st.st_mode & 07777)) ::chmod(c.constData(), modo);
    }
    return true;
#else
    if (QDir().mkpath(pasta)) return true;
    define(erro, QStringLiteral("não foi possível criar a pasta %1").arg(pasta));
    return false;
#endif
}

bool TArquivoCompartilhado::aceita(int fd, const QString &caminho, QString *motivo)
{
#if defined(Q_OS_UNIX)
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        define(motivo, motivoErrno(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        define(motivo, QStringLiteral("%1 não é um arquivo comum").arg(caminho));
        return false;
    }
    if (st.st_nlink != 1) {
        define(motivo, QStringLiteral("%1 tem mais de um nome (ligação física)").arg(caminho));
        return false;
    }
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (st.st_uid == ::geteuid()) {
        // Ours: never readable by accounts outside the group.
        const mode_t modo = mode_t(modoArquivo(pasta));
        if ((st.st_mode & 07777) != modo) ::fchmod(fd, modo);
        return true;
    }
    struct stat sp {};
    if (::stat(QFile::encodeName(pasta).constData(), &sp) == 0 && (sp.st_mode & S_ISGID) && st.st_gid == sp.st_gid)
        return true; // another member's, of the office's group
    define(motivo, QStringLiteral("%1 pertence a outro usuário").arg(caminho));
    return false;
#else
    Q_UNUSED(fd);
    Q_UNUSED(caminho);
    Q_UNUSED(motivo);
    return true;
#endif
}

bool TArquivoCompartilhado::abreParaAcrescentar(QFile &f, const QString &caminho, QString *erro)
{
#if defined(Q_OS_UNIX)
    int fd = criaNovo(caminho, O_APPEND);
    if (fd < 0 && errno == EEXIST)
        // O_NONBLOCK: a FIFO planted under the name must not hold the writer.
        fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        define(erro, QStringLiteral("%1: %2").arg(caminho, motivoErrno(errno)));
        return false;
    }
    if (!aceita(fd, caminho, erro)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return entrega(f, fd, caminho, QIODevice::WriteOnly | QIODevice::Append, erro);
#else
    f.setFileName(caminho);
    if (f.open(QIODevice::Append)) return true;
    define(erro, f.errorString());
    return false;
#endif
}

bool TArquivoCompartilhado::criaExclusivo(QFile &f, const QString &caminho, QString *erro)
{
#if defined(Q_OS_UNIX)
    const int fd = criaNovo(caminho, 0);
    if (fd < 0) {
        define(erro, QStringLiteral("%1: %2").arg(caminho, motivoErrno(errno)));
        return false;
    }
    return entrega(f, fd, caminho, QIODevice::WriteOnly, erro);
#else
    f.setFileName(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
    define(erro, f.errorString());
    return false;
#endif
}

bool TArquivoCompartilhado::substitui(const QString &caminho, const QByteArray &dados, QString *erro)
{
    QFile f;
    QString temporario;
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        temporario = caminho + QStringLiteral(".%1.novo").arg(QRandomGenerator::system()->generate64(), 16, 16,
                                                                  QLatin1Char('0'));
        if (criaExclusivo(f, temporario, erro)) break;
        temporario.clear();
    }
    if (temporario.isEmpty()) return false;
    const bool escrito = f.write(dados) == dados.size() && f.flush();
    if (!escrito) define(erro, f.errorString());
    f.close();
    // rename() replaces whatever stands at the name, a link included, and never follows it.
    if (escrito && std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(caminho).constData()) == 0)
        return true;
    if (escrito) define(erro, QStringLiteral("%1: %2").arg(caminho, QString::fromLocal8Bit(std::strerror(errno))));
    QFile::remove(temporario);
    return false;
}
