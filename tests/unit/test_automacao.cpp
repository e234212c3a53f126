// Unattended runs: a form's scripted waits add up without overflowing, so a step
// scheduled too far away never comes early.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <QTimer>

#include "automacao.h"
#include "dialogos.h"

TEST(AutomacaoDialogos, EsperasSomadasNaoTransbordam)
{
    struct Caso { const char *nome; QByteArray esperas; bool preenche; };
    const Caso casos[] = {
        {"sem espera", "", true},
        {"espera curta", "form QWidget espera 20\n", true},
        {"esperas que somadas passam do maior inteiro",
         "form QWidget espera 2147483647\nform QWidget espera 2147483647\nform QWidget espera 3\n", false},
        {"espera maior que o maior inteiro", "form QWidget espera 99999999999999999\n", false},
        {"espera negativa", "form QWidget espera -5000\n", true},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile f(dir.path() + "/roteiro.aut");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.esperas + "form QWidget preenche edA=x\n");
        f.close();
        qputenv("TAVEX_AUTOMACAO", QFile::encodeName(f.fileName()));
        TAutomacaoDialogos::instancia().recarrega();
        QWidget form;
        auto *ed = new QLineEdit(&form);
        ed->setObjectName("edA");
        TAutomacaoDialogos::instancia().formularioMostrado(&form);
        QTest::qWait(300);
        EXPECT_EQ(ed->text() == "x", c.preenche);
    }
    qunsetenv("TAVEX_AUTOMACAO");
    TAutomacaoDialogos::instancia().recarrega();
}

// A message box asked while a toast is the active window: the toast goes (its time is up)
// while the box is open, and the box, not the toast's, is still there to be answered.
TEST(AutomacaoDialogos, CaixaSobreUmAvisoQueSomeContinuaAberta)
{
    QTemporaryDir dir;
    QFile f(dir.path() + "/roteiro.aut");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dialogo Deseja sair do sistema => Sim\n");
    f.close();
    qputenv("TAVEX_AUTOMACAO", QFile::encodeName(f.fileName()));
    TAutomacaoDialogos::instancia().recarrega();
    QWidget principal;
    principal.resize(400, 300);
    principal.show();
    auto *aviso = new QWidget(&principal, Qt::Tool | Qt::FramelessWindowHint);
    aviso->resize(200, 80);
    aviso->show();
    aviso->activateWindow();
    QApplication::setActiveWindow(aviso);
    QTimer::singleShot(50, aviso, &QObject::deleteLater);
    const int resposta = Dialogos::mostra(TMsgDlgType::mtConfirmation, "Informação!", "Deseja sair do sistema?",
                                          {"&Sim", "&Não"}, 1);
    EXPECT_EQ(resposta, 0);
    qunsetenv("TAVEX_AUTOMACAO");
    TAutomacaoDialogos::instancia().recarrega();
}
