#pragma once
// The main window's background: the installation's picture, the maker's banner at its
// foot, the edition and test-database watermarks, the special wallpaper menu of the
// maker's own installations, the advertising switch and, in the BI system, the picture
// that opens the BI chat. Owned by the main window and found through it.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QThread;
class QContextMenuEvent;
class QImage;

class QMenu;
class TfrTavex;

// The television mode of the special wallpaper (the FAQs stay hidden while it holds).
Q_DECL_EXPORT extern bool WP_WALLPAPER_TVQTX;

class Q_DECL_EXPORT TFundoTavex : public QObject {
    Q_OBJECT
public:
    explicit TFundoTavex(TfrTavex *janela);
    ~TFundoTavex() override;
    static TFundoTavex *de(const QObject *janela);

    // Banner and background on the window; prDaWeb says wpWallpaper holds a banner of the web.
    void globalSetBackgroundImage(bool prDaWeb);
    // Redraws the last banner for the window's monitor at once and, when Resize says so, the
    // size changed or a minute passed, asks the server again in the background.
    void SetBackGroudImage(bool Resize, int formShow);
    // A load of the banner is under way (or waits for the one under way).
    bool carregando() const;

    // The maker's own installations whose user may switch advertising off (web permission 29).
    static bool desativaPropagandas();
    static QString arquivoWallpaperPersonalizado();
    static QString arquivoDesativaPropaganda();
    // At the first show: the window's context menu is ours; elsewhere the special file goes.
    void trataPopupWallpaperPersonalizado();
    // Handlers of the special wallpaper menu and of the banner.
    void miLimparWallpaperClick();
    void miSelecionarWallpaperClick(QAction *item);
    void miPropagandaClick();
    void imFundo2Click();

    // The BI chat picture: wanted in BI for users other than the robot.
    void AtualizaImagemOstrelBI();
    void PosicionaImagemOstrelBI();
    void ImagemOstrelBIClick();
    void AbreOstrel(bool prAutomatico);
    QLabel *imagemOstrelBI() const { return FImagemOstrelBI; }
    // Whether the chat runtime (the embedded browser) is there; tests may say otherwise.
    static bool navegadorInstalado();
    static void defineNavegadorInstalado(int instalado); // -1 follows the build

    // Positions of the watermarks for a monitor width W, the banner's screen top Y0, its top T2,
    // its client size, and the labels' own sizes (after the font W * 14 / 800 is applied).
    struct Marcas {
        int tamanhoFonte = 0;
        int topo12 = 0, topo34 = 0, esquerda13 = 0, esquerda24 = 0;
    };
    static int tamanhoFonteMarca(int larguraMonitor) { return larguraMonitor * 14 / 800; }
    static Marcas geometriaMarcas(int larguraMonitor, int y0, int topoBanner, QSize clienteBanner,
                                  QSize rotulo1, QSize rotulo);
    // The banner's place at the foot of the background, centred (integer division).
    static QRect posicaoBanner(QSize fundo, QSize banner);
    // The size the banner is shown at: its own, or scaled down to fit the work area with
    // its aspect kept.
    static QSize tamanhoBanner(QSize fundo, QSize banner);

signals:
    // A background load ended and its banner (if any) is on the window.
    void wallpaperCarregado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void criaMenu();
    void posicionaMarcas();
    static void poeSobAsJanelas(QWidget *peca);
    void reaplicaSistema();
    // Drops what was asked and waits for the load under way (at the end of the event loop).
    void encerraCarga();
    // Hides and shows the background picture so that the work area repaints at once.
    void repintaFundo();
    QLabel *rotulo(const char *nome) const;
    bool abreMenuDeContexto(QWidget *area, QContextMenuEvent *e);
    // One load in flight; a request made meanwhile runs after it. pelaResposta: the window
    // takes the loader's answer as prDaWeb (else: the installation is not the code 50).
    struct Pedido {
        QSize tamanho;
        bool resize = false;
        bool pelaResposta = false;
    };
    void carrega(const Pedido &pedido);
    void terminaCarga(const QImage &imagem, bool resposta, bool pelaResposta);

    TfrTavex *m_janela;
    QPointer<QLabel> FImagemOstrelBI;
    bool m_filtroInstalado = false;
    QSize m_tamanhoPedido;
    // What the background picture on the window was made from: the same asks for no new decoding.
    QString m_origemFundo;
    qint64 m_ultimoPedidoMs = 0;
    std::unique_ptr<QThread> m_carga;
    std::optional<Pedido> m_pendente;
};
