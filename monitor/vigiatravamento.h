#pragma once
// The frozen-window watchdog: when the main thread stays away from its event loop for
// longer than the limit, one log line per stall names what it was doing (its call stack
// at that moment, taken by a real-time signal sent to it). A watcher thread sleeps while
// the main thread waits for events, so an idle shell costs nothing.
#include <QString>
#include <QtGlobal>
#include <functional>

class Q_DECL_EXPORT TVigiaTravamento {
public:
    using Registro = std::function<void(const QString &linha)>;
    // Starts watching the calling (main) thread; the line goes to the text log unless
    // registro is given. A second call replaces the limit and the sink.
    static void inicia(int limiteMs = 2000, Registro registro = {});
    static void para();
};
