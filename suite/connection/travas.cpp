/*
 * Takes locks between processes as QLockFile files, each with a single attempt and no waiting.
 * TMutexQTX picks a folder that passes the ownership and permission checks, locks a file there and
 * keeps the lock in a process-wide table under a numeric handle; erasing the entry releases it.
 * TAcessoExclusivo keeps its locks by name in the object itself, in the folder it was given, until
 * it is destroyed. g_mutex guards just the handle table and its counter.
 */
#include "travas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <QUuid>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QMutex g_mutex;
std::map<quint32, std::unique_ptr<QLockFile>> g_handles;
quint32 g_proximo = 1;

// Replaces path separators, dots, spaces and the like, so the name stays a single file inside the
// folder: "Fila 1/A" gives "Fila_1_A.lock". Names that become equal this way share one lock.
QString nomeArquivo(QString nome)
{
    for (QChar &c : nome)
        if (!c.isLetterOrNumber() && c != '_' && c != '-') c = '_';
    return nome + ".lock";
}

// A folder of locks must be the user's own and writable by nobody else; a missing one is
// created closed to everybody else.
QString pastaPrivada(const QString &caminho, QString *erro, bool cria = true)
{
    const QByteArray c = QFile::encodeName(caminho);
    // The result is ignored because an existing folder also makes mkdir fail; the lstat below
    // decides. lstat does not follow a path that itself names a symbolic link, so such a link is
    // refused as not being a folder.
    if (cria) ::mkdir(c.constData(), 0700);
    struct stat st {};
    QString motivo;
    if (::lstat(c.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        motivo = QStringLiteral("a pasta %1 não pôde ser criada").arg(caminho);
    else if (st.st_uid != ::geteuid())
        motivo = QStringLiteral("a pasta %1 pertence a outro usuário").arg(caminho);
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        motivo = QStringLiteral("a pasta %1 pode ser alterada por outros usuários").arg(caminho);
    if (motivo.isEmpty()) return QDir(caminho).absolutePath();
    if (erro) *erro = motivo;
    return {};
}
}

QString TMutexQTX::pastaTravas(QString *erro)
{
    if (erro) erro->clear();
    const QString escolhida = qEnvironmentVariable("TAVEX_PASTA_TRAVAS");
    if (!escolhida.isEmpty()) {
        // Creates the parents alone; pastaPrivada makes the last folder itself, with mode 0700. If
        // the chosen folder is refused there is no fallback, and the caller gets the error.
        QDir().mkpath(QFileInfo(escolhida).absolutePath());
        return pastaPrivada(escolhida, erro);
    }
    // The session's runtime folder; when it is missing or unusable, a private folder in
    // the user's cache, never a folder of a predictable name in the shared temporary folder.
    const QString execucao = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!execucao.isEmpty() && QDir::isAbsolutePath(execucao)) {
        // Not created here when missing, and a refusal is not reported, because the cache folder
        // is still to be tried.
        const QString p = pastaPrivada(execucao, nullptr, false);
        if (!p.isEmpty() && QFileInfo(p).isWritable()) return p;
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache)) {
        if (erro) *erro = QStringLiteral("não há pasta de execução nem pasta pessoal para as travas");
        return {};
    }
    QDir().mkpath(cache);
    // mkdir makes one level at a time, and both levels are checked: whoever could write in the
    // outer folder could replace the inner one.
    if (pastaPrivada(cache + "/tavex", erro).isEmpty()) return {};
    return pastaPrivada(cache + "/tavex/travas", erro);
}

quint32 TMutexQTX::Cria(const QString &nome, QString *erro)
{
    if (erro) erro->clear();
    QString motivo;
    const QString pasta = pastaTravas(&motivo);
    if (pasta.isEmpty()) {
        if (erro) *erro = motivo;
        return 0;
    }
    auto trava = std::make_unique<QLockFile>(QDir(pasta).filePath(nomeArquivo(nome)));
    // Only a dead owner makes a lock stale (never its age); QLockFile then takes it over.
    trava->setStaleLockTime(0);
    if (!trava->tryLock(0)) {
        if (erro && trava->error() != QLockFile::LockFailedError)
            *erro = QStringLiteral("não foi possível gravar a trava em %1").arg(pasta);
        return 0;
    }
    // The file is locked before the mutex is taken, so disk access does not hold up other threads.
    // Handles start at 1, which leaves 0 to mean failure.
    QMutexLocker l(&g_mutex);
    const quint32 h = g_proximo++;
    g_handles[h] = std::move(trava);
    return h;
}

void TMutexQTX::CloseHandle(quint32 handle)
{
    QMutexLocker l(&g_mutex);
    // Destroying the QLockFile unlocks it and removes its file.
    g_handles.erase(handle);
}

TAcessoExclusivo::TAcessoExclusivo(QObject *owner, const QString &pasta)
    : QObject(owner), m_pasta(pasta)
{
    QDir().mkpath(pasta);
}

TAcessoExclusivo::~TAcessoExclusivo() = default;

bool TAcessoExclusivo::fTravaManual(const QString &nome)
{
    // A name already held answers true without touching the file, since a second QLockFile on it
    // would be refused even in this process.
    if (m_travas.contains(nome)) return true;
    auto trava = std::make_shared<QLockFile>(QDir(m_pasta).filePath(nomeArquivo(nome)));
    trava->setStaleLockTime(0);
    if (!trava->tryLock(0)) return false;
    m_travas.insert(nome, trava);
    return true;
}

QString TAcessoExclusivo::fNomeArqTemp_Exclusivo(const QString &extensao)
{
    // Only the name is made, no file is created. The extension is appended as given, so it must
    // bring its own dot.
    return QDir(m_pasta).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + extensao);
}
