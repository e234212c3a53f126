/*
 * Opens push connections through one process-wide factory; while none is set, or an empty one is,
 * opening raises EDatabaseError.
 */
#include "pushqtx.h"

#include "excecoes.h"

namespace {
TProcessoTavex::Fabrica g_fabrica;
}

std::unique_ptr<TMetodosPushQTXServiceClient> TProcessoTavex::ConfigurarConexaoPush(QObject *owner)
{
    if (!g_fabrica) throw EDatabaseError("O serviço Push não está configurado nesta instalação.");
    return g_fabrica(owner);
}

void TProcessoTavex::defineFabrica(Fabrica f) { g_fabrica = std::move(f); }
