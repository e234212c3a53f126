// The launcher: shows the splash, takes the per-user lock and enters the shell
// library, which owns the process from then on.
#include "aplicacao_tavex.h"
#include <QLibrary>

#include "aplicacao.h"
#include "dialogos.h"
#include "excecoes.h"
#include "splash.h"
#include "travas.h"

using IniciarTavexProc = void (*)(QWidget *, quint32);

int main(int argc, char *argv[])
{
    TAplicacaoTavex app(argc, argv);
    QApplication::setApplicationDisplayName("Tavex");
    const quint32 mutex = TMutexQTX::Cria(TWindowsFunctions_QTX::getWinUser() + "_MutexTavex");
    if (!mutex) {
        MessageDlgInformation("O sistema está sendo carregado neste terminal. Aguarde.");
        return 0;
    }
    auto *splash = new TSplashLauncher;
    QLibrary principal(TApplicationUtil::CaminhoEXEComBarra() + "libTavexPrincipal.so");
    principal.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto entrada = reinterpret_cast<IniciarTavexProc>(principal.resolve("IniciarTavex"));
    if (!entrada) {
        MsgOK("Não foi possível carregar a biblioteca principal do sistema.\r" + principal.errorString());
        return 10;
    }
    try {
        entrada(splash, mutex);
    } catch (const std::exception &e) {
        MsgOK("Houve um erro ao inicializar o sistema e portanto este será finalizado.\rErro: " + mensagemExcecao(e));
        return 10;
    }
    return 0;
}
