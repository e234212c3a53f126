#include "webgetsql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "excecoes.h"

namespace {
TWebGetSqlQTX::Transporte g_transporte;
}

TWebGetSql TWebGetSql::deJson(const QByteArray &json)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return falha("Resposta inválida do serviço web.");
    const QJsonObject o = doc.object();
    if (o.contains("error")) return falha(o.value("error").toString("Erro no serviço web."));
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
    if (linha < 0 || linha >= Linhas.size() || coluna < 0 || coluna >= Linhas[linha].size()) return {};
    return Linhas[linha][coluna];
}

void TWebGetSqlQTX::ExecSQL(const QString &sql, const QVariantMap &valores) { ExecSQL(sql, valores, true); }

TWebGetSql TWebGetSqlQTX::ExecSQL(const QString &sql, const QVariantMap &valores, bool prRaiseException)
{
    static const QString semTransporte = QStringLiteral("O acesso ao banco de dados web não está configurado nesta instalação.");
    TWebGetSql r = g_transporte ? g_transporte(sql, valores) : TWebGetSql::falha(semTransporte);
    if (!r.Sucesso && prRaiseException) throw EDatabaseError(r.Erro.isEmpty() ? semTransporte : r.Erro);
    return r;
}

bool TWebGetSqlQTX::temTransporte() { return bool(g_transporte); }

void TWebGetSqlQTX::instala(Transporte t) { g_transporte = std::move(t); }
