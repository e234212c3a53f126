// The host's choosers: the company (company button, F2), the working month (period
// button, F3) and payroll's employee search, driven from the keyboard over the demo data.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

#include "aplicacao.h"
#include "classestavexbase.h"
#include "consultaempresa.h"
#include "consultafuncionario.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "packages.h"
#include "publicas.h"
#include "tavex.h"

namespace {
// Gives each test its own demo installation and a live main window, and puts the company and
// sign-in globals back afterwards because they are shared by the whole process. The tests act
// through the window's buttons and widgets found by object name, then read the WP_ globals and the
// button texts to see what was chosen.
class Escolhas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The demo user of the master group is signed in.
        ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
        WP_GRUPO_MASTER = true;
        WP_CODIGOUSUARIO = 1;
        WP_EMPRESA = 0;
        WP_NOMEEMPRESA.clear();
        // Year times 100 plus month: 202601 is January 2026, which the period test expects as
        // combo index 0 and year 2026.
        WP_REFERENCIA = 202601;
        WP_SISTEMA = tsVarel;
        janela = new TfrTavex;
        TApplicationQTX::setMainForm(janela);
        janela->show(); // the company button is handed to the host at the first show
        QApplication::processEvents();
    }
    // The order matters: open screens are closed while the window still exists, and the main form
    // is cleared before the window is deleted, so the application never keeps a pointer to a dead
    // one. The installation is a member, so it outlives all of this.
    void TearDown() override
    {
        janela->FechaTelas();
        TApplicationQTX::setMainForm(nullptr);
        delete janela;
        WP_GRUPO_MASTER = false;
        ExternalUtils::defineHandleQTX(0);
        WP_EMPRESA = 0;
        WP_NOMEEMPRESA.clear();
    }
    // Runs the action on the form of that name once it is shown modally by abre().
    static void quandoModal(const char *nome, std::function<void(TForm *)> acao)
    {
        // Must be called before the click that opens the dialog, since that click does not return
        // until the dialog ends. The zero timer fires inside the dialog's own event loop. The
        // lambda copies its arguments because it runs after this function has returned; nome is
        // copied as a pointer, so it must be a literal or live as long. The action has to end the
        // dialog itself.
        QTimer::singleShot(0, qApp, [nome, acao] {
            auto *f = qobject_cast<TForm *>(QApplication::activeModalWidget());
            if (!f || f->objectName() != QLatin1String(nome)) {
                ADD_FAILURE() << "no modal form " << nome;
                // Closing whatever dialog did open lets the blocked click return, so a wrong form
                // fails the test and does not hang it.
                if (QWidget *w = QApplication::activeModalWidget()) w->close();
                return;
            }
            acao(f);
        });
    }
    static void tecla(TForm *f, Qt::Key k)
    {
        // A form's focusWidget() is the child that last asked for focus, so the key reaches it
        // even when the window system has not activated the window. With none, the form itself
        // gets the key.
        QWidget *foco = f->focusWidget() ? f->focusWidget() : f;
        QTest::keyClick(foco, k);
    }
    static int linhas(TForm *f) { return f->findChild<QTableWidget *>("grDados")->rowCount(); }
    static QString mensagem(TForm *f) { return f->findChild<QLabel *>("lbMensagem")->text(); }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
};
}

TEST_F(Escolhas, BotaoDaEmpresaEscolhePeloTecladoEMostraAEmpresa)
{
    quandoModal("frConsultaEmpresaPadrao", [](TForm *f) {
        EXPECT_EQ(linhas(f), 5);
        QTest::keyClicks(f->findChild<QLineEdit *>("edPesquisa"), "tecidos");
        EXPECT_EQ(linhas(f), 1);
        tecla(f, Qt::Key_Return);
    });
    // Returns only after the dialog has closed, so the checks below see the final choice.
    janela->botao("barra_empresas")->click();
    EXPECT_EQ(WP_EMPRESA, 3);
    EXPECT_EQ(WP_NOMEEMPRESA, "Comércio de Tecidos Aurora Ltda");
    EXPECT_EQ(janela->botao("barra_empresas")->text(), "3 - Comércio de Tecidos Aurora Ltda");

    // Esc leaves the company as it was; the list opens on the current company.
    quandoModal("frConsultaEmpresaPadrao", [](TForm *f) {
        EXPECT_EQ(f->findChild<QTableWidget *>("grDados")->item(f->findChild<QTableWidget *>("grDados")->currentRow(), 0)->text(), "3");
        // A key pressed before Esc makes this a cancel after use, not the closing of an untouched
        // list.
        QTest::keyClick(f->findChild<QLineEdit *>("edPesquisa"), Qt::Key_Down);
        tecla(f, Qt::Key_Escape);
    });
    janela->botao("barra_empresas")->click();
    EXPECT_EQ(WP_EMPRESA, 3);
    EXPECT_EQ(janela->botao("barra_empresas")->text(), "3 - Comércio de Tecidos Aurora Ltda");
}

TEST_F(Escolhas, PesquisaDeEmpresasFiltraComValoresLigados)
{
    // mensagem is compared as a prefix, so a case may give only the beginning of the text. A null
    // primeira skips the check of the first row.
    struct Caso { const char *texto; int linhas; const char *primeira; const char *mensagem; };
    const Caso casos[] = {
        {"", 5, "Clínica Odontológica Sorriso S/S", "5 encontrado(s)"},
        {"padaria", 1, "Padaria Pão Quente Ltda", "1 encontrado(s)"},
        {"56.789.012", 1, "Transportadora Rota Sul Ltda", "1 encontrado(s)"}, // CNPJ
        {"2", 1, "Oficina Mecânica São Jorge ME", nullptr},                  // code (and CNPJs)
        {"xyzzy", 0, nullptr, "Nenhuma empresa encontrada para \"xyzzy\"."},
        {"' OR 1=1 --", 0, nullptr, "Nenhuma empresa encontrada"},
    };
    TfrConsultaEmpresaPadrao f(nullptr);
    auto *pesquisa = f.findChild<QLineEdit *>("edPesquisa");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // The same form serves every case: each setText replaces the previous filter, and the rows
        // are read at once, with no event processing between.
        pesquisa->setText(QString::fromUtf8(c.texto));
        if (QString::fromUtf8(c.texto) == "2") {
            // The code matches exactly; CNPJs containing the digit come along.
            bool temCodigo2 = false;
            for (int l = 0; l < linhas(&f); ++l) temCodigo2 |= f.grade()->item(l, 0)->text() == "2";
            EXPECT_TRUE(temCodigo2);
            continue;
        }
        // The quote case must give 0 rows: as a bound value it is plain text that no company
        // contains, while spliced into the SQL its OR 1=1 would bring back all 5.
        EXPECT_EQ(linhas(&f), c.linhas);
        if (c.primeira) EXPECT_EQ(f.grade()->item(0, 1)->text(), QString::fromUtf8(c.primeira));
        EXPECT_TRUE(mensagem(&f).startsWith(QString::fromUtf8(c.mensagem))) << mensagem(&f).toStdString();
    }
    // Nothing found: Enter chooses nothing and the form stays.
    pesquisa->setText("xyzzy");
    EXPECT_FALSE(f.escolheAtual());
    EXPECT_EQ(WP_EMPRESA, 0);
}

TEST_F(Escolhas, CompetenciaEscolhidaAtualizaOCabecalho)
{
    quandoModal("frReferenciaSistema", [](TForm *f) {
        auto *mes = f->findChild<QComboBox *>("cbMes");
        auto *ano = f->findChild<QSpinBox *>("edAno");
        EXPECT_EQ(mes->currentIndex(), 0); // the current period, January 2026
        EXPECT_EQ(ano->value(), 2026);
        mes->setFocus();
        QTest::keyClick(mes, Qt::Key_Down);
        QTest::keyClick(mes, Qt::Key_Down);
        ano->setFocus();
        // Selecting the old year makes the typed digits replace 2026 and not mix with it.
        ano->selectAll();
        QTest::keyClicks(ano, "2024");
        QTest::keyClick(ano, Qt::Key_Return);
    });
    janela->botao("barra_calendario")->click();
    // Two Downs take the combo from index 0 to 2, March, and the year is 2024: 2024 * 100 + 3 =
    // 202403.
    EXPECT_EQ(WP_REFERENCIA, 202403);
    EXPECT_TRUE(janela->botao("barra_calendario")->text().startsWith("01/03/2024 MAR"))
        << janela->botao("barra_calendario")->text().toStdString();

    quandoModal("frReferenciaSistema", [](TForm *f) {
        QTest::keyClick(f->findChild<QComboBox *>("cbMes"), Qt::Key_Down);
        tecla(f, Qt::Key_Escape);
    });
    janela->botao("barra_calendario")->click();
    EXPECT_EQ(WP_REFERENCIA, 202403);

    // Opened from the menu (F3) it does not wait; the header follows all the same.
    TPackages pacotes(janela);
    // This call returns with the form still open as an MDI child, so the keys are sent directly
    // and quandoModal() is not needed.
    pacotes.CarregaForm("TfrReferenciaSistema");
    ASSERT_TRUE(TForm::areaMDI()->activeSubWindow());
    auto *f = qobject_cast<TForm *>(TForm::areaMDI()->activeSubWindow()->widget());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objectName(), "frReferenciaSistema");
    QTest::keyClick(f->findChild<QComboBox *>("cbMes"), Qt::Key_Down);
    QTest::keyClick(f->findChild<QComboBox *>("cbMes"), Qt::Key_Return);
    // One Down from March gives April, which also shows that the form opened on the current period
    // and not on January.
    EXPECT_EQ(WP_REFERENCIA, 202404);
    EXPECT_TRUE(janela->botao("barra_calendario")->text().startsWith("01/04/2024 ABR"))
        << janela->botao("barra_calendario")->text().toStdString();
    // Lets the pending close events run before the open windows are counted.
    QApplication::processEvents();
    EXPECT_TRUE(TForm::areaMDI()->subWindowList().isEmpty()); // the form closed itself
}

TEST_F(Escolhas, FuncionariosDaEmpresaAtualFiltradosAoDigitar)
{
    struct Caso { int empresa; const char *texto; int linhas; const char *mensagem; };
    const Caso casos[] = {
        {0, "", 0, "Nenhuma empresa selecionada. Selecione a empresa (F2) para ver os seus funcionários."},
        {1, "", 3, "3 encontrado(s)"},
        {1, "ana", 1, "1 encontrado(s)"},
        {1, "José", 0, "Nenhum funcionário encontrado para \"José\" na empresa Padaria Pão Quente Ltda."},
        {2, "567.890", 1, "1 encontrado(s)"}, // CPF
        {1, "' OR ''='", 0, "Nenhum funcionário encontrado"},
        {5, "", 0, "A empresa Transportadora Rota Sul Ltda não tem funcionários cadastrados."},
    };
    // Indexed by company code. Position 0 stands for no company, and 3 and 4 are blank because no
    // case uses them.
    const QStringList nomes{"", "Padaria Pão Quente Ltda", "Oficina Mecânica São Jorge ME", "", "",
                            "Transportadora Rota Sul Ltda"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + " " + c.texto);
        // The company is set before the form is built, and each case builds a new form, so no list
        // is carried from one company to the next. The name passed here is the one the messages
        // must quote.
        TPublicas::SetEmpresa(janela, c.empresa, nomes.value(c.empresa));
        TfrConsultaFuncionario f(nullptr);
        f.findChild<QLineEdit *>("edPesquisa")->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(linhas(&f), c.linhas);
        EXPECT_TRUE(mensagem(&f).startsWith(QString::fromUtf8(c.mensagem))) << mensagem(&f).toStdString();
    }
}

TEST_F(Escolhas, FuncionarioEscolhidoAbreSuaFicha)
{
    // An ASSERT, because nothing below can be checked without the payroll library.
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplFolha());
    TPublicas::SetEmpresa(janela, 2, "Oficina Mecânica São Jorge ME");
    TPackages pacotes(janela);
    pacotes.CarregaForm("TfrConsultaFuncionario"); // the payroll menu's employee search
    QMdiArea *area = TForm::areaMDI();
    ASSERT_TRUE(area->activeSubWindow());
    auto *busca = qobject_cast<TForm *>(area->activeSubWindow()->widget());
    ASSERT_TRUE(busca);
    EXPECT_EQ(busca->objectName(), "frConsultaFuncionario");
    auto *pesquisa = busca->findChild<QLineEdit *>("edPesquisa");
    QTest::keyClicks(pesquisa, "paulo");
    // "paulo" is expected to leave the wanted employee as the current row, so Enter in the search
    // field chooses him without touching the grid.
    QTest::keyClick(pesquisa, Qt::Key_Return);
    QApplication::processEvents();
    // Checked again because the active window should now be the employee's record and no longer
    // the search; a null here would crash the next line.
    ASSERT_TRUE(area->activeSubWindow());
    QWidget *ficha = area->activeSubWindow()->widget();
    EXPECT_EQ(ficha->objectName(), "frCadFuncionario");
    EXPECT_EQ(ficha->findChild<QLineEdit *>("edNome")->text(), "Paulo Henrique Souza");
    EXPECT_EQ(ficha->findChild<QLineEdit *>("edMatricula")->text(), "2");
    EXPECT_EQ(ficha->findChild<QLineEdit *>("edAdmissao")->text(), "02/09/2019");
    // The fields are compared as displayed: day/month/year for dates, and a point for thousands
    // with a comma for decimals in amounts.
    EXPECT_EQ(ficha->findChild<QLineEdit *>("edSalario")->text(), "1.650,00");
    // The search closed itself: only the record is open.
    QApplication::processEvents();
    EXPECT_EQ(area->subWindowList().size(), 1);
}
