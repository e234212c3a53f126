// The notification-centre plug-in: its menu form and its own screens.
#include "classestavexbase.h"
#include "formmenu.h"
#include "tela_lista.h"
#include "tela_relatorio.h"

TAVEX_FORM_MENU(TfrCentralNotificacoesTavex)

// The inbox: what each version released, newest first, searched by title.
class TfrCaixaEntrada : public TfrTelaLista {
    Q_OBJECT
public:
    explicit TfrCaixaEntrada(QObject *owner)
        : TfrTelaLista(owner, "Caixa de entrada",
                       "SELECT BDDATALIBERACAO AS C0, BDVERSAOLIB AS C1, BDTIPO AS C2, BDTITULO AS C3 "
                       "FROM TSOLICITACOESLIBERADAS WHERE BDTITULO CONTAINING :filtro "
                       "ORDER BY BDDATALIBERACAO DESC, BDSOLICITACAOID DESC",
                       {"Liberação", "Versão", "Tipo", "Título"})
    {
        setObjectName("frCaixaEntrada");
    }
};

// Received-messages report: takes the users whose messages to print as its parameter list.
class TfrRelMensagensRecebidas : public TfrTelaRelatorio {
    Q_OBJECT
public:
    explicit TfrRelMensagensRecebidas(QObject *owner)
        : TfrTelaRelatorio(owner, "Mensagens recebidas", "Nenhum usuário selecionado.",
                           "%1 usuário(s) selecionado(s).", {{"edInicio", "Recebidas &de:"}, {"edFim", "&até:"}})
    {
        setObjectName("frRelMensagensRecebidas");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCaixaEntrada)
TAVEX_REGISTRA_CLASSE(TfrRelMensagensRecebidas)

#include "centralnotificacoes.moc"
