/*
 * Keeps one user's last notification time in static memory, backed by that user's database row.
 * Reads go to the database only when memory holds no valid time for the signed-in user; additions
 * update memory and then the row. The time and the user code are stored as a pair, so a change of
 * user never yields the previous user's time.
 */
#include "atendimentowebnotificacao.h"

#include "publicas.h"
#include "sqlmgr.h"

QDateTime TAtendimentoWEBNotificacao::FUltNotifAtendimentoWEB;
int TAtendimentoWEBNotificacao::FUsuario = 0;

QDateTime TAtendimentoWEBNotificacao::converte(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    // The replacement works on a copy because t is still needed intact for the local formats
    // below.
    if (!d.isValid()) d = QDateTime::fromString(QString(t).replace(' ', 'T'), Qt::ISODateWithMs);
    // Tried from longest to shortest, stopping at the first that fits: "03/05/2024 14:20" fails
    // the first and matches the second. A date alone gives midnight.
    for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        if (d.isValid()) break;
        d = QDateTime::fromString(t, QLatin1String(formato));
    }
    return d;
}

QDateTime TAtendimentoWEBNotificacao::getUltNotificacaoUsuario()
{
    if (FUsuario != WP_CODIGOUSUARIO) esquece();
    // An invalid time does not count as remembered, so a user with no stored time is looked up
    // again on each call.
    if (!FUltNotifAtendimentoWEB.isValid()) {
        FUltNotifAtendimentoWEB = leDoBanco(WP_CODIGOUSUARIO);
        FUsuario = WP_CODIGOUSUARIO;
    }
    return FUltNotifAtendimentoWEB;
}

void TAtendimentoWEBNotificacao::addUltNotificacaoUsuario(const QDateTime &prDateTime)
{
    // Memory is set first, so the new time holds for this run even if the write throws.
    lembra(prDateTime);
    gravaNoBanco(WP_CODIGOUSUARIO, prDateTime);
}

QDateTime TAtendimentoWEBNotificacao::guardada()
{
    // A time kept for another user is reported as unknown rather than returned.
    return FUsuario == WP_CODIGOUSUARIO ? FUltNotifAtendimentoWEB : QDateTime();
}

void TAtendimentoWEBNotificacao::lembra(const QDateTime &prDateTime)
{
    FUltNotifAtendimentoWEB = prDateTime;
    FUsuario = WP_CODIGOUSUARIO;
}

QDateTime TAtendimentoWEBNotificacao::leDoBanco(int usuario)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDULTNOTIFATENDWEB FROM TUSUARIO WHERE BDCODUSU = :usuario");
    q->bind("usuario", usuario);
    q->Open();
    // No such user and an unreadable value both come back as an invalid time.
    return q->IsEmpty() ? QDateTime() : converte(q->FN("BDULTNOTIFATENDWEB").toString());
}

void TAtendimentoWEBNotificacao::gravaNoBanco(int usuario, const QDateTime &prDateTime)
{
    TSQLMGRDoPool q;
    q->setSQL("UPDATE TUSUARIO SET BDULTNOTIFATENDWEB = :momento WHERE BDCODUSU = :usuario");
    // Written as ISO text with milliseconds, the first form converte() tries when reading it back.
    q->bind("momento", prDateTime.toString(Qt::ISODateWithMs));
    q->bind("usuario", usuario);
    q->ExecSQL();
}

void TAtendimentoWEBNotificacao::esquece()
{
    FUltNotifAtendimentoWEB = QDateTime();
    FUsuario = 0;
}
