// The load benchmark's samples: off without TAVEX_MEDICOES; with it, one "poll" line per
// task tick that asks the database and one "tecla" line per key that refills the screen
// search's lists.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "instalacao_teste.h"
#include "medicoes.h"
#include "selecionamenu.h"
#include "sessao_teste.h"
#include "tarefas.h"
#include "tavex.h"

namespace {
class Medicoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        arquivo = pasta.filePath("medicoes.txt");
        qputenv("TAVEX_MEDICOES", QFile::encodeName(arquivo));
        TMedicoes::reinicia();
        entraComoMaster(inst);
        janela = new TfrTavex;
        janela->resize(1200, 800);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == janela; }));
    }
    void TearDown() override
    {
        delete janela;
        saiDoMaster();
        qunsetenv("TAVEX_MEDICOES");
        TMedicoes::reinicia();
    }
    // The samples written so far of one kind; every line must read "<kind> <ms>".
    QStringList amostras(const QString &tipo) const
    {
        QFile f(arquivo);
        QStringList l;
        if (!f.open(QIODevice::ReadOnly)) return l;
        static const QRegularExpression formato(R"(^(poll|tecla) \d+\.\d{3}$)");
        for (const QByteArray &linha : f.readAll().split('\n')) {
            if (linha.isEmpty()) continue;
            EXPECT_TRUE(formato.match(QString::fromLatin1(linha)).hasMatch()) << linha.constData();
            if (linha.startsWith(tipo.toLatin1() + ' ')) l << QString::fromLatin1(linha);
        }
        return l;
    }
    TfrSelecionaMenu *abreBusca()
    {
        janela->botao("barra_pesquisa")->click();
        auto *d = qobject_cast<TfrSelecionaMenu *>(janela->FSelecionaPesquisa.data());
        if (d) {
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        }
        return d;
    }

    QTemporaryDir pasta;
    QString arquivo;
    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
};
}

// Only the ticks that ask something (the hourly poll, the statements, the two-minute
// notices, the push and regional steps) are samples; the idle ticks between are not.
TEST_F(Medicoes, UmaAmostraPorTiqueQuePerguntaAoBanco)
{
    TTarefas *tarefas = TTarefas::de(janela);
    ASSERT_NE(tarefas, nullptr);
    QDateTime agora(QDate(2026, 3, 10), QTime(9, 0));
    tarefas->fontes.agora = [&agora] { return agora; };
    struct Caso {
        const char *nome;
        int tarefaUsuario, cartaoCredito, segundos;
        bool amostra;
    };
    const Caso casos[] = {
        {"primeiro tique: avisos de dois minutos", 100, 100, 0, true},
        {"tique ocioso", 100, 100, 1, false},
        {"consulta horária", 0, 100, 2, true},
        {"extratos", 100, 0, 3, true},
        {"passo do push", 1501, 100, 4, true},
        {"passo regional", 601, 100, 4, true},
        {"tique ocioso depois", 100, 100, 5, false},
        {"avisos dois minutos depois", 100, 100, 125, true},
    };
    int esperadas = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        janela->FExecutaTarefaUsuario = c.tarefaUsuario;
        janela->FExecutaCartaoCredito = c.cartaoCredito;
        agora = QDateTime(QDate(2026, 3, 10), QTime(9, 0)).addSecs(c.segundos);
        tarefas->tmTarefaTimer();
        esperadas += c.amostra;
        EXPECT_EQ(amostras("poll").size(), esperadas);
    }
}

// Each typed key and each key that refills the lists (Ctrl+Z) is a sample; a key that
// only moves the cursor, closing and opening the search are not.
TEST_F(Medicoes, UmaAmostraPorTeclaQueAtualizaALista)
{
    TfrSelecionaMenu *d = abreBusca();
    ASSERT_NE(d, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(amostras("tecla").isEmpty()); // opening is no key of the search
    QTest::keyClicks(d->edPesquisa, "plano");
    EXPECT_EQ(amostras("tecla").size(), 5);
    QTest::keyClick(d->edPesquisa, Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_EQ(amostras("tecla").size(), 5);
    QTest::keyClick(d->edPesquisa, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(amostras("tecla").size(), 6);
    QTest::keyClick(d->edPesquisa, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_NE(abreBusca(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(amostras("tecla").size(), 6);
    EXPECT_TRUE(amostras("poll").isEmpty());
}

// Without the variable nothing is measured and no file appears.
TEST_F(Medicoes, DesligadasSemAVariavel)
{
    qunsetenv("TAVEX_MEDICOES");
    TMedicoes::reinicia();
    QFile::remove(arquivo);
    EXPECT_FALSE(TMedicoes::ativas());
    EXPECT_EQ(TMedicoes::inicio(), 0);
    TfrSelecionaMenu *d = abreBusca();
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->edPesquisa, "plano");
    TTarefas::de(janela)->tmTarefaTimer();
    EXPECT_FALSE(QFile::exists(arquivo));
}
