#pragma once
// A change the user asked for that goes to the database: when it fails the user is told
// that it was not saved and why; a lost connection goes on to its own handling.
#include <QString>
#include <exception>
#include <functional>

class Q_DECL_EXPORT TGravacaoUsuario {
public:
    // Runs the write; false when it failed (the user was told and the log has a line).
    // oQue names the change after "Não foi possível gravar", e.g. "a ordem dos favoritos".
    static bool grava(const QString &oQue, const std::function<void()> &gravacao);
    // The text the user sees for a failed write.
    static QString mensagem(const QString &oQue, const std::exception &e);
};
