#pragma once
// A screen known by the menu entry that opens it, opened without its menu: from the
// user's favourites or on behalf of a plug-in.
#include <QObject>
#include <QString>

#include "qtxtypes.h"

class Q_DECL_EXPORT TItemDeMenu : public QObject {
    Q_OBJECT
public:
    TItemDeMenu(QObject *owner, const QString &nomeEntrada, const QString &caption);
    // The form class an entry name encodes: "Tfr" + its characters from the third up to,
    // and without, the first "_".
    static QString classeDaEntrada(const QString &nomeEntrada);
    // Opens the screen as a child window of the main window. False when it did not open:
    // no registered class (the user is told and the log says which entry) or the user
    // may not open it (the loader tells the user).
    bool AbrirTela();

    QString NomeEntrada, Caption;
    TTypeSistema Sistema = tsTavex;
};
