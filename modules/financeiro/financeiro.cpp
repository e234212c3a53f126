// The finance plug-in: the service-company variant's menu form, and the screens both
// finance variants share (the finance loader always loads this package first).
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrFinanceiroServico)

// Client record: who is billed, and when and how much.
class TfrCadCliente : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrCadCliente(QObject *owner)
        : TfrTelaCadastro(owner, "Cadastro de clientes",
                          {{"edCodigo", "&Código:"},
                           {"edNome", "&Nome / razão social:"},
                           {"edDocumento", "C&NPJ / CPF:"},
                           {"edEmail", "&E-mail:"},
                           {"edTelefone", "&Telefone:"},
                           {"edVencimento", "&Dia de vencimento:"},
                           {"edValor", "&Valor mensal:"}})
    {
        setObjectName("frCadCliente");
    }
};

// Billing report of a period: takes the clients to print as its parameter list.
class TfrRelFaturamento : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelFaturamento(QObject *owner)
        : TfrTelaRelatorio(owner, "Faturamento por período", "Nenhum cliente selecionado.",
                           "%1 cliente(s) selecionado(s).", {{"edInicio", "Período &de:"}, {"edFim", "&até:"}})
    {
        setObjectName("frRelFaturamento");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCadCliente)
TAVEX_REGISTRA_CLASSE(TfrRelFaturamento)

#include "financeiro.moc"
