#include "rastreio_simbolos.h"

#include <QFileInfo>

#include <link.h>
#include <memory>
#include <mutex>

#include <backward.hpp>

namespace {
std::mutex g_mutex;
thread_local bool t_simbolizando = false;
std::unique_ptr<backward::TraceResolver> g_resolvedor;
unsigned long long g_cargas = 0;
unsigned long long g_descargas = 0;

struct Contagem {
    unsigned long long cargas = 0, descargas = 0;
};

int leContagem(dl_phdr_info *info, size_t, void *dado)
{
    auto *c = static_cast<Contagem *>(dado);
    c->cargas = info->dlpi_adds;
    c->descargas = info->dlpi_subs;
    return 1;
}

// The resolver keeps the list of loaded binaries it saw first; a library loaded or
// unloaded since then needs a new one.
backward::TraceResolver &resolvedor()
{
    Contagem c;
    dl_iterate_phdr(&leContagem, &c);
    if (!g_resolvedor || c.cargas != g_cargas || c.descargas != g_descargas) {
        g_resolvedor = std::make_unique<backward::TraceResolver>();
        g_cargas = c.cargas;
        g_descargas = c.descargas;
    }
    return *g_resolvedor;
}

QString texto(const std::string &s) { return QString::fromStdString(s); }

QString linha(const void *endereco, const QString &funcao, const std::string &arquivo, unsigned numero,
              const std::string &binario)
{
    QString l = QStringLiteral("[%1] ").arg(quintptr(endereco), 16, 16, QLatin1Char('0'));
    l += funcao.isEmpty() ? QStringLiteral("??") : funcao;
    if (!arquivo.empty() && numero > 0)
        l += QStringLiteral(" (%1:%2)").arg(QFileInfo(texto(arquivo)).fileName()).arg(numero);
    else if (!binario.empty())
        l += QStringLiteral(" (%1)").arg(QFileInfo(texto(binario)).fileName());
    return l;
}
} // namespace

QStringList TSimbolizadorPilha::quadros(void *const *enderecos, int total)
{
    QStringList r;
    // An exception raised while naming frames reaches the notifier, which names frames
    // again on this thread: that inner call gets bare addresses.
    if (t_simbolizando) {
        for (int i = 0; i < total; ++i) r << linha(enderecos[i], QString(), {}, 0, {});
        return r;
    }
    std::lock_guard<std::mutex> l(g_mutex);
    t_simbolizando = true;
    struct Fim {
        ~Fim() { t_simbolizando = false; }
    } fim;
    backward::TraceResolver &tr = resolvedor();
    for (int i = 0; i < total; ++i) {
        void *retorno = enderecos[i];
        // A return address points past the call; its line is the one of the call.
        void *chamada = static_cast<char *>(retorno) - 1;
        const backward::ResolvedTrace t = tr.resolve(backward::ResolvedTrace(backward::Trace(chamada, size_t(i))));
        const QString externa = !t.object_function.empty() ? texto(t.object_function) : texto(t.source.function);
        const auto &inl = t.inliners; // outermost first, each with the place it was called from
        if (inl.empty()) {
            r << linha(retorno, externa, t.source.filename, t.source.line, t.object_filename);
            continue;
        }
        r << linha(retorno, texto(inl.back().function), t.source.filename, t.source.line, t.object_filename);
        for (size_t k = inl.size() - 1; k > 0; --k)
            r << linha(retorno, texto(inl[k - 1].function), inl[k].filename, inl[k].line, t.object_filename);
        r << linha(retorno, externa, inl.front().filename, inl.front().line, t.object_filename);
    }
    return r;
}
