#include "arquivocompartilhado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr auto kArquivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::WriteGroup;

bool ehMeu(const QString &caminho)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 && st.st_uid == ::geteuid();
}
}

bool TArquivoCompartilhado::preparaPasta(const QString &pasta)
{
    if (!QDir().mkpath(pasta)) return false;
    if (ehMeu(pasta)) {
        // Group members may add files; the setgid bit keeps the folder's group on them.
        struct stat st {};
        const QByteArray c = QFile::encodeName(pasta);
        if (::stat(c.constData(), &st) == 0) {
            const mode_t modo = (st.st_mode & 07777 & ~S_IWOTH) | S_IRWXU | S_IRWXG | S_ISGID;
            if (modo != (st.st_mode & 07777)) ::chmod(c.constData(), modo); // only when it changes
        }
    }
    return true;
}

bool TArquivoCompartilhado::abreParaAcrescentar(QFile &f, const QString &caminho)
{
    const bool novo = !QFileInfo::exists(caminho);
    f.setFileName(caminho);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return false;
    if (novo && ehMeu(caminho)) f.setPermissions(kArquivo);
    return true;
}

bool TArquivoCompartilhado::criaExclusivo(QFile &f, const QString &caminho)
{
    f.setFileName(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    f.setPermissions(kArquivo);
    return true;
}
