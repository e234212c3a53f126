#include "encerramento.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "dialogos.h"
#include "logger_qtx.h"

namespace {
std::function<void()> g_liberaTeclas;
}

void TEncerraTavex::defineLiberaTeclas(std::function<void()> f) { g_liberaTeclas = std::move(f); }

QString TEncerraTavex::textoLog(int codigo, const QString &detalhe)
{
    return QStringLiteral("TAVEX.EXE foi encerrado\r\rExitCode %1\r%2").arg(codigo).arg(detalhe);
}

void TEncerraTavex::encerra(const TEncerramento &e)
{
    if (!e.mensagem.isEmpty()) MsgOK(e.mensagem);
    if (e.liberaTeclas && g_liberaTeclas) g_liberaTeclas();
    if (e.detalhe) TLogger_QTX::RegisterLogMessage("Tavex.exe", textoLog(e.codigo, *e.detalhe), tel_WARNING);
    TerminateProcess(e.codigo);
}

void TEncerraTavex::encerra(int codigo, const QString &mensagem)
{
    encerra(TEncerramento{codigo, mensagem, mensagem, true});
}

void TEncerraTavex::TerminateProcess(int codigo)
{
    std::fflush(nullptr);
    ::_exit(codigo);
}

void TEncerraTavex::Halt(int codigo)
{
    std::fflush(nullptr);
    std::exit(codigo);
}
