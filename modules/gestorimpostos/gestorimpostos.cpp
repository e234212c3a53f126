// The tax-payment manager plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrGestorImpostos)

// A payment slip of a period: which tax, for which company, due when and for how much.
class TfrGuiasCompetencia : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrGuiasCompetencia(QObject *owner)
        : TfrTelaCadastro(owner, "Guias da competência",
                          {{"edCompetencia", "&Competência:"},
                           {"edEmpresa", "&Empresa:"},
                           {"cbTributo", "&Tributo:", "DAS;DARF;GPS;FGTS;ICMS;ISS"},
                           {"edVencimento", "&Vencimento:"},
                           {"edValor", "V&alor:"},
                           {"edCodigoBarras", "Código de &barras:"}})
    {
        setObjectName("frGuiasCompetencia");
    }
};

// Issued-slips report: takes the companies to print as its parameter list.
class TfrRelGuiasEmitidas : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelGuiasEmitidas(QObject *owner)
        : TfrTelaRelatorio(owner, "Guias emitidas", "Nenhuma empresa selecionada.", "%1 empresa(s) selecionada(s).",
                           {{"edCompetencia", "&Competência:"}, {"cbSituacao", "&Situação:", "Todas;A pagar;Pagas"}})
    {
        setObjectName("frRelGuiasEmitidas");
    }
};

TAVEX_REGISTRA_CLASSE(TfrGuiasCompetencia)
TAVEX_REGISTRA_CLASSE(TfrRelGuiasEmitidas)

#include "gestorimpostos.moc"
