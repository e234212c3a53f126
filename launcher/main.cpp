// The launcher: checks that only root or the installation's owner can change the program
// folder and the libraries in it, then loads the shell library by its absolute path and
// enters it; the shell owns the process from then on (splash, per-user lock, start).
#include <QFile>
#include <QLibrary>
#include <QString>

#include "confiancacodigo.h"
#include "recusainicio.h"

using ExecutaTavexProc = int (*)(int *, char **);

int main(int argc, char *argv[])
{
    const QString pasta = TRecusaInicio::pastaDoPrograma(argv[0]);
    const QString principal = pasta + "/libTavexPrincipal.so";
    QString motivo = TConfiancaCodigo::motivoRecusaPastaProgramas(pasta);
    if (motivo.isEmpty() && QFile::exists(principal)) motivo = TConfiancaCodigo::motivoRecusa(principal, pasta);
    if (!motivo.isEmpty())
        TRecusaInicio::encerra(argc, argv, pasta,
                               "O sistema não será iniciado: os arquivos de programa podem ter sido alterados por "
                               "outro usuário.\r" + motivo + ".\rProgramas e bibliotecas devem pertencer a root ou ao "
                               "dono da instalação, sem permissão de escrita para o grupo ou para outros usuários.");
    QLibrary biblioteca(principal);
    biblioteca.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto entrada = reinterpret_cast<ExecutaTavexProc>(biblioteca.resolve("ExecutaTavex"));
    if (!entrada)
        TRecusaInicio::encerra(argc, argv, pasta,
                               "Não foi possível carregar a biblioteca principal do sistema.\r" + biblioteca.errorString());
    return entrada(&argc, argv);
}
