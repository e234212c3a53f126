#include "webgetsql.h"

#include "excecoes.h"

namespace {
TWebGetSqlQTX::Transporte g_transporte;
}

void TWebGetSqlQTX::ExecSQL(const QString &sql, const QVariantMap &valores)
{
    if (!g_transporte) throw EDatabaseError("O acesso ao banco de dados web não está configurado nesta instalação.");
    g_transporte(sql, valores);
}

void TWebGetSqlQTX::defineTransporte(Transporte t) { g_transporte = std::move(t); }
