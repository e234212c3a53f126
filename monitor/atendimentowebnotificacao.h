#pragma once
// The time of the last web-support interaction already notified to the signed-in user:
// kept for the run of the shell and in the user's row (TUSUARIO.BDULTNOTIFATENDWEB).
#include <QDateTime>
#include <QString>

class Q_DECL_EXPORT TAtendimentoWEBNotificacao {
public:
    // Invalid while the user was never notified.
    static QDateTime getUltNotificacaoUsuario();
    static void addUltNotificacaoUsuario(const QDateTime &prDateTime);
    // Forgets the time kept for the run (a new main window reads it again).
    static void esquece();
    // The time kept for the signed-in user, without asking the database (invalid while
    // unknown), and keeping one without writing it.
    static QDateTime guardada();
    static void lembra(const QDateTime &prDateTime);
    // The stored time of a user and its update, on the calling thread's connection.
    static QDateTime leDoBanco(int usuario);
    static void gravaNoBanco(int usuario, const QDateTime &prDateTime);
    // A stored date-time: ISO (with "T" or a space, seconds and milliseconds optional) or the
    // local "dd/mm/yyyy hh:mm:ss"; invalid when it reads as neither.
    static QDateTime converte(const QString &texto);

private:
    static QDateTime FUltNotifAtendimentoWEB;
    static int FUsuario;
};
