#pragma once
// Tells a lost, refused or shut-down database connection from every other database
// error, so that callers raise EConexaoPerdida instead of a command or password error.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include "excecoes.h"

// The server could not be reached or refused the connection when it was opened.
TAVEX_DECLARA_EXCECAO(EConexaoRecusada, EConexaoPerdida)
// The server answered but refused the configured user's credentials.
TAVEX_DECLARA_EXCECAO(ECredenciaisRecusadas, EConexaoPerdida)

class Q_DECL_EXPORT TConexaoPerdida {
public:
    static QString mensagem();
    // A Firebird status code of the network, of a lost connection or of a shutdown.
    static bool codigo(long codigoFirebird);
    // Any code of a Firebird status vector (ISC_STATUS array ending in isc_arg_end).
    static bool status(const long *vetor);
    // Asks the engine whether the connection still answers; false when it does.
    static bool perdida(QSqlDatabase db);
    // Tries an attachment with the given parameters and tells whether it failed for
    // want of a connection (used after a failed open, which keeps no status vector).
    static bool recusada(const QString &host, const QString &banco, const QString &usuario, const QString &senha);
    // Why an attachment with these parameters fails: none, shut down, unreachable or
    // refused, or credentials rejected.
    enum class Motivo { Nenhum, Encerrada, Recusada, Credenciais };
    static Motivo motivoRecusa(const QString &host, const QString &banco, const QString &usuario, const QString &senha);
    // The motive a status vector gives (Nenhum when it is no connection failure).
    static Motivo motivo(const long *vetor);
    // Raises the exception of a failed open for that motive.
    [[noreturn]] static void lancaRecusa(Motivo m, const QString &detalhe);
    // Raises EConexaoPerdida when the connection is gone, EDiscoCheio when the server's disk is
    // full, else EDatabaseError with the text.
    [[noreturn]] static void lanca(QSqlDatabase db, const QSqlError &erro, const QString &contexto);
};
