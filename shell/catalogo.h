#pragma once
// The suite's systems as the shell knows them: one row per system, read by every
// part of the shell that needs a system's codes, menu form, loader or caption.
#include <QList>
#include <QString>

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
};

class Q_DECL_EXPORT TCatalogoSistemas {
public:
    static const QList<TSistemaCatalogo> &sistemas();
    static const TSistemaCatalogo *porTipo(TTypeSistema t);
    static const TSistemaCatalogo *porCodsis(int codsis);
};
