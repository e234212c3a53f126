// Definition of the runtime's throw entry. Kept free of anything that can throw: it runs
// inside every throw of the process, including those of the C++ library itself.
#include "rastreio_throw.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <execinfo.h>

namespace {
using CxaThrow = void (*)(void *, std::type_info *, void (*)(void *));

std::atomic<bool> g_captura{false};
std::atomic<TavexNotificadorThrow> g_notificador{nullptr};
thread_local TavexPilhaThrow t_pilha; // constant-initialised: no per-thread constructor
thread_local bool t_notificando = false;

CxaThrow throwOriginal() noexcept
{
    static const CxaThrow f = [] {
        auto p = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
        if (!p) {
            if (void *h = dlopen("libstdc++.so.6", RTLD_NOW | RTLD_NOLOAD))
                p = reinterpret_cast<CxaThrow>(dlsym(h, "__cxa_throw"));
        }
        return p;
    }();
    return f;
}

void guarda(void *const *quadros, int total) noexcept
{
    if (total < 0) total = 0;
    if (total > TAVEX_RASTREIO_MAX_QUADROS) total = TAVEX_RASTREIO_MAX_QUADROS;
    std::memcpy(t_pilha.quadros, quadros, sizeof(void *) * static_cast<size_t>(total));
    t_pilha.total = total;
}

// The first capture loads the unwinder; do it now, not during an out-of-memory throw.
struct Preparo {
    Preparo() noexcept
    {
        void *q[2];
        backtrace(q, 2);
        throwOriginal();
    }
} g_preparo;

void marcaModulo() {}
} // namespace

extern "C" TAVEX_RASTREIO_API void __cxa_throw(void *objeto, std::type_info *tipo, void (*destrutor)(void *))
    __attribute__((noreturn));

extern "C" TAVEX_RASTREIO_API void __cxa_throw(void *objeto, std::type_info *tipo, void (*destrutor)(void *))
{
    const CxaThrow original = throwOriginal();
    if (!original) std::abort();
    if (!g_captura.load(std::memory_order_relaxed)) original(objeto, tipo, destrutor); // does not return

    void *q[TAVEX_RASTREIO_MAX_QUADROS + 1];
    const int n = backtrace(q, TAVEX_RASTREIO_MAX_QUADROS + 1);
    // q[0] lies in this function: the stack starts at the throw point.
    guarda(q + 1, n - 1);

    const TavexNotificadorThrow notificador = g_notificador.load(std::memory_order_acquire);
    if (notificador && !t_notificando) {
        void *p = objeto;
        const std::exception *e = nullptr;
        if (typeid(std::exception).__do_catch(tipo, &p, 1)) e = static_cast<const std::exception *>(p);
        t_notificando = true;
        notificador(e, tipo, n > 1 ? q[1] : nullptr);
        t_notificando = false;
        // Throws made inside the notifier must not stand as this thread's last one.
        guarda(q + 1, n - 1);
    }

    original(objeto, tipo, destrutor);
    std::abort();
}

void tavex_rastreio_define_captura(bool ligada) noexcept { g_captura.store(ligada, std::memory_order_relaxed); }

bool tavex_rastreio_captura() noexcept { return g_captura.load(std::memory_order_relaxed); }

TavexPilhaThrow *tavex_rastreio_pilha() noexcept { return &t_pilha; }

TavexNotificadorThrow tavex_rastreio_define_notificador(TavexNotificadorThrow n) noexcept
{
    return g_notificador.exchange(n, std::memory_order_acq_rel);
}

bool tavex_rastreio_gancho_ativo() noexcept
{
    void *primeiro = dlsym(RTLD_DEFAULT, "__cxa_throw");
    Dl_info dele{}, meu{};
    if (!primeiro || !dladdr(primeiro, &dele) || !dladdr(reinterpret_cast<void *>(&marcaModulo), &meu)) return false;
    return dele.dli_fbase == meu.dli_fbase;
}
