#pragma once
// The systems as the navigation windows name them: the name shown while a system loads
// and the main window's systems-menu entry that switches to it.
#include <QString>

class QAction;

class Q_DECL_EXPORT TSistemasNavegacao {
public:
    // "FOLHA", "FISCAL", ... for the suite's system codes (19 is "SST"); empty for others.
    static QString getNomSis(int codsis);
    // Name of the systems-menu entry of a system code ("tavex_folha", ...); empty when the
    // system has none (16, 19 and unknown codes).
    static QString nomeEntrada(int codsis);
    // The main window's systems-menu entry of a system code; clicking it switches system.
    // None when the system has no entry or there is no main window.
    static QAction *getMenuItemClick(int codsis);
};
