#pragma once
// The secrets the process knows (database and proxy passwords, the monitoring password,
// the user's sign-in password): each is registered where it is read, and every text
// written to an error report, an exception file or a monitoring message is scrubbed first.
#include <QString>
#include <QStringList>

class Q_DECL_EXPORT TSegredos {
public:
    // What a secret becomes in a scrubbed text.
    static inline const char *const MASCARA = "********";
    // Remembers a secret; empty texts and texts shorter than 3 characters are ignored
    // (scrubbing them would wipe ordinary words out of the report).
    static void registra(const QString &segredo);
    // The text with every known secret (also percent-encoded) replaced by the mask.
    static QString limpa(QString texto);
    static QStringList limpa(QStringList linhas);
    // Forgets them all (tests).
    static void esquece();
};
