#pragma once
// The one way the shell ends itself on a fatal condition: the message for the user,
// the hot keys released, the event-log entry "TAVEX.EXE foi encerrado\r\rExitCode <n>\r<detail>"
// under "Tavex.exe", and the immediate end with that exit code. Any thread may call it:
// away from the user-interface thread the message and the hot keys are left out (that
// thread may be the one that no longer answers), and the first end of the process wins.
#include <QtGlobal>
#include <QString>
#include <functional>
#include <optional>

struct TEncerramento {
    int codigo = 0;
    QString mensagem;                // shown with MsgOK when not empty
    std::optional<QString> detalhe;  // event-log detail; no entry without it
    bool liberaTeclas = true;        // unregister the hot keys first
};

class Q_DECL_EXPORT TEncerraTavex {
public:
    [[noreturn]] static void encerra(const TEncerramento &e);
    // The common case: message shown, hot keys released, message as detail.
    [[noreturn]] static void encerra(int codigo, const QString &mensagem);
    // Ends at once with the code, without finalisation (logs flushed first).
    [[noreturn]] static void TerminateProcess(int codigo);
    // Orderly end: finalisation runs, window close handlers do not.
    // The shell's own threads (those registered below, the background questions) are told
    // to end and waited for up to 3 s first; when one is still running, or when called off the
    // user-interface thread, the process ends without finalisation.
    [[noreturn]] static void Halt(int codigo);
    // A kind of thread of the shell that an orderly end tells to end and waits for: the
    // function does both, within the milliseconds given, and answers whether all ended.
    static void registraParada(std::function<bool(int milissegundos)> parada);
    // Who releases the hot keys (set by the main window).
    static void defineLiberaTeclas(std::function<void()> f);
    static QString textoLog(int codigo, const QString &detalhe);
    // True on the thread of the application object (or before there is one).
    static bool naLinhaPrincipal();
};
