#include "falhas_texto.h"

#include <csignal>
#include <cstring>

namespace TavexFalhas {
namespace {
// Text appended to a fixed buffer, cut at its end.
struct Texto {
    char *p;
    size_t tamanho;
    size_t n = 0;

    void bytes(const char *s, size_t k)
    {
        for (size_t i = 0; i < k && n + 1 < tamanho; ++i) p[n++] = s[i];
        p[n] = '\0';
    }
    void texto(const char *s) { bytes(s, std::strlen(s)); }
    // 16 upper-case hexadecimal digits, as the failure texts write addresses.
    void endereco(unsigned long v)
    {
        char b[16];
        for (int i = 15; i >= 0; --i, v >>= 4) b[i] = "0123456789ABCDEF"[v & 0xf];
        bytes(b, sizeof b);
    }
};

unsigned long hexa(const char *&s, const char *fim)
{
    unsigned long v = 0;
    for (; s < fim; ++s) {
        const char c = *s;
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) break;
        v = v * 16 + unsigned(d);
    }
    return v;
}

// The path of the mapping of /proc/<pid>/maps that holds the address (empty when none,
// anonymous or a pseudo-mapping such as "[stack]").
struct Caminho {
    const char *inicio = nullptr;
    size_t n = 0;
    bool arquivo() const { return inicio && n > 0 && inicio[0] != '['; }
};

Caminho mapeamentoDe(const DadosTexto &d, unsigned long endereco)
{
    const char *s = d.mapas, *fim = d.mapas + d.nMapas;
    while (s < fim) {
        const char *linha = s;
        const char *eol = static_cast<const char *>(std::memchr(s, '\n', size_t(fim - s)));
        if (!eol) eol = fim;
        s = eol < fim ? eol + 1 : fim;
        const char *q = linha;
        const unsigned long de = hexa(q, eol);
        if (q >= eol || *q != '-') continue;
        ++q;
        const unsigned long ate = hexa(q, eol);
        if (endereco < de || endereco >= ate) continue;
        // start-end perms offset dev inode [path]: the path is what follows the fifth field.
        int campos = 1;
        while (q < eol && campos < 6) {
            while (q < eol && *q != ' ') ++q;
            while (q < eol && *q == ' ') ++q;
            ++campos;
        }
        const char *barra = static_cast<const char *>(std::memchr(linha, '/', size_t(eol - linha)));
        Caminho c;
        c.inicio = barra ? barra : q;
        const char *f = eol;
        while (f > c.inicio && (f[-1] == ' ' || f[-1] == '\t')) --f;
        c.n = size_t(f - c.inicio);
        return c;
    }
    return {};
}

// The file name of the path (no folder).
void nome(Texto &t, const Caminho &c)
{
    size_t i = c.n;
    while (i > 0 && c.inicio[i - 1] != '/') --i;
    t.bytes(c.inicio + i, c.n - i);
}

void modulo(Texto &t, const DadosTexto &d, unsigned long endereco)
{
    const Caminho c = mapeamentoDe(d, endereco);
    if (c.arquivo()) nome(t, c);
    else t.texto("desconhecido");
}

void onde(Texto &t, const DadosTexto &d)
{
    t.texto(" at address ");
    t.endereco(d.pc);
    t.texto(" in module '");
    modulo(t, d, d.pc);
    t.texto("'");
}
} // namespace

size_t textoFalha(const DadosTexto &d, char *destino, size_t tamanho)
{
    if (tamanho == 0) return 0;
    Texto t{destino, tamanho};
    destino[0] = '\0';
    switch (d.sinal) {
    case SIGABRT:
        // The cause is known when the shell itself aborted (an uncaught exception, qFatal).
        if (d.motivo && d.motivo[0]) {
            t.texto(d.motivo);
            return t.n;
        }
        t.texto("Término anormal do processo (SIGABRT) no endereço ");
        t.endereco(d.pc);
        t.texto(" do módulo '");
        modulo(t, d, d.pc);
        t.texto("'");
        return t.n;
    case SIGFPE:
        t.texto(d.codigo == FPE_INTDIV   ? "Division by zero"
                : d.codigo == FPE_INTOVF ? "Integer overflow"
                : d.codigo == FPE_FLTDIV ? "Floating point division by zero"
                                         : "Floating point exception");
        onde(t, d);
        return t.n;
    case SIGILL:
        t.texto(d.codigo == ILL_PRVOPC || d.codigo == ILL_PRVREG ? "Privileged instruction" : "Illegal instruction");
        onde(t, d);
        return t.n;
    case SIGBUS: {
        // A file of the installation mapped into memory could not be read (its share or
        // disk went away): the network fault of the error dialog.
        const Caminho c = mapeamentoDe(d, d.endereco);
        const size_t np = d.pasta ? std::strlen(d.pasta) : 0;
        if (c.arquivo() && np > 0 && c.n >= np && std::memcmp(c.inicio, d.pasta, np) == 0) {
            t.texto("External exception C0000006");
            onde(t, d);
            t.texto(". In-page error reading '");
            nome(t, c);
            t.texto("' at address ");
            t.endereco(d.endereco);
            return t.n;
        }
        break;
    }
    default: break;
    }
    t.texto("Access violation");
    onde(t, d);
    t.texto(d.escrita ? ". Write of address " : ". Read of address ");
    t.endereco(d.endereco);
    return t.n;
}

} // namespace TavexFalhas
