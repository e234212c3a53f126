#include "esperaservidor.h"

#include <list>
#include <mutex>

namespace {
std::mutex g_mutex;
// The waits under way, oldest first; each thread keeps its own entry.
std::list<TEsperaServidor::Relogio::time_point> g_esperas;
thread_local int t_profundidade = 0;
thread_local std::list<TEsperaServidor::Relogio::time_point>::iterator t_entrada;
}

TEsperaServidor::TEsperaServidor()
{
    if (t_profundidade++ > 0) return;
    std::lock_guard<std::mutex> l(g_mutex);
    // A later start goes to the end: the list stays in order of start.
    t_entrada = g_esperas.insert(g_esperas.end(), Relogio::now());
}

TEsperaServidor::~TEsperaServidor()
{
    if (--t_profundidade > 0) return;
    std::lock_guard<std::mutex> l(g_mutex);
    g_esperas.erase(t_entrada);
}

std::optional<TEsperaServidor::Relogio::time_point> TEsperaServidor::maisAntiga()
{
    std::lock_guard<std::mutex> l(g_mutex);
    if (g_esperas.empty()) return std::nullopt;
    return g_esperas.front();
}

