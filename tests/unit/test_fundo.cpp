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
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "aplicacao.h"
#include "bannerweb.h"
#include "classestavexbase.h"
#include "favoritolistbox.h"
#include "favoritostavex.h"
#include "fundotavex.h"
#include "gravalog.h"
#include "imagens.h"
#include "instalacao_teste.h"
#include "packages.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "servicoweb_teste.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "threadwallpaper.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
QImage imagem(int largura, int altura, QColor cor = Qt::darkCyan)
{
    QImage i(largura, altura, QImage::Format_ARGB32);
    i.fill(cor);
    return i;
}

QByteArray png(const QImage &i)
{
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "PNG");
    return dados;
}

QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int contaChats()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (w->inherits("TfrChatOstrelWeb") && !w->isHidden()) ++n;
    return n;
}

class Fundo : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraComoMaster(inst, "dialogo não está disponível => OK\n");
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
    }
    void TearDown() override
    {
        delete janela;
        saiDoMaster();
        WP_PERMISSOES_WEB.clear();
        WP_USUARIO_ROBO = false;
        WP_WALLPAPER_TVQTX = false;
        WP_CODIGOUSUARIOINTRANET = 0;
        wpWallpaper = QImage();
        wpWallpaperHash.clear();
        wpWallpaperPersonalizado.clear();
        TFundoTavex::defineNavegadorInstalado(-1);
        TBannerWebCliente::esquece();
    }
    QAction *acao(const char *nome) const { return janela->findChild<QAction *>(nome); }
    QMenu *menuWallpaper() const { return janela->popup("pmSelecionarWallpaper"); }
    void cliqueDireito(QWidget *alvo, QPoint ponto) const
    {
        QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, alvo->mapToGlobal(ponto));
        QApplication::sendEvent(alvo, &e);
    }
    static void parametro(const QString &nome, const QString &texto)
    {
        TSQLMGRDoPool q;
        q->setSQL("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES (:p, :s) MATCHING (BDPARAM)");
        q->bind("p", nome);
        q->bind("s", texto);
        q->ExecSQL();
    }
    QString arquivoEspecial() const { return inst.modulos() + "wallpaper_personalizado.txt"; }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    TFundoTavex *fundo = nullptr;
    QLabel *banner = nullptr;
};
}

TEST(FundoGeometria, BannerNoPeDoFundoCentradoComDivisaoInteira)
{
    struct Caso {
        QSize fundo, banner;
        QRect esperado;
    };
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
    wpWallpaper = imagem(400, 60);
    fundo->globalSetBackgroundImage(true);
    const QLabel *imFundo = janela->findChild<QLabel *>("imFundo");
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->geometry(), TFundoTavex::posicaoBanner(imFundo->size(), {400, 60}));
    EXPECT_EQ(banner->pixmap().size(), QSize(400, 60));

    const QRect antes = banner->geometry();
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
    WP_PERMISSOES_WEB = {29};
    wpWallpaper = imagem(400, 60);
    fundo->globalSetBackgroundImage(true);
    QAction *propaganda = acao("miPropaganda");
    ASSERT_NE(propaganda, nullptr);
    EXPECT_TRUE(propaganda->isVisible());
    ASSERT_TRUE(banner->isVisible());

    propaganda->trigger();
    EXPECT_TRUE(propaganda->isChecked());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(leArquivo(TFundoTavex::arquivoDesativaPropaganda()).trimmed(), "DesativaPropaganda");
    for (int i = 0; i < 2; ++i) {
        fundo->globalSetBackgroundImage(true);
        janela->SetBackGroudImage(false, 0);
        EXPECT_FALSE(banner->isVisible()) << "redraw " << i;
    }

    propaganda->trigger();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(QFile::exists(TFundoTavex::arquivoDesativaPropaganda()));
}

TEST_F(Fundo, SemAPermissaoDaWebOBannerNaoSeDesliga)
{
    WP_PERSONALIZACAO_CODIGO = 80001;
    acao("miPropaganda")->setChecked(true); // left checked, but the user may not use it
    wpWallpaper = imagem(400, 60);
    fundo->globalSetBackgroundImage(true);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(acao("miPropaganda")->isVisible());
}

TEST_F(Fundo, MarcasDaBaseDeTesteSeguemALarguraDoMonitor)
{
    parametro("NEWOFICIALBD", "SERVIDOR-02");
    wpWallpaper = imagem(600, 80);
    fundo->globalSetBackgroundImage(true);
    const int W = janela->screen()->geometry().width();
    for (int i = 1; i <= 4; ++i) {
        const QLabel *l = janela->findChild<QLabel *>(QStringLiteral("lbBaseNaoOficial%1").arg(i));
        ASSERT_TRUE(l->isVisible()) << i;
        EXPECT_EQ(l->font().pointSize(), W * 14 / 800) << i;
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
    QWidget *area = janela->areaMDI()->viewport();
    cliqueDireito(area, {300, 200});
    ASSERT_TRUE(menuWallpaper()->isVisible());
    EXPECT_FALSE(janela->findChild<TFavoritosTavex *>()->FFavoritosPoupup()->isVisible());
    menuWallpaper()->hide();

    TPackages pacotes;
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplVarel());
    pacotes.CarregaForm("TfrPlanoContas");
    ASSERT_EQ(janela->areaMDI()->subWindowList().size(), 1);
    QMdiSubWindow *tela = janela->areaMDI()->subWindowList().first();
    // On the child window itself and on the same point as the background sees it.
    cliqueDireito(tela->widget(), tela->widget()->rect().center());
    cliqueDireito(area, tela->geometry().center());
    EXPECT_FALSE(menuWallpaper()->isVisible());
    EXPECT_FALSE(janela->findChild<TFavoritosTavex *>()->FFavoritosPoupup()->isVisible());
}

TEST_F(Fundo, CliqueDireitoNoFundoDosOutrosAbreOsFavoritos)
{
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

    acao("miWallpaperTreinamento")->trigger();
    EXPECT_EQ(leArquivo(arquivoEspecial()), "Treinamento");
    EXPECT_EQ(wpWallpaperPersonalizado, "TREINAMENTO");
    EXPECT_TRUE(TfrTavex::isWallpaperPersonalizado());
    EXPECT_TRUE(WP_WALLPAPER_TVQTX);
    EXPECT_FALSE(banner->isVisible());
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
    inst.grava("wallpaper_personalizado.txt", "  treinamento\nsala 2 \n");
    WP_PERSONALIZACAO_CODIGO = 80001;
    EXPECT_EQ(TfrTavex::getWallpaperPersonalizado(), "TREINAMENTO\nSALA 2") << "the whole text, trimmed, in capitals";
    EXPECT_TRUE(TfrTavex::isWallpaperPersonalizado());
    fundo->trataPopupWallpaperPersonalizado();
    EXPECT_TRUE(QFile::exists(arquivoEspecial()));

    WP_PERSONALIZACAO_CODIGO = 1234;
    EXPECT_FALSE(TfrTavex::isWallpaperPersonalizado());
    fundo->trataPopupWallpaperPersonalizado();
    EXPECT_FALSE(QFile::exists(arquivoEspecial())) << "removed on the other installations";
}

TEST_F(Fundo, ImagemDoBISoNoBIParaQuemNaoERoboA24PixelsDoCanto)
{
    carregaBibliotecasImagens();
    janela->FTypeSistema = tsVarel;
    fundo->AtualizaImagemOstrelBI();
    EXPECT_EQ(fundo->imagemOstrelBI(), nullptr) << "created only when wanted";

    janela->FTypeSistema = tsBI;
    fundo->AtualizaImagemOstrelBI();
    QLabel *img = fundo->imagemOstrelBI();
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(img->isVisible());
    const QMdiArea *area = janela->areaMDI();
    const QRect r(area->mapTo(janela, QPoint(0, 0)), area->size());
    EXPECT_EQ(img->x() + img->width(), r.x() + r.width() - 24);
    EXPECT_EQ(img->y() + img->height(), r.y() + r.height() - 24);

    WP_USUARIO_ROBO = true;
    fundo->AtualizaImagemOstrelBI();
    EXPECT_FALSE(img->isVisible());
    WP_USUARIO_ROBO = false;
    janela->FTypeSistema = tsQuirel;
    fundo->AtualizaImagemOstrelBI();
    EXPECT_FALSE(img->isVisible());
    EXPECT_EQ(fundo->imagemOstrelBI(), img) << "created once";
}

TEST_F(Fundo, OChatDoBIAbreUmaVezADireitaEOAutomaticoPedeONavegador)
{
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplBI());
    TFundoTavex::defineNavegadorInstalado(0);
    fundo->AbreOstrel(true);
    EXPECT_EQ(contaChats(), 0) << "no runtime: the automatic opening does nothing";
    WP_USUARIO_ROBO = true;
    fundo->ImagemOstrelBIClick();
    EXPECT_EQ(contaChats(), 0) << "never for the robot user";
    WP_USUARIO_ROBO = false;

    fundo->ImagemOstrelBIClick();
    ASSERT_EQ(contaChats(), 1);
    QMdiSubWindow *chat = janela->areaMDI()->subWindowList().last();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->x() + chat->width() == janela->areaMDI()->viewport()->width(); }))
        << "docked on the right";
    fundo->ImagemOstrelBIClick();
    TFundoTavex::defineNavegadorInstalado(1);
    fundo->AbreOstrel(true);
    EXPECT_EQ(contaChats(), 1) << "with the chat open, a click does nothing";
}

TEST_F(Fundo, BannerDeUmServicoWebDeVerdadeAparecePeloPe)
{
    ServicoWebTeste web;
    ASSERT_GT(web.porta(), 0);
    const QDir pasta(QFileInfo(web.banco()).absolutePath());
    ASSERT_TRUE(pasta.mkpath("banners"));
    const QImage desenho = imagem(500, 70, Qt::darkMagenta);
    {
        QFile f(pasta.filePath("banners/banner.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png(desenho));
        QFile l(pasta.filePath("banners/banner.link"));
        ASSERT_TRUE(l.open(QIODevice::WriteOnly));
        l.write("https://cursos.exemplo.com.br/fiscal\n");
    }
    web.configura(inst);
    janela->SetBackGroudImage(true, 0);
    ASSERT_TRUE(banner->isVisible());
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
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();
    struct Caso {
        const char *nome;
        QByteArray conteudo; // empty: the service is down
        const char *motivo;
    };
    const Caso casos[] = {
        {"não é imagem", "isto não é uma imagem", "não é uma imagem"},
        {"enorme", png(imagem(5000, 8)), "máximo 4096"},
        {"fora do ar", {}, "Banner não atualizado"},
    };
    const QString log = TGravaLogArquivoTXT::PastaPadrao + "/tavex.log";
    for (const Caso &c : casos) {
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
        wpWallpaper = imagem(300, 40, Qt::red);
        fundo->globalSetBackgroundImage(true);
        const QRect antes = banner->geometry();
        janela->SetBackGroudImage(true, 0);
        EXPECT_EQ(wpWallpaper, imagem(300, 40, Qt::red)) << c.nome;
        EXPECT_EQ(banner->geometry(), antes) << c.nome;
        EXPECT_EQ(banner->pixmap().size(), QSize(300, 40)) << c.nome;
        EXPECT_TRUE(leArquivo(log).contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << leArquivo(log).toStdString();
    }
}

TEST(BannerWeb, SoImagensDentroDosLimites)
{
    QString motivo;
    EXPECT_TRUE(TBannerWebCliente::imagemAceitavel(png(imagem(1134, 144)), &motivo)) << motivo.toStdString();
    EXPECT_TRUE(TBannerWebCliente::imagemAceitavel(png(imagem(4096, 2)), &motivo)) << "the limit itself";
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel({}, &motivo));
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel("GIF? não", &motivo));
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel(png(imagem(2, 4097)), &motivo));
    QByteArray grande = png(imagem(10, 10));
    grande.append(QByteArray(TBannerWebCliente::kBytesMaximos, '\0'));
    EXPECT_FALSE(TBannerWebCliente::imagemAceitavel(grande, &motivo));
    EXPECT_TRUE(motivo.contains("bytes"));
}

TEST(ThreadWallpaper, OIniDizQuandoEAChaveQueFaltaEGravadaComo30)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("WALLPAPER.INI");
    const QDateTime agora(QDate(2026, 12, 15), QTime(10, 0));
    const QDateTime atual = agora.addSecs(60);
    EXPECT_EQ(TThreadWallpaper::proximaPeloIni(ini, agora, atual), agora.addSecs(60)) << "no file";

    struct Caso {
        const char *conteudo;
        int segundos;
    };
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
    t->passo(agora.addSecs(5));
    EXPECT_EQ(cargas, 4);

    responde = false;
    inst.grava("WALLPAPER.INI", "[CONFIG]\n");
    EXPECT_FALSE(t->passo(agora.addSecs(10))) << "no change: the loop goes on without a pause";
    EXPECT_EQ(cargas, 5);
    EXPECT_EQ(t->proximaExecucao(), agora.addSecs(70));
    EXPECT_FALSE(QSettings(inst.modulos() + "WALLPAPER.INI", QSettings::IniFormat).contains("CONFIG/REFRESH"))
        << "the INI is not read without a change";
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
    QMutex m;
    QList<std::pair<bool, bool>> entregas; // prDaWeb, on the main thread
    QThread *principal = QThread::currentThread();
    auto *t = TThreadWallpaper::Create(
        nullptr,
        [&](int, int, bool resize, QImage *img) {
            QMutexLocker l(&m);
            carregou.append({resize, QThread::currentThread() == principal});
            *img = imagem(20, 10);
            return carregou.size() != 2; // 1st: changed; 2nd: the second load answers false
        },
        [&](const QImage &b, bool daWeb) {
            entregas.append({daWeb, QThread::currentThread() == principal});
            EXPECT_EQ(b.size(), QSize(20, 10));
        });
    t->setResize(true);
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
    delete t;
}

TEST(ThreadWallpaper, ParaEEsperadaQuandoODonoSai)
{
    InstalacaoTeste inst(false);
    auto *dono = new QObject;
    std::atomic<int> cargas{0};
    QPointer<TThreadWallpaper> t = TThreadWallpaper::Create(
        dono,
        [&](int, int, bool, QImage *) {
            ++cargas;
            return false;
        },
        [](const QImage &, bool) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return cargas > 0; }));
    EXPECT_TRUE(t->isRunning());
    delete dono;
    EXPECT_TRUE(t.isNull()) << "the thread went with its owner, after it stopped";
}
