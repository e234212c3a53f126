#pragma once
// The message of a fatal fault as the error dialog's classification reads it ("Access
// violation at address ... in module '...'. Read of address ..."), written without
// allocating: the fault handler writes its own event-log line with it, and the crash
// reporter's record gives the same words.
#include <cstddef>

namespace TavexFalhas {

struct DadosTexto {
    int sinal = 0;
    int codigo = 0;          // si_code
    bool escrita = false;    // the faulting access was a write
    unsigned long pc = 0;    // instruction that faulted
    unsigned long endereco = 0;
    const char *mapas = "";  // text of /proc/<pid>/maps
    size_t nMapas = 0;
    const char *pasta = "";  // the installation's root, with a trailing separator
    const char *motivo = ""; // the abort's known cause, when there is one
};

// Writes the message into destino (always ended with '\0'); its length.
size_t textoFalha(const DadosTexto &d, char *destino, size_t tamanho);

} // namespace TavexFalhas
