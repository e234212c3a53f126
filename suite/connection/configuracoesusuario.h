#pragma once
// The user's own settings file (it holds the server password): readable by its owner only.
#include <QString>

class Q_DECL_EXPORT TConfiguracoesUsuario {
public:
    // The settings file of this user.
    static QString arquivo();
    // Creates the file with mode 0600 when missing (unless told not to) and takes group and
    // other rights away from an existing one, so the password never lands in a file others can read.
    static void protege(bool criaSeAusente = true);
};
