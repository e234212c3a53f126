#pragma once
// Hardware faults of the shell (SIGSEGV, SIGBUS, SIGFPE, SIGILL): the handler runs on an
// alternate stack with async-signal-safe calls only. It writes the crash record (signal,
// addresses, raw stack, module map and the session context serialised beforehand) to the
// reporter program "tavex-relatorio" started beside the executable, waits for it and ends
// the process with exit code 13. A fault while handling one ends with 13 at once.
#include <QString>
#include <QtGlobal>

class Q_DECL_EXPORT TFalhasSinal {
public:
    // Installs the handlers for the calling (main) thread; needs the application object.
    // Repeated calls are harmless. reporter: the program to start (default: beside the
    // executable).
    static void instala(const QString &relator = QString());
    // Serialises the session context now (main thread), for the handler to hand over.
    static void atualizaContexto();
    // Exit code of a process that faulted.
    static constexpr int kCodigoSaida = 13;
};
