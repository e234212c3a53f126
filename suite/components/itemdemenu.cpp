/*
 * Derives a form class name from a menu entry name, checks that the class is registered and has
 * the form loader create and show the screen.
 */
#include "itemdemenu.h"

#include "classestavexbase.h"
#include "dialogos.h"
#include "forms.h"
#include "gravalog.h"
#include "packagesutil.h"

TItemDeMenu::TItemDeMenu(QObject *owner, const QString &nomeEntrada, const QString &caption)
    : QObject(owner), NomeEntrada(nomeEntrada), Caption(caption)
{
}

QString TItemDeMenu::classeDaEntrada(const QString &nomeEntrada)
{
    // "mnCliente_1" has its "_" at 9, so mid(2, 7) gives "Cliente" and the class "TfrCliente".
    // Without a "_" the length -1 takes the whole rest.
    const int traco = nomeEntrada.indexOf('_');
    return "Tfr" + nomeEntrada.mid(2, traco < 0 ? -1 : traco - 2);
}

bool TItemDeMenu::AbrirTela()
{
    const QString classe = classeDaEntrada(NomeEntrada);
    // A name of two characters or fewer would leave just the prefix "Tfr", so it is refused before
    // the lookup.
    if (NomeEntrada.size() < 3 || !TClassesTavexBase::GetClass(classe, true)) {
        TGravaLogArquivoTXT::setLog("Tela não registrada nesta instalação: " + classe + " (entrada " + NomeEntrada +
                                    ", \"" + Caption + "\").");
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação",
                         "A tela \"" + Caption + "\" não está disponível nesta instalação.", {"OK"});
        return false;
    }
    TForm *tela = TPackagesUtil::CarregaForm(nullptr, classe);
    if (tela) tela->setProperty("entradaMenu", NomeEntrada); // the screen knows the entry it stands for
    return tela != nullptr;
}
