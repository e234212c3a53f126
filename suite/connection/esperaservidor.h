#pragma once
// Marks a call that waits on the database server, on any thread, for as long as it waits.
// The connection watchdog asks how long the oldest call under way has waited.
#include <QtGlobal>
#include <chrono>
#include <optional>

class Q_DECL_EXPORT TEsperaServidor {
public:
    using Relogio = std::chrono::steady_clock;
    // Begins the wait of the calling thread; a wait inside another of the same thread
    // counts once, from the outer one's start.
    TEsperaServidor();
    ~TEsperaServidor();
    TEsperaServidor(const TEsperaServidor &) = delete;
    TEsperaServidor &operator=(const TEsperaServidor &) = delete;

    // The start of the oldest wait under way, if any.
    static std::optional<Relogio::time_point> maisAntiga();
};
