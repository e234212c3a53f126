#include "entradatavex.h"

#include "aplicacao.h"
#include "aplicacao_tavex.h"
#include "encerramento.h"
#include "excecoes.h"
#include "iniciartavex.h"
#include "mutex_tavex.h"
#include "splashscreen.h"
#include "tratadoraplicacao.h"

int ExecutaTavex(int *argc, char **argv)
{
    TApplicationUtil::preparaNavegadorEmbutido();
    TAplicacaoTavex app(*argc, argv);
    QApplication::setApplicationDisplayName("Tavex");
    TAplicacaoTavex::defineTratador(&TavexExcecaoLacoEventos, &TavexExcecaoDesconhecidaLacoEventos);
    // A second start for the same user is told and ends here (exit code 0).
    const quint32 mutex = AbreMutexTavex();
    try {
        IniciarTavex(CriaSplashScreenTavex(), mutex);
    } catch (const std::exception &e) {
        const QString texto =
            "Houve um erro ao inicializar o sistema e portanto este será finalizado.\rErro: " + mensagemExcecao(e);
        TEncerraTavex::encerra(TEncerramento{10, texto, texto, true});
    }
    return 0;
}
