#pragma once
// Opens the push program's own screens from the push entries of a menu, while that
// program runs beside the shell.
#include <QString>

class Q_DECL_EXPORT TUtilTelasPushQTX {
public:
    // The push program's number of a screen by form name; -1 for a form it does not have.
    static int telaDoForm(const QString &form);
    // Starts the push program of the folder on that screen; false when it cannot be started.
    static bool AbreTelaPushQTX(const QString &pasta, int tela, int modo);
};
