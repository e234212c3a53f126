#pragma once
// Locks between processes: named per-user locks standing in for named mutexes, and
// exclusive manual locks inside a folder of the installation.
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class QLockFile;

// Per-user named lock in the user's runtime folder, or a private folder of the user's
// cache when that is unusable (TAVEX_PASTA_TRAVAS overrides both). A lock left by a
// process that died is recovered by the next one.
class Q_DECL_EXPORT TMutexQTX {
public:
    // Answers a handle (> 0) when the lock was taken, 0 when another process holds it or
    // when it could not be written (then *erro says why; it stays empty when it is held).
    static quint32 Cria(const QString &nome, QString *erro = nullptr);
    // Releases the lock behind a handle; unknown handles are ignored.
    static void CloseHandle(quint32 handle);
    // The user's lock folder, closed to other users; empty (and *erro set) when none is usable.
    static QString pastaTravas(QString *erro = nullptr);
};

class Q_DECL_EXPORT TAcessoExclusivo : public QObject {
    Q_OBJECT
public:
    TAcessoExclusivo(QObject *owner, const QString &pasta);
    ~TAcessoExclusivo() override;
    // One attempt at the lock of that name; true when it was taken (and is kept).
    bool fTravaManual(const QString &nome);
    // A new temporary file name in the folder that no other process uses.
    QString fNomeArqTemp_Exclusivo(const QString &extensao);

private:
    QString m_pasta;
    QHash<QString, std::shared_ptr<QLockFile>> m_travas;
};
