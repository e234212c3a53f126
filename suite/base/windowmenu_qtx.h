#pragma once
// The window menu service: keeps the list of open screens at the end of a system's
// "Janelas" menu, one entry per screen that brings it to the front.
#include <QPointer>

class TMenuItem;

class Q_DECL_EXPORT TWindowMenu_QTX {
public:
    static TWindowMenu_QTX *instancia();
    bool usaMenuJanela = false; // the maker's switch, set at sign-in

    // The window menu that lists the open screens from now on.
    void AtualizaWindowMenu(TMenuItem *menuJanela, bool atualiza);
    // Rewrites the list of open screens below the window menu.
    void AtualizaMenu(bool forcar);

private:
    QPointer<TMenuItem> m_menuJanela;
};
