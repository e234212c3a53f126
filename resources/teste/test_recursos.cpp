// The built bundles hold every picture their name lists promise, in the layout and with the
// sizes and colours that the shell's loaders rely on.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QTextStream>

namespace {

// The first three fields of a list line; glyph, colour and text are not needed by these tests.
struct Nome {
    QString tipo, nome, especie;
};

QList<Nome> lista(const QString &pacote)
{
    QFile f(qEnvironmentVariable("TAVEX_RECURSOS_NOMES") + '/' + pacote + ".txt");
    // This check does not stop the function. A file that did not open yields an empty list, which
    // SetUp then refuses.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(f.fileName());
    QList<Nome> nomes;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString l = in.readLine().trimmed();
        if (l.isEmpty() || l.startsWith('#')) continue;
        const QStringList c = l.split(QRegularExpression(QStringLiteral("\\s+")));
        // value() gives an empty string for a missing field, so a short line does not crash here.
        nomes.append({c.value(0), c.value(1), c.value(2)});
    }
    return nomes;
}

// Mounts one built bundle for each test, under a root of its own, and reads the matching name
// list. The parameter is the base name of both the .rcc and the .txt file. A fatal failure in
// SetUp skips the test body, so tests can count on a mounted bundle and a non-empty list.
class Pacote : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        m_raiz = QStringLiteral("/teste-") + GetParam();
        const QString rcc = qEnvironmentVariable("TAVEX_RECURSOS_DLL") + '/' + GetParam() + ".rcc";
        ASSERT_TRUE(QResource::registerResource(rcc, m_raiz)) << qPrintable(rcc);
        m_nomes = lista(GetParam());
        ASSERT_FALSE(m_nomes.isEmpty());
    }
    void TearDown() override
    {
        // Must repeat the file and root given at registration, or the bundle stays mounted.
        QResource::unregisterResource(qEnvironmentVariable("TAVEX_RECURSOS_DLL") + '/' + GetParam() + ".rcc", m_raiz);
    }
    QString caminho(const QString &tipo, const QString &nome) const { return ':' + m_raiz + '/' + tipo + '/' + nome; }
    QByteArray dados(const QString &tipo, const QString &nome) const
    {
        QFile f(caminho(tipo, nome));
        // A missing entry gives empty bytes, which the first test takes as absent.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QImage imagem(const QString &tipo, const QString &nome) const
    {
        QImage img;
        // The names have no extension, so the format is recognised from the bytes; undecodable
        // data leaves a null image.
        img.loadFromData(dados(tipo, nome));
        return img;
    }

    QString m_raiz;
    QList<Nome> m_nomes;
};

TEST_P(Pacote, CadaNomeListadoEstaNaPastaDoSeuTipoEmJpegOuPng)
{
    // Checks the leading bytes, because decoding alone would also accept a PNG stored under JPG.
    // BITMAP entries must be PNG.
    for (const Nome &n : m_nomes) {
        const QByteArray d = dados(n.tipo, n.nome);
        ASSERT_FALSE(d.isEmpty()) << qPrintable(n.tipo + '/' + n.nome);
        if (n.tipo == QLatin1String("JPG")) EXPECT_TRUE(d.startsWith("\xFF\xD8")) << qPrintable(n.nome);
        else EXPECT_TRUE(d.startsWith("\x89PNG")) << qPrintable(n.nome);
        EXPECT_FALSE(imagem(n.tipo, n.nome).isNull()) << qPrintable(n.nome);
    }
}

TEST_P(Pacote, CadaBitmapTemCopiasDesabilitadaEQuenteDoMesmoTamanho)
{
    for (const Nome &n : m_nomes) {
        if (n.tipo != QLatin1String("BITMAP")) continue;
        const QSize tamanho = imagem(n.tipo, n.nome).size();
        // The list names just the plain bitmap; the two copies have to exist beside it. A missing
        // copy decodes to a null image of size 0 x 0 and fails the comparison.
        for (const char *sufixo : {"_D", "_H"})
            EXPECT_EQ(imagem(n.tipo, n.nome + sufixo).size(), tamanho) << qPrintable(n.nome + sufixo);
    }
}

TEST_P(Pacote, BitmapsDe24PixelsTemFundoMagentaNosCantosEDesenhoNoMeio)
{
    for (const Nome &n : m_nomes) {
        if (n.tipo != QLatin1String("BITMAP")) continue;
        for (const QString &nome : {n.nome, n.nome + "_D", n.nome + "_H"}) {
            const QImage img = imagem(n.tipo, nome);
            // Other sizes are left out, as the fixed corner coordinates hold for 24 x 24 alone.
            if (img.size() != QSize(24, 24)) continue;
            // image lists mask the bottom-right pixel's colour; the screen search reads pixel (1, 1)
            EXPECT_EQ(img.pixel(23, 23), 0xFFFF00FFu) << qPrintable(nome);
            EXPECT_EQ(img.pixel(1, 1), 0xFFFF00FFu) << qPrintable(nome);
            // Counts pixels that are not opaque magenta; more than 40 of the 576 must be drawn,
            // which catches an empty picture.
            int desenho = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) desenho += img.pixel(x, y) != 0xFFFF00FFu;
            EXPECT_GT(desenho, 40) << qPrintable(nome);
        }
    }
}

TEST_P(Pacote, SplashTem450Por200EFundoTemOTamanhoDoNome)
{
    // Not anchored, so it finds the size inside a longer name: "IFUNDOTAVEX2024_1920x1080_1_0"
    // expects 1920 x 1080.
    static const QRegularExpression tamanho(QStringLiteral("_(\\d{4,})x(\\d{4,})"));
    for (const Nome &n : m_nomes) {
        const QImage img = imagem(n.tipo, n.nome);
        if (n.especie == QLatin1String("splash")) {
            EXPECT_EQ(img.size(), QSize(450, 200)) << qPrintable(n.nome);
            continue;
        }
        if (n.especie != QLatin1String("fundo")) continue;
        const QRegularExpressionMatch m = tamanho.match(n.nome);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(n.nome);
        EXPECT_EQ(img.size(), QSize(m.captured(1).toInt(), m.captured(2).toInt())) << qPrintable(n.nome);
    }
}

// Runs each of the tests above once per bundle; a new bundle is added here by its base name.
INSTANTIATE_TEST_SUITE_P(Recursos, Pacote, ::testing::Values("wallpaper", "DllPadroes"));

}

int main(int argc, char **argv)
{
    // Created before the tests because Qt looks up image format plugins through the application's
    // library paths.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
