// The screens both finance variants share.
#include "classestavexbase.h"
#include "tela_cadastro.h"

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

TAVEX_REGISTRA_CLASSE(TfrCadCliente)

#include "financeirocomum.moc"
