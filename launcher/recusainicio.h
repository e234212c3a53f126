#pragma once
// The launcher's own end, before anything of the program folder is loaded (the suite's
// dialogs, automation and event log live there): the message on standard error, the
// event-log line "TAVEX.EXE foi encerrado\r\rExitCode 10\r<message>" in syslog and in the
// file sink, a message box only when someone can be at the screen, then exit code 10.
#include <QString>

class TRecusaInicio {
public:
    static constexpr int kCodigoSaida = 10;
    // The folder of the running program, links resolved (no trailing slash).
    static QString pastaDoPrograma(const char *argv0);
    [[noreturn]] static void encerra(int &argc, char **argv, const QString &pasta, const QString &mensagem);
    // Whether nobody can answer a message box: the dialog automation is on, the display is
    // offscreen or there is no display.
    static bool semPessoaNaTela();
};
