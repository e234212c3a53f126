#pragma once
// Whether the signed-in user may use an entry of the screen search, from the user's
// privilege names (the same list the menus use).
#include <QString>
#include <QStringList>

class Q_DECL_EXPORT TPrivilegiosBusca {
public:
    // Prefix of the generated reports' entry names.
    static const QString &prefixoGerador();
    static bool ehGerador(const QString &menuName);
    // A generated report's code: the entry name with every occurrence of the prefix removed.
    static QString codigoGerador(const QString &menuName);
    // An ordinary entry: a privilege equals its name, its name up to and including the
    // first "_", or the privilege key of that name (third character up to and including the
    // "_"). A generated report: a privilege (trimmed) equals the code or "mmGerador_"; a
    // report whose code and caption are both privileges is thereby enabled as well, so the
    // caption decides nothing. A master-group user may use every entry. Letter case is
    // ignored throughout.
    static bool habilitado(const QString &menuName, const QString &caption, const QStringList &privilegios,
                           bool grupoMaster);
};
