#pragma once
// The one rule for every address the shell opens, in the desktop's browser or in its own
// pages: an absolute http or https address with a host. Anything else (file:, smb:,
// javascript:, data:, a text without a scheme, a text that reads as a program option) is
// refused, with a line in the log that names who asked. Pages the shell ships itself are
// opened as local files by their own callers and never come here.
#include <QString>
#include <QUrl>

class Q_DECL_EXPORT TPoliticaLinks {
public:
    // Whether the address may be opened (nothing is logged).
    static bool permitido(const QUrl &endereco);
    // The address when it may be opened; otherwise an empty address, and a log line
    // "Endereço recusado (<origem>): <address without user and password>".
    static QUrl confere(const QUrl &endereco, const QString &origem);
    // The same for a text, read strictly as it is: a text without a scheme is refused.
    static QUrl confere(const QString &texto, const QString &origem);

    // Whether the maker's web services may be reached at this address: https, or plain http
    // only on this computer (127.0.0.0/8, ::1, localhost), where the demo and the tests run.
    static bool transporteSeguro(const QUrl &endereco);
    static bool enderecoLocal(const QString &host);
};
