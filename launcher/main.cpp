// The launcher: takes the per-user lock, loads the shell library, shows its splash
// and enters it; the shell owns the process from then on.
#include <QLibrary>

#include "aplicacao.h"
#include "aplicacao_tavex.h"
#include "dialogos.h"
#include "encerramento.h"
#include "excecoes.h"

using IniciarTavexProc = void (*)(QWidget *, quint32);
using CriaSplashProc = QWidget *(*)();
using AbreMutexProc = quint32 (*)();

int main(int argc, char *argv[])
{
    TApplicationUtil::preparaNavegadorEmbutido();
    TAplicacaoTavex app(argc, argv);
    QApplication::setApplicationDisplayName("Tavex");
    QLibrary principal(TApplicationUtil::CaminhoEXEComBarra() + "libTavexPrincipal.so");
    principal.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto entrada = reinterpret_cast<IniciarTavexProc>(principal.resolve("IniciarTavex"));
    auto criaSplash = reinterpret_cast<CriaSplashProc>(principal.resolve("CriaSplashScreenTavex"));
    auto abreMutex = reinterpret_cast<AbreMutexProc>(principal.resolve("AbreMutexTavex"));
    TAplicacaoTavex::defineTratador(
        reinterpret_cast<TAplicacaoTavex::Tratador>(principal.resolve("TavexExcecaoLacoEventos")),
        reinterpret_cast<TAplicacaoTavex::TratadorDesconhecida>(principal.resolve("TavexExcecaoDesconhecidaLacoEventos")));
    if (!entrada || !criaSplash || !abreMutex) {
        const QString texto = "Não foi possível carregar a biblioteca principal do sistema.\r" + principal.errorString();
        TEncerraTavex::encerra(TEncerramento{10, texto, texto, false});
    }
    // A second start for the same user is told and ends here (exit code 0).
    const quint32 mutex = abreMutex();
    try {
        entrada(criaSplash(), mutex);
    } catch (const std::exception &e) {
        const QString texto =
            "Houve um erro ao inicializar o sistema e portanto este será finalizado.\rErro: " + mensagemExcecao(e);
        TEncerraTavex::encerra(TEncerramento{10, texto, texto, true});
    }
    return 0;
}
