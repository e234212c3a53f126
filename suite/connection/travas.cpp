#include "travas.h"

#include <QDir>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <QUuid>
#include <map>

namespace {
QMutex g_mutex;
std::map<quint32, std::unique_ptr<QLockFile>> g_handles;
quint32 g_proximo = 1;

QString nomeArquivo(QString nome)
{
    for (QChar &c : nome)
        if (!c.isLetterOrNumber() && c != '_' && c != '-') c = '_';
    return nome + ".lock";
}
}

QString TMutexQTX::pastaTravas()
{
    QString p = qEnvironmentVariable("TAVEX_PASTA_TRAVAS");
    if (p.isEmpty()) p = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (p.isEmpty()) p = QDir::tempPath();
    QDir().mkpath(p);
    return p;
}

quint32 TMutexQTX::Cria(const QString &nome)
{
    auto trava = std::make_unique<QLockFile>(QDir(pastaTravas()).filePath(nomeArquivo(nome)));
    // Only a dead owner makes a lock stale (never its age); QLockFile then takes it over.
    trava->setStaleLockTime(0);
    if (!trava->tryLock(0)) return 0;
    QMutexLocker l(&g_mutex);
    const quint32 h = g_proximo++;
    g_handles[h] = std::move(trava);
    return h;
}

void TMutexQTX::CloseHandle(quint32 handle)
{
    QMutexLocker l(&g_mutex);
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
    if (m_travas.contains(nome)) return true;
    auto trava = std::make_shared<QLockFile>(QDir(m_pasta).filePath(nomeArquivo(nome)));
    trava->setStaleLockTime(0);
    if (!trava->tryLock(0)) return false;
    m_travas.insert(nome, trava);
    return true;
}

QString TAcessoExclusivo::fNomeArqTemp_Exclusivo(const QString &extensao)
{
    return QDir(m_pasta).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + extensao);
}
