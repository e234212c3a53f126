/*
 * Sends SQL statements through whichever transport was installed and turns each outcome into a
 * TWebGetSql. ExecSQL calls the waiting transport directly; ExecSQLAsync takes a job from the
 * asynchronous one, or wraps the waiting one in a job of its own, and inicia connects and starts
 * it. Both transports are process-wide globals replaced together by instala. deJson builds the
 * same result type from the service's JSON text.
 */
#include "webgetsql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "excecoes.h"
#include "gravalog.h"
#include "textoexterno.h"

namespace {
TWebGetSqlQTX::Transporte g_transporte;
TWebGetSqlQTX::TransporteAssincrono g_assincrono;

const QString &semTransporte()
{
    static const QString texto = QStringLiteral("O acesso ao banco de dados web não está configurado nesta instalação.");
    return texto;
}

// A transport that answers at once, run as a job so that its answer comes on a later turn.
class TTrabalhoWebSQLImediato : public TTrabalhoWebSQL {
public:
    TTrabalhoWebSQLImediato(TWebGetSqlQTX::Transporte t, QString sql, QVariantMap valores, QObject *contexto)
        : TTrabalhoWebSQL(contexto), m_t(std::move(t)), m_sql(std::move(sql)), m_valores(std::move(valores))
    {
    }

protected:
    // With no transport installed the job still runs and ends in a failure, so the caller hears of
    // it in the usual way.
    void comeca() override { conclui(m_t ? m_t(m_sql, m_valores) : TWebGetSql::falha(semTransporte())); }

private:
    TWebGetSqlQTX::Transporte m_t;
    QString m_sql;
    QVariantMap m_valores;
};
}

void TTrabalhoWebSQL::conclui(const TWebGetSql &r)
{
    // The answer and the error are stored before delivery, because the handlers of the result read
    // them from the job.
    m_resposta = r;
    if (!r.Sucesso) defineErro(1, r.Erro);
    entregaResultado();
}

TWebGetSql TWebGetSql::deJson(const QByteArray &json)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    // Valid JSON that is not an object, such as "[]", is refused too.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return falha("Resposta inválida do serviço web.");
    const QJsonObject o = doc.object();
    // The service's own error text is shown to the user: capped, and never read as markup.
    if (o.contains("error")) return falha(TTextoExterno::limita(o.value("error").toString("Erro no serviço web.")));
    // Absent "columns" or "rows" read as empty lists. One row that is not an array discards the
    // whole answer, so no partial result comes out.
    TWebGetSql r = ok();
    for (const QJsonValue &c : o.value("columns").toArray()) r.Colunas << c.toString();
    for (const QJsonValue &l : o.value("rows").toArray()) {
        if (!l.isArray()) return falha("Resposta inválida do serviço web.");
        r.Linhas << l.toArray().toVariantList();
    }
    return r;
}

QVariant TWebGetSql::valor(int linha, int coluna) const
{
    // The column is checked against its own row, since rows may differ in length. In a row of two
    // values, column 2 gives an invalid QVariant, which AsInteger turns into 0 and AsString into
    // an empty text.
    if (linha < 0 || linha >= Linhas.size() || coluna < 0 || coluna >= Linhas[linha].size()) return {};
    return Linhas[linha][coluna];
}

void TWebGetSqlQTX::ExecSQL(const QString &sql, const QVariantMap &valores) { ExecSQL(sql, valores, true); }

TWebGetSql TWebGetSqlQTX::ExecSQL(const QString &sql, const QVariantMap &valores, bool prRaiseException)
{
    // Only the waiting transport is used here; the asynchronous one is not consulted.
    TWebGetSql r = g_transporte ? g_transporte(sql, valores) : TWebGetSql::falha(semTransporte());
    if (!r.Sucesso && prRaiseException) throw EDatabaseError(r.Erro.isEmpty() ? semTransporte() : r.Erro);
    return r;
}

TTrabalhoWebSQL *TWebGetSqlQTX::ExecSQLAsync(const QString &sql, const QVariantMap &valores, QObject *contexto,
                                             AoTerminar aoTerminar)
{
    // The immediate job gets its own copy of the transport, so a later instala does not affect a
    // job already made.
    return inicia(g_assincrono ? g_assincrono(sql, valores, contexto)
                               : new TTrabalhoWebSQLImediato(g_transporte, sql, valores, contexto),
                  sql, contexto, std::move(aoTerminar));
}

TTrabalhoWebSQL *TWebGetSqlQTX::inicia(TTrabalhoWebSQL *t, const QString &sql, QObject *contexto,
                                       AoTerminar aoTerminar)
{
    // Connected before the start so that no answer is missed. With the context as receiver, Qt
    // drops the connection when it is destroyed.
    QObject::connect(t, &TTrabalho::resultado, contexto, [sql, aoTerminar](TTrabalho *feito) {
        const TWebGetSql &r = static_cast<TTrabalhoWebSQL *>(feito)->resposta();
        // A failure is logged even without a handler. The statement goes in with its whitespace
        // collapsed and cut to 120 characters, without the map of values.
        if (!r.Sucesso)
            TGravaLogArquivoTXT::setLog("Serviço web: " + TTextoExterno::paraLog(r.Erro) + " (instrução: " +
                                        sql.simplified().left(120) + ")");
        if (aoTerminar) aoTerminar(r);
    });
    t->inicia();
    return t;
}

// True with either form installed, so it does not by itself mean that the waiting ExecSQL has a
// transport.
bool TWebGetSqlQTX::temTransporte() { return bool(g_transporte) || bool(g_assincrono); }

void TWebGetSqlQTX::instala(Transporte t, TransporteAssincrono a)
{
    g_transporte = std::move(t);
    g_assincrono = std::move(a);
}
