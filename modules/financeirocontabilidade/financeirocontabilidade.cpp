// The accounting-office finance plug-in: its menu form and its own screens (the client
// record comes with the finance screens both variants share).
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrFinanceiroContabilidade)

// Receivables report: takes the office's clients to print as its parameter list.
class TfrRelTitulosReceber : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelTitulosReceber(QObject *owner)
        : TfrTelaRelatorio(owner, "Títulos a receber", "Nenhum cliente selecionado.", "%1 cliente(s) selecionado(s).",
                           {{"edVencimentoInicial", "&Vencimento de:"},
                            {"edVencimentoFinal", "&até:"},
                            {"cbSituacao", "&Situação:", "Em aberto;Vencidos;Todos"}})
    {
        setObjectName("frRelTitulosReceber");
    }
};

TAVEX_REGISTRA_CLASSE(TfrRelTitulosReceber)

#include "financeirocontabilidade.moc"
