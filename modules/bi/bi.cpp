// The business-intelligence plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrBI)

// A dashboard: which system's data it shows, as what chart, refreshed how often.
class TfrCadPainel : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrCadPainel(QObject *owner)
        : TfrTelaCadastro(owner, "Cadastro de painéis",
                          {{"edNome", "&Nome:"},
                           {"edDescricao", "&Descrição:"},
                           {"cbFonte", "&Fonte de dados:", "Folha;Escrita fiscal;Contabilidade;Financeiro;Tarefas"},
                           {"cbGrafico", "&Tipo de gráfico:", "Colunas;Linhas;Pizza;Tabela"},
                           {"edAtualizacao", "&Atualizar a cada (minutos):"}})
    {
        setObjectName("frCadPainel");
    }
};

// Indicators report: takes the companies to compare as its parameter list.
class TfrRelIndicadores : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelIndicadores(QObject *owner)
        : TfrTelaRelatorio(owner, "Indicadores", "Nenhuma empresa selecionada.", "%1 empresa(s) selecionada(s).",
                           {{"edCompetencia", "&Competência:"}})
    {
        setObjectName("frRelIndicadores");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCadPainel)
TAVEX_REGISTRA_CLASSE(TfrRelIndicadores)

#include "bi.moc"
