#pragma once
// One toast: a small borderless window that never takes the focus, with a title bar
// (close and silence buttons), a heading, a body that is plain text or a web page or a
// video, and an optional caption strip with an action button. Producers fill it and hand
// it to the toast manager, which shows, moves, folds and frees it.
#include <QColor>
#include <QPoint>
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
    // Action button ("Mostrar todos"), hidden by default; its colour is its palette's
    // window colour.
    QLabel *btAcao = nullptr;
    QTimer *ttimerFechaNotificacao = nullptr;
    // The embedded browser once created in WVWindowParent1 (nullptr until then, and
    // always without a browser in the build).
    QWidget *WVBrowser1 = nullptr;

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
    // Runs a click's handler later, with the toast kept on the screen until it returns (a
    // handler may open a message while the toast's time runs out). Without a manager the
    // handler is queued on the toast and dropped with it.
    std::function<void(TfrNotificacaoPadrao *, std::function<void()>)> Executa;

    void CreateBrowser();
    void ConfiguraPanelInfomacoesAdicional(const QString &prtitulo_desc, const QString &prTituloBotaoAcao);
    void LoadVideoVimeoSemControles(const QString &prURL);
    static QColor ClarearCor(const QColor &cor, int percentual);
    // The page of LoadVideoVimeoSemControles for a video address.
    static QString PaginaVideo(const QString &prURL, bool iniciarPausado);

    // A message of the embedded page ("PrimeiroClique", "TerminouVideo").
    void WVBrowser1WebMessageReceived(const QString &mensagem);
    // The browser cannot show the body: the plain label stands in for it.
    void MostraCorpoSemNavegador();

    void btXClick();
    void btMaisClick();
    void btAcaoClick();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void envia(TNotificacoesMessages mensagem, const QVariant &dados);
    void executaAcao(std::function<void()> acao);
    void defineCorAcao(const QColor &cor);

    bool FMouseDown = false;
    QPoint FMousePos;
    QColor FCorOriginalPanel;
    bool FMostradoUmaVez = false;
};
