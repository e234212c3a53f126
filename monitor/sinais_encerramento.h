#pragma once
// Turns the desktop session's end signals (SIGTERM, SIGHUP, SIGINT) into the orderly end
// on the main thread: the handler only writes the signal number into a pipe that the
// event loop reads, also while a modal dialog is open. The Firebird client's own
// shutdown on a signal is refused, so its connections stay usable until the end.
#include <QString>
#include <QtGlobal>

class Q_DECL_EXPORT TSinaisEncerramento {
public:
    // Installs (or installs again, over any handler set since) the handlers. Needs the
    // application object; repeated calls are harmless.
    static void instala();
    static QString nomeSinal(int sinal);
};
