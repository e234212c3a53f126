// The module picker over a signed-in main window: its keyboard moves, the cell it opens
// on, what Enter and the mouse do, and how it gives the main window back.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "sessao_teste.h"
#include "menus.h"
#include "publicas.h"
#include "selecionamodulo.h"
#include "tavex.h"

namespace {
class Seletor : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraComoMaster(inst, "dialogo encontra-se em desenvolvimento => ok\n");
        janela = new TfrTavex;
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        janela->FSeleciona = true; // the first sign-in has ended
    }
    void TearDown() override
    {
        delete janela;
        WP_GRUPO_MASTER = false;
        ExternalUtils::defineHandleQTX(0);
        qunsetenv("TAVEX_RAIZ_SISTEMA");
    }
    TfrSelecionaModulo *seletor() const { return qobject_cast<TfrSelecionaModulo *>(janela->FSelecionaModulo.data()); }
    // Opens the picker as the user does and waits until it takes the keyboard.
    TfrSelecionaModulo *abre(bool selecao)
    {
        janela->OpenSistemMenu(selecao);
        TfrSelecionaModulo *s = seletor();
        // A window of the main window counts as active with it: wait for the picker itself.
        if (s) {
            EXPECT_TRUE(QTest::qWaitFor([s] { return s->isActiveWindow(); }));
        }
        return s;
    }
    static int numero(const QString &descricao)
    {
        for (int i = 0; i < TfrSelecionaModulo::Colunas * TfrSelecionaModulo::Linhas; ++i)
            if (TfrSelecionaModulo::getDescricaoModulo(i) == descricao) return i;
        ADD_FAILURE() << "célula desconhecida " << descricao.toStdString();
        return -1;
    }
    static void seleciona(TfrSelecionaModulo *s, const QString &descricao)
    {
        const int n = numero(descricao);
        s->selecionaCelula(n % TfrSelecionaModulo::Colunas, n / TfrSelecionaModulo::Colunas);
    }
    // The selected cell's description, as text the failure messages can show.
    static std::string selecionada(const TfrSelecionaModulo *s)
    {
        return TfrSelecionaModulo::getDescricaoModulo(s->celulaSelecionada()).toStdString();
    }
    // A point of the screen over the middle of a cell.
    static QPoint sobre(TfrSelecionaModulo *s, const QString &descricao)
    {
        const int n = numero(descricao), lado = TfrSelecionaModulo::TamanhoCelula;
        QWidget *grade = s->findChild<QWidget *>("sgModulos");
        return grade->mapToGlobal(QPoint((n % TfrSelecionaModulo::Colunas) * lado + lado / 2,
                                         (n / TfrSelecionaModulo::Colunas) * lado + lado / 2));
    }
    static void moveMouse(TfrSelecionaModulo *s, const QPoint &global)
    {
        QWidget *grade = s->findChild<QWidget *>("sgModulos");
        QMouseEvent e(QEvent::MouseMove, grade->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(grade, &e);
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
};
}

TEST_F(Seletor, SetasPercorremAsCelulasEPulamAsVazias)
{
    struct Caso { const char *inicio; Qt::Key tecla; bool ctrl; const char *fim; };
    const Caso casos[] = {
        {"SAIR", Qt::Key_Down, false, "APURAÇÃO DE PONTO"},
        {"SAIR", Qt::Key_Down, true, "FOLHA"},
        {"SAIR", Qt::Key_Right, false, "FOLHA"},       // past the four empty cells
        {"SAIR", Qt::Key_Right, true, "SAIR"},         // its row holds no other picture
        {"SAIR", Qt::Key_Up, false, "CENTRAL DE NOTIFICAÇÕES"},
        {"FOLHA", Qt::Key_Up, false, "BI CONNECTION"}, // wraps to the previous column, skipping its empty cell
        {"FOLHA", Qt::Key_Up, true, "SAIR"},
        {"FOLHA", Qt::Key_Left, false, "SAIR"},        // wraps to the last row, skipping the empty cells
        {"FOLHA", Qt::Key_Left, true, "PATRIMÔNIO"},
        {"PATRIMÔNIO", Qt::Key_Right, false, "LALUR"},
        {"PATRIMÔNIO", Qt::Key_Right, true, "FOLHA"},
        {"GESTOR DE IMPOSTOS", Qt::Key_Down, false, "FISCAL"},
        {"GESTOR DE IMPOSTOS", Qt::Key_Down, true, "APURAÇÃO DE PONTO"},
        {"BI CONNECTION", Qt::Key_Down, false, "FOLHA"},
        {"CONTÁBIL", Qt::Key_Down, false, "ORÇAMENTO"},
        {"CONTÁBIL", Qt::Key_Left, true, "FISCAL"},
        {"LALUR", Qt::Key_Left, false, "PATRIMÔNIO"},
    };
    TfrSelecionaModulo *s = abre(false);
    ASSERT_TRUE(s);
    for (const Caso &c : casos) {
        seleciona(s, QString::fromUtf8(c.inicio));
        QTest::keyClick(s, c.tecla, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(selecionada(s), c.fim)
            << c.inicio << " tecla " << c.tecla << (c.ctrl ? " com Ctrl" : "");
        EXPECT_TRUE(s->isVisible());
    }
}

TEST_F(Seletor, AbreNoSistemaAtualPeloAtalhoENaSaidaPeloEsc)
{
    // The host's current system is the system's ordinal; the cells hold system codes.
    struct Caso { TTypeSistema sistema; const char *celula; };
    for (const Caso &c : {Caso{tsPonto, "APURAÇÃO DE PONTO"}, Caso{tsBI, "BI CONNECTION"}, Caso{tsVarel, "CONTÁBIL"}}) {
        ASSERT_TRUE(janela->CarregaSistema(c.sistema));
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
        janela->CapturarHotKeys(1); // Ctrl+Alt
        TfrSelecionaModulo *s = seletor();
        ASSERT_TRUE(s && s->isVisible()) << c.celula;
        EXPECT_EQ(selecionada(s), c.celula);
        s->close();
    }
    QPointer<TfrSelecionaModulo> primeiro = seletor();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QTest::keyClick(janela->areaMDI(), Qt::Key_Escape); // Esc in the client area
    TfrSelecionaModulo *s = seletor();
    ASSERT_TRUE(s && s->isVisible());
    EXPECT_EQ(s, primeiro.data()); // one picker, hidden between uses
    EXPECT_EQ(selecionada(s), "SAIR");
    EXPECT_EQ(s->size(), QSize(807, 652));
    const QRect p = janela->frameGeometry();
    EXPECT_EQ(s->pos(), QPoint(p.left() + p.width() / 2 - 807 / 2, p.top() + p.height() / 2 - 652 / 2));
}

TEST_F(Seletor, EscFechaEDevolveAJanelaPrincipal)
{
    TfrSelecionaModulo *s = abre(false);
    ASSERT_TRUE(s);
    EXPECT_FALSE(janela->isEnabled());
    EXPECT_TRUE(s->isEnabled()); // the picker itself takes the keys and the mouse
    EXPECT_TRUE(s->podePintar());
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(janela->isEnabled());
    EXPECT_FALSE(s->podePintar());
    EXPECT_EQ(seletor(), s); // hidden, not freed
}

TEST_F(Seletor, EnterTrocaDeSistemaEFecha)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    TfrSelecionaModulo *s = abre(true);
    ASSERT_TRUE(s);
    seleciona(s, "FOLHA");
    QTest::keyClick(s, Qt::Key_Return);
    EXPECT_EQ(janela->TypeSistema(), tsQuirel);
    EXPECT_EQ(janela->Menu(), janela->menuPrincipal("mmQuirel"));
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(janela->isEnabled());
    EXPECT_EQ(janela->FTrocaModuloLock, 0);
    EXPECT_TRUE(janela->updatesEnabled());
}

TEST_F(Seletor, TrocaQueNaoMudaOMenuDeixaOSeletorAberto)
{
    struct Caso { const char *celula; const char *entradaRemovida; const char *mensagem; };
    const Caso casos[] = {
        // The push entry starts a program of its own and never changes the menu.
        {"PUSH QTX", nullptr, "Você não possui o Push QTX instalado."},
        // A cell whose systems-menu entry is gone only tells so.
        {"BI CONNECTION", "tavex_bi", "O módulo (BI CONNECTION) encontra-se em desenvolvimento."},
    };
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    for (const Caso &c : casos) {
        if (c.entradaRemovida) {
            delete janela->popup("pmSistemas")->findChild<QAction *>(c.entradaRemovida);
            delete janela->FSelecionaModulo.data(); // made again with the entries of now
        }
        TfrSelecionaModulo *s = abre(true);
        ASSERT_TRUE(s);
        seleciona(s, QString::fromUtf8(c.celula));
        QTest::keyClick(s, Qt::Key_Return);
        EXPECT_TRUE(inst.transcricao().contains(QString::fromUtf8(c.mensagem))) << c.celula;
        EXPECT_TRUE(s->isVisible()) << c.celula;
        EXPECT_FALSE(janela->isEnabled()) << c.celula;
        EXPECT_EQ(janela->Menu(), janela->menuPrincipal("mmVarel")) << c.celula;
        EXPECT_EQ(janela->FTrocaModuloLock, 0) << c.celula;
        s->close();
    }
}

TEST_F(Seletor, MouseParadoMantemACelulaEOPrimeiroMovimentoSeleciona)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    // Where the picker will open, over the FOLHA cell.
    TfrSelecionaModulo *s = abre(false);
    ASSERT_TRUE(s);
    const QPoint sobreFolha = sobre(s, "FOLHA"), sobreFiscal = sobre(s, "FISCAL");
    s->close();
    QCursor::setPos(sobreFolha);
    s = abre(false);
    moveMouse(s, sobreFolha); // the window appears under the mouse: no movement
    EXPECT_EQ(selecionada(s), "SAIR");
    moveMouse(s, sobreFolha + QPoint(3, 2));
    EXPECT_EQ(selecionada(s), "FOLHA");
    moveMouse(s, sobreFiscal);
    EXPECT_EQ(selecionada(s), "FISCAL");
    QTest::mouseClick(s->findChild<QWidget *>("sgModulos"), Qt::RightButton, {},
                      s->findChild<QWidget *>("sgModulos")->mapFromGlobal(sobreFiscal));
    EXPECT_EQ(janela->TypeSistema(), tsVarel); // only the left button acts
    QTest::mouseClick(s->findChild<QWidget *>("sgModulos"), Qt::LeftButton, {},
                      s->findChild<QWidget *>("sgModulos")->mapFromGlobal(sobreFiscal));
    EXPECT_EQ(janela->TypeSistema(), tsDovra);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(Seletor, CelulaSelecionadaMostraAFiguraDestacada)
{
    TfrSelecionaModulo *s = abre(false);
    ASSERT_TRUE(s);
    seleciona(s, "FOLHA");
    const QImage tela = s->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int lado = TfrSelecionaModulo::TamanhoCelula;
    // A cell as it should look: the picture at its own size, centred on the form's colour
    // (the frame of the selected cell left out).
    auto esperada = [&](const QImage &figura) {
        QImage celula(lado, lado, QImage::Format_RGB32);
        celula.fill(s->palette().color(QPalette::Window));
        QPainter p(&celula);
        QRect alvo(QPoint(), figura.size());
        alvo.moveCenter(celula.rect().center());
        p.drawImage(alvo, figura);
        p.end();
        return celula.copy(2, 2, lado - 4, lado - 4);
    };
    auto naTela = [&](int col, int row) {
        return tela.copy(TfrSelecionaModulo::Borda + col * lado + 2, TfrSelecionaModulo::Borda + row * lado + 2,
                         lado - 4, lado - 4);
    };
    ASSERT_NE(*s->icone(0, 0).Hot, *s->icone(0, 0).Enabled);
    EXPECT_EQ(naTela(0, 0), esperada(*s->icone(0, 0).Hot));     // FOLHA, selected
    EXPECT_EQ(naTela(2, 0), esperada(*s->icone(2, 0).Enabled)); // FISCAL
    EXPECT_EQ(naTela(0, 3), esperada(*s->icone(0, 3).Enabled)); // SAIR
}
