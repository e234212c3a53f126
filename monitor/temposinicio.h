#pragma once
// How long each start-up step of this process took (connection, base packages, sign-in,
// first system): each mark closes a step, writes it to the text log and keeps it for the
// error reports.
#include <QString>
#include <QStringList>

class Q_DECL_EXPORT TTemposInicio {
public:
    // Starts the count (the entry of the shell); before it, the count runs from the
    // loading of the library.
    static void comeca();
    // Closes the step begun at the previous mark (or the start): "<etapa>: <ms> ms".
    static void marca(const QString &etapa);
    // The steps closed so far, in order.
    static QStringList tempos();
    // Forgets them (tests).
    static void limpa();
};
