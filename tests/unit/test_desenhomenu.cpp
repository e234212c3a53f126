// Owner-drawn menus: what counts as new, the measures, the pixels of a drawn entry
// (the red "Novo" mark, bold text, grey disabled text, the arrow only under a custom
// style) and which pending-work entries are bold.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "definicaomenu.h"
#include "desenhomenu.h"
#include "favoritos.h"
#include "instalacao_teste.h"
#include "menus.h"
#include "publicas.h"
#include "tavex.h"

namespace {
// Gives each test a small menu three levels deep in which frBeneficio_ is the only entry marked as
// new, and a palette with known colours. The drawing tests paint an entry into a picture and count
// pixels by colour instead of comparing whole images, so small differences in font rendering don't
// matter.
class Desenho : public ::testing::Test {
protected:
    void SetUp() override
    {
        WP_CODIGOUSUARIO = 0; // no user: a use is not written to the database
        // Two more spaces of indent put an entry one level deeper, so frBeneficio_ lies under
        // unCovid, which lies under unProcessos. The caption "-" makes N1 a separator.
        TDefinicaoMenu::carrega(&menu, "unProcessos | Pr&ocessos\n"
                                       "  unCovid | COVID-19\n"
                                       "    frBeneficio_ | Benefício emergencial\n"
                                       "    frReducao_ | Redução de jornada\n"
                                       "  frCalculo_ | Cálculo | shortcut=Ctrl+K\n"
                                       "  N1 | -\n");
        TControlaFavoritos::Instancia()->defineNovos({"frBeneficio_"});
        // Fixed colours keep the pixel counts independent of the desktop's theme. The disabled
        // grey of 120 lies well above the limit of 60 in escuro, so disabled text never counts as
        // dark.
        paleta.setColor(QPalette::WindowText, Qt::black);
        paleta.setColor(QPalette::Button, QColor(240, 240, 240));
        paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
        paleta.setColor(QPalette::Highlight, QColor(0, 90, 200));
        paleta.setColor(QPalette::HighlightedText, Qt::white);
    }
    // The favourites object is a single shared instance, so the list of new entries is emptied for
    // the tests that follow.
    void TearDown() override { TControlaFavoritos::Instancia()->defineNovos({}); }
    TMenuItem *item(const char *nome) { return menu.Items()->Find(nome); }

    // Draws the entry into a 320 x 24 picture.
    QImage desenha(const TMenuItem *e, bool personalizado = false)
    {
        QImage img(320, 24, QImage::Format_RGB32);
        // Magenta has a blue of 255 and is neither vermelho nor escuro, so a pixel the drawing
        // leaves untouched is never counted.
        img.fill(Qt::magenta);
        QPainter p(&img);
        QFont f("DejaVu Sans");
        f.setPixelSize(12);
        p.setFont(f);
        TDesenhoMenu d;
        d.estiloPersonalizado = personalizado;
        d.MainMenuDrawItem(e, &p, img.rect(), {}, paleta);
        return img;
    }
    // Both ends are included, because QRect's bottom and right are the last row and column inside
    // the rectangle. The area has to lie within the picture.
    static int conta(const QImage &img, const QRect &area, const std::function<bool(QColor)> &teste)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += teste(img.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
    // The limits leave room for the blended pixels at the edges of letters, which are not pure
    // red.
    static bool vermelho(QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }
    static bool escuro(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }

    TMainMenu menu;
    QPalette paleta;
};
}

// An entry counts as new if it or something below it is new, so the user is led down to it.
// Opening the new entry once clears its parents as well.
TEST_F(Desenho, NovoSobeAteOsSubmenusEAcabaNoPrimeiroUso)
{
    EXPECT_TRUE(NovoMenu(item("frBeneficio_")));
    EXPECT_TRUE(NovoMenu(item("unCovid")));
    EXPECT_TRUE(NovoMenu(item("unProcessos")));
    EXPECT_FALSE(NovoMenu(item("frReducao_")));
    TDesenhoMenu d;
    // The mark needs 50 pixels beside the caption, so 100 becomes 150. An entry that is not new
    // keeps its width.
    EXPECT_EQ(d.MainMenuCustomMeasureItem(item("unCovid"), {100, 22}), QSize(150, 22));
    EXPECT_EQ(d.MainMenuCustomMeasureItem(item("frReducao_"), {100, 22}), QSize(100, 22));
    EXPECT_EQ(d.MainMenuCustomMeasureItem(item("N1"), {100, 22}).height(), 7);

    TControlaFavoritos::Instancia()->ClicarMenuNovo("frBeneficio_");
    EXPECT_FALSE(NovoMenu(item("unCovid")));
    EXPECT_EQ(d.MainMenuCustomMeasureItem(item("unCovid"), {100, 22}), QSize(100, 22));
}

TEST_F(Desenho, SoOPrimeiroEComercialEhMnemonico)
{
    struct Caso { const char *caption, *texto; int posicao; };
    // In "A&b&c" only the first sign is taken out, giving "Ab&c" with the mnemonic at index 1; the
    // second stays as text.
    for (const Caso &c : {Caso{"&Arquivo", "Arquivo", 0}, Caso{"Pr&ocessos", "Processos", 2},
                          Caso{"A&b&c", "Ab&c", 1}, Caso{"Sem marca", "Sem marca", -1}}) {
        // Starts at -2, which is neither an index nor the -1 for no mnemonic, so a position that
        // was never written is noticed.
        int posicao = -2;
        EXPECT_EQ(textoSemMnemonico(QString::fromUtf8(c.caption), &posicao), QString::fromUtf8(c.texto)) << c.caption;
        EXPECT_EQ(posicao, c.posicao) << c.caption;
    }
}

TEST_F(Desenho, MarcaNovoVermelhaETextoEmNegrito)
{
    const QImage novo = desenha(item("unCovid"));
    const QImage comum = desenha(item("frReducao_"));
    EXPECT_GT(conta(novo, novo.rect(), vermelho), 20);
    EXPECT_EQ(conta(comum, comum.rect(), vermelho), 0);
    const QRect texto(30, 0, 60, 24); // the first letters of both captions
    // Compares two entries instead of using a fixed number, since the amount of ink depends on the
    // font.
    EXPECT_GT(conta(novo, texto, escuro), conta(comum, texto, escuro)); // bold has more ink
}

TEST_F(Desenho, NovoDesabilitadoTemTextoCinzaMasMarcaVermelha)
{
    item("frBeneficio_")->Enabled = false;
    const QImage img = desenha(item("frBeneficio_"));
    EXPECT_GT(conta(img, img.rect(), vermelho), 20);
    // The red mark may reach into this area without harm, because red pixels are not escuro.
    EXPECT_EQ(conta(img, QRect(30, 0, 100, 24), escuro), 0); // grey, not window text
}

TEST_F(Desenho, SetaDeSubmenuSoComEstiloPersonalizado)
{
    // Covers x from 306 to 311 and y from 7 to 16, near the right edge where a submenu's arrow
    // belongs.
    const QRect seta(320 - 14, 7, 6, 10);
    EXPECT_EQ(conta(desenha(item("unCovid")), seta, escuro), 0);
    EXPECT_GT(conta(desenha(item("unCovid"), true), seta, escuro), 5);
}

TEST_F(Desenho, SeparadorEhUmaLinhaCinzaClara)
{
    const QImage img = desenha(item("N1"));
    EXPECT_EQ(img.pixelColor(100, img.rect().center().y()), QColor(215, 215, 215));
    // At x = 1 the plain button colour remains, so the line starts a little in from the left edge.
    EXPECT_EQ(img.pixelColor(1, img.rect().center().y()), QColor(240, 240, 240));
}

// Each entry takes its weight from its own pending value: a count above zero or a text that is not
// empty. The checks before and after each change show that one value doesn't affect another entry.
TEST(Tarefas, NegritoPelaTabelaDePendencias)
{
    InstalacaoTeste inst;
    TfrTavex janela;
    EXPECT_FALSE(janela.IsNegrito("barra_participantes"));
    janela.FParticipantesErro = -1;
    EXPECT_FALSE(janela.IsNegrito("barra_participantes")); // a negative count is nothing waiting
    janela.FParticipantesErro = 3;
    EXPECT_TRUE(janela.IsNegrito("barra_participantes"));
    EXPECT_FALSE(janela.IsNegrito("barra_mirant"));
    janela.FNotasMirant = "12";
    EXPECT_TRUE(janela.IsNegrito("barra_mirant"));
    janela.FPendenciasConfigRegionais = "PC-01";
    EXPECT_TRUE(janela.IsNegrito("barra_Computadorescomconfiguraoregionalincorreta1"));
    WP_RETORNO_OMIE = "erro 401";
    EXPECT_TRUE(janela.IsNegrito("barra_Omie"));
    // This is a global and outlives the window, so clearing it proves that the entry goes back to
    // normal and also leaves nothing for other tests.
    WP_RETORNO_OMIE.clear();
    EXPECT_FALSE(janela.IsNegrito("barra_Omie"));
    EXPECT_FALSE(janela.IsNegrito("barra_paineltarefas")); // no row: never bold
}
