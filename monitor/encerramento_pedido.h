#pragma once
// The orderly end asked from outside the shell (the desktop session's signals, the local
// channel "QTXAPPCLOSE"): no question, the screens closed, the hot keys released, an
// informational event-log line and exit code 0.
#include <QString>
#include <QtGlobal>
#include <functional>

class Q_DECL_EXPORT TEncerramentoPedido {
public:
    // What the main window does before the end (close its screens, stop its timers).
    static void definePreparo(std::function<void()> f);
    // The event-log text for an end asked by <origem> ("SIGTERM", "QTXAPPCLOSE", ...).
    static QString textoLog(const QString &origem);
    [[noreturn]] static void encerra(const QString &origem);
};
