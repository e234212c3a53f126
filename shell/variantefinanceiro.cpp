#include "variantefinanceiro.h"

#include "aplicacao.h"
#include "classestavexbase.h"
#include "ini.h"

namespace {
QString valorDaConfiguracao()
{
    return TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Edicao", "Financeiro").trimmed();
}
QString g_motivo;
}

TVarianteFinanceiro::Variante TVarianteFinanceiro::escolhida()
{
    const QString v = valorDaConfiguracao().toLower();
    if (v.isEmpty() || v == "contabilidade") return Contabilidade;
    if (v == "servico" || v == QString::fromUtf8("serviço")) return Servico;
    return Desconhecida;
}

QString TVarianteFinanceiro::formMenu()
{
    switch (escolhida()) {
    case Contabilidade: return QStringLiteral("TfrFinanceiroContabilidade");
    case Servico: return QStringLiteral("TfrFinanceiroServico");
    default: return {};
    }
}

bool TVarianteFinanceiro::carrega()
{
    g_motivo.clear();
    bool ok = false;
    switch (escolhida()) {
    case Contabilidade: ok = TClassesTavexBase::tryLoadBplFinanceiroContabilidade(); break;
    case Servico: ok = TClassesTavexBase::tryLoadBplFinanceiro(); break;
    case Desconhecida:
        g_motivo = QString::fromUtf8("A variante do financeiro \"%1\" (Financeiro, seção [Edicao] de edicao.ini) "
                                     "não existe: use contabilidade ou servico.")
                       .arg(valorDaConfiguracao());
        return false;
    }
    if (!ok) g_motivo = TClassesTavexBase::ultimoErro();
    return ok;
}

QString TVarianteFinanceiro::motivo() { return g_motivo; }
