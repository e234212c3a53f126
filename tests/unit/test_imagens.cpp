// Pictures: splash and background searches by year and size, the server's backgrounds,
// and image lists filled from the bitmap library.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "forms.h"
#include "gravalog.h"
#include "iniciartavex.h"
#include "imagens.h"
#include "ini.h"
#include "instalacao_teste.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "tavex.h"

namespace {
// Writes a one-colour picture into a bundle laid out as a folder.
void poe(const QString &bundle, const QString &tipo, const QString &nome, QColor cor, QSize tam = {8, 8})
{
    QDir().mkpath(bundle + "/" + tipo);
    QImage img(tam, QImage::Format_RGB32);
    img.fill(cor);
    img.save(bundle + "/" + tipo + "/" + nome, tipo == "JPG" ? "JPG" : "PNG");
}

QColor cor(const QImage &img) { return img.isNull() ? QColor() : QColor(img.pixel(img.width() / 2, img.height() / 2)); }
bool parecida(QColor a, QColor b) { return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12; }
}

TEST(Splash, ProcuraDoAnoAtualAte2014DepoisOBase)
{
    InstalacaoTeste inst(false);
    inst.bibliotecasProprias();
    const QString b = inst.modulos() + "dll/wallpaper.rcc";
    poe(b, "PNG", "iSplashScreenNovoVisual2025", Qt::red);
    poe(b, "PNG", "iSplashScreenNovoVisual", Qt::blue);
    poe(b, "PNG", "iSplashScreenTavex2025_1_0", Qt::green);
    poe(b, "PNG", "iSplashScreenTavex2024_3_1", Qt::yellow);
    poe(b, "JPG", "iSplashScreenTavex2017", Qt::magenta);
    poe(b, "PNG", "iSplashScreenEscritorioX", Qt::cyan);
    poe(b, "PNG", "iSplashScreenEscritorioX2025", Qt::black);
    struct Caso { int tipo, brasao; bool novo; QString pessoal; int ano; QColor esperada; };
    const Caso casos[] = {
        {1, 0, true, "", 2026, Qt::red},         // no 2026 picture: 2025
        {1, 0, true, "", 2024, Qt::blue},        // nothing from 2024 down: the base
        {5, 0, true, "", 2026, Qt::blue},        // new look with type 5 carries the suffix: none, base
        {1, 0, false, "", 2026, Qt::green},      // standard look: base + year + "_" + type + "_" + seal
        {3, 2, false, "", 2026, Qt::yellow},     // seal count above 0 gives the flag 1
        {1, 0, false, "", 2018, Qt::magenta},    // up to 2018 the year pictures are JPG
        {1, 0, true, "EscritorioX", 2026, Qt::cyan}, // a personal set is never searched by year
    };
    for (const Caso &c : casos) {
        const QImage img = TSplashModulos::MontaImagem(inst.modulos(), c.tipo, c.brasao, c.novo, c.pessoal, c.ano);
        EXPECT_TRUE(parecida(cor(img), c.esperada)) << c.tipo << " " << c.novo << " " << c.ano << " "
                                                    << cor(img).name().toStdString();
    }
    EXPECT_TRUE(TSplashModulos::MontaImagem(inst.modulos(), 1, 0, false, "", 2013).isNull());
    QDir(b).removeRecursively();
    EXPECT_TRUE(TSplashModulos::MontaImagem(inst.modulos(), 1, 0, true, "", 2026).isNull());
}

TEST(Splash, GravaSubstituiSemDeixarTemporario)
{
    InstalacaoTeste inst(false);
    inst.grava("splash.bmp", "antigo");
    QImage img(450, 200, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    TSplashModulos::Grava(inst.modulos(), img);
    EXPECT_EQ(QImage(inst.modulos() + "splash.bmp").size(), QSize(450, 200));
    EXPECT_TRUE(QDir(inst.modulos()).entryList({"*.tmp"}).isEmpty());
    TSplashModulos::Grava(inst.modulos() + "pasta-que-nao-existe/", img); // never raises
}

TEST(Splash, GravaTrocaAImagemSemApagarAAntiga)
{
    // A start reading "splash.bmp" while it is replaced must find the old or the new
    // picture: the folder never sees the old file deleted, only the new one moved over it.
    InstalacaoTeste inst(false);
    inst.grava("splash.bmp", "antigo");
    const int fd = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_GE(inotify_add_watch(fd, QFile::encodeName(inst.modulos()).constData(), IN_DELETE | IN_MOVED_TO), 0);
    QImage img(45, 20, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    TSplashModulos::Grava(inst.modulos(), img);
    QStringList apagados, chegados;
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        for (char *p = buf; p < buf + n;) {
            const auto *ev = reinterpret_cast<const inotify_event *>(p);
            const QString nome = ev->len ? QString::fromLocal8Bit(ev->name) : QString();
            (ev->mask & IN_DELETE ? apagados : chegados) << nome;
            p += sizeof(inotify_event) + ev->len;
        }
    ::close(fd);
    EXPECT_FALSE(apagados.contains("splash.bmp")) << apagados.join(",").toStdString();
    EXPECT_TRUE(chegados.contains("splash.bmp")) << chegados.join(",").toStdString();
    EXPECT_EQ(QImage(inst.modulos() + "splash.bmp").size(), QSize(45, 20));
}

TEST(Fundo, SubstitutoMaiorDoMesmoTipoESelo)
{
    InstalacaoTeste inst(false);
    inst.bibliotecasProprias();
    const QString b = inst.modulos() + "dll/wallpaper.rcc";
    poe(b, "PNG", "IFUNDONOVOVISUAL2026_1920x1080_1_0", Qt::red, {16, 9});
    poe(b, "PNG", "IFUNDONOVOVISUAL2026_1280x0720_1_0", Qt::green, {16, 9}); // too small for 1366x768
    poe(b, "PNG", "IFUNDONOVOVISUAL2026_1920x1080_2_0", Qt::blue, {16, 9});  // other type
    poe(b, "PNG", "IFUNDONOVOVISUAL2025_1366x0768_1_0", Qt::yellow, {16, 9}); // older year
    carregaBibliotecasImagens();
    EXPECT_TRUE(parecida(cor(TPackagesUtils::GetWallpaper(1366, 768, 1, 0, 2026)), Qt::red));
    EXPECT_TRUE(parecida(cor(TPackagesUtils::GetWallpaper(1366, 768, 2, 0, 2026)), Qt::blue));
    EXPECT_TRUE(parecida(cor(TPackagesUtils::GetWallpaper(1280, 720, 1, 0, 2026)), Qt::green)); // exact name
    // Nothing of type 7 with a seal: a picture at least as large as the screen stands in.
    EXPECT_FALSE(TPackagesUtils::GetWallpaper(1366, 768, 7, 1, 2026).isNull());
}

TEST(Fundo, TamanhoPelaTabelaDeResolucoes)
{
    struct Caso { QSize tela; int l, a; bool padrao; QPoint esperado; };
    const Caso casos[] = {
        {{1366, 768}, 1366, 768, false, {1366, 768}},  // the display mode itself
        {{1366, 768}, 800, 600, false, {1280, 720}},   // first 16:9 row that is large enough
        {{1920, 1080}, 1600, 900, false, {1600, 900}},
        {{1280, 1024}, 1024, 768, true, {1024, 768}},  // 4:3 lies within 0.09 of 5:4
        {{1280, 1024}, 1100, 800, true, {1152, 864}},
        {{1920, 1080}, 5000, 3000, false, {0, 0}},     // nothing fits: zero
        {{1000, 100}, 100, 10, true, {0, 0}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(getWallapaperSizePara(c.tela, c.l, c.a, c.padrao), c.esperado) << c.tela.width() << "x" << c.l;
}

namespace {
struct ClienteFalso : TQTXMetodosClient {
    int *chamadas, *downloads;
    QString hash = "h1", selo = "s1";
    int posicao = 0;
    QDateTime atualizacao = QDateTime::currentDateTime();
    QString codigo = "1234";
    std::optional<QJsonArray> splash;
    std::optional<QJsonArray> fundo = QJsonArray{"137,80,78,71", 4, "x.png"}; // a truncated PNG: decodes to nothing
    ClienteFalso(int *c, int *d) : chamadas(c), downloads(d) {}
    int GetTipoPersonalizacao() override { return 1; }
    int GetBrasaoPersonalizacao() override { return 0; }
    bool IsNovoVisual() override { return true; }
    QString GetCodigoPersonalizacao() override { return codigo; }
    std::optional<QJsonArray> SplashScreen() override { return splash; }
    QDateTime GetServerDateTime() override { return QDateTime::currentDateTime(); }
    QString checkMensagensInicializacaoTavex() override { return {}; }
    void MeuLogMessage(const QString &, bool) override {}
    QDateTime WallpaperUpdate() override { ++*chamadas; return atualizacao; }
    QString WallpaperHash(int, int) override { return hash; }
    QString SeloHash(int, int) override { return selo; }
    int WallpaperPos(int, int) override { return posicao; }
    std::optional<QJsonArray> Wallpaper(int, int, bool) override
    {
        ++*downloads;
        return fundo;
    }
};
}

TEST(Splash, ImagemRuimDoServidorDaLugarAoSplashDaInstalacao)
{
    const QJsonArray ruins[] = {
        QJsonArray{"137, 80, 78", 2000000000, "x.png"}, // a count far beyond the values
        QJsonArray{"137, 80, x7, 71", 4, "x.png"},      // not a number
        QJsonArray{"137,80,78,71", 4, "x.png"},         // a truncated PNG
    };
    for (const QJsonArray &ruim : ruins) {
        InstalacaoTeste inst(false);
        inst.bibliotecasProprias();
        poe(inst.modulos() + "dll/wallpaper.rcc", "PNG", "iSplashScreenNovoVisual", Qt::blue);
        TGravaLogArquivoTXT::PastaPadrao = inst.raiz() + "/log";
        int chamadas = 0, downloads = 0;
        TQTXMetodosClient::defineFabrica([&] {
            auto c = std::make_unique<ClienteFalso>(&chamadas, &downloads);
            c->codigo = "85000"; // the maker's own installation gets the server's splash
            c->splash = ruim;
            return c;
        });
        QWidget splash;
        auto *fundo = new QLabel(&splash);
        fundo->setObjectName("imFundo");
        UIniciarTavex::defineSplash(&splash);
        wpWallpaperPersonalizado.clear();
        EXPECT_NO_THROW(UIniciarTavex::AtualizaImagemSplash());
        UIniciarTavex::defineSplash(nullptr);
        TQTXMetodosClient::defineFabrica(nullptr);
        EXPECT_TRUE(parecida(cor(fundo->pixmap().toImage()), Qt::blue)) << ruim[1].toInt();
        QFile log(inst.raiz() + "/log/tavex.log");
        log.open(QIODevice::ReadOnly);
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Imagem do servidor ignorada")) << ruim[1].toInt();
        TGravaLogArquivoTXT::PastaPadrao.clear();
    }
}

// The picture as the server's parameter holds it: [decimal bytes, count, name].
QJsonArray emDecimal(const QImage &imagem)
{
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    QStringList valores;
    for (char c : std::as_const(dados)) valores << QString::number(quint8(c));
    return QJsonArray{valores.join(','), int(dados.size()), "x.png"};
}

TEST(Fundo, LoadWallpaperBaixaSoQuandoMudou)
{
    InstalacaoTeste inst(false);
    int chamadas = 0, downloads = 0, posicao = 0;
    QString hash = "h1";
    QImage desenho(40, 8, QImage::Format_RGB32);
    desenho.fill(Qt::darkRed);
    std::optional<QJsonArray> fundo = emDecimal(desenho);
    TQTXMetodosClient::defineFabrica([&] {
        auto c = std::make_unique<ClienteFalso>(&chamadas, &downloads);
        c->hash = hash;
        c->posicao = posicao;
        c->fundo = fundo;
        return c;
    });
    QImage img;
    wpWallpaperHash.clear();
    wpBrasaoPosition = 0;
    EXPECT_TRUE(LoadWallpaper(1366, 768, false, false, &img, 0));   // first time: downloaded
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(img, desenho);
    EXPECT_TRUE(LoadWallpaper(1366, 768, false, false, &img, 0));   // unchanged: no download, true
    EXPECT_EQ(downloads, 1);
    posicao = 2;
    EXPECT_TRUE(LoadWallpaper(1366, 768, false, false, &img, 0));   // position alone: true, no download
    EXPECT_EQ(downloads, 1);
    hash = "h2";
    LoadWallpaper(1366, 768, false, false, &img, 0);                // new hash: downloaded again
    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(wpWallpaperHash, "h2");

    // A picture that does not decode (truncated, or not PNG) leaves picture and hash as they
    // were, so the next load asks for it again.
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    desenho.save(&b, "JPG");
    QStringList valores;
    for (char c : std::as_const(jpeg)) valores << QString::number(quint8(c));
    for (const QJsonArray &ruim : {QJsonArray{"137,80,78,71", 4, "x.png"}, QJsonArray{valores.join(','), int(jpeg.size()), "x.png"}}) {
        hash = hash + "+";
        fundo = ruim;
        const int antes = downloads;
        EXPECT_FALSE(LoadWallpaper(1366, 768, false, false, &img, 0));
        EXPECT_EQ(img, desenho);
        EXPECT_EQ(wpWallpaperHash, "h2");
        LoadWallpaper(1366, 768, false, false, &img, 0);
        EXPECT_EQ(downloads, antes + 2) << "asked again";
    }
    fundo = emDecimal(desenho);

    // The switch file: a missing key is written as false; true stops before the server.
    inst.grava("WALLPAPER.INI", "[CONFIG]\nOUTRA=1\n");
    LoadWallpaper(1366, 768, false, false, &img, 0);
    EXPECT_EQ(TIniQTX::le(inst.modulos() + "WALLPAPER.INI", "CONFIG", "DISABLED"), "false");
    EXPECT_EQ(TIniQTX::le(inst.modulos() + "WALLPAPER.INI", "CONFIG", "OUTRA"), "1");
    inst.grava("WALLPAPER.INI", "[CONFIG]\nDISABLED=true\n");
    const int antes = chamadas;
    EXPECT_FALSE(LoadWallpaper(1366, 768, true, false, &img, 0));
    EXPECT_EQ(chamadas, antes);
    EXPECT_FALSE(LoadWallpaper(1366, 768, false, false, nullptr, 0));
    TQTXMetodosClient::defineFabrica(nullptr);
}

// The diagnostic file of the maker's own installations: the monitors are listed only by
// a load on the main thread (a load elsewhere may not read them).
TEST(Fundo, ODiagnosticoSoLeOsMonitoresNaThreadPrincipal)
{
    InstalacaoTeste inst(false);
    int chamadas = 0, downloads = 0;
    QImage desenho(40, 8, QImage::Format_RGB32);
    desenho.fill(Qt::darkRed);
    TQTXMetodosClient::defineFabrica([&] {
        auto c = std::make_unique<ClienteFalso>(&chamadas, &downloads);
        c->fundo = emDecimal(desenho);
        return c;
    });
    const int codigo = WP_CODIGOUSUARIOINTRANET;
    WP_CODIGOUSUARIOINTRANET = 80001; // one of the maker's own
    const QString log = inst.modulos() + "TEMP/wallpaper.log";
    wpWallpaperHash.clear();
    QImage img;
    std::unique_ptr<QThread> t(QThread::create([&] { LoadWallpaper(1366, 768, true, false, &img, 0); }));
    t->start();
    t->wait();
    {
        QSettings ini(log, QSettings::IniFormat);
        EXPECT_EQ(ini.value("LoadWallpaper/Width").toInt(), 1366);
        EXPECT_FALSE(ini.contains("Monitor/Count"));
    }
    wpWallpaperHash.clear();
    LoadWallpaper(1366, 768, true, false, &img, 0);
    EXPECT_TRUE(QSettings(log, QSettings::IniFormat).contains("Monitor/Count"));
    WP_CODIGOUSUARIOINTRANET = codigo;
    TQTXMetodosClient::defineFabrica(nullptr);
}

TEST(RecursosQTX, ListaPorNomeComMascaraEPadrao)
{
    InstalacaoTeste inst(false);
    inst.bibliotecasProprias();
    const QString b = inst.modulos() + "dll/DllPadroes.rcc";
    auto bitmap = [&](const QString &nome, QColor frente) {
        QDir().mkpath(b + "/BITMAP");
        QImage img(24, 24, QImage::Format_RGB32);
        img.fill(QColor(255, 0, 255));
        for (int i = 4; i < 20; ++i) img.setPixelColor(i, i, frente);
        img.save(b + "/BITMAP/" + nome, "PNG");
    };
    bitmap("iDefault", Qt::gray);
    bitmap("barra_login", Qt::blue);
    bitmap("barra_login_D", Qt::darkGray);
    carregaBibliotecasImagens();
    TResources_QTX *r = FTavexResource();
    TImageList normal(nullptr, 24, 24), desab(nullptr, 24, 24);
    EXPECT_EQ(r->getBitmapIndex("barra_login"), -1); // no list set yet
    r->setImages(&normal);
    r->setDisabledImages(&desab);
    EXPECT_EQ(r->getBitmapIndex("barra_login"), 0);
    EXPECT_EQ(r->getBitmapIndex("nao_existe"), 1);   // "iDefault" stands in
    EXPECT_EQ(normal.Count(), 2);
    EXPECT_EQ(desab.Count(), 2);                     // missing "_D" variants fall back too
    const QImage i0 = normal.Imagem(0).toImage();
    EXPECT_EQ(qAlpha(i0.pixel(0, 0)), 0);            // the mask colour is transparent
    EXPECT_EQ(QColor(i0.pixel(10, 10)), QColor(Qt::blue));
    EXPECT_EQ(QColor(normal.Imagem(1).toImage().pixel(10, 10)), QColor(Qt::gray));
    r->setImages(&normal);                           // setting a list empties it
    EXPECT_EQ(normal.Count(), 0);
    r->setImages(nullptr);
    r->setDisabledImages(nullptr);
}
