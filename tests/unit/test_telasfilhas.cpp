// Screens inside the main window: the arrangement chosen in the window menu, the
// cascade geometry, tiles that wait for a click, free windows, resizing, closing and
// the order of free windows around a report sequence.
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "definicaomenu.h"
#include "externalutils.h"
#include "forms.h"
#include "instalacao_teste.h"
#include "menus.h"
#include "publicas.h"
#include "tavex.h"

// An embedded browser screen: it keeps its place in a cascade.
class TfrChromiumQTX : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};

// A screen that refuses to close.
class TfrTeimosa : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;

protected:
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

namespace {
const char *kMenu = "unCadastros | &Cadastros\n"
                    "  frCadEmpresa_ | Empresas\n"
                    "unUtilitarios | &Utilitários\n"
                    "  frBackup_ | Cópia de segurança\n"
                    "  frAnotacoes_ | Anotações...\n"
                    "  frTVQTX_ | TV QTX...\n"
                    "unJanelas | &Janelas\n"
                    "  mmMaximizar_ | Maximizar | radio, autocheck, group=9\n"
                    "  mmHorizontal_ | Horizontal | radio, autocheck, group=9\n"
                    "  mmVertical_ | Vertical | radio, autocheck, group=9\n"
                    "  mmCascata_ | Cascata | radio, autocheck, group=9\n"
                    "  mmPadrao_ | Padrão | radio, autocheck, group=9\n"
                    "  mmMultimonitores_ | Multimonitores | radio, autocheck, group=9\n";

class TelasFilhas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TUtilForms_QTX::Desacoplado = false;
        WP_SEQUENCIARELATORIO = false;
        ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
        ExternalUtils::SetJanelaCheck("");
        janela = new TfrTavex;
        janela->resize(1000, 700);
        janela->show();
        QApplication::processEvents();
        menu = new TMainMenu(janela);
        TDefinicaoMenu::carrega(menu, QString::fromUtf8(kMenu));
        janela->setMenu(menu);
    }
    void TearDown() override
    {
        janela->FechaTelas();
        for (const QPointer<TForm> &f : livres) delete f.data();
        delete janela;
        TUtilForms_QTX::Desacoplado = false;
        ExternalUtils::defineHandleQTX(0);
    }
    TForm *abre(int largura, int altura, TForm *tela = nullptr)
    {
        if (!tela) tela = new TForm(nullptr);
        tela->resize(largura, altura);
        tela->Show();
        QApplication::processEvents();
        if (TUtilForms_QTX::Desacoplado) livres.append(tela);
        return tela;
    }
    QPoint pos(TForm *tela) { return TUtilForms_QTX::moldura(tela)->pos(); }
    TMenuItem *entrada(const char *caption) { return menu->Items()->Find("unJanelas")->FindCaption(caption); }
    void escolhe(const char *caption) { entrada(caption)->Click(); }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    TMainMenu *menu = nullptr;
    QList<QPointer<TForm>> livres;
};
}

TEST_F(TelasFilhas, MenuDeJanelasCompletadoUmaVezSo)
{
    janela->GetMenuJanela();
    janela->GetMenuJanela();
    QStringList janelas, util;
    for (TMenuItem *e : menu->Items()->Find("unJanelas")->itens()) janelas << e->Caption;
    for (TMenuItem *e : menu->Items()->Find("unUtilitarios")->itens()) util << e->Caption;
    EXPECT_EQ(janelas, (QStringList{"Maximizar", "Horizontal", "Vertical", "Cascata", "Padrão", "Multimonitores", "-",
                                    "Personalização de telas"}));
    EXPECT_EQ(util, (QStringList{"Cópia de segurança", "Anotações...", "Mostrar FAQs ocultados...", "Informativos...",
                                 "TV QTX..."}));
    // Nothing saved yet: the default arrangement is ticked.
    EXPECT_TRUE(entrada("Padrão")->Checked);
    EXPECT_EQ(janela->FPadrao.data(), entrada("Padrão"));
}

TEST_F(TelasFilhas, ArranjoSalvoReaplicadoOuPadrao)
{
    struct Caso { const char *salvo, *marcado; };
    for (const Caso &c : {Caso{"Cascata", "Cascata"}, Caso{"  Vertical ", "Vertical"}, Caso{"Mosaico", "Padrão"}}) {
        menu->Items()->Clear();
        TDefinicaoMenu::carrega(menu, QString::fromUtf8(kMenu));
        janela->setMenu(menu);
        ExternalUtils::SetJanelaCheck(c.salvo);
        janela->GetMenuJanela();
        EXPECT_TRUE(entrada(c.marcado)->Checked) << c.salvo;
    }
}

TEST_F(TelasFilhas, CascataPulaNavegadorEReiniciaAoTransbordar)
{
    janela->GetMenuJanela();
    escolhe("Cascata");
    TForm *a = abre(300, 200);
    TForm *navegador = abre(300, 200, new TfrChromiumQTX(nullptr));
    TUtilForms_QTX::moldura(navegador)->move(500, 400);
    TForm *b = abre(300, 200);
    TForm *c = abre(300, 200);
    janela->PosicionaJanelas(false);
    EXPECT_EQ(pos(a), QPoint(0, 0));
    EXPECT_EQ(pos(navegador), QPoint(500, 400));
    EXPECT_EQ(pos(b), QPoint(22, 29));
    EXPECT_EQ(pos(c), QPoint(44, 58));

    // A screen taller than what is left below the third step starts again at the corner.
    const int altura = janela->areaMDI()->viewport()->height() - 3 * 29 + 1;
    TForm *alta = abre(300, altura);
    TForm *depois = abre(300, 200);
    janela->PosicionaJanelas(false);
    EXPECT_EQ(pos(alta), QPoint(0, 0));
    EXPECT_EQ(pos(depois), QPoint(22, 29));
}

TEST_F(TelasFilhas, TemporizadorSoAgeQuandoMudaONumeroDeTelas)
{
    janela->GetMenuJanela();
    escolhe("Cascata");
    TForm *a = abre(300, 200);
    TForm *b = abre(300, 200);
    janela->PosicionaJanelas(false);
    TUtilForms_QTX::moldura(b)->move(300, 300);
    janela->PosicionaJanelas(false);
    EXPECT_EQ(pos(b), QPoint(300, 300)); // same count: left where the user put it
    abre(300, 200);
    janela->PosicionaJanelas(false);
    EXPECT_EQ(pos(a), QPoint(0, 0));
    EXPECT_EQ(pos(b), QPoint(22, 29));
}

// The arrangement timer ticks only after a screen came or went, never while nothing moves.
TEST_F(TelasFilhas, ArranjoSoCorreQuandoUmaTelaChegaOuSai)
{
    janela->GetMenuJanela();
    escolhe("Cascata");
    QTimer *arranjo = janela->timer("tmPosition");
    QTest::qWaitFor([&] { return !arranjo->isActive(); });
    EXPECT_FALSE(arranjo->isActive());
    TForm *a = abre(300, 200);
    TForm *b = abre(300, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pos(b) == QPoint(22, 29); })); // placed by the timer's own tick
    EXPECT_EQ(pos(a), QPoint(0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !arranjo->isActive(); }));
    TUtilForms_QTX::moldura(b)->move(300, 300);
    QApplication::processEvents();
    EXPECT_FALSE(arranjo->isActive()); // a screen moved by the user is no change of screens
    TUtilForms_QTX::moldura(a)->close();
    // The cascade starts again with one screen fewer, and the timer stops once more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pos(b) == QPoint(0, 0); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !arranjo->isActive(); }));
}

TEST_F(TelasFilhas, LadrilhosEsperamOClique)
{
    janela->GetMenuJanela();
    TForm *a = abre(300, 200);
    TForm *b = abre(300, 200);
    escolhe("Horizontal");
    const QSize area = janela->areaMDI()->viewport()->size();
    EXPECT_EQ(TUtilForms_QTX::moldura(a)->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(TUtilForms_QTX::moldura(b)->y(), area.height() / 2);
    TForm *c = abre(300, 200);
    const QRect antes = TUtilForms_QTX::moldura(c)->geometry();
    janela->PosicionaJanelas(false);
    EXPECT_EQ(TUtilForms_QTX::moldura(c)->geometry(), antes);
    EXPECT_EQ(ExternalUtils::getJanelaCheck(), "Horizontal");
}

TEST_F(TelasFilhas, MultimonitoresSuspendeOsArranjosAteOutraEscolha)
{
    janela->GetMenuJanela();
    escolhe("Multimonitores");
    EXPECT_TRUE(TUtilForms_QTX::Desacoplado);
    EXPECT_EQ(ExternalUtils::getJanelaCheck(), "Multimonitores");
    TForm *livre = abre(300, 200);
    EXPECT_EQ(TUtilForms_QTX::moldura(livre), livre); // a window of its own
    EXPECT_TRUE(janela->areaMDI()->subWindowList().isEmpty());
    escolhe("Cascata");
    EXPECT_FALSE(TUtilForms_QTX::Desacoplado);
    EXPECT_TRUE(entrada("Cascata")->Checked);
    EXPECT_FALSE(entrada("Multimonitores")->Checked);
}

TEST_F(TelasFilhas, SequenciaDeRelatoriosDevolveAOrdemDasJanelasLivres)
{
    TUtilForms_QTX::Desacoplado = true;
    TForm *a = abre(200, 100);
    TForm *b = abre(200, 100);
    TForm *c = abre(200, 100);
    const QList<TForm *> antes = TUtilForms_QTX::ChildrenForms();
    ASSERT_EQ(antes, (QList<TForm *>{c, b, a}));
    janela->StartSequencia();
    EXPECT_FALSE(TUtilForms_QTX::Desacoplado);
    TUtilForms_QTX::ativado(a); // the sequence brought another screen forward
    janela->FinishSequencia();
    EXPECT_TRUE(TUtilForms_QTX::Desacoplado);
    EXPECT_EQ(TUtilForms_QTX::ChildrenForms(), antes);
}

TEST_F(TelasFilhas, JanelaMaximizadaEstreitaFazATelaOcupala)
{
    TForm *larga = abre(1400, 300);
    TForm *pequena = abre(200, 100);
    TUtilForms_QTX::moldura(pequena)->move(5000, 10);
    janela->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(janela->isMaximized());
    janela->AjustaTelasFilhas();
    EXPECT_EQ(TUtilForms_QTX::moldura(larga)->geometry(), janela->areaMDI()->viewport()->rect());
    EXPECT_EQ(TUtilForms_QTX::moldura(pequena)->x(), janela->width() - TUtilForms_QTX::moldura(pequena)->width() - 50);
}

TEST_F(TelasFilhas, FecharTelasLiberaAteAQueRecusa)
{
    QPointer<TForm> comum = abre(200, 100);
    QPointer<TForm> teimosa = abre(200, 100, new TfrTeimosa(nullptr));
    janela->FechaTelas();
    EXPECT_TRUE(janela->areaMDI()->subWindowList().isEmpty());
    EXPECT_TRUE(comum.isNull());
    EXPECT_TRUE(teimosa.isNull());
}


// A change of user closes the free windows too, so the next user never sees them.
TEST_F(TelasFilhas, TrocaDeUsuarioFechaAsJanelasLivres)
{
    QPointer<TForm> interna = abre(300, 200);
    janela->GetMenuJanela();
    escolhe("Multimonitores");
    QPointer<TForm> livre1 = abre(300, 200);
    QPointer<TForm> livre2 = abre(320, 220, new TfrTeimosa(nullptr)); // refuses to close: freed all the same
    ASSERT_EQ(TUtilForms_QTX::moldura(livre1), livre1.data());
    janela->FechaTelas();
    EXPECT_FALSE(livre1);
    EXPECT_FALSE(livre2);
    EXPECT_FALSE(interna);
    EXPECT_TRUE(TUtilForms_QTX::ChildrenForms().isEmpty());
}

// Switching the window's timers and tool bars around a change of system leaves the
// timers and tool bars of open screens alone.
TEST_F(TelasFilhas, TrocaDeSistemaSoMexeNosComponentesDaJanela)
{
    TForm *tela = abre(300, 200);
    auto *avisoUnico = new QTimer(tela);
    avisoUnico->setSingleShot(true);
    avisoUnico->start(60000);
    auto *barraDaTela = new QToolBar(tela);
    auto *proprio = new QTimer(janela);
    proprio->start(60000);
    janela->SetEnabledControls(false);
    EXPECT_FALSE(proprio->isActive());
    EXPECT_TRUE(avisoUnico->isActive());
    EXPECT_TRUE(barraDaTela->isEnabled());
    avisoUnico->stop(); // the screen's single shot has fired
    janela->SetEnabledControls(true);
    EXPECT_TRUE(proprio->isActive());
    EXPECT_FALSE(avisoUnico->isActive()); // it does not fire again at the next change
}

#include "test_telasfilhas.moc"
