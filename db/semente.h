#pragma once
// The demo installation's data: systems, the menu catalogue taken from the menu
// definitions, users with their groups and privileges, companies and parameters.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace Semente {
// Runs one statement with its values bound in order; raises EDatabaseError on failure.
void executa(QSqlDatabase db, const QString &sql, const QVariantList &valores = {});
// Fills an empty database; answers the number of menu entries written to TMENU.
int semeia(QSqlDatabase db, const QString &pastaMenus);
// The demo user's favourite screens (after the menu catalogue and the users).
void semeiaFavoritos(QSqlDatabase db);
// The demo's pending work of several kinds (after the schema's pending-work table).
void semeiaTarefas(QSqlDatabase db);
}
