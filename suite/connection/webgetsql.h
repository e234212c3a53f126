#pragma once
// Statements sent to the maker's web database. The transport (HTTPS through the
// installation's proxy) is installed by the host; until it is, sending fails with a
// clear message. Values always travel apart from the statement text.
#include <QString>
#include <QVariantMap>
#include <functional>

class Q_DECL_EXPORT TWebGetSqlQTX {
public:
    using Transporte = std::function<void(const QString &sql, const QVariantMap &valores)>;
    // Runs a statement; raises EDatabaseError when it cannot be sent.
    static void ExecSQL(const QString &sql, const QVariantMap &valores);
    static void defineTransporte(Transporte t);
};
