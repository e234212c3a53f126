#pragma once
// Keeps a second copy of the shell from starting for the same user while the first
// one loads: the per-user lock "<user>_MutexTavex".
#include <QtGlobal>

class QObject;

class Q_DECL_EXPORT TMutexTavex {
public:
    // Returns only when no other copy holds the lock (the answer is then false). When
    // one does, tells the user and ends the process with exit code 0 — after at most
    // 10 seconds, even if nobody answers. A lock that cannot be written is reported and
    // ends the process with exit code 10.
    static bool OpenMutexTavex(QObject *AOwner);
    static void CloseMutex();
    static quint32 handle();
};

// For the launcher: the lock handle it hands to the shell's entry.
extern "C" Q_DECL_EXPORT quint32 AbreMutexTavex();
