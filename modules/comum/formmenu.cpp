/*
 * Creates the form's main menu, names it, then fills it from the definition file.
 */
#include "formmenu.h"

#include "definicaomenu.h"
#include "menus.h"

TFormMenuModulo::TFormMenuModulo(QObject *owner, const QString &definicao)
    : TForm(owner, TFormStyle::fsNormal), m_menu(new TMainMenu(this))
{
    m_menu->setObjectName("mmMenu");
    TDefinicaoMenu::carregaArquivo(m_menu, definicao);
}
