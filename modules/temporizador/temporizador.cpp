// The time-tracking plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrTemporizadorTavex)

// A time entry typed in by hand: who worked on what, for which company, from when to when.
class TfrApontamentoManual : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrApontamentoManual(QObject *owner)
        : TfrTelaCadastro(owner, "Apontamento manual",
                          {{"edColaborador", "&Colaborador:"},
                           {"edEmpresa", "&Empresa:"},
                           {"edAtividade", "&Atividade:"},
                           {"edData", "&Data:"},
                           {"edInicio", "&Início:"},
                           {"edFim", "&Fim:"}})
    {
        setObjectName("frApontamentoManual");
    }
};

// Time-per-person report: takes the people to print as its parameter list.
class TfrRelTempoColaborador : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelTempoColaborador(QObject *owner)
        : TfrTelaRelatorio(owner, "Tempo por colaborador", "Nenhum colaborador selecionado.",
                           "%1 colaborador(es) selecionado(s).", {{"edInicio", "Período &de:"}, {"edFim", "&até:"}})
    {
        setObjectName("frRelTempoColaborador");
    }
};

TAVEX_REGISTRA_CLASSE(TfrApontamentoManual)
TAVEX_REGISTRA_CLASSE(TfrRelTempoColaborador)

#include "temporizador.moc"
