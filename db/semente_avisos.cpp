/*
 * Seeds the notices with dates set around the moment of seeding, so that a fresh installation has
 * some already due, one running and one still to come. Each insert goes through the shared
 * statement runner, whose exceptions let the caller roll back.
 */
#include "semente_avisos.h"

#include <QDateTime>

#include "semente.h"

using Semente::executa;

void Semente::semeiaAvisos(QSqlDatabase db)
{
    // The demo user (code 1, accounting: web code 54) was last notified yesterday; the
    // latest reply of web support came ten minutes before seeding.
    const QDateTime agora = QDateTime::currentDateTime();
    // Both moments are stored as ISO text with milliseconds. The reply is almost a day later than
    // the last notice, so it counts as new.
    executa(db, "UPDATE TUSUARIO SET BDULTNOTIFATENDWEB = ? WHERE BDCODUSU = 1",
            {agora.addDays(-1).toString(Qt::ISODateWithMs)});
    executa(db, "INSERT INTO TTHREAD (BDPARAM, BDVALORSTR) VALUES ('NotificaAtendWeb', ?)",
            {agora.addSecs(-600).toString(Qt::ISODateWithMs)});

    executa(db, "INSERT INTO TSOLICITACOESLIBERADAS (BDSOLICITACAOID, BDCODSIS, BDTITULO, BDVERSAOLIB, BDTIPO, "
                "BDDATALIBERACAO) VALUES (?, ?, ?, ?, ?, CURRENT_DATE)",
            {48213, 54, QString::fromUtf8("Conciliação bancária filtrada por período"), "2026.12.2", "Melhoria"});
    executa(db, "INSERT INTO TSOLICITACOESLIBERADAS (BDSOLICITACAOID, BDCODSIS, BDTITULO, BDVERSAOLIB, BDTIPO, "
                "BDDATALIBERACAO) VALUES (?, ?, ?, ?, ?, DATEADD(-1 DAY TO CURRENT_DATE))",
            {48377, 1500, QString::fromUtf8("Exportação de relatórios em planilha"), "2026.12.2", "Melhoria"});

    // The database clock sets this one-hour window, from ten minutes ago to fifty minutes ahead.
    executa(db, "INSERT INTO TPODCASTS (BDIDWEB, BDLINK, BDDATAINI, BDDATAFIN, BDTITULO) VALUES (?, ?, "
                "DATEADD(-10 MINUTE TO LOCALTIMESTAMP), DATEADD(50 MINUTE TO LOCALTIMESTAMP), ?)",
            {31, "https://www.youtube.com/live/Tvx2026Talk", QString::fromUtf8("QTX Talk: o fechamento do ano")});
    // From one day to 25 hours ahead: an hour's course tomorrow.
    executa(db, "INSERT INTO TCURSOS (BDIDWEB, BDLINK, BDCODSIS, BDDATAINI, BDDATAFIN, BDTITULO) VALUES (?, ?, ?, "
                "DATEADD(1 DAY TO LOCALTIMESTAMP), DATEADD(25 HOUR TO LOCALTIMESTAMP), ?)",
            {507, "https://youtu.be/Tvx2026Curs", 54, QString::fromUtf8("Curso: encerramento do exercício contábil")});
    // A null end leaves the video without a closing date.
    executa(db, "INSERT INTO TINFORMATIVOSQTX (BDIDWEB, BDLINK, BDDATAINI, BDDATAFIN, BDTITULO) VALUES (?, ?, "
                "DATEADD(-1 HOUR TO LOCALTIMESTAMP), NULL, ?)",
            {12, kVideoInformativoDemo, QString::fromUtf8("Conheça a nova conciliação bancária")});
}
