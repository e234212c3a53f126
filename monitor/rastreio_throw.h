#pragma once
// The raise-time hook on the C++ runtime: while capture is on, every throw, from any
// thread and any library, leaves the raw call stack of its throw point in a per-thread
// buffer and, when a notifier is set, passes it before the search for a handler starts.
//
// Only the first definition of __cxa_throw in the process's global lookup order is ever
// called: a library loaded by file name never is, so an executable that loads the shell
// library that way links this file too and exports its symbols. The state is reached only
// through the exported functions below, so the library's calls bind to that one copy.
#include <exception>
#include <typeinfo>

#if defined(__GNUC__)
#define TAVEX_RASTREIO_API __attribute__((visibility("default"), noinline))
#else
#define TAVEX_RASTREIO_API
#endif

enum { TAVEX_RASTREIO_MAX_QUADROS = 96 };

// The return addresses of one throw, the throw point first.
struct TavexPilhaThrow {
    void *quadros[TAVEX_RASTREIO_MAX_QUADROS];
    int total;
};

// Called at raise time with the thrown object (when it is a std::exception), its type
// and the address it was thrown from. Must not let an exception escape.
using TavexNotificadorThrow = void (*)(const std::exception *objeto, const std::type_info *tipo,
                                       void *endereco) noexcept;

extern "C" {
// Switches the capture on or off (off at start: throws only pass through).
TAVEX_RASTREIO_API void tavex_rastreio_define_captura(bool ligada) noexcept;
TAVEX_RASTREIO_API bool tavex_rastreio_captura() noexcept;
// The calling thread's last captured throw.
TAVEX_RASTREIO_API TavexPilhaThrow *tavex_rastreio_pilha() noexcept;
// Sets (or, with nullptr, removes) the process's notifier; answers the previous one.
TAVEX_RASTREIO_API TavexNotificadorThrow tavex_rastreio_define_notificador(TavexNotificadorThrow n) noexcept;
// Whether throws reach the hook: the first __cxa_throw in the global lookup order is
// the one defined beside this function.
TAVEX_RASTREIO_API bool tavex_rastreio_gancho_ativo() noexcept;
}
