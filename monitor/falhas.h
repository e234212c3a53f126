#pragma once
// Fatal faults of the shell: the hardware faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL), SIGABRT,
// std::terminate, qFatal and an exception of unknown type at the event loop all end the
// same way. The handler runs on an alternate stack with async-signal-safe calls only; it
// stops the main thread when another thread faulted, writes the crash record (signal,
// addresses, raw stack, module map, memory, the session and the last actions serialised
// beforehand) to the reporter program "tavex-relatorio" started beside the executable,
// lets go of the display (its grabs with it) once the reporter has its picture of the
// screen, and waits for the reporter within time limits. The process then ends with exit
// code 13; a reporter that cannot start, dies or stops answering leaves the event-log line
// to the handler. A fault while handling one ends with 13 at once.
#include <QString>
#include <QtGlobal>

// How long the fault handler waits for the reporter: its first sign of life (it has read
// the record and taken the picture of the screen), the silence allowed between two signs
// (it beats every second while its event loop runs) and the whole hand-over.
struct TPrazosRelator {
    int inicioMs = 30000;
    int silencioMs = 20000;
    int totalMs = 30 * 60 * 1000;
};

class Q_DECL_EXPORT TFalhasSinal {
public:
    using Prazos = TPrazosRelator;
    // Installs the handlers for the calling (main) thread; needs the application object.
    // Repeated calls are harmless. reporter: the program to start (default: beside the
    // executable).
    static void instala(const QString &relator = QString(), const Prazos &prazos = Prazos());
    // Serialises the session context now (main thread), for the handler to hand over.
    static void atualizaContexto();
    // Serialises the user's last actions now (any thread); runs whenever one is recorded.
    static void atualizaAcoes();
    // Ends the process through the fault handler with a known cause (class and message).
    [[noreturn]] static void encerraComFalha(const QString &classe, const QString &motivo);
    // Exit code of a process that faulted.
    static constexpr int kCodigoSaida = 13;
};
