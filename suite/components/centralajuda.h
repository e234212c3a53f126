#pragma once
// Pages of the maker's help centre and the user's default browser. The help centre's
// address is the installation's setting "SiteCliente" of section "Edicao" in edicao.ini.
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class Q_DECL_EXPORT TCentralAjuda {
public:
    // The help centre's address without a closing "/"; empty when the installation has none.
    static QString site();
    // A page of the help centre: the path and its query keys in the given order, each value
    // percent-encoded as a query value. Invalid when the installation has no address.
    static QUrl pagina(const QString &caminho, const QList<QPair<QString, QString>> &chaves);
    // Opens an address in the user's default browser, when the link policy allows it
    // (TPoliticaLinks: http or https with a host). On a platform that cannot open
    // addresses, the program named by the standard BROWSER variable receives it after
    // "--". False, with a line in the log naming `origem`, when the address is refused or
    // nothing could open it.
    static bool abre(const QUrl &endereco, const QString &origem = {});
};
