#pragma once
// Salted slow password hashes (PBKDF2-HMAC-SHA256). Stored as
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>"; no password is ever kept in clear.
#include <QtGlobal>
#include <QString>

class Q_DECL_EXPORT TSenhaQTX {
public:
    // Today's cost for new hashes, and the most a stored hash may ask for: above it the
    // stored hash is taken as damaged and refused without deriving.
    static constexpr int kIteracoes = 600000;
    static constexpr int kMaxIteracoes = 5000000;

    static QString gera(const QString &senha, int iteracoes = kIteracoes);
    static bool confere(const QString &senha, const QString &guardada);
    // The stored hash is readable but was made with less than today's cost.
    static bool precisaRefazer(const QString &guardada);
    // The stored hash cannot be read or asks for more than the maximum cost.
    static bool danificada(const QString &guardada);
    // Spends what checking one password costs, for a user that does not exist.
    static void gastaComoConferencia(const QString &senha);
    // Iterations derived by this process so far (for the sign-in's tests).
    static qint64 iteracoesDerivadas();
};
