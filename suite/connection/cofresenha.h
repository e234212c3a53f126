#pragma once
// Where the password of the server user is kept: the desktop's secret store (service
// "Tavex", one entry per server login, see chave()), the user's settings file
// (Servidor/Senha, mode 0600) only where no store runs in the session, and the standard
// ISC_PASSWORD variable last. A password found in the settings file while a store runs is
// moved into the store and leaves the file.
#include <QString>

class Q_DECL_EXPORT TCofreSenha {
public:
    enum class Origem { Cofre, Arquivo, Ambiente, Nenhuma };
    struct Senha {
        QString texto;
        Origem origem = Origem::Nenhuma;
    };
    // The store's key of a server login: "<user>@<host>:<database>", as Firebird names a
    // remote database (the host may carry "/<port>").
    static QString chave(const QString &usuario, const QString &host, const QString &banco);
    // The password of that login, read once per process (later calls answer from memory).
    static Senha le(const QString &chave);
    // Stores the password: in the store when one runs, otherwise in the settings file. Raises
    // Exception when a store runs and refuses it (nothing is then written in clear).
    static Origem grava(const QString &chave, const QString &senha);
    // Forgets what was read (tests, and after grava).
    static void esquece();
    // The settings key of the clear-text fallback.
    static inline const char *const CHAVE_ARQUIVO = "Servidor/Senha";
};
