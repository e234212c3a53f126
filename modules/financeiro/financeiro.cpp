// The service-company finance plug-in: its menu form and its own screens (the client
// record comes with the finance screens both variants share).
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrFinanceiroServico)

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

TAVEX_REGISTRA_CLASSE(TfrRelFaturamento)

#include "financeiro.moc"
