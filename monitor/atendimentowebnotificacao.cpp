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
    if (!d.isValid()) d = QDateTime::fromString(QString(t).replace(' ', 'T'), Qt::ISODateWithMs);
    for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        if (d.isValid()) break;
        d = QDateTime::fromString(t, QLatin1String(formato));
    }
    return d;
}

QDateTime TAtendimentoWEBNotificacao::getUltNotificacaoUsuario()
{
    if (FUsuario != WP_CODIGOUSUARIO) esquece();
    if (!FUltNotifAtendimentoWEB.isValid()) {
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDULTNOTIFATENDWEB FROM TUSUARIO WHERE BDCODUSU = :usuario");
        q->bind("usuario", WP_CODIGOUSUARIO);
        q->Open();
        if (!q->IsEmpty()) FUltNotifAtendimentoWEB = converte(q->FN("BDULTNOTIFATENDWEB").toString());
        FUsuario = WP_CODIGOUSUARIO;
    }
    return FUltNotifAtendimentoWEB;
}

void TAtendimentoWEBNotificacao::addUltNotificacaoUsuario(const QDateTime &prDateTime)
{
    FUltNotifAtendimentoWEB = prDateTime;
    FUsuario = WP_CODIGOUSUARIO;
    TSQLMGRDoPool q;
    q->setSQL("UPDATE TUSUARIO SET BDULTNOTIFATENDWEB = :momento WHERE BDCODUSU = :usuario");
    q->bind("momento", prDateTime.toString(Qt::ISODateWithMs));
    q->bind("usuario", WP_CODIGOUSUARIO);
    q->ExecSQL();
}

void TAtendimentoWEBNotificacao::esquece()
{
    FUltNotifAtendimentoWEB = QDateTime();
    FUsuario = 0;
}
