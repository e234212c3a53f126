// The payroll plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrFolha)

// Employee record: the fields of the payroll's main register.
class TfrCadFuncionario : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrCadFuncionario(QObject *owner)
        : TfrTelaCadastro(owner, "Cadastro de funcionários",
                          {{"edMatricula", "&Matrícula:"}, {"edNome", "&Nome:"}, {"edCPF", "&CPF:"},
                           {"edPIS", "&PIS:"}, {"edAdmissao", "&Admissão:"}, {"edCargo", "Car&go:"},
                           {"edSalario", "&Salário:"}})
    {
        setObjectName("frCadFuncionario");
    }
};

// Payroll report: takes the companies to print as its parameter list.
class TfrRelFolhaPagamento : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelFolhaPagamento(QObject *owner)
        : TfrTelaRelatorio(owner, "Relatório da folha de pagamento", "Nenhuma empresa selecionada.",
                           "%1 empresa(s) selecionada(s).", {{"edCompetencia", "&Competência:"}})
    {
        setObjectName("frRelFolhaPagamento");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCadFuncionario)
TAVEX_REGISTRA_CLASSE(TfrRelFolhaPagamento)

#include "folha.moc"
