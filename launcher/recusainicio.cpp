/*
 * Ends the launcher with a message and a fixed exit code when it may not go on. The message goes
 * to standard error, then to the logs, and only then to a message box, which waits for an answer
 * and is skipped when nobody can give one. Carriage returns separate the message's lines and are
 * converted for each output.
 */
#include "recusainicio.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>
#endif

namespace {
QString textoLog(const QString &detalhe)
{
    return QStringLiteral("TAVEX.EXE foi encerrado\r\rExitCode %1\r%2").arg(TRecusaInicio::kCodigoSaida).arg(detalhe);
}

// The same line the shell's event log writes, appended without following a link.
void registraEvento(const QString &pasta, const QString &texto)
{
#ifdef Q_OS_UNIX
    openlog("Tavex.exe", LOG_PID, LOG_USER);
    syslog(LOG_WARNING, "%s", QString(texto).replace('\r', '\n').toUtf8().constData());
    closelog();
    QString arquivo = qEnvironmentVariable("TAVEX_EVENTLOG");
    if (arquivo.isEmpty()) arquivo = pasta + "/Temp/Logs/eventos.log";
    // O_NONBLOCK keeps the open from hanging if the path is a pipe without a reader; the file is
    // created when absent, but its folder is not.
    const int fd = ::open(QFile::encodeName(arquivo).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0660);
    if (fd < 0) return;
    struct stat st {};
    // Writes only to a regular file with a single name, checked on the open descriptor, so the
    // path cannot change in between.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
        // Line breaks become the visible characters \r and \n, which keeps one event on one line.
        const QByteArray linha = QStringLiteral("%1\tTavex.exe\tADVERTENCIA\t%2\n")
                                     .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                                          QString(texto).replace('\r', "\\r").replace('\n', "\\n"))
                                     .toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(fd, linha.constData(), size_t(linha.size()));
    }
    ::close(fd);
#else
    Q_UNUSED(pasta);
    Q_UNUSED(texto);
#endif
}
} // namespace

QString TRecusaInicio::pastaDoPrograma(const char *argv0)
{
#ifdef Q_OS_LINUX
    // The kernel's link gives the running binary whatever argv[0] says; argv[0] serves only when
    // this yields nothing.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty()) return QFileInfo(exe).absolutePath();
#endif
    return QFileInfo(QFileInfo(QFile::decodeName(argv0)).canonicalFilePath()).absolutePath();
}

bool TRecusaInicio::semPessoaNaTela()
{
    // Being set is enough, even to an empty value.
    if (qEnvironmentVariableIsSet("TAVEX_AUTOMACAO") || qEnvironmentVariableIsSet("TAVEX_TRANSCRICAO")) return true;
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A prefix test, so a platform name followed by options still matches.
    if (plataforma.startsWith("offscreen") || plataforma.startsWith("minimal")) return true;
#ifdef Q_OS_UNIX
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

void TRecusaInicio::encerra(int &argc, char **argv, const QString &pasta, const QString &mensagem)
{
    std::fprintf(stderr, "%s\n", QString(mensagem).replace('\r', '\n').toLocal8Bit().constData());
    std::fflush(stderr);
    registraEvento(pasta, textoLog(mensagem));
    if (!semPessoaNaTela()) {
        // Qt's own plug-ins only: nothing is taken from the program folder.
        QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
        QApplication app(argc, argv);
        QMessageBox::critical(nullptr, QStringLiteral("Tavex"), QString(mensagem).replace('\r', '\n'));
    }
    // _exit flushes no stdio buffers and runs no exit handlers, so the flush has to come first.
    std::fflush(nullptr);
    ::_exit(kCodigoSaida);
}
