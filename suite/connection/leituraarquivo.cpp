/*
 * Reads a whole file into memory under a size limit and sorts the outcome into read, absent or
 * damaged. On Unix the path is examined, then opened, and the open descriptor is compared with
 * what was examined; elsewhere Qt's file classes do a simpler check. The limit is applied to the
 * bytes read as well, since a file can grow after its size was taken.
 */
#include "leituraarquivo.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
TLeituraArquivo::Resultado danificado(QString *motivo, const QString &texto)
{
    if (motivo) *motivo = texto;
    return TLeituraArquivo::Danificado;
}
} // namespace

TLeituraArquivo::Resultado TLeituraArquivo::le(const QString &caminho, QByteArray *dados)
{
    return le(caminho, dados, Opcoes());
}

TLeituraArquivo::Resultado TLeituraArquivo::le(const QString &caminho, QByteArray *dados, const Opcoes &opcoes,
                                               QString *motivo, bool *cortado)
{
    // Cleared first, so any result other than Lido leaves *dados empty.
    if (dados) dados->clear();
    if (cortado) *cortado = false;
    const qint64 limite = qMax<qint64>(0, opcoes.limite);
#if defined(Q_OS_UNIX)
    const QByteArray c = QFile::encodeName(caminho);
    const bool semLigacoes = opcoes.ligacoes == SemLigacoes;
    // Looked at before it is opened: a FIFO or a device is never opened at all.
    struct stat antes {};
    // lstat describes the link itself and stat its target, so the link test below can match only
    // when links are refused.
    if ((semLigacoes ? ::lstat(c.constData(), &antes) : ::stat(c.constData(), &antes)) != 0) {
        // ENOTDIR means a parent in the path is not a folder, so nothing can stand at the name.
        if (errno == ENOENT || errno == ENOTDIR) return Ausente;
        return danificado(motivo, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (S_ISLNK(antes.st_mode)) return danificado(motivo, QStringLiteral("é uma ligação simbólica"));
    if (!S_ISREG(antes.st_mode)) return danificado(motivo, QStringLiteral("não é um arquivo comum"));
    if (antes.st_size > limite && !opcoes.cortaNoLimite)
        return danificado(motivo, QStringLiteral("tem mais de %1 bytes").arg(limite));
    // Without O_NONBLOCK, opening a FIFO put there since the check would wait for a writer.
    const int fd = ::open(c.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (semLigacoes ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ENOENT) return Ausente;
        return danificado(motivo, QString::fromLocal8Bit(std::strerror(errno)));
    }
    // What was opened must be what was looked at (nothing swapped in between).
    struct stat aberto {};
    if (::fstat(fd, &aberto) != 0 || !S_ISREG(aberto.st_mode) || aberto.st_dev != antes.st_dev ||
        aberto.st_ino != antes.st_ino) {
        ::close(fd);
        return danificado(motivo, QStringLiteral("foi trocado enquanto era aberto"));
    }
    QByteArray lido;
    // One byte beyond the file's size lets its end show without growing the buffer; one beyond the
    // limit tells a file that fits exactly from a larger one. With a limit of 1000, a 5000-byte
    // file fills 1001 bytes and the loop stops.
    lido.resize(qsizetype(qMin<qint64>(limite + 1, qMax<qint64>(aberto.st_size + 1, 4096))));
    qint64 total = 0;
    for (;;) {
        if (total == lido.size()) {
            if (total > limite) break;
            lido.resize(qsizetype(qMin<qint64>(limite + 1, qint64(lido.size()) * 2)));
        }
        const ssize_t r = ::read(fd, lido.data() + total, size_t(lido.size() - total));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            // Saved first, because close may change errno.
            const int e = errno;
            ::close(fd);
            return danificado(motivo, QString::fromLocal8Bit(std::strerror(e)));
        }
        if (r == 0) break;
        total += r;
    }
    ::close(fd);
    lido.truncate(qsizetype(total));
#else
    const QFileInfo info(caminho);
    if (!info.exists() && !info.isSymLink()) return Ausente;
    if (opcoes.ligacoes == SemLigacoes && info.isSymLink()) return danificado(motivo, QStringLiteral("é uma ligação"));
    if (!info.isFile()) return danificado(motivo, QStringLiteral("não é um arquivo comum"));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return danificado(motivo, f.errorString());
    QByteArray lido = f.read(limite + 1);
#endif
    if (lido.size() > limite) {
        if (!opcoes.cortaNoLimite) return danificado(motivo, QStringLiteral("tem mais de %1 bytes").arg(limite));
        lido.truncate(qsizetype(limite));
        if (cortado) *cortado = true;
    }
    if (dados) *dados = std::move(lido);
    return Lido;
}
