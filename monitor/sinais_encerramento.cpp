/*
 * Carries a signal out of its handler through a non-blocking pipe: avisa() writes one byte, the
 * socket notifier wakes the event loop, and leSinal() reads it and asks for the end by the
 * signal's name. The Firebird callback feeds the same pipe.
 */
#include "sinais_encerramento.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

#include "encerramento_pedido.h"

namespace {
int g_pipe[2] = {-1, -1};
const int kSinais[] = {SIGTERM, SIGHUP, SIGINT};

void avisa(int sinal)
{
    // The handler may interrupt code that is about to read errno, so write() must not leave its
    // own value there.
    const int salvo = errno;
    const unsigned char byte = static_cast<unsigned char>(sinal);
    if (g_pipe[1] >= 0) {
        const ssize_t n = ::write(g_pipe[1], &byte, 1);
        (void)n;
    }
    errno = salvo;
}

void tratador(int sinal) { avisa(sinal); }

// The Firebird client asks before it shuts its connections down on SIGTERM/SIGINT:
// the shell refuses and ends in order instead.
int confirmacaoFirebird(const int motivo, const int, void *)
{
    // Answering 0 lets other shutdown reasons proceed; 1 refuses.
    if (motivo != fb_shutrsn_signal) return 0;
    avisa(SIGTERM);
    return 1;
}

void leSinal()
{
    unsigned char byte = 0;
    // One byte per activation; bytes left over wake the notifier again.
    if (::read(g_pipe[0], &byte, 1) != 1) return;
    TEncerramentoPedido::encerra(TSinaisEncerramento::nomeSinal(byte));
}
}

QString TSinaisEncerramento::nomeSinal(int sinal)
{
    switch (sinal) {
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGHUP: return QStringLiteral("SIGHUP");
    case SIGINT: return QStringLiteral("SIGINT");
    default: return QStringLiteral("sinal %1").arg(sinal);
    }
}

void TSinaisEncerramento::instala()
{
    // Pipe, notifier and callback are made once; the handlers below are set on each call.
    if (g_pipe[0] < 0) {
        if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        auto *leitor = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(leitor, &QSocketNotifier::activated, leitor, [] { leSinal(); });
        ISC_STATUS_ARRAY status;
        fb_shutdown_callback(status, confirmacaoFirebird, fb_shut_confirmation, nullptr);
    }
    struct sigaction acao {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int s : kSinais) ::sigaction(s, &acao, nullptr);
}
