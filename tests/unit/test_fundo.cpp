// The main window's background: the banner's place (and a 0 x 0 banner), the advertising
// switch through redraws, the watermarks by monitor width, the context menu over the
// background and over a child window, the special wallpaper menu and its file, the BI chat
// picture, the wallpaper thread's schedule and stop, and the banner from a real web service.
#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>
#include <future>
#include <thread>
#include <gtest/gtest.h>

#include "aplicacao.h"
#include "bannerweb.h"
#include "classestavexbase.h"
#include "excecoes.h"
#include "favoritolistbox.h"
#include "favoritostavex.h"
#include "fundotavex.h"
#include "gravalog.h"
#include "imagens.h"
#include "iniciartavex.h"
#include "instalacao_teste.h"
#include "metodosclient.h"
#include "packages.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "servicoweb_teste.h"
#include "simples_qtx.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "threadwallpaper.h"

// GoogleTest finds this by argument-dependent lookup, so it stays in the global namespace where
// QString lives. Inside the anonymous namespace below, failed comparisons would not print as
// readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The format is fixed at ARGB32 because QImage equality also compares the format. Tests that read
// a picture back from a pixmap or a loader convert it to ARGB32 before comparing it with one made
// here.
QImage imagem(int largura, int altura, QColor cor = Qt::darkCyan)
{
    QImage i(largura, altura, QImage::Format_ARGB32);
    i.fill(cor);
    return i;
}

// Encodes in memory through a QBuffer that writes straight into dados. PNG keeps every pixel, so a
// picture sent through a service can be compared exactly afterwards; JPEG serves here as the
// format to be refused.
QByteArray codifica(const QImage &i, const char *formato)
{
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    i.save(&b, formato);
    return dados;
}
QByteArray png(const QImage &i) { return codifica(i, "PNG"); }
QByteArray jpeg(const QImage &i) { return codifica(i, "JPG"); }

// A missing file and an empty one both give an empty string, so tests about a file's removal ask
// QFile::exists instead.
QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Counts by class name through the meta-object, which needs no header of the chat. isHidden is
// used rather than isVisible, so a chat inside a parent that is not shown still counts.
int contaChats()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits("TfrChatOstrelWeb") && !w->isHidden()) ++n;
    return n;
}

// A banner service of the test's own on a thread of its own: answers every GET with the
// picture and keeps the query of each request.
class ServicoBannerContador {
public:
    // The thread starts in the body, after every member is initialised, and the constructor then
    // waits up to 5 s for the port. If listening failed the port stays 0, which the test asserts
    // against.
    explicit ServicoBannerContador(QByteArray pngDados) : m_png(std::move(pngDados))
    {
        m_thread = std::thread([this] { atende(); });
        (void)QTest::qWaitFor([this] { return m_porta > 0; }, 5000);
    }
    // The flag is seen after the current 50 ms wait or the request being served. The join must
    // follow, since destroying a std::thread that is still joinable ends the process.
    ~ServicoBannerContador()
    {
        m_parar = true;
        m_thread.join();
    }
    quint16 porta() const { return m_porta; }
    // Returns a copy taken under the lock, because the server thread may be appending at the same
    // moment.
    QStringList pedidos() const
    {
        QMutexLocker l(&m_mutex);
        return m_pedidos;
    }

private:
    // Runs wholly on m_thread with Qt's blocking waitFor calls, so no event loop is needed there.
    // Server and sockets are created in this function because they must be used by the thread they
    // belong to.
    void atende()
    {
        QTcpServer servidor;
        if (!servidor.listen(QHostAddress::LocalHost)) return;
        // Storing the port is also the signal that the constructor waits for, so it comes only
        // after listen succeeded. The port itself is picked by the system.
        m_porta = servidor.serverPort();
        while (!m_parar) {
            // The short timeout lets the loop look at m_parar about every 50 ms while no client
            // connects.
            if (!servidor.waitForNewConnection(50)) continue;
            std::unique_ptr<QTcpSocket> s(servidor.nextPendingConnection());
            QByteArray pedido;
            while (!pedido.contains("\r\n\r\n") && s->waitForReadyRead(2000)) pedido += s->readAll();
            {
                QMutexLocker l(&m_mutex);
                // Keeps the request line alone, cut at the first carriage return; it carries the
                // path and the query, such as largura=1366&altura=768.
                m_pedidos << QString::fromLatin1(pedido.left(pedido.indexOf('\r')));
            }
            const QByteArray corpo = "{\"hash\":\"h1\",\"posicao\":0,\"atualizacao\":\"2026-12-01T10:00:00\",\"png\":\"" +
                                     m_png.toBase64() + "\"}";
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                     QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
            s->waitForBytesWritten(2000);
            s->disconnectFromHost();
            // The wait is skipped when the socket is already unconnected, a state in which
            // waitForDisconnected cannot be used.
            if (s->state() != QAbstractSocket::UnconnectedState) s->waitForDisconnected(1000);
        }
    }
    QByteArray m_png;
    std::thread m_thread;
    // Written by the test's thread and read by the server's, and m_porta the other way round,
    // hence the atomics.
    std::atomic<bool> m_parar{false};
    std::atomic<quint16> m_porta{0};
    // Mutable so that the const pedidos() can lock it.
    mutable QMutex m_mutex;
    QStringList m_pedidos;
};

// The application server's methods with a banner that waits for the test to release it.
struct ClienteLento : TQTXMetodosClient {
    // The state is static because the factory builds a new client each time, so the test has no
    // instance to talk to. Each call of WallpaperUpdate adds one, which lets the tests count
    // loads.
    static inline std::atomic<int> cargas{0};
    // Holds WallpaperUpdate back until it turns true. The wait ends by itself after 300 sleeps of
    // 10 ms, about 3 s, so a forgotten release delays a test but does not hang it.
    static inline std::atomic<bool> liberado{false};
    static inline std::atomic<bool> naPrincipal{false};
    // Not atomic, so it has to be filled before a load starts.
    static inline QByteArray figura;
    int GetTipoPersonalizacao() override { return 1; }
    int GetBrasaoPersonalizacao() override { return 0; }
    bool IsNovoVisual() override { return true; }
    QString GetCodigoPersonalizacao() override { return "1234"; }
    std::optional<QJsonArray> SplashScreen() override { return std::nullopt; }
    QDateTime GetServerDateTime() override { return QDateTime::currentDateTime(); }
    QString checkMensagensInicializacaoTavex() override { return {}; }
    void MeuLogMessage(const QString &, bool) override {}
    QDateTime WallpaperUpdate() override
    {
        // Counted before the wait, so a test can see that a load has reached the server while it
        // is still held there.
        ++cargas;
        if (QThread::currentThread() == qApp->thread()) naPrincipal = true;
        // A loader on the main thread would wait here in vain: the test releases it only later.
        for (int i = 0; i < 300 && !liberado; ++i) QThread::msleep(10);
        return QDateTime::currentDateTime();
    }
    // The text follows the load counter, so a later load sees a hash different from the one before
    // and does not take the picture for one already known.
    QString WallpaperHash(int, int) override { return QString::number(cargas); }
    QString SeloHash(int, int) override { return {}; }
    int WallpaperPos(int, int) override { return 0; }
    std::optional<QJsonArray> Wallpaper(int, int, bool) override { return TBannerWebCliente::comoArray(figura); }
};

// Fixture with a logged-in session and a shown main window whose first load has ended. The
// picture, its hash and the user's settings are globals of the process, so they are emptied on
// both sides of each test.
class Fundo : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraComoMaster(inst, "dialogo não está disponível => OK\n");
        // Emptied before the window exists, because showing it starts a load that would otherwise
        // meet the picture and hash of an earlier test.
        wpWallpaper = QImage();
        wpWallpaperHash.clear();
        TBannerWebCliente::esquece();
        janela = new TfrTavex;
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        fundo = TFundoTavex::de(janela);
        ASSERT_NE(fundo, nullptr);
        banner = janela->findChild<QLabel *>("imFundo2");
        ASSERT_NE(banner, nullptr);
        // The first load must be over before a test sets wpWallpaper by hand; its late answer
        // could otherwise replace the test's picture.
        ASSERT_TRUE(esperaCarga()) << "the first show's load";
    }
    void TearDown() override
    {
        // The window goes first, while the session and the globals are still in place. The test
        // that closes the window itself leaves a null pointer here, and deleting null does
        // nothing.
        delete janela;
        saiDoMaster();
        WP_PERMISSOES_WEB.clear();
        WP_USUARIO_ROBO = false;
        WP_WALLPAPER_TVQTX = false;
        WP_CODIGOUSUARIOINTRANET = 0;
        wpWallpaper = QImage();
        wpWallpaperHash.clear();
        wpWallpaperPersonalizado.clear();
        // Tests set 0 or 1 to dictate the answer; -1 takes that choice back so that it does not
        // reach the next test.
        TFundoTavex::defineNavegadorInstalado(-1);
        TBannerWebCliente::esquece();
    }
    QAction *acao(const char *nome) const { return janela->findChild<QAction *>(nome); }
    QMenu *menuWallpaper() const { return janela->popup("pmSelecionarWallpaper"); }
    // sendEvent delivers at once, so the menus can be checked right after the call and the event
    // may live on the stack. ponto is in the coordinates of alvo.
    void cliqueDireito(QWidget *alvo, QPoint ponto) const
    {
        QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, alvo->mapToGlobal(ponto));
        QApplication::sendEvent(alvo, &e);
    }
    // Writes the row whether or not it exists, matched by the parameter's name. An empty text
    // leaves the row in place with an empty value.
    static void parametro(const QString &nome, const QString &texto)
    {
        TSQLMGRDoPool q;
        q->setSQL("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES (:p, :s) MATCHING (BDPARAM)");
        q->bind("p", nome);
        q->bind("s", texto);
        q->ExecSQL();
    }
    QString arquivoEspecial() const { return inst.modulos() + "TEMP/wallpaper_personalizado.txt"; }
    // Polls for up to 30 s while running the event loop, which the loader needs to hand its answer
    // to the main thread. It returns at once when nothing is loading, and false on a timeout.
    bool esperaCarga() const
    {
        return QTest::qWaitFor([this] { return !fundo->carregando(); }, 30000);
    }
    // Whether the widget seen at the centre of `peca` belongs to the child window `sub`.
    bool janelaPorCima(QMdiSubWindow *sub, const QWidget *peca) const
    {
        // childAt wants coordinates of the main window, and it returns the innermost widget at
        // that point, so the loop climbs the parents until it meets sub or runs out.
        const QPoint centro = peca->mapTo(janela, peca->rect().center());
        for (QWidget *w = janela->childAt(centro); w; w = w->parentWidget())
            if (w == sub) return true;
        return false;
    }

    // A banner load held by the slow server until ClienteLento::liberado; true once it asks.
    bool cargaLentaEmCurso()
    {
        // Counter, release flag, picture and factory are all set before the load is requested,
        // since the loader may call the client immediately.
        ClienteLento::cargas = 0;
        ClienteLento::liberado = false;
        ClienteLento::figura = png(imagem(320, 50));
        TQTXMetodosClient::defineFabrica([] { return std::make_unique<ClienteLento>(); });
        wpWallpaperHash.clear();
        janela->SetBackGroudImage(true, 0);
        // On success the load is still held inside WallpaperUpdate. The caller has to set liberado
        // and put the factory back with defineFabrica(nullptr).
        return QTest::qWaitFor([] { return ClienteLento::cargas > 0; });
    }

    InstalacaoTeste inst;
    // Owned by the fixture and deleted in TearDown; a test that deletes it earlier must set it to
    // null.
    TfrTavex *janela = nullptr;
    TFundoTavex *fundo = nullptr;
    // A child of janela, so the pointer dies with the window.
    QLabel *banner = nullptr;
};
}

TEST(FundoGeometria, BannerNoPeDoFundoCentradoComDivisaoInteira)
{
    struct Caso {
        QSize fundo, banner;
        QRect esperado;
    };
    // x is (area width - banner width) / 2 and y is area height - banner height. For 1600 x 900
    // that is 466 / 2 = 233 and 900 - 144 = 756. The width 1135 leaves one pixel, which truncates
    // to 0, and 1024 gives -110 / 2 = -55.
    const Caso casos[] = {
        {{1600, 900}, {1134, 144}, {233, 756, 1134, 144}},
        {{1135, 700}, {1134, 144}, {0, 556, 1134, 144}},
        {{1024, 600}, {1134, 144}, {-55, 456, 1134, 144}}, // wider than the area: still centred
        {{1600, 900}, {0, 0}, {800, 900, 0, 0}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TFundoTavex::posicaoBanner(c.fundo, c.banner), c.esperado) << c.fundo.width() << "x" << c.fundo.height();
}

TEST(FundoGeometria, MarcasPelaLarguraDoMonitor)
{
    struct Caso {
        int largura, fonte, esquerda13, margem24;
    };
    // font W * 14 / 800, left W * 5 / 800, right margin W * 10 / 800, all truncated
    const Caso casos[] = {{1600, 28, 10, 20}, {800, 14, 5, 10}, {1024, 17, 6, 12}, {1366, 23, 8, 17}, {1920, 33, 12, 24}};
    const QSize cliente(1134, 144), rotulo(300, 40);
    for (const Caso &c : casos) {
        // With these numbers the upper labels sit at 700 - 650 = 50 and the lower ones at 144 +
        // 700 - 40 - 650 - 50 = 104. For the 1600 monitor the right-hand labels start at 1134 -
        // 300 - 20 = 814.
        const auto m = TFundoTavex::geometriaMarcas(c.largura, 700, 650, cliente, rotulo, rotulo);
        EXPECT_EQ(m.tamanhoFonte, c.fonte) << c.largura;
        EXPECT_EQ(m.esquerda13, c.esquerda13) << c.largura;
        EXPECT_EQ(m.esquerda24, 1134 - 300 - c.margem24) << c.largura;
        EXPECT_EQ(m.topo12, 50) << "Y0 - T2";
        EXPECT_EQ(m.topo34, 144 + 700 - 40 - 650 - 50) << "client height + Y0 - own height - T2 - top of label 1";
    }
}

TEST_F(Fundo, BannerDaWebNoPeDoFundoEUmBannerZeroPorZeroNaoMudaNada)
{
    // Set by hand in place of a load; the argument true below declares the picture as coming from
    // the web.
    wpWallpaper = imagem(400, 60);
    fundo->globalSetBackgroundImage(true);
    const QLabel *imFundo = janela->findChild<QLabel *>("imFundo");
    ASSERT_TRUE(banner->isVisible());
    // The place is worked out from the size of imFundo, not from that of the window.
    EXPECT_EQ(banner->geometry(), TFundoTavex::posicaoBanner(imFundo->size(), {400, 60}));
    EXPECT_EQ(banner->pixmap().size(), QSize(400, 60));

    const QRect antes = banner->geometry();
    // A null image has size 0 x 0. Drawing it must keep the previous picture, place and visibility
    // rather than shrink the label to nothing.
    wpWallpaper = QImage();
    fundo->globalSetBackgroundImage(true);
    EXPECT_EQ(banner->geometry(), antes);
    EXPECT_EQ(banner->pixmap().size(), QSize(400, 60));
    EXPECT_TRUE(banner->isVisible());

    // Not from the web: the banner is not placed either.
    wpWallpaper = imagem(200, 30);
    fundo->globalSetBackgroundImage(false);
    EXPECT_EQ(banner->geometry(), antes);
}

TEST_F(Fundo, PropagandaDesligadaContinuaEscondidaNosRedesenhos)
{
    WP_PERSONALIZACAO_CODIGO = 80001; // one of the maker's own installations
    // The advertising action needs this permission as well as the installation code; the next test
    // leaves the permission out and finds the action hidden.
    WP_PERMISSOES_WEB = {29};
    wpWallpaper = imagem(400, 60);
    fundo->globalSetBackgroundImage(true);
    QAction *propaganda = acao("miPropaganda");
    ASSERT_NE(propaganda, nullptr);
    EXPECT_TRUE(propaganda->isVisible());
    ASSERT_TRUE(banner->isVisible());

    // Triggering checks the action, hides the banner at once and writes the marker file that
    // records the choice.
    propaganda->trigger();
    EXPECT_TRUE(propaganda->isChecked());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(leArquivo(TFundoTavex::arquivoDesativaPropaganda()).trimmed(), "DesativaPropaganda");
    for (int i = 0; i < 2; ++i) {
        // Two ways of redrawing are tried, directly on the background and through the window. The
        // second may start a load, so its end is awaited before looking at the banner.
        fundo->globalSetBackgroundImage(true);
        janela->SetBackGroudImage(false, 0);
        ASSERT_TRUE(esperaCarga());
        EXPECT_FALSE(banner->isVisible()) << "redraw " << i;
    }

    // The second trigger unchecks the action: the banner returns without a redraw by the test, and
    // the marker file is deleted.
    propaganda->trigger();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(QFile::exists(TFundoTavex::arquivoDesativaPropaganda()));
}

TEST_F(Fundo, SemAPermissaoDaWebOBannerNaoSeDesliga)
{
    WP_PERSONALIZACAO_CODIGO = 80001;
    // setChecked does not emit triggered, so this sets the state without running the switch's own
    // action.
    acao("miPropaganda")->setChecked(true); // left checked, but the user may not use it
    wpWallpaper = imagem(400, 60);
    fundo->globalSetBackgroundImage(true);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(acao("miPropaganda")->isVisible());
}

TEST_F(Fundo, MarcasDaBaseDeTesteSeguemALarguraDoMonitor)
{
    // A server name in this parameter makes the four labels appear on the next redraw; the empty
    // text further down hides them again.
    parametro("NEWOFICIALBD", "SERVIDOR-02");
    wpWallpaper = imagem(600, 80);
    fundo->globalSetBackgroundImage(true);
    // Font and margins follow the monitor's width, not the window's. An 800-pixel monitor would
    // give font 14, left edge 5 and right margin 10.
    const int W = janela->screen()->geometry().width();
    for (int i = 1; i <= 4; ++i) {
        const QLabel *l = janela->findChild<QLabel *>(QStringLiteral("lbBaseNaoOficial%1").arg(i));
        ASSERT_TRUE(l->isVisible()) << i;
        EXPECT_EQ(l->font().pointSize(), W * 14 / 800) << i;
        // Odd labels hang on the left and even ones on the right, the latter measured back from
        // the banner's contents width.
        if (i % 2) EXPECT_EQ(l->x(), W * 5 / 800) << i;
        else EXPECT_EQ(l->x(), banner->contentsRect().width() - l->width() - W * 10 / 800) << i;
    }
    EXPECT_FALSE(janela->findChild<QLabel *>("lbAurel")->isVisible());

    parametro("NEWOFICIALBD", "");
    fundo->globalSetBackgroundImage(true);
    EXPECT_FALSE(janela->findChild<QLabel *>("lbBaseNaoOficial1")->isVisible());
}

TEST_F(Fundo, CliqueDireitoSoSobreOFundoAbreOMenuDoWallpaper)
{
    WP_PERSONALIZACAO_CODIGO = 80001;
    // The click goes to the viewport because a QMdiArea is a scroll area, whose background events
    // arrive there and not at the area itself.
    QWidget *area = janela->areaMDI()->viewport();
    cliqueDireito(area, {300, 200});
    ASSERT_TRUE(menuWallpaper()->isVisible());
    EXPECT_FALSE(janela->findChild<TFavoritosTavex *>()->FFavoritosPoupup()->isVisible());
    // Closed here so that the check at the end speaks of the later clicks alone.
    menuWallpaper()->hide();

    TPackages pacotes;
    // The package has to be loaded before the form can be created by its class name.
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplVarel());
    pacotes.CarregaForm("TfrPlanoContas");
    ASSERT_EQ(janela->areaMDI()->subWindowList().size(), 1);
    QMdiSubWindow *tela = janela->areaMDI()->subWindowList().first();
    // On the child window itself and on the same point as the background sees it.
    cliqueDireito(tela->widget(), tela->widget()->rect().center());
    // The child window's geometry is relative to the viewport, so its centre can be used directly
    // as a point of area. The background must recognise that a child window lies there and open
    // neither menu.
    cliqueDireito(area, tela->geometry().center());
    EXPECT_FALSE(menuWallpaper()->isVisible());
    EXPECT_FALSE(janela->findChild<TFavoritosTavex *>()->FFavoritosPoupup()->isVisible());
}

TEST_F(Fundo, CliqueDireitoNoFundoDosOutrosAbreOsFavoritos)
{
    // The same click as in the test before, with another installation code: the favourites menu
    // opens instead of the wallpaper one.
    WP_PERSONALIZACAO_CODIGO = 1234;
    cliqueDireito(janela->areaMDI()->viewport(), {300, 200});
    EXPECT_FALSE(menuWallpaper()->isVisible());
    EXPECT_TRUE(janela->findChild<TFavoritosTavex *>()->FFavoritosPoupup()->isVisible());
}

TEST_F(Fundo, MenuDoWallpaperEspecialGravaEApagaOArquivo)
{
    WP_PERSONALIZACAO_CODIGO = 80001;
    wpWallpaper = imagem(400, 60);
    fundo->globalSetBackgroundImage(true);
    ASSERT_TRUE(banner->isVisible());

    // One trigger changes the file, the global text, the flag and the banner. The file keeps the
    // text as written, while the global holds it in capitals.
    acao("miWallpaperTreinamento")->trigger();
    EXPECT_EQ(leArquivo(arquivoEspecial()), "Treinamento");
    EXPECT_EQ(wpWallpaperPersonalizado, "TREINAMENTO");
    EXPECT_TRUE(TfrTavex::isWallpaperPersonalizado());
    EXPECT_TRUE(WP_WALLPAPER_TVQTX);
    EXPECT_FALSE(banner->isVisible());
    // A redraw still has the 400 x 60 picture in wpWallpaper, so the banner would come back here
    // if the special wallpaper were not considered.
    fundo->globalSetBackgroundImage(true);
    EXPECT_FALSE(banner->isVisible()) << "the special wallpaper has no banner";

    acao("miLimparWallpaper")->trigger();
    EXPECT_FALSE(QFile::exists(arquivoEspecial()));
    EXPECT_TRUE(wpWallpaperPersonalizado.isEmpty());
    EXPECT_FALSE(TfrTavex::isWallpaperPersonalizado());
    EXPECT_FALSE(WP_WALLPAPER_TVQTX);
}

TEST_F(Fundo, WallpaperEspecialSoNasInstalacoesDoFabricante)
{
    // Blanks at both ends and an inner line break: trimming removes the outer ones and the final
    // line break, while the break between the two lines stays.
    inst.grava("TEMP/wallpaper_personalizado.txt", "  treinamento\nsala 2 \n");
    WP_PERSONALIZACAO_CODIGO = 80001;
    EXPECT_EQ(TfrTavex::getWallpaperPersonalizado(), "TREINAMENTO\nSALA 2") << "the whole text, trimmed, in capitals";
    EXPECT_TRUE(TfrTavex::isWallpaperPersonalizado());
    // With the maker's code this call leaves the file alone; the same call further down, under
    // code 1234, deletes it.
    fundo->trataPopupWallpaperPersonalizado();
    EXPECT_TRUE(QFile::exists(arquivoEspecial()));

    WP_PERSONALIZACAO_CODIGO = 1234;
    EXPECT_FALSE(TfrTavex::isWallpaperPersonalizado());
    fundo->trataPopupWallpaperPersonalizado();
    EXPECT_FALSE(QFile::exists(arquivoEspecial())) << "removed on the other installations";
}

TEST_F(Fundo, ImagemDoBISoNoBIParaQuemNaoERoboA24PixelsDoCanto)
{
    // Loaded before the system type is changed, so that the picture's libraries are there when the
    // label is first created.
    carregaBibliotecasImagens();
    janela->FTypeSistema = tsVarel;
    fundo->AtualizaImagemOstrelBI();
    EXPECT_EQ(fundo->imagemOstrelBI(), nullptr) << "created only when wanted";

    janela->FTypeSistema = tsBI;
    fundo->AtualizaImagemOstrelBI();
    QLabel *img = fundo->imagemOstrelBI();
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(img->isVisible());
    const QWidget *area = janela->areaMDI()->viewport();
    EXPECT_EQ(img->parentWidget(), area) << "on the work area's background";
    // The label's right and bottom edges are checked, not its origin, so the rule holds for any
    // picture size. In an area 1000 wide the right edge is at 976.
    EXPECT_EQ(img->x() + img->width(), area->width() - 24);
    EXPECT_EQ(img->y() + img->height(), area->height() - 24);

    WP_USUARIO_ROBO = true;
    fundo->AtualizaImagemOstrelBI();
    EXPECT_FALSE(img->isVisible());
    WP_USUARIO_ROBO = false;
    janela->FTypeSistema = tsQuirel;
    fundo->AtualizaImagemOstrelBI();
    EXPECT_FALSE(img->isVisible());
    // Hiding keeps the label, so later updates reuse the same object instead of stacking new ones
    // on the work area.
    EXPECT_EQ(fundo->imagemOstrelBI(), img) << "created once";
}

TEST_F(Fundo, OChatDoBIAbreUmaVezADireitaEOAutomaticoPedeONavegador)
{
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplBI());
    // 0 makes the program believe that no browser runtime is installed, and 1 that there is one,
    // whatever the machine really has.
    TFundoTavex::defineNavegadorInstalado(0);
    fundo->AbreOstrel(true);
    EXPECT_EQ(contaChats(), 0) << "no runtime: the automatic opening does nothing";
    WP_USUARIO_ROBO = true;
    fundo->ImagemOstrelBIClick();
    EXPECT_EQ(contaChats(), 0) << "never for the robot user";
    WP_USUARIO_ROBO = false;

    // The runtime is still declared absent, yet a click opens the chat: the check applies to the
    // automatic opening, not to the user's request.
    fundo->ImagemOstrelBIClick();
    ASSERT_EQ(contaChats(), 1);
    QMdiSubWindow *chat = janela->areaMDI()->subWindowList().last();
    // The chat keeps its parameter list for as long as it lives.
    const auto *form = qobject_cast<TfrSimples_QTX *>(chat->widget());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->listaObj().size(), 1);
    // findChild searches by object name, so finding the list also proves that it is a child of the
    // form and is destroyed with it.
    const QObject *lista = form->findChild<QObject *>("TStringList");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(form->listaObj().first(), lista);
    EXPECT_EQ(lista->property("POSICAO").toString(), "DIREITA");
    // Waits with the event loop running, since the chat may reach its docked place only after
    // pending layout events.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->x() + chat->width() == janela->areaMDI()->viewport()->width(); }))
        << "docked on the right";
    fundo->ImagemOstrelBIClick();
    // With the runtime present, nothing but the chat already open can stop the automatic opening
    // from making a second one.
    TFundoTavex::defineNavegadorInstalado(1);
    fundo->AbreOstrel(true);
    EXPECT_EQ(contaChats(), 1) << "with the chat open, a click does nothing";
}

TEST_F(Fundo, BannerDeUmServicoWebDeVerdadeAparecePeloPe)
{
    ServicoWebTeste web;
    ASSERT_GT(web.porta(), 0);
    // The service takes its pictures from a banners folder beside its database file.
    const QDir pasta(QFileInfo(web.banco()).absolutePath());
    ASSERT_TRUE(pasta.mkpath("banners"));
    const QImage desenho = imagem(500, 70, Qt::darkMagenta);
    {
        // The inner block closes both files before the load, so their buffered bytes are on disk
        // when the service reads them.
        QFile f(pasta.filePath("banners/banner.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png(desenho));
        QFile l(pasta.filePath("banners/banner.link"));
        ASSERT_TRUE(l.open(QIODevice::WriteOnly));
        l.write("https://cursos.exemplo.com.br/fiscal\n");
    }
    web.configura(inst);
    janela->SetBackGroudImage(true, 0);
    ASSERT_TRUE(esperaCarga());
    ASSERT_TRUE(banner->isVisible());
    EXPECT_FALSE(banner->testAttribute(Qt::WA_TranslucentBackground)) << "the banner is opaque";
    EXPECT_EQ(banner->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), desenho);
    EXPECT_FALSE(wpWallpaperHash.isEmpty());
}

// The banner service's answers that leave the background as it is, each with a log line.
TEST_F(Fundo, BannerRecusadoDeixaOFundoComoEstavaEDeixaUmaLinhaNoLog)
{
    ServicoWebTeste web;
    ASSERT_GT(web.porta(), 0);
    const QDir pasta(QFileInfo(web.banco()).absolutePath());
    ASSERT_TRUE(pasta.mkpath("banners"));
    web.configura(inst);
    // Listening and closing again yields a local port that was free a moment ago, so connecting to
    // it is refused at once instead of running into a time limit.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();
    struct Caso {
        const char *nome;
        QByteArray conteudo; // empty: the service is down
        const char *motivo;
    };
    // The last case rewrites the service's address in the INI, so it must stay last: a case after
    // it would no longer reach the running service. The JPEG has the same 300 x 40 size as the
    // banner on show, so colour tells the two apart.
    const Caso casos[] = {
        {"não é imagem", "isto não é uma imagem", "não é uma imagem"},
        {"JPEG", jpeg(imagem(300, 40, Qt::blue)), "não é PNG"}, // would decode to nothing as PNG
        {"enorme", png(imagem(5000, 8)), "máximo 4096"},
        {"fora do ar", {}, "Banner não atualizado"},
    };
    const QString log = TGravaLogArquivoTXT::PastaPadrao + "/tavex.log";
    for (const Caso &c : casos) {
        // Without these three resets a case could be answered from what the previous one left
        // behind, or find its reason in an old log line.
        TBannerWebCliente::esquece();
        wpWallpaperHash.clear();
        QFile::remove(log);
        if (c.conteudo.isEmpty()) {
            inst.grava("edicao.ini", QStringLiteral("[Web]\nServicoSQL=http://127.0.0.1:%1\n").arg(portaFechada).toUtf8());
        } else {
            QFile f(pasta.filePath("banners/banner.png"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.conteudo);
        }
        // The red picture stands for the banner already on show, which has to survive the refused
        // answer in pixels, size and place.
        wpWallpaper = imagem(300, 40, Qt::red);
        fundo->globalSetBackgroundImage(true);
        const QRect antes = banner->geometry();
        janela->SetBackGroudImage(true, 0);
        ASSERT_TRUE(esperaCarga()) << c.nome;
        EXPECT_EQ(wpWallpaper, imagem(300, 40, Qt::red)) << c.nome;
        EXPECT_EQ(banner->geometry(), antes) << c.nome;
        EXPECT_EQ(banner->pixmap().size(), QSize(300, 40)) << c.nome;
        EXPECT_TRUE(leArquivo(log).contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << leArquivo(log).toStdString();
    }
}

// While the server is slow the window goes on: the load runs on a thread of its own, one at
// a time, redraws of the same size ask nothing, a forced one waits for the load under way.
TEST_F(Fundo, OBannerCarregaLongeDaJanelaUmaCargaDeCadaVez)
{
    ClienteLento::cargas = 0;
    ClienteLento::liberado = false;
    ClienteLento::naPrincipal = false;
    const QImage desenho = imagem(320, 50, Qt::darkGreen);
    ClienteLento::figura = png(desenho);
    TQTXMetodosClient::defineFabrica([] { return std::make_unique<ClienteLento>(); });
    // Cleans up even when an ASSERT leaves the test early. The order matters: release the server,
    // wait for the loader to finish, and only then take the factory away from under it.
    struct Restaura {
        TFundoTavex *f;
        ~Restaura()
        {
            ClienteLento::liberado = true;
            (void)QTest::qWaitFor([this] { return !f->carregando(); }, 30000);
            TQTXMetodosClient::defineFabrica(nullptr);
        }
    } restaura{fundo};
    wpWallpaperHash.clear();

    // The server is still held here, so returning from this call with carregando() true shows that
    // the request did not block.
    janela->SetBackGroudImage(true, 0);
    EXPECT_TRUE(fundo->carregando()) << "the window did not wait for the server";
    for (int i = 0; i < 3; ++i) janela->SetBackGroudImage(false, 0); // activations: same size, within the minute
    janela->SetBackGroudImage(true, 0);                                // a forced one: after the load under way
    ClienteLento::liberado = true;
    ASSERT_TRUE(esperaCarga());
    EXPECT_FALSE(ClienteLento::naPrincipal) << "the server was asked on the main thread";
    // The first request and the forced one make two loads; the three unforced redraws add none.
    EXPECT_EQ(ClienteLento::cargas, 2);
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), desenho);
}

TEST_F(Fundo, AJanelaFechadaDuranteACargaNaoRecebeNada)
{
    ASSERT_TRUE(cargaLentaEmCurso());
    // Released before the window goes, so the loader can end without using up its wait of about 3
    // s.
    ClienteLento::liberado = true;
    delete janela;
    janela = nullptr;
    // Runs whatever the loader queued for the main thread. Without it the check below could pass
    // merely because an answer had not been delivered yet.
    QCoreApplication::processEvents();
    TQTXMetodosClient::defineFabrica(nullptr);
    EXPECT_TRUE(wpWallpaper.isNull()) << "the answer of a load for a window gone is dropped";
}

// The main window is never destroyed when the event loop ends: a load under way is waited
// for there, before the process's globals go, and its answer is dropped.
TEST_F(Fundo, OFimDoLacoDeEventosEsperaACargaEmCurso)
{
    ASSERT_TRUE(cargaLentaEmCurso());
    ASSERT_TRUE(fundo->carregando());
    ClienteLento::liberado = true;
    // The signal is private to QCoreApplication and cannot be emitted from here, so it is raised
    // through the meta-object. The direct connection type runs its slots before the call returns,
    // with no event loop in between.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_FALSE(fundo->carregando()) << "the loader thread is over before the globals go";
    // Gives a queued answer its chance to arrive, so that the null picture below means it was
    // dropped and not just pending.
    QCoreApplication::processEvents();
    TQTXMetodosClient::defineFabrica(nullptr);
    EXPECT_TRUE(wpWallpaper.isNull()) << "nothing is drawn once the event loop has ended";
}

// One load asks the service once, for the screen's size, and the picture arrives whole.
TEST_F(Fundo, UmaCargaPedeOBannerUmaVezSo)
{
    const QImage desenho = imagem(360, 48, Qt::darkBlue);
    ServicoBannerContador servico(png(desenho));
    ASSERT_GT(servico.porta(), 0);
    inst.grava("edicao.ini", QStringLiteral("[Web]\nBanner=http://127.0.0.1:%1/banner\n").arg(servico.porta()).toUtf8());
    // With no known hash the service's picture counts as new and must be fetched.
    wpWallpaperHash.clear();
    // Written by the loader's thread and read here only after carga.get() has returned, which puts
    // the two in order.
    QImage img;
    // A loader thread asks, as in the shell: the window's thread never waits for the service.
    auto carga = std::async(std::launch::async, [&] { return LoadWallpaper(1366, 768, true, false, &img, 0); });
    // Polls without blocking and keeps serving events, so the main thread stays responsive to
    // anything the loader sends it.
    while (carga.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(carga.get());
    EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32), desenho);
    const QStringList pedidos = servico.pedidos();
    ASSERT_EQ(pedidos.size(), 1) << pedidos.join(" | ").toStdString();
    EXPECT_TRUE(pedidos[0].contains("largura=1366&altura=768")) << pedidos[0].toStdString();
}

// Banner, watermarks and the BI picture stay under a child window that covers them.
TEST_F(Fundo, AsJanelasFilhasFicamPorCimaDoFundo)
{
    carregaBibliotecasImagens();
    parametro("NEWOFICIALBD", "SERVIDOR-02");
    QMdiSubWindow *tela = janela->areaMDI()->addSubWindow(new QWidget);
    tela->show();
    // Covers the whole work area, so the centre of each background piece lies under this window.
    tela->setGeometry(janela->areaMDI()->viewport()->rect());
    wpWallpaper = imagem(400, 60);
    // The background is drawn after the child window is already open; a piece that raised itself
    // while being placed would end up on top and fail the test.
    fundo->globalSetBackgroundImage(true);
    janela->FTypeSistema = tsBI;
    fundo->AtualizaImagemOstrelBI();
    ASSERT_NE(fundo->imagemOstrelBI(), nullptr);
    QList<QWidget *> pecas{banner, fundo->imagemOstrelBI()};
    for (int i = 1; i <= 4; ++i) pecas << janela->findChild<QLabel *>(QStringLiteral("lbBaseNaoOficial%1").arg(i));
    for (QWidget *peca : pecas) {
        // Checked first because childAt skips hidden widgets: a hidden piece would seem to be
        // covered without proving anything.
        ASSERT_TRUE(peca->isVisible()) << peca->objectName().toStdString();
        EXPECT_TRUE(janelaPorCima(tela, peca)) << peca->objectName().toStdString();
    }
    parametro("NEWOFICIALBD", "");
}

TEST(BannerWeb, SoImagensDentroDosLimites)
{
    QString motivo;
    EXPECT_TRUE(TBannerWebCliente::imagemAceitavel(png(imagem(1134, 144)), &motivo)) << motivo.toStdString();
    EXPECT_TRUE(TBannerWebCliente::imagemAceitavel(png(imagem(4096, 2)), &motivo)) << "the limit itself";
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel({}, &motivo));
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel("GIF? não", &motivo));
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel(jpeg(imagem(100, 20)), &motivo)) << "shown as PNG only";
    EXPECT_TRUE(motivo.contains("PNG"));
    // The limit applies to height as well as width: 4097 is one above the 4096 accepted earlier.
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel(png(imagem(2, 4097)), &motivo));
    QByteArray grande = png(imagem(10, 10));
    // Zeros after a valid PNG leave its header and dimensions intact, so the total size is the
    // reason for refusal. It exceeds the limit by the length of the small PNG itself.
    grande.append(QByteArray(TBannerWebCliente::kBytesMaximos, '\0'));
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel(grande, &motivo));
    EXPECT_TRUE(motivo.contains("bytes"));
}

// The picture goes to the loader as bytes: no decimal text of four characters a byte.
TEST(BannerWeb, OPngPassaComoEleE)
{
    const QImage desenho = imagem(1134, 144, Qt::darkYellow);
    const QByteArray dados = png(desenho);
    const QJsonArray a = TBannerWebCliente::comoArray(dados);
    // Element 0 is the picture as text. Base64 takes four characters for three bytes and fits well
    // under two per byte, while four characters a byte would not.
    EXPECT_LT(a.at(0).toString().size(), dados.size() * 2);
    EXPECT_EQ(UIniciarTavex::ImagemDoServidor(a).convertToFormat(QImage::Format_ARGB32), desenho);
    QJsonArray curto = a;
    // Element 1 is the announced length. One byte more than the text holds must raise an error
    // instead of yielding a damaged picture.
    curto[1] = int(dados.size()) + 1;
    EXPECT_THROW(UIniciarTavex::ImagemDoServidor(curto), EListError) << "fewer bytes than announced";
}

TEST(BannerWeb, OTempoLimiteTemTeto)
{
    InstalacaoTeste inst(false);
    // A missing, negative or non-numeric value falls back to 5000, a value in range is used as it
    // is, and 600000 is cut to 10000.
    const std::pair<const char *, int> casos[] = {
        {"", 5000}, {"TempoLimiteBannerMs=2500\n", 2500}, {"TempoLimiteBannerMs=600000\n", 10000},
        {"TempoLimiteBannerMs=-3\n", 5000}, {"TempoLimiteBannerMs=abc\n", 5000}};
    for (const auto &[linha, ms] : casos) {
        // The file is rewritten on each turn and the new value is expected straight away, so the
        // limit may not be remembered from an earlier call.
        inst.grava("edicao.ini", QByteArray("[Web]\n") + linha);
        EXPECT_EQ(TBannerWebCliente::tempoLimiteMs(), ms) << linha;
    }
}

TEST(ThreadWallpaper, OIniDizQuandoEAChaveQueFaltaEGravadaComo30)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("WALLPAPER.INI");
    const QDateTime agora(QDate(2026, 12, 15), QTime(10, 0));
    // Set 60 s ahead so that a plan left alone can be told from one moved by the 30 s that gets
    // written as the default.
    const QDateTime atual = agora.addSecs(60);
    EXPECT_EQ(TThreadWallpaper::proximaPeloIni(ini, agora, atual), agora.addSecs(60)) << "no file";

    struct Caso {
        const char *conteudo;
        int segundos;
    };
    // A readable number sets the interval; text or an empty value counts as 60 s. Both differ from
    // a missing key, which is tested below.
    const Caso casos[] = {{"[CONFIG]\nREFRESH=45\n", 45}, {"[CONFIG]\nREFRESH=abc\n", 60}, {"[CONFIG]\nREFRESH=\n", 60}};
    for (const Caso &c : casos) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        EXPECT_EQ(TThreadWallpaper::proximaPeloIni(ini, agora, atual), agora.addSecs(c.segundos)) << c.conteudo;
    }
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[CONFIG]\nDISABLED=false\n");
    f.close();
    EXPECT_EQ(TThreadWallpaper::proximaPeloIni(ini, agora, atual), atual) << "the key is written, the plan stays";
    // Read through new QSettings objects to look at the stored result: the missing key was added
    // and the other key kept its value.
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("CONFIG/REFRESH").toInt(), 30);
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("CONFIG/DISABLED").toString(), "false");
}

// One pass at a time with a clock of the test's own: the INI plans the run after a refresh
// only, so a pass that finds nothing due leaves the plan alone (a plan pushed forward on
// every pass would never come).
TEST(ThreadWallpaper, OPlanoSoMudaDepoisDeUmaAtualizacao)
{
    InstalacaoTeste inst(false);
    inst.grava("WALLPAPER.INI", "[CONFIG]\nREFRESH=5\n");
    int cargas = 0;
    bool responde = true;
    // The last argument leaves the passes to the test, which calls passo with a time of its own.
    // There is no parent object, so the unique_ptr owns the thread object.
    std::unique_ptr<TThreadWallpaper> t(TThreadWallpaper::Create(
        nullptr,
        [&](int, int, bool, QImage *) {
            ++cargas;
            return responde;
        },
        [](const QImage &, bool) {}, true));
    const QDateTime agora = QDateTime::currentDateTime().addDays(1); // the first run is due
    EXPECT_TRUE(t->passo(agora));
    EXPECT_EQ(cargas, 2) << "a change loads twice";
    EXPECT_EQ(t->proximaExecucao(), agora.addSecs(5));
    EXPECT_TRUE(t->passo(agora.addSecs(1)));
    EXPECT_EQ(cargas, 2);
    EXPECT_EQ(t->proximaExecucao(), agora.addSecs(5)) << "nothing due: the plan stays";
    // Exactly at the planned second the run is already due, and its two loads bring the count from
    // 2 to 4.
    t->passo(agora.addSecs(5));
    EXPECT_EQ(cargas, 4);

    // From here the loader reports no change, so a pass makes one load instead of two. The pass at
    // 10 s then plans the next run 60 s later, at 70 s.
    responde = false;
    inst.grava("WALLPAPER.INI", "[CONFIG]\n");
    EXPECT_FALSE(t->passo(agora.addSecs(10))) << "no change: the loop goes on without a pause";
    EXPECT_EQ(cargas, 5);
    EXPECT_EQ(t->proximaExecucao(), agora.addSecs(70));
    EXPECT_FALSE(QSettings(inst.modulos() + "WALLPAPER.INI", QSettings::IniFormat).contains("CONFIG/REFRESH"))
        << "the INI is not read without a change";
    // The plan stands at 70 s, so the load at 11 s can come only from this request.
    t->runAgora();
    t->passo(agora.addSecs(11));
    EXPECT_EQ(cargas, 6) << "run: at once";
}

TEST(ThreadWallpaper, CarregaForaDaThreadPrincipalEEntregaNela)
{
    InstalacaoTeste inst(false);
    struct Chamada {
        bool resize;
        bool principal;
    };
    QList<Chamada> carregou;
    // Guards carregou, which the loader's thread fills. entregas needs no lock because its
    // deliveries arrive on the main thread.
    QMutex m;
    QList<std::pair<bool, bool>> entregas; // prDaWeb, on the main thread
    QThread *principal = QThread::currentThread();
    auto *t = TThreadWallpaper::Create(
        nullptr,
        [&](int, int, bool resize, QImage *img) {
            QMutexLocker l(&m);
            carregou.append({resize, QThread::currentThread() == principal});
            *img = imagem(20, 10);
            // The size counts this call too, so the second load alone answers false. Each delivery
            // must carry the second load's answer, not the first one's.
            return carregou.size() != 2; // 1st: changed; 2nd: the second load answers false
        },
        [&](const QImage &b, bool daWeb) {
            entregas.append({daWeb, QThread::currentThread() == principal});
            EXPECT_EQ(b.size(), QSize(20, 10));
        });
    t->setResize(true);
    // Waiting with the event loop running is what lets the delivery reach the main thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entregas.isEmpty(); }));
    {
        QMutexLocker l(&m);
        ASSERT_EQ(carregou.size(), 2);
        EXPECT_TRUE(carregou[0].resize);
        EXPECT_FALSE(carregou[1].resize) << "the second load never resizes";
        EXPECT_FALSE(carregou[0].principal);
    }
    EXPECT_EQ(entregas[0], std::make_pair(false, true)) << "the second answer, on the main thread";
    EXPECT_TRUE(t->Concluido());

    t->runAgora(); // third load answers true: one more delivery without waiting a minute
    ASSERT_TRUE(QTest::qWaitFor([&] { return entregas.size() == 2; }));
    // The callbacks refer to locals of this test, so the thread has to be gone before they leave
    // scope.
    delete t;
}

// The window's banner changes only when the loader wrote a picture: an answer "nothing new"
// keeps the banner the window got meanwhile.
TEST(ThreadWallpaper, SoOBannerQueOCarregadorEscreveuVaiParaAJanela)
{
    InstalacaoTeste inst(false);
    wpWallpaper = QImage();
    QImage nova;
    // No delivery function is given here, so the picture goes to the global wpWallpaper, which is
    // what the test watches.
    std::unique_ptr<TThreadWallpaper> t(TThreadWallpaper::Create(
        nullptr,
        [&](int, int, bool, QImage *img) {
            // While nova is null the loader answers true without touching the image, the case of a
            // picture unchanged on the server.
            if (!nova.isNull()) *img = nova;
            return true;
        },
        {}, true));
    const QImage daJanela = imagem(400, 60, Qt::green);
    // Set after the thread object was created, so it is newer than anything that object could have
    // kept from its start.
    wpWallpaper = daJanela;
    const QDateTime agora = QDateTime::currentDateTime().addDays(1);
    t->passo(agora);
    // The picture is handed over through the main thread's event queue, so the global may be
    // checked only after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(wpWallpaper, daJanela) << "unchanged on the server";

    nova = imagem(30, 10, Qt::red);
    t->runAgora();
    t->passo(agora.addSecs(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(wpWallpaper, nova);
    wpWallpaper = QImage();
}

TEST(ThreadWallpaper, DepoisDeUmaFalhaAProximaTentativaSegueOPlano)
{
    InstalacaoTeste inst(false);
    int cargas = 0;
    std::unique_ptr<TThreadWallpaper> t(TThreadWallpaper::Create(
        nullptr,
        [&](int, int, bool, QImage *) -> bool {
            ++cargas;
            // The exception has to be caught inside passo; let through on a running thread, it
            // would end the process.
            throw std::runtime_error("servidor fora do ar");
        },
        [](const QImage &, bool) {}, true));
    const QDateTime agora = QDateTime::currentDateTime().addDays(1);
    t->runAgora();
    // A failed load is not followed by the second one, and the pass still answers true, unlike a
    // load that finds no change.
    EXPECT_TRUE(t->passo(agora));
    EXPECT_EQ(cargas, 1);
    EXPECT_EQ(t->proximaExecucao(), agora.addSecs(60));
    // The request made by runAgora was used up by the failed pass, so one second later nothing is
    // due until the plan's 60 s.
    t->passo(agora.addSecs(1));
    EXPECT_EQ(cargas, 1) << "not again the next second";
    inst.grava("WALLPAPER.INI", "[CONFIG]\nREFRESH=20\n");
    // The plan after a failure also follows the INI: the pass at 60 s fails again and REFRESH=20
    // puts the next one at 80 s.
    t->passo(agora.addSecs(60));
    EXPECT_EQ(cargas, 2);
    EXPECT_EQ(t->proximaExecucao(), agora.addSecs(80));
}

TEST(ThreadWallpaper, ParaEEsperadaQuandoODonoSai)
{
    InstalacaoTeste inst(false);
    auto *dono = new QObject;
    // Declared outside the callback and atomic, since the running thread writes it while the test
    // polls it.
    std::atomic<int> cargas{0};
    // Created without the last argument, so the thread runs its own loop. The QPointer turns null
    // when the object is destroyed, which makes its end visible below.
    QPointer<TThreadWallpaper> t = TThreadWallpaper::Create(
        dono,
        [&](int, int, bool, QImage *) {
            ++cargas;
            return false;
        },
        [](const QImage &, bool) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return cargas > 0; }));
    EXPECT_TRUE(t->isRunning());
    // Deleting the owner deletes its child thread object. Qt aborts the process if a QThread is
    // destroyed while running, so the loop must be stopped and waited for before that point.
    delete dono;
    EXPECT_TRUE(t.isNull()) << "the thread went with its owner, after it stopped";
}
