// Entries only the maker's staff see or use, by tag, over the window's current menu.
#include "menus.h"
#include "classtemporizador.h"
#include "publicas.h"
#include "tavex.h"

namespace {
// Both ends belong to the range: 80000 and 89999 pass, 79999 and 90000 do not.
bool equipeDoFabricante() { return WP_CODIGOUSUARIOINTRANET >= 80000 && WP_CODIGOUSUARIOINTRANET <= 89999; }

// The tag decides the entry's state and whether the walk goes deeper. Entries that end up hidden
// or disabled by a tag case keep their children unvisited, and tag 784 does not go down in either
// case.
void VarreSubMenus(TMenuItem *E, TMenuItem *raiz)
{
    auto filhos = [raiz](TMenuItem *e) {
        for (TMenuItem *f : e->itens()) VarreSubMenus(f, raiz);
    };
    switch (E->Tag) {
    case -7992:
        E->Enabled = E->Visible;
        if (E->Visible) filhos(E);
        break;
    case -7991:
        E->Visible = false; // no user of this installation is one of the maker's specific users
        break;
    case 784: {
        if (E->Name().compare("tpTemporizadorTimer_TLOG__PRO", Qt::CaseInsensitive) == 0)
            E->Visible = WP_TEMPORIZADOR && WP_TEMPORIZADOR->ehEquipeTemporizador();
        else
            E->Visible = equipeDoFabricante() || WP_PERSONALIZACAO_CODIGO == 50;
        TMenuItem *pai = E->Parent();
        // A parent follows its children: with two entries, hiding one keeps it visible and hiding
        // both hides it. The root is excluded, as it stands for the menu itself.
        if (!E->Visible && pai && pai != raiz) {
            bool algum = false;
            for (TMenuItem *f : pai->itens()) algum |= f->Visible;
            pai->Visible = algum;
        }
        break;
    }
    case -799:
        E->Visible = equipeDoFabricante();
        if (E->Visible) filhos(E);
        break;
    case 799:
        E->Enabled = equipeDoFabricante();
        if (E->Enabled) filhos(E);
        break;
    case -1:
        E->Visible = false;
        break;
    default:
        filhos(E);
    }
}
}

void TfrTavex::VerificaMenusExclusivosQTX()
{
    if (!Menu()) return;
    for (TMenuItem *E : Menu()->Items()->itens()) VarreSubMenus(E, Menu()->Items());
}
