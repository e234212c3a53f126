#pragma once
// Texts that come from outside the shell (a web service, the database, an address typed
// in a setting): capped before they reach a dialog, and made safe for one log line.
#include <QString>
#include <QUrl>

class Q_DECL_EXPORT TTextoExterno {
public:
    // The longest error text from outside that the shell keeps or shows.
    static constexpr qsizetype kMaximoErro = 4096;
    // The longest value from outside in one log line.
    static constexpr qsizetype kMaximoLog = 300;

    // The text cut to `maximo` characters; a cut text ends in "…".
    static QString limita(const QString &texto, qsizetype maximo = kMaximoErro);
    // The text for one log line: control characters (line breaks included) become blanks,
    // and it is cut to `maximo` characters.
    static QString paraLog(const QString &texto, qsizetype maximo = kMaximoLog);
    // An address as it may be printed: without user name and password, for one log line.
    static QString endereco(const QUrl &url, qsizetype maximo = kMaximoLog);
    // The text with the address's user name and password (as they are and percent-encoded)
    // masked: an error text of the network layer may quote the whole address.
    static QString semCredenciais(QString texto, const QUrl &url);
};
