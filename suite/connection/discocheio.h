#pragma once
// Tells a database server that ran out of disk space from every other database error,
// so that a write the user asked for is reported as not saved for that reason.
#include <QSqlError>
#include <QString>

#include "excecoes.h"

// The server's disk (or the user's quota on it) is full: the statement did not happen.
TAVEX_DECLARA_EXCECAO(EDiscoCheio, EDatabaseError)

class Q_DECL_EXPORT TDiscoCheio {
public:
    static QString mensagem();
    // Whether the engine's text reports a full disk: the operating system's "no space"
    // or "quota exceeded", in the client's language or in English.
    static bool texto(const QString &textoBanco);
    static bool erro(const QSqlError &erro);
};
