/*
 * Holds the fixed table of systems and finds rows in it by type or by code. The table is built on
 * the first call and does not change afterwards, so the row pointers handed out stay valid while
 * the program runs. The pop-up order and the two number conversions are written out separately
 * from the table, so a change to a system has to be checked in each of them.
 */
#include "catalogo.h"

#include "classestavexbase.h"
#include "variantefinanceiro.h"

const QList<TSistemaCatalogo> &TCatalogoSistemas::sistemas()
{
    using C = TClassesTavexBase;
    // The values follow the field order of TSistemaCatalogo. Rows are not sorted by codsis: 5
    // comes after 7. The tsMirant row has no loader, so carrega must be tested before it is
    // called.
    static const QList<TSistemaCatalogo> s{
        {tsQuirel, 2, "tavex_folha", "FOLHA", "mmQuirel", "TfrFolha", &C::tryLoadBplFolha, 52, "Ctrl+0"},
        {tsDovra, 3, "tavex_fiscal", "FISCAL", "mmDovra", "TfrEscritaFiscal", &C::tryLoadBplEF, 53, "Ctrl+1"},
        {tsVarel, 4, "tavex_contabil", "CONTÁBIL", "mmVarel", "TfrContabilidade", &C::tryLoadBplVarel, 54, "Ctrl+2"},
        {tsOrni, 6, "tavex_patrimonio", "PATRIMÔNIO", "mmOrni", "TfrOrniTavex", &C::tryLoadBplOrni, 56, "Ctrl+3"},
        {tsLalur, 7, "tavex_lalur", "LALUR", "mmLaluR", "TfrLaluRTavex", &C::tryLoadBplLalur, 57, "Ctrl+4"},
        {tsFinanceiro, 5, "tavex_financeiro", "FINANCEIRO", "mmFinanceiro", "TfrFinanceiroContabilidade",
         &TVarianteFinanceiro::carrega, 59, "Ctrl+5"},
        {tsTarefas, 8, "tavex_tarefas", "TAREFAS", "mmControles", "TfrControlesTavex", &C::tryLoadBplControles, 58, "Ctrl+6"},
        {tsOrcamento, 9, "tavex_orcamento", "ORÇAMENTO", "mmOrcamento", "TfrOrcamentoTavex",
         &C::tryLoadBplOrcamento, 62, "Ctrl+7"},
        {tsProtocolos, 10, "tavex_protocolos", "PROTOCOLOS", "mmProtocolos", "TfrProtocolosTavex",
         &C::tryLoadBplProtocolos, 61, "Ctrl+8"},
        {tsNotificacoes, 14, "tavex_notificacoes", "CENTRAL DE NOTIFICAÇÕES", "mmCentralNotificacoes",
         "TfrCentralNotificacoesTavex", &C::tryLoadBplCentralNotificacoes, 64, "Ctrl+9"},
        {tsImpostos, 15, "tavex_impostos", "GESTOR DE IMPOSTOS", "mmGestorImpostos", "TfrGestorImpostos",
         &C::tryLoadBplGestorImpostos, 63, "Ctrl+Alt+0"},
        {tsTemporizador, 13, "tavex_temporizador", "TEMPORIZADOR", "mmTemporizador", "TfrTemporizadorTavex",
         &C::tryLoadBplTemporizador, 65, "Ctrl+Alt+1"},
        {tsMirant, 11, "tavex_pushQTX", "PUSH QTX", "mmPushMenu", "TfrMenuTavex", nullptr, 45, "Ctrl+Alt+2"},
        {tsPonto, 17, "tavex_ponto", "APURAÇÃO DE PONTO", "mmPonto", "TfrPonto", &C::tryLoadBplPonto, 60, "Ctrl+Alt+3"},
        {tsBI, 18, "tavex_bi", "BI CONNECTION", "mmBI", "TfrBI", &C::tryLoadBplBI, 73, "Ctrl+Alt+4"},
    };
    return s;
}

const TSistemaCatalogo *TCatalogoSistemas::porTipo(TTypeSistema t)
{
    // No row carries tsTavex, so asking for the shell itself gives nullptr and callers must check
    // the result.
    for (const auto &s : sistemas())
        if (s.tipo == t) return &s;
    return nullptr;
}

const TSistemaCatalogo *TCatalogoSistemas::porCodsis(int codsis)
{
    // Codes 12 and 16, for example, have no row and give nullptr.
    for (const auto &s : sistemas())
        if (s.codsis == codsis) return &s;
    return nullptr;
}

const QStringList &TCatalogoSistemas::ordemPopup()
{
    // Names must equal the itemMenu values of the table. The order is its own: "tavex_ponto" is
    // second here but next to last there.
    static const QStringList o{"tavex_folha", "tavex_ponto", "tavex_fiscal", "tavex_contabil", "tavex_patrimonio",
                               "tavex_lalur", "tavex_financeiro", "tavex_tarefas", "tavex_orcamento",
                               "tavex_protocolos", "tavex_notificacoes", "tavex_impostos", "tavex_temporizador",
                               "tavex_bi", "tavex_pushQTX", "N2", "tavex_Sair"};
    return o;
}

const char *TCatalogoSistemas::itemDoSistema(int wpSistema)
{
    // These numbers agree with codsis except for time clock and BI, which are 25 and 33 here but
    // 17 and 18 in the table, so porCodsis() cannot replace this switch. Value 4 has no case and
    // reaches accounting through the default, as 11 and 17 do.
    switch (wpSistema) {
    case 2: return "tavex_folha";
    case 3: return "tavex_fiscal";
    case 5: return "tavex_financeiro";
    case 6: return "tavex_patrimonio";
    case 7: return "tavex_lalur";
    case 8: return "tavex_tarefas";
    case 9: return "tavex_orcamento";
    case 10: return "tavex_protocolos";
    case 13: return "tavex_temporizador";
    case 14: return "tavex_notificacoes";
    case 15: return "tavex_impostos";
    case 25: return "tavex_ponto";
    case 33: return "tavex_bi";
    default: return "tavex_contabil";
    }
}

TTypeSistema TCatalogoSistemas::sistemaDoFAQ(int codsis)
{
    switch (codsis) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 13: case 14: case 15:
        // The cast takes the code as the enumerator's own value, so it depends on the numbering of
        // TTypeSistema. Time clock and BI are named one by one below instead.
        return TTypeSistema(codsis);
    case 17: return tsPonto;
    case 18: return tsBI;
    default: return tsTavex;
    }
}
