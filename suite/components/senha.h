#pragma once
// Salted slow password hashes (PBKDF2-HMAC-SHA256). Stored as
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>"; no password is ever kept in clear.
#include <QtGlobal>
#include <QString>

class Q_DECL_EXPORT TSenhaQTX {
public:
    static QString gera(const QString &senha, int iteracoes = 60000);
    static bool confere(const QString &senha, const QString &guardada);
};
