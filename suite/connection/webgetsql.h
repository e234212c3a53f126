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

#include "trabalho.h"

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

// A web statement on its way; `resposta` holds the answer once it has ended.
class Q_DECL_EXPORT TTrabalhoWebSQL : public TTrabalho {
    Q_OBJECT
public:
    using TTrabalho::TTrabalho;
    const TWebGetSql &resposta() const { return m_resposta; }

protected:
    void conclui(const TWebGetSql &r);

private:
    TWebGetSql m_resposta;
};

class Q_DECL_EXPORT TWebGetSqlQTX {
public:
    using Transporte = std::function<TWebGetSql(const QString &sql, const QVariantMap &valores)>;
    using TransporteAssincrono =
        std::function<TTrabalhoWebSQL *(const QString &sql, const QVariantMap &valores, QObject *contexto)>;
    using AoTerminar = std::function<void(const TWebGetSql &)>;

    // Sends a statement without waiting: `aoTerminar` gets the answer on the context's
    // thread, only while the context lives (a failure comes in the answer, and goes to the
    // text log). Answers the job, to cancel it or to tell that it is on its way.
    static TTrabalhoWebSQL *ExecSQLAsync(const QString &sql, const QVariantMap &valores, QObject *contexto,
                                         AoTerminar aoTerminar);
    // Starts a job made by a transport, its answer going to `aoTerminar` as above.
    static TTrabalhoWebSQL *inicia(TTrabalhoWebSQL *trabalho, const QString &sql, QObject *contexto,
                                   AoTerminar aoTerminar);

    // The waiting forms, for worker threads only: on the user-interface thread the host's
    // transport refuses to wait and answers a failure.
    // Runs a statement; raises EDatabaseError when it cannot be sent or the web database
    // refuses it.
    static void ExecSQL(const QString &sql, const QVariantMap &valores);
    // Runs a statement and answers the result; with prRaiseException a failure raises
    // EDatabaseError, otherwise it comes back in the answer.
    static TWebGetSql ExecSQL(const QString &sql, const QVariantMap &valores, bool prRaiseException);

    static void defineTransporte(std::nullptr_t) { instala({}, {}); }
    // A transport that answers at once (tests, a host without network): it may answer the
    // result, or nothing (then every statement succeeds). Asynchronous calls get its answer
    // on the next turn of the event loop.
    template <class F>
    static void defineTransporte(F f)
    {
        using R = std::invoke_result_t<F &, const QString &, const QVariantMap &>;
        if constexpr (std::is_void_v<R>)
            instala([f](const QString &s, const QVariantMap &v) mutable { f(s, v); return TWebGetSql::ok(); }, {});
        else
            instala(Transporte(std::move(f)), {});
    }
    // The host's transport: the waiting form and the job form.
    static void defineTransporte(Transporte esperando, TransporteAssincrono assincrono)
    {
        instala(std::move(esperando), std::move(assincrono));
    }
    static bool temTransporte();

private:
    static void instala(Transporte t, TransporteAssincrono a);
};
