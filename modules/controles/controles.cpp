// The office-tasks plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrControlesTavex)

// Task record: what must be done, for which company, by whom and when.
class TfrCadTarefa : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrCadTarefa(QObject *owner)
        : TfrTelaCadastro(owner, "Cadastro de tarefas",
                          {{"edDescricao", "&Descrição:"},
                           {"edEmpresa", "&Empresa:"},
                           {"edResponsavel", "&Responsável:"},
                           {"edVencimento", "&Vencimento:"},
                           {"cbPrioridade", "&Prioridade:", "Normal;Baixa;Alta;Urgente"},
                           {"cbRecorrencia", "Re&corrência:", "Única;Mensal;Trimestral;Anual"}})
    {
        setObjectName("frCadTarefa");
    }
};

// Pending-tasks report: takes the people responsible as its parameter list.
class TfrRelTarefasPendentes : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelTarefasPendentes(QObject *owner)
        : TfrTelaRelatorio(owner, "Tarefas pendentes", "Nenhum responsável selecionado.",
                           "%1 responsável(is) selecionado(s).", {{"edVencimentoAte", "&Vencimento até:"}})
    {
        setObjectName("frRelTarefasPendentes");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCadTarefa)
TAVEX_REGISTRA_CLASSE(TfrRelTarefasPendentes)

#include "controles.moc"
