/*
 * Runs the registered preparation, logs who asked for the end and leaves through
 * TEncerraTavex::Halt with code 0.
 */
#include "encerramento_pedido.h"

#include "encerramento.h"
#include "logger_qtx.h"

namespace {
std::function<void()> g_preparo;
}

void TEncerramentoPedido::definePreparo(std::function<void()> f) { g_preparo = std::move(f); }

QString TEncerramentoPedido::textoLog(const QString &origem)
{
    return TEncerraTavex::textoLog(0, QStringLiteral("Encerramento pedido por %1").arg(origem));
}

void TEncerramentoPedido::encerra(const QString &origem)
{
    // Raised before the preparation runs, so a request made from inside it goes straight to the
    // log and Halt.
    static bool emCurso = false;
    if (!emCurso) {
        emCurso = true;
        // A screen that fails to close must not keep the process alive.
        try {
            if (g_preparo) g_preparo();
        } catch (...) {
        }
    }
    TLogger_QTX::RegisterLogMessage("Tavex.exe", textoLog(origem), tel_INFORMATION);
    TEncerraTavex::Halt(0);
}
