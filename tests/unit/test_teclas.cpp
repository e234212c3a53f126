// The hot keys of modifier keys alone: which key sequences count, and when the main
// window answers them.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "instalacao_teste.h"
#include "publicas.h"
#include "tavex.h"
#include "teclasglobais.h"

namespace {
// "C+" presses Ctrl, "A-" releases Alt; S is Shift, any other letter is that key.
// "C~" releases Ctrl in another application (no event reaches the shell); "D" is the
// application losing the keyboard.
QList<int> aciona(const QStringList &passos)
{
    QList<int> acionadas;
    TTeclasModificadoras filtro(nullptr, [&](int id) { acionadas << id; });
    QWindow janela;
    Qt::KeyboardModifiers mods;
    for (const QString &p : passos) {
        const QChar c = p.at(0);
        if (p == "D") {
            QEvent e(QEvent::ApplicationDeactivate);
            filtro.eventFilter(qApp, &e);
            continue;
        }
        const int tecla = c == 'C' ? Qt::Key_Control : c == 'A' ? Qt::Key_Alt : c == 'S' ? Qt::Key_Shift : int(c.unicode());
        const bool desce = p.at(1) == '+';
        QKeyEvent e(desce ? QEvent::KeyPress : QEvent::KeyRelease, tecla, mods);
        if (p.at(1) != '~') filtro.eventFilter(&janela, &e);
        const Qt::KeyboardModifiers m = c == 'C' ? Qt::ControlModifier
                                        : c == 'A' ? Qt::AltModifier
                                        : c == 'S' ? Qt::ShiftModifier
                                                   : Qt::NoModifier;
        mods = desce ? (mods | m) : (mods & ~m);
    }
    return acionadas;
}
}

TEST(TeclasModificadoras, SoAsCombinacoesSemOutraTecla)
{
    struct Caso { QStringList passos; QList<int> esperado; };
    const Caso casos[] = {
        {{"C+", "A+", "A-", "C-"}, {1}},
        {{"A+", "C+", "C-", "A-"}, {1}},
        {{"C+", "S+", "C-", "S-"}, {2}},
        {{"C+", "A+", "2+", "2-", "A-", "C-"}, {}}, // Ctrl+Alt+2 is the push system's short cut
        {{"C+", "A+", "S+", "S-", "A-", "C-"}, {}},
        {{"C+", "C-"}, {}},
        {{"C+", "A+", "A-", "C-", "C+", "S+", "S-", "C-"}, {1, 2}},
        // Ctrl let go in another application: Alt alone later is no Ctrl+Alt.
        {{"C+", "D", "C~", "A+", "A-"}, {}},
        {{"C+", "C~", "A+", "A-"}, {}},
        {{"C+", "D", "C~", "C+", "A+", "A-", "C-"}, {1}},
    };
    for (const Caso &c : casos) EXPECT_EQ(aciona(c.passos), c.esperado) << c.passos.join(' ').toStdString();
}

TEST(TeclasModificadoras, JanelaSoAtendeDepoisDaEntradaESemJanelasQueBloqueiam)
{
    InstalacaoTeste inst;
    TfrTavex janela;
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    auto abriu = [&](int id) { // whether the module picker opened
        janela.CapturarHotKeys(id);
        QWidget *seletor = janela.FSelecionaModulo;
        const bool aberto = seletor && seletor->isVisible();
        if (seletor) seletor->close();
        return aberto;
    };
    janela.FSeleciona = false;
    EXPECT_FALSE(abriu(1)); // the first sign-in has not ended
    janela.FSeleciona = true;
    WP_IMPRESSORA_ATIVA = true;
    EXPECT_FALSE(abriu(1));
    WP_IMPRESSORA_ATIVA = false;
    QWidget senha;
    senha.setObjectName("frSenhaUsuario");
    senha.show();
    EXPECT_FALSE(abriu(1));
    senha.hide();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    EXPECT_TRUE(abriu(1));
    EXPECT_FALSE(abriu(2)); // the screen search, not the systems
}
