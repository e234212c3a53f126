#pragma once
// Small per-user settings of a screen (one text value per user, screen and component),
// kept in the database so that they follow the user to any workstation.
#include <QString>

class Q_DECL_EXPORT TScreenUserConfig {
public:
    // Stores the value for the signed-in user; raises EDatabaseError.
    static void SalvarParaUsuario_Estatico(const QString &tela, const QString &componente, const QString &valor);
    // The signed-in user's value, or the default when there is none or it cannot be read.
    static QString CarregarDoUsuario_Estatico(const QString &tela, const QString &componente,
                                              const QString &padrao = QString());
};
