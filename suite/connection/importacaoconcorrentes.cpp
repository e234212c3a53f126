/*
 * Keeps one process-wide import flag, atomic so that threads can share it without a lock.
 */
#include "importacaoconcorrentes.h"

#include <atomic>

namespace {
std::atomic_bool g_importando{false};
}

bool Uutilglobal::EstaImportandoConcorrentes() { return g_importando.load(); }
void Uutilglobal::defineImportandoConcorrentes(bool importando) { g_importando.store(importando); }
