// The taxable-profit ledger plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrLaluRTavex)

// An entry of the ledger's part A: an addition, exclusion or loss offset of a period.
class TfrLancamentoParteA : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrLancamentoParteA(QObject *owner)
        : TfrTelaCadastro(owner, "Lançamentos da parte A",
                          {{"edPeriodo", "&Período de apuração:"},
                           {"cbTipo", "&Tipo:", "Adição;Exclusão;Compensação de prejuízo"},
                           {"edCodigo", "&Código da linha:"},
                           {"edHistorico", "&Histórico:"},
                           {"edValor", "&Valor:"},
                           {"edContaParteB", "Conta da parte &B:"}})
    {
        setObjectName("frLancamentoParteA");
    }
};

// The ledger's printout: takes the companies to print as its parameter list.
class TfrRelLalur : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelLalur(QObject *owner)
        : TfrTelaRelatorio(owner, "Livro de apuração do lucro real", "Nenhuma empresa selecionada.",
                           "%1 empresa(s) selecionada(s).",
                           {{"edAno", "&Ano-calendário:"},
                            {"cbApuracao", "A&puração:", "Anual;1º trimestre;2º trimestre;3º trimestre;4º trimestre"}})
    {
        setObjectName("frRelLalur");
    }
};

TAVEX_REGISTRA_CLASSE(TfrLancamentoParteA)
TAVEX_REGISTRA_CLASSE(TfrRelLalur)

#include "lalur.moc"
