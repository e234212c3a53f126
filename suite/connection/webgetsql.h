#pragma once
// Statements sent to the maker's web database. The transport (HTTP through the
// installation's proxy) is installed by the host; until it is, sending fails with a
// clear message. Values always travel apart from the statement text.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <cstddef>
#include <functional>
#include <type_traits>

// The answer of the web database: success, the error text, and the rows of a query.
struct Q_DECL_EXPORT TWebGetSql {
    bool Sucesso = false;
    QString Erro;
    QStringList Colunas;
    QList<QVariantList> Linhas;

    static TWebGetSql ok() { TWebGetSql r; r.Sucesso = true; return r; }
    static TWebGetSql falha(const QString &erro) { TWebGetSql r; r.Erro = erro; return r; }
    // Reads the service's JSON answer ({"columns": [...], "rows": [[...], ...]} or
    // {"error": "..."}); anything else is a failure with a clear text.
    static TWebGetSql deJson(const QByteArray &json);
    int RecordCount() const { return Linhas.size(); }
    QVariant valor(int linha, int coluna) const;
    int AsInteger(int linha, int coluna) const { return valor(linha, coluna).toInt(); }
    QString AsString(int linha, int coluna) const { return valor(linha, coluna).toString(); }
};

class Q_DECL_EXPORT TWebGetSqlQTX {
public:
    using Transporte = std::function<TWebGetSql(const QString &sql, const QVariantMap &valores)>;
    // Runs a statement; raises EDatabaseError when it cannot be sent or the web database
    // refuses it.
    static void ExecSQL(const QString &sql, const QVariantMap &valores);
    // Runs a statement and answers the result; with prRaiseException a failure raises
    // EDatabaseError, otherwise it comes back in the answer.
    static TWebGetSql ExecSQL(const QString &sql, const QVariantMap &valores, bool prRaiseException);
    static void defineTransporte(std::nullptr_t) { instala({}); }
    // A transport may answer the result, or nothing (then every statement succeeds).
    template <class F>
    static void defineTransporte(F f)
    {
        using R = std::invoke_result_t<F &, const QString &, const QVariantMap &>;
        if constexpr (std::is_void_v<R>)
            instala([f](const QString &s, const QVariantMap &v) mutable { f(s, v); return TWebGetSql::ok(); });
        else
            instala(Transporte(std::move(f)));
    }
    static bool temTransporte();

private:
    static void instala(Transporte t);
};
