// A demonstration screen for the attention dialog: a button opens it with three buttons,
// and the screen tells which one was pressed.
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "classestavexbase.h"
#include "dialogos.h"
#include "excecoes.h"
#include "processoatencao.h"
#include "simples_qtx.h"

// Opens the attention dialog from a button and writes the outcome into a label. The click handler
// describes the dialog in JSON, passes it with a creation callback through SetListaObj(), and
// waits in exibe() for the button number. The callback hooks each message button so that a press
// records its caption. The screen or the dialog may be destroyed during that wait, so both are
// watched through QPointer.
class TfrDemoAtencao : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrDemoAtencao(QObject *owner) : TfrSimples_QTX(owner)
    {
        setObjectName("frDemoAtencao");
        setWindowTitle(QStringLiteral("Demonstração do diálogo de atenção"));
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(new QLabel(QStringLiteral("O botão abaixo abre o diálogo de atenção com três botões.")));
        auto *bt = new QPushButton(QStringLiteral("&Abrir o diálogo"));
        bt->setObjectName("btAbrir");
        connect(bt, &QPushButton::clicked, this, &TfrDemoAtencao::btAbrirClick);
        lay->addWidget(bt);
        lbResultado = new QLabel(QStringLiteral("Nenhum botão pressionado ainda."));
        lbResultado->setObjectName("lbResultado");
        lay->addWidget(lbResultado);
        lay->addStretch();
        resize(420, 160);
    }

    void btAbrirClick()
    {
        QJsonObject p;
        p["Caption"] = QStringLiteral("Processo de atenção");
        p["Linhas"] = QJsonArray{QStringLiteral("As guias da competência ainda não foram conferidas."),
                                 QStringLiteral("Deseja gerar as tarefas mesmo assim?")};
        p["OptBotoes"] = true;
        // Captions and object names are parallel arrays: "Gerar" goes with btGerar, and so on.
        // Keep their order and length in step.
        p["Botoes"] = QJsonArray{QStringLiteral("Gerar"), QStringLiteral("Conferir antes"), QStringLiteral("Cancelar")};
        p["BotoesNomes"] = QJsonArray{QStringLiteral("btGerar"), QStringLiteral("btConferir"), QStringLiteral("btCancelar")};
        // Captured by reference in the button closures, so it must outlive the dialog; both exits
        // delete the dialog before this goes out of scope.
        QString legenda;
        // Each button's closure remembers its caption for the answer shown below.
        TOnComponentCreate aoCriar([&legenda](TTipoProcessoAtencao tipo, QWidget *controle) {
            if (auto *b = qobject_cast<TButton_Unificado *>(controle); b && tipo == tpaMensagem)
                b->OnClickRefProc = [&legenda, texto = b->text()](QObject *) { legenda = texto; };
        });
        TObjetoJSON parametros(p);
        QPointer<TfrDemoAtencao> eu(this);
        QPointer<TfrProcessoAtencao> dialogo = new TfrProcessoAtencao(nullptr); // its own: the screen may go while it is open
        int botao = 0;
        try {
            // Both entries are addresses of locals, which is why they are declared outside the try
            // block and live until the dialog is gone.
            dialogo->SetListaObj({&parametros, &aoCriar});
            botao = dialogo->exibe();
        } catch (const Exception &e) {
            // If the dialog was already destroyed the pointer is null and the delete does nothing.
            // The error box that follows uses no member of the screen, so it needs no check that
            // the screen still exists.
            delete dialogo.data();
            Dialogos::mostra(TMsgDlgType::mtError, QStringLiteral("Atenção"), e.Message(), {"OK"});
            return;
        }
        delete dialogo.data();
        if (!eu) return; // the screen was closed meanwhile
        // Zero or less means no choice. A return of 2 with "Conferir antes" recorded reads "Botão
        // pressionado: 2 (Conferir antes)".
        lbResultado->setText(botao > 0 ? QStringLiteral("Botão pressionado: %1 (%2)").arg(botao).arg(legenda)
                                       : QStringLiteral("O diálogo foi fechado sem escolha."));
    }

    QLabel *lbResultado;
};

TAVEX_REGISTRA_CLASSE(TfrDemoAtencao)

#include "tela_atencao.moc"
