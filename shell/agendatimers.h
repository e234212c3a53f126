#pragma once
// When the main window's timers run: a timer starts only when something answers its
// ticks, and the arrangement timer runs only after a screen came or went, so a shell
// left alone does not wake up for nothing.
class QMdiArea;
class QTimer;

class TAgendaTimers {
public:
    static bool temTratador(const QTimer *timer);
    // Starts the timer when it has a handler; otherwise leaves it stopped.
    static void liga(QTimer *timer);
    // The arrangement timer ticks once after a screen is added to or removed from the
    // area (it stops itself after the tick).
    static void armaAoMudarTelas(QTimer *arranjo, QMdiArea *area);
};
