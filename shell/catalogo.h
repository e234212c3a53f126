#pragma once
// The suite's systems as the shell knows them: one row per system, read by every
// part of the shell that needs a system's codes, menu form, loader or caption.
#include <QList>
#include <QString>
#include <QStringList>

#include "qtxtypes.h"

struct TSistemaCatalogo {
    TTypeSistema tipo;
    int codsis;
    const char *itemMenu;    // entry of the systems pop-up
    const char *palavra;     // caption word
    const char *menuPrincipal;
    const char *formMenu;    // registered menu form of the plug-in
    bool (*carrega)();       // loads the plug-in on demand; nullptr: no load call
    int idWeb;
    const char *teclas;      // keys that select it
};

class Q_DECL_EXPORT TCatalogoSistemas {
public:
    static const QList<TSistemaCatalogo> &sistemas();
    static const TSistemaCatalogo *porTipo(TTypeSistema t);
    static const TSistemaCatalogo *porCodsis(int codsis);
    // The systems pop-up's entries in their order (separator "N2" and "tavex_Sair" last).
    static const QStringList &ordemPopup();
    // The pop-up entry of the system by WP_SISTEMA; any other value gives accounting.
    static const char *itemDoSistema(int wpSistema);
    // The FAQ editor's own conversion from CODSIS: 2 to 10 and 13 to 15 keep their number,
    // 17 and 18 are time clock and BI, every other code (11 included) is the shell itself.
    static TTypeSistema sistemaDoFAQ(int codsis);
};
