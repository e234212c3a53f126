#include "catalogo.h"

#include "classestavexbase.h"

namespace {
bool carregaFinanceiro()
{
    return TClassesTavexBase::tryLoadBplFinanceiro() && TClassesTavexBase::tryLoadBplFinanceiroContabilidade();
}
}

const QList<TSistemaCatalogo> &TCatalogoSistemas::sistemas()
{
    using C = TClassesTavexBase;
    static const QList<TSistemaCatalogo> s{
        {tsQuirel, 2, "tavex_folha", "FOLHA", "mmQuirel", "TfrFolha", &C::tryLoadBplFolha, 52},
        {tsDovra, 3, "tavex_fiscal", "FISCAL", "mmDovra", "TfrEscritaFiscal", &C::tryLoadBplEF, 53},
        {tsVarel, 4, "tavex_contabil", "CONTÁBIL", "mmVarel", "TfrContabilidade", &C::tryLoadBplVarel, 54},
        {tsOrni, 6, "tavex_patrimonio", "PATRIMÔNIO", "mmOrni", "TfrOrniTavex", &C::tryLoadBplOrni, 56},
        {tsLalur, 7, "tavex_lalur", "LALUR", "mmLaluR", "TfrLaluRTavex", &C::tryLoadBplLalur, 57},
        {tsFinanceiro, 5, "tavex_financeiro", "FINANCEIRO", "mmFinanceiro", "TfrFinanceiroContabilidade",
         &carregaFinanceiro, 59},
        {tsTarefas, 8, "tavex_tarefas", "TAREFAS", "mmControles", "TfrControlesTavex", &C::tryLoadBplControles, 58},
        {tsOrcamento, 9, "tavex_orcamento", "ORÇAMENTO", "mmOrcamento", "TfrOrcamentoTavex",
         &C::tryLoadBplOrcamento, 62},
        {tsProtocolos, 10, "tavex_protocolos", "PROTOCOLOS", "mmProtocolos", "TfrProtocolosTavex",
         &C::tryLoadBplProtocolos, 61},
        {tsNotificacoes, 14, "tavex_notificacoes", "CENTRAL DE NOTIFICAÇÕES", "mmCentralNotificacoes",
         "TfrCentralNotificacoesTavex", &C::tryLoadBplCentralNotificacoes, 64},
        {tsImpostos, 15, "tavex_impostos", "GESTOR DE IMPOSTOS", "mmGestorImpostos", "TfrGestorImpostos",
         &C::tryLoadBplGestorImpostos, 63},
        {tsTemporizador, 13, "tavex_temporizador", "TEMPORIZADOR", "mmTemporizador", "TfrTemporizadorTavex",
         &C::tryLoadBplTemporizador, 65},
        {tsMirant, 11, "tavex_pushQTX", "PUSH QTX", "mmPushMenu", "TfrMenuTavex", nullptr, 45},
        {tsPonto, 17, "tavex_ponto", "APURAÇÃO DE PONTO", "mmPonto", "TfrPonto", &C::tryLoadBplPonto, 60},
        {tsBI, 18, "tavex_bi", "BI CONNECTION", "mmBI", "TfrBI", &C::tryLoadBplBI, 73},
    };
    return s;
}

const TSistemaCatalogo *TCatalogoSistemas::porTipo(TTypeSistema t)
{
    for (const auto &s : sistemas())
        if (s.tipo == t) return &s;
    return nullptr;
}

const TSistemaCatalogo *TCatalogoSistemas::porCodsis(int codsis)
{
    for (const auto &s : sistemas())
        if (s.codsis == codsis) return &s;
    return nullptr;
}
