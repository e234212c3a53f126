#include "encerramento.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "dialogos.h"
#include "gravalog.h"
#include "logger_qtx.h"
#include "trabalhoservidor.h"

namespace {
std::function<void()> g_liberaTeclas;
// What tells the shell's own threads to end and waits for them (user-interface thread only).
std::vector<std::function<bool(int)>> g_paradas;
// Set by the first end of the process; a second end on another thread waits for the
// first to finish, so that one code and one event-log line leave the process.
std::atomic<bool> g_terminando{false};

void assumeOuAguarda()
{
    if (!g_terminando.exchange(true)) return;
    for (;;) ::pause();
}
}

void TEncerraTavex::defineLiberaTeclas(std::function<void()> f) { g_liberaTeclas = std::move(f); }

void TEncerraTavex::registraParada(std::function<bool(int)> parada) { g_paradas.push_back(std::move(parada)); }

bool TEncerraTavex::naLinhaPrincipal()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

QString TEncerraTavex::textoLog(int codigo, const QString &detalhe)
{
    return QStringLiteral("TAVEX.EXE foi encerrado\r\rExitCode %1\r%2").arg(codigo).arg(detalhe);
}

void TEncerraTavex::encerra(const TEncerramento &e)
{
    const bool principal = naLinhaPrincipal();
    if (!e.mensagem.isEmpty()) {
        // Another thread never waits on the user-interface thread: the message goes to the log.
        if (principal) MsgOK(e.mensagem);
        else TGravaLogArquivoTXT::setLog("Encerramento sem a mensagem ao usuário (fora da linha principal): " + e.mensagem);
    }
    if (e.liberaTeclas && g_liberaTeclas && principal) g_liberaTeclas();
    assumeOuAguarda();
    if (e.detalhe) TLogger_QTX::RegisterLogMessage("Tavex.exe", textoLog(e.codigo, *e.detalhe), tel_WARNING);
    std::fflush(nullptr);
    ::_exit(e.codigo);
}

void TEncerraTavex::encerra(int codigo, const QString &mensagem)
{
    encerra(TEncerramento{codigo, mensagem, mensagem, true});
}

void TEncerraTavex::TerminateProcess(int codigo)
{
    assumeOuAguarda();
    std::fflush(nullptr);
    ::_exit(codigo);
}

void TEncerraTavex::Halt(int codigo)
{
    assumeOuAguarda();
    // Finalisation tears down the database layer that the shell's own threads use: it runs
    // only once they are over. A thread still stuck (on a server gone silent) after the
    // grace is left behind, and the process ends without finalisation.
    constexpr int kGraca = 3000;
    bool parados = naLinhaPrincipal();
    for (const auto &parada : g_paradas) parados = parados && parada(kGraca);
    parados = parados && TTrabalhoServidor::aguardaTodos(kGraca);
    std::fflush(nullptr);
    if (!parados) ::_exit(codigo);
    std::exit(codigo);
}
