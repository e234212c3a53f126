// The fixed-assets plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrOrniTavex)

// Fixed-asset record: what identifies an asset and what its depreciation is computed from.
class TfrCadBem : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrCadBem(QObject *owner)
        : TfrTelaCadastro(owner, "Cadastro de bens patrimoniais",
                          {{"edPlaqueta", "&Plaqueta:"},
                           {"edDescricao", "&Descrição:"},
                           {"cbGrupo", "&Grupo:",
                            "Edificações;Máquinas e equipamentos;Móveis e utensílios;Veículos;"
                            "Computadores e periféricos"},
                           {"edAquisicao", "Data de a&quisição:"},
                           {"edValor", "&Valor de aquisição:"},
                           {"edTaxa", "&Taxa anual de depreciação (%):"},
                           {"edConta", "&Conta contábil:"}})
    {
        setObjectName("frCadBem");
    }
};

// Depreciation report: takes the companies to print as its parameter list.
class TfrRelDepreciacao : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelDepreciacao(QObject *owner)
        : TfrTelaRelatorio(owner, "Relatório de depreciação", "Nenhuma empresa selecionada.",
                           "%1 empresa(s) selecionada(s).",
                           {{"edReferencia", "&Referência:"},
                            {"cbAgrupamento", "&Agrupar por:", "Bem;Grupo;Conta contábil"}})
    {
        setObjectName("frRelDepreciacao");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCadBem)
TAVEX_REGISTRA_CLASSE(TfrRelDepreciacao)

#include "orni.moc"
