#pragma once
// The product's name as the installed edition spells it, and the placeholders
// "#SISTEMA#" and "#SISTEMAAC#" that captions and messages carry.
#include <QString>

class QObject;

class Q_DECL_EXPORT TControleNomeSistema {
public:
    // Reads the edition's names (file "edicao.ini" of the installation, else the defaults).
    static void loadResStr();
    static QString getTextoSubstituindoSistema(QString texto);
    // Replaces the placeholders in every caption, title, hint and text of the object tree.
    static void substituiSistemaEmComponente(QObject *c);
    static bool isNovoVisual();
    static bool isAurel();
    static QString nomeSistema();
    static QString nomeSistemaLongo();
};

namespace Uconstsqtxglobal {
Q_DECL_EXPORT QString cTavexTitle(bool completo);
inline const char *const C_TAVEX = "#SISTEMA#";
}
