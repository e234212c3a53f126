// The budgeting plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrOrcamentoTavex)

// A line of the budget plan: an account's planned amount for a year and how it spreads.
class TfrCadPlanoOrcamentario : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrCadPlanoOrcamentario(QObject *owner)
        : TfrTelaCadastro(owner, "Plano orçamentário",
                          {{"edCodigo", "&Código:"},
                           {"edDescricao", "&Descrição:"},
                           {"edEmpresa", "&Empresa:"},
                           {"edAno", "&Ano:"},
                           {"edValor", "&Valor previsto:"},
                           {"cbDistribuicao", "Dis&tribuição:", "Igual nos 12 meses;Sazonal;Manual"}})
    {
        setObjectName("frCadPlanoOrcamentario");
    }
};

// Budget report: takes the companies to print as its parameter list.
class TfrRelOrcamento : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelOrcamento(QObject *owner)
        : TfrTelaRelatorio(owner, "Relatório do orçamento", "Nenhuma empresa selecionada.",
                           "%1 empresa(s) selecionada(s).",
                           {{"edAno", "&Ano:"}, {"cbComparar", "&Comparar com:", "Realizado;Ano anterior;Nada"}})
    {
        setObjectName("frRelOrcamento");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCadPlanoOrcamentario)
TAVEX_REGISTRA_CLASSE(TfrRelOrcamento)

#include "orcamento.moc"
