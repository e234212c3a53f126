/*
 * Joins the shell to the browser engine's library: criaNavegadorWeb gets the entry function from
 * entrada(), completes the options and calls it. The view comes back as a plain QWidget, and
 * navegadorDe recovers its controls from a property, so callers need no engine type.
 */
#include "navegadorweb.h"

#include <QFileInfo>
#include <QVariant>
#include <QWidget>

#include "aplicacao.h"
#include "classestavexbase.h"
#include "gravalog.h"
#include "politicalinks.h"

namespace {
const QString kBiblioteca = QStringLiteral("libTavexNavegador.so");

// The engine's entry, looked up once per process; nullptr when it cannot be had.
TCriaNavegadorWeb entrada()
{
    // A failure is kept too: nullptr stays for the life of the process, so the library is neither
    // tried nor logged again.
    static const TCriaNavegadorWeb cria = []() -> TCriaNavegadorWeb {
        try {
            const HMODULE_QTX h = TClassesTavexBase::LoadPackage(kBiblioteca);
            if (auto f = reinterpret_cast<TCriaNavegadorWeb>(TClassesTavexBase::GetProcAddress(h, kFuncaoCriaNavegadorWeb)))
                return f;
            TGravaLogArquivoTXT::setLog(QStringLiteral("Navegador embutido indisponível: %1 sem %2")
                                            .arg(kBiblioteca, QLatin1String(kFuncaoCriaNavegadorWeb)));
        } catch (const std::exception &e) {
            TGravaLogArquivoTXT::setLog(QStringLiteral("Navegador embutido indisponível: %1").arg(e.what()));
        }
        return nullptr;
    }();
    return cria;
}
} // namespace

QWidget *criaNavegadorWeb(QWidget *pai, const TOpcoesNavegadorWeb &opcoes)
{
    const TCriaNavegadorWeb cria = entrada();
    if (!cria) return nullptr;
    // A copy, so the link policy can be filled in without touching the caller's options.
    TOpcoesNavegadorWeb o = opcoes;
    if (!o.aoNavegarPorLink) {
        const QString origem = QStringLiteral("link da página %1").arg(o.nomeObjeto);
        o.aoNavegarPorLink = [origem](const QUrl &u) { return !TPoliticaLinks::confere(u, origem).isEmpty(); };
    }
    return cria(pai, &o);
}

bool navegadorWebInstalado() { return QFileInfo::exists(TApplicationUtil::CaminhoEXEComBarra() + kBiblioteca); }

INavegadorWeb *navegadorDe(QWidget *visao)
{
    // A widget without the property yields a null pointer, not a bad cast.
    return visao ? static_cast<INavegadorWeb *>(visao->property(kPropriedadeNavegadorWeb).value<void *>()) : nullptr;
}
