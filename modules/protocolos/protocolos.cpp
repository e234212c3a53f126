// The document-delivery receipts plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_cadastro.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrProtocolosTavex)

// A delivery receipt: which document went to which client, how and when.
class TfrProtocoloEnvio : public TfrTelaCadastro {
    Q_OBJECT
public:
    explicit TfrProtocoloEnvio(QObject *owner)
        : TfrTelaCadastro(owner, "Protocolo de envio",
                          {{"edNumero", "&Número:"},
                           {"edEmpresa", "&Empresa:"},
                           {"edDocumento", "&Documento:"},
                           {"edCompetencia", "&Competência:"},
                           {"edDestinatario", "Destina&tário:"},
                           {"cbMeio", "&Meio de envio:", "E-mail;Portal do cliente;Portador;Correios"},
                           {"edData", "Data de en&vio:"}})
    {
        setObjectName("frProtocoloEnvio");
    }
};

// Receipt printout: takes the receipts to print as its parameter list.
class TfrRelProtocolo : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelProtocolo(QObject *owner)
        : TfrTelaRelatorio(owner, "Impressão de protocolos", "Nenhum protocolo selecionado.",
                           "%1 protocolo(s) selecionado(s).", {{"cbVias", "&Vias:", "1;2"}})
    {
        setObjectName("frRelProtocolo");
    }
};

TAVEX_REGISTRA_CLASSE(TfrProtocoloEnvio)
TAVEX_REGISTRA_CLASSE(TfrRelProtocolo)

#include "protocolos.moc"
