#pragma once
// The server's own disk check: the free space of the database's folder and, where
// smartctl is installed and may read the disk, the disk's health as the disk reports it.
#include <QString>
#include <QStringList>

struct TResultadoSaudeDisco {
    QStringList falhas;   // what endangers the data, one item each
    QStringList registro; // what was checked and what was not, for the log
};

class Q_DECL_EXPORT TSaudeDisco {
public:
    // Below this free space (in MB) the database's disk counts as failing, unless the
    // parameter "SAUDEDISCO_MINIMOMB" says otherwise.
    static constexpr qint64 kMinimoLivreMB = 1024;
    // The smartctl program where it is installed (the PATH, then /usr/sbin and /sbin).
    static QString programaSmartctl();
    // The whole disk that holds a folder ("/dev/sda" for a folder on "/dev/sda2"); empty
    // when the folder's file system has no disk of its own (overlay, tmpfs, network).
    static QString discoDaPasta(const QString &pasta);
    // Checks the folder's free space and, with a program and a disk, the disk's health.
    static TResultadoSaudeDisco verifica(const QString &pasta, qint64 minimoLivreMB, const QString &smartctl,
                                         const QString &disco);
};
