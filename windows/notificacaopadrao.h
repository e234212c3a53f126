#pragma once
// One toast: a small borderless window that never takes the focus, with a title bar
// (close and silence buttons), a heading, a body that is plain text or a web page or a
// video, and an optional caption strip with an action button. Producers fill it and hand
// it to the toast manager, which shows, moves, folds and frees it.
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;
class QToolButton;

enum TNotificacoesMessages { nmFechar, nmNaoMostrarTipo, nmAbrirPopup, nmFecharPopup };
// What a toast tells its manager; the data is the toast (nmFechar), its kind
// (nmNaoMostrarTipo) or 0.
using TProcedureMessage = std::function<void(TNotificacoesMessages prMessage, const QVariant &prDados)>;

class Q_DECL_EXPORT TfrNotificacaoPadrao : public QWidget {
    Q_OBJECT
public:
    explicit TfrNotificacaoPadrao(QWidget *AOwner);
    ~TfrNotificacaoPadrao() override;

    // --- parts a producer fills
    QLabel *Image1 = nullptr;        // large icon (hidden until given a picture)
    QLabel *Image2 = nullptr;        // small icon of the title bar
    QLabel *FundoImage = nullptr;    // background picture
    QWidget *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr;
    QToolButton *btFechar = nullptr, *btMais = nullptr;
    QLabel *lbTituloBarra = nullptr; // title-bar text; dragging it moves the toast when allowed
    QLabel *lbTitulo = nullptr;      // heading
    QLabel *lbCorpo = nullptr;       // body text ("Houve uma nova interação")
    QWidget *WVWindowParent1 = nullptr; // host of the embedded browser (hidden unless shown)
    QWidget *pnTituloVideo = nullptr;   // caption strip
    QLabel *lbTituloVideo = nullptr;
    QLabel *btAcao = nullptr;           // action button ("Mostrar todos"), hidden by default
    QTimer *ttimerFechaNotificacao = nullptr;

    bool FPodeMoverNotificacao = false;
    bool FMovidoManualmente = false;
    bool FFecharAutomaticoConformeTempoVideo = false;
    bool FIniciarVideoPausado = false;
    QString FURLLoadVideoVimeoSemControles;
    std::function<void(QObject *)> FOnFirstClickVideo;
    // Click handlers a producer may set on the body label and on the action button.
    std::function<void(QObject *)> OnClickCorpo;
    std::function<void(QObject *)> OnClickBotaoAcao;
    // The address the browser opens when no video is given.
    QUrl EnderecoPadrao;

    // Set by the manager.
    QString FTipo;
    TProcedureMessage SendMessage;

    void CreateBrowser();
    void ConfiguraPanelInfomacoesAdicional(const QString &prtitulo_desc, const QString &prTituloBotaoAcao);
    void LoadVideoVimeoSemControles(const QString &prURL);
    static QColor ClarearCor(const QColor &cor, int percentual);
};
