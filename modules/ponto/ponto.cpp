// The time-clock plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrPonto)

// An employee as the time clock knows them: who they are and their contracted day.
class TfrCadFuncionarioPonto : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrCadFuncionarioPonto(QObject *owner)
        : TfrTelaCadastro(owner, "Funcionários do ponto",
                          {{"edMatricula", "&Matrícula:"},
                           {"edNome", "&Nome:"},
                           {"edPIS", "&PIS:"},
                           {"edEntrada", "&Entrada:"},
                           {"edSaidaIntervalo", "Saída para o &intervalo:"},
                           {"edRetornoIntervalo", "&Retorno do intervalo:"},
                           {"edSaida", "&Saída:"}})
    {
        setObjectName("frCadFuncionarioPonto");
    }
};

// Time-sheet report: takes the employees to print as its parameter list.
class TfrRelEspelhoPonto : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelEspelhoPonto(QObject *owner)
        : TfrTelaRelatorio(owner, "Espelho de ponto", "Nenhum funcionário selecionado.",
                           "%1 funcionário(s) selecionado(s).", {{"edPeriodo", "&Período:"}})
    {
        setObjectName("frRelEspelhoPonto");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCadFuncionarioPonto)
TAVEX_REGISTRA_CLASSE(TfrRelEspelhoPonto)

#include "ponto.moc"
