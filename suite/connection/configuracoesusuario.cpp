/*
 * Keeps the user's settings file closed to group and others, both at creation and afterwards.
 */
#include "configuracoesusuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString TConfiguracoesUsuario::arquivo() { return QSettings("Quarvel", "tavex").fileName(); }

void TConfiguracoesUsuario::protege(bool criaSeAusente)
{
    const QString nome = arquivo();
    const QByteArray caminho = QFile::encodeName(nome);
    if (criaSeAusente) {
        QDir().mkpath(QFileInfo(nome).absolutePath());
        // O_EXCL fails on an existing file, which then goes on to the check below.
        const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
    }
    struct stat st {};
    // lstat does not follow a link, so only the user's own regular file changes: 0644 becomes
    // 0600.
    if (::lstat(caminho.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077))
        ::chmod(caminho.constData(), st.st_mode & 0700);
}
