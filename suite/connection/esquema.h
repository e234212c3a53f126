#pragma once
// The database's schema: created from the versioned scripts carried inside this
// library, upgraded in order on an older database, the version recorded in TSCHEMA_VERSAO.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Q_DECL_EXPORT TEsquemaBanco {
public:
    // Creates an empty Firebird database file (UTF8, page size 8192); raises EDatabaseError.
    static void criaBanco(const QString &arquivo, const QString &usuario = "SYSDBA",
                          const QString &senha = {});
    // Highest script version shipped with this build.
    static int versaoDisponivel(const QString &pasta = QStringLiteral(":/esquema"));
    // Version recorded in the database (0 for an empty database).
    static int versaoAtual(QSqlDatabase db);
    // Applies every script newer than the database, each in its own transaction.
    // Answers how many were applied; raises EDatabaseError naming the failing script.
    static int atualiza(QSqlDatabase db, const QString &pasta = QStringLiteral(":/esquema"));
    // Splits a script into statements (';' at line end; "--" comment lines skipped).
    static QStringList comandos(const QString &script);
};
