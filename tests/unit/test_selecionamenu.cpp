// The screen search dialog over a small catalogue: the module filter's state machine,
// pages of results, privileges, opening a screen (switching system first when needed),
// the keyboard, closing and reopening, and any text typed.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "externalutils.h"
#include "forms.h"
#include "iconesmodulo.h"
#include "instalacao_teste.h"
#include "sessao_teste.h"
#include "menugroup.h"
#include "privilegiosbusca.h"
#include "publicas.h"
#include "selecionamenu.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
// Values bind by position to :p0, :p1 and so on, so the SQL has to name its parameters in that way
// and in the order of the list.
void executa(const QString &sql, const QVariantList &valores = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q->bind(QStringLiteral("p%1").arg(i), valores[i]);
    q->ExecSQL();
}

// Each test gets a new fixture and so its own installation, main window and catalogue of eight
// entries: four of payroll, one each of accounting and tax books, two with no system. The totals
// expected below rest on this mix: payroll gives 4 + 2 = 6 results and accounting 1 + 2 = 3,
// because a system's filter also lets in the entries without one.
class SelecionaMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraComoMaster(inst);
        // The demo systems stay (payroll 2 is digit 1, tax books 3 is 2, accounting 4 is 3);
        // the catalogue is this small one.
        executa("DELETE FROM TMENU");
        // Columns are title, path, screen name and system code, bound as :p0 to :p3. A null
        // QVariant stores a null system, which puts the entry under "Padrão".
        const QList<QVariantList> menus{
            {"Cadastro de funcionários", "Folha > Cadastros", "frCadFuncionario_", 2},
            {"Consulta de funcionários", "Folha > Consultas", "frConsultaFuncionario_", 2},
            {"Resumo da folha", "Folha > Relatórios", "mmGerador_Rel_Aut_7", 2},
            {"Resumo avulso", "Folha > Relatórios", "mmGerador_Rel_Aut_8", 2},
            {"Plano de contas", "Contabilidade > Cadastros", "frPlanoContas_", 4},
            {"Escrita Fiscal resumo", "Fiscal > Relatórios", "frResumoFiscal_", 3},
            {"Calculadora", "Utilitários", "frCalculadora_", QVariant()},
            {"Saldo 100% d'água", "Utilitários", "frSaldoAgua_", QVariant()}};
        for (const QVariantList &m : menus)
            executa("INSERT INTO TMENU (BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS) VALUES (:p0, :p1, :p2, :p3)", m);
        // Gives generated report 7 the repository key 55. Report 8 gets no row on purpose, so that
        // the privileges test can compare a report that has a key with one that has none.
        executa("INSERT INTO TREPOSITORIO (BDCODREP, BDCHAVEQTX) VALUES (7, 55)");
        janela = new TfrTavex;
        janela->resize(1200, 800);
        janela->show();
        janela->activateWindow();
        // Qt hands out keyboard focus only inside the active window, so the hasFocus() checks and
        // the dialog's own activation need the window system to have caught up first.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == janela; }));
    }
    void TearDown() override
    {
        // The window goes while the session globals are still in place. The resets after it are
        // process-wide, and left alone they would carry the master group, the handle and the
        // environment variable into whichever test runs next.
        delete janela;
        WP_GRUPO_MASTER = false;
        ExternalUtils::defineHandleQTX(0);
        qunsetenv("TAVEX_RAIZ_SISTEMA");
    }
    // Opens the dialog as a user does, through the toolbar button, and takes it from the window's
    // own pointer. The click returns while the modal dialog is still up, so the test can go on
    // driving it. The result is null when no such dialog is there, which is why callers assert on
    // it before use.
    TfrSelecionaMenu *abre()
    {
        janela->botao("barra_pesquisa")->click();
        auto *d = qobject_cast<TfrSelecionaMenu *>(janela->FSelecionaPesquisa.data());
        if (d) {
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        }
        return d;
    }
    static QStringList modulos(const TfrSelecionaMenu *d)
    {
        QStringList l;
        for (const TFiltroData &f : d->filtros()) l << f.Modulo;
        return l;
    }
    // Reads just the rows loaded so far, not the whole result: with more than eleven hits this is
    // the first page until the list is moved past its last row. totalResultados() gives the full
    // count.
    static QStringList itens(const TfrSelecionaMenu *d)
    {
        QStringList l;
        for (int i = 0; i < d->itensCarregados(); ++i) l << d->item(i)->MenuItem;
        return l;
    }
    static int linhaDoFiltro(const TfrSelecionaMenu *d, const QString &texto)
    {
        for (int i = 0; i < d->lbFiltro->count(); ++i)
            if (d->lbFiltro->item(i)->text() == texto) return i;
        return -1;
    }

    InstalacaoTeste inst;
    // Null until SetUp gets that far, so TearDown can delete it even when SetUp stopped early.
    TfrTavex *janela = nullptr;
};

// "z": Ctrl+Z; "0".."9": Ctrl+digit; "enter:<row>": Enter on that filter row;
// "duplo:<row>": double-click on it; "fecha"/"abre": Esc from the edit, then the button.
void passo(TfrSelecionaMenu *d, const QString &p, const std::function<TfrSelecionaMenu *()> &reabre)
{
    // A step is played with real key and mouse events on the widgets, so the dialog's own handlers
    // change the state and the test only reads it afterwards.
    if (p == "z") {
        d->edPesquisa->setFocus();
        QTest::keyClick(d->edPesquisa, Qt::Key_Z, Qt::ControlModifier);
    } else if (p.size() == 1 && p[0].isDigit()) {
        // Qt's digit keys are consecutive, so "3" becomes Key_0 + 3 = Key_3, sent with Ctrl held.
        QTest::keyClick(d->edPesquisa, Qt::Key(Qt::Key_0 + p.toInt()), Qt::ControlModifier);
    } else if (p.startsWith("enter:") || p.startsWith("duplo:")) {
        // Both prefixes are six characters long, so one cut serves them: "enter:Escrita fiscal"
        // leaves "Escrita fiscal". A prefix of another length would need its own cut.
        const QString texto = p.mid(6);
        int linha = -1;
        for (int i = 0; i < d->lbFiltro->count(); ++i)
            if (d->lbFiltro->item(i)->text() == texto) linha = i;
        // Rows are found by text because their positions shift with the filter. An ASSERT here
        // leaves only this function: the test is marked as failed, but the caller goes on with its
        // next step.
        ASSERT_GE(linha, 0) << "sem a linha " << texto.toStdString();
        d->lbFiltro->setFocus();
        d->lbFiltro->setCurrentRow(linha);
        if (p.startsWith("enter:")) {
            QTest::keyClick(d->lbFiltro, Qt::Key_Return);
        } else {
            // visualItemRect answers in viewport coordinates, and an item view takes its mouse
            // events on the viewport, so the events are sent there and not to the list itself.
            const QRect r = d->lbFiltro->visualItemRect(d->lbFiltro->item(linha));
            QTest::mouseClick(d->lbFiltro->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(d->lbFiltro->viewport(), Qt::LeftButton, {}, r.center());
        }
    } else if (p == "fecha") {
        d->edPesquisa->setFocus();
        // Esc closes the dialog only from the edit; from either list it would merely move the
        // focus back to the edit.
        QTest::keyClick(d->edPesquisa, Qt::Key_Escape);
    } else if (p == "abre") {
        // The only step that calls reabre. Callers that never use "abre" may pass an empty
        // function, which would throw if it were called.
        ASSERT_EQ(reabre(), d); // the same dialog, hidden and shown again
    }
}
}

// Each case opens the dialog under a system, plays its steps and compares the whole filter state.
// Trace of "z", "0", "z" from payroll: opening gives code 2 with target 2; Ctrl+Z gives -1 and
// keeps 2; Ctrl+0 gives 0 and still keeps 2; the last Ctrl+Z goes back to 2.
TEST_F(SelecionaMenu, EstadosDoFiltroPorModulo)
{
    struct Caso {
        const char *nome;
        TTypeSistema sistema;
        QStringList passos;
        // codsis is the filter in force: -1 for none, 0 for "Padrão" by Ctrl+0, 1 for "Padrão" by
        // double-click, otherwise the system's code. anterior is the system a later Ctrl+Z returns
        // to. Ctrl+digit and Enter on a system move both (4 and 4), while a double-click on one
        // moves only the first (4 and 2).
        int codsis, anterior;
        // Set by a second Enter on the same system. It drops the "Padrão" row and the entries
        // without a system, so tax books show 1 result instead of 1 + 2 = 3.
        bool apenasModulo;
        QStringList filtro;
        int resultados;
    };
    // The position in this list is the Ctrl digit, not the system code: Ctrl+3 picks the row at
    // index 3, accounting, whose code is 4. Ctrl+7 has no row here and changes nothing.
    const QStringList todos{"Padrão", "Folha de pagamento", "Escrita fiscal", "Contabilidade"};
    // With a system filtered, the list shrinks to the way back, the entries without a system and
    // the system itself.
    const QStringList folha{"voltar", "Padrão", "Folha de pagamento"};
    const Caso casos[] = {
        // Opening in payroll filters on it, with the entries without a system.
        {"abertura na folha", tsQuirel, {}, 2, 2, false, folha, 6},
        {"Ctrl+Z com um sistema volta a todos", tsQuirel, {"z"}, -1, 2, false, todos, 8},
        {"Ctrl+3 escolhe a contabilidade", tsQuirel, {"z", "3"}, 4, 4, false,
         {"voltar", "Padrão", "Contabilidade"}, 3},
        {"Enter duas vezes deixa só o módulo", tsQuirel, {"z", "enter:Escrita fiscal", "enter:Escrita fiscal"}, 3, 3,
         true, {"voltar", "Escrita fiscal"}, 1},
        {"Enter com dois itens mantém só o módulo", tsQuirel,
         {"z", "enter:Escrita fiscal", "enter:Escrita fiscal", "enter:Escrita fiscal"}, 3, 3, true,
         {"voltar", "Escrita fiscal"}, 1},
        {"Ctrl+Z sai do módulo para todos", tsQuirel,
         {"z", "enter:Escrita fiscal", "enter:Escrita fiscal", "z"}, -1, 3, false, todos, 8},
        {"Ctrl+0 filtra o Padrão e Ctrl+Z volta ao sistema anterior", tsQuirel, {"z", "0", "z"}, 2, 2, false, folha, 6},
        {"Ctrl+0 filtra o Padrão", tsQuirel, {"z", "0"}, 0, 2, false, {"voltar", "Padrão"}, 2},
        {"duplo clique no Padrão filtra o código 1", tsQuirel, {"duplo:Padrão"}, 1, 2, false, {"voltar", "Padrão"}, 2},
        {"duplo clique no voltar volta a todos", tsQuirel, {"duplo:voltar"}, -1, -1, false, todos, 8},
        {"duplo clique num sistema filtra por ele", tsQuirel, {"z", "duplo:Contabilidade"}, 4, 2, false,
         {"voltar", "Padrão", "Contabilidade"}, 3},
        {"Ctrl+digito sem linha não faz nada", tsQuirel, {"z", "7"}, -1, 2, false, todos, 8},
        // Fechar e reabrir mantém o alvo do Ctrl+Z.
        {"reabrir mantém o alvo do voltar", tsLalur, {"3", "fecha", "abre", "0", "z"}, 4, 4, false,
         {"voltar", "Padrão", "Contabilidade"}, 3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.sistema != tsTavex) ASSERT_TRUE(janela->CarregaSistema(c.sistema));
        else janela->FTypeSistema = tsLalur; // no entry of its own: no filter at opening
        TfrSelecionaMenu *d = abre();
        ASSERT_NE(d, nullptr);
        // The lambda lets the "abre" step press the window's button again, which passo cannot
        // reach by itself.
        for (const QString &p : c.passos) passo(d, p, [this] { return abre(); });
        EXPECT_EQ(d->FCODSIS, c.codsis);
        EXPECT_EQ(d->FCODSISANT, c.anterior);
        EXPECT_EQ(d->FApenasModulo, c.apenasModulo);
        EXPECT_EQ(modulos(d), c.filtro);
        EXPECT_EQ(d->totalResultados(), c.resultados);
        // One window and one dialog serve all the cases, so the dialog must be closed for the next
        // abre() to open it afresh under the next case's system.
        d->Fecha();
    }
}

TEST_F(SelecionaMenu, ResultadosEmOrdemDeTituloComTotaisPorSistema)
{
    janela->FTypeSistema = tsLalur; // no entry of its own: no filter at opening
    TfrSelecionaMenu *d = abre();
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->edPesquisa, "funcion");
    EXPECT_EQ(itens(d), (QStringList{"Cadastro de funcionários", "Consulta de funcionários"}));
    // Modules without a hit are left out of the filter: both matches belong to payroll, so neither
    // "Padrão" nor the other systems appear.
    ASSERT_EQ(d->filtros().size(), 1);
    EXPECT_EQ(d->filtros()[0].Total, 2);
    // Payroll is now the row at index 0 and still answers to Ctrl+1: the digit belongs to the
    // module and does not follow its row.
    EXPECT_EQ(d->filtros()[0].Atalho, 1);
    EXPECT_TRUE(d->edPesquisa->hasFocus()); // typing keeps the focus in the edit
    EXPECT_FALSE(d->findChild<QWidget *>("llPesquisa")->isVisible());
    d->edPesquisa->setText("   ");
    EXPECT_TRUE(d->findChild<QWidget *>("llPesquisa")->isVisible()); // blanks count as empty
    EXPECT_EQ(d->totalResultados(), 8);
}

TEST_F(SelecionaMenu, PaginasDeOnzeSoAoPassarDaUltimaLinha)
{
    // Thirteen entries make one full page of eleven and a second of two. The numbers are padded to
    // two digits ("03", "13") so that title order is also numeric order; unpadded, 10 would sort
    // before 2.
    for (int i = 1; i <= 13; ++i)
        executa("INSERT INTO TMENU (BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS) VALUES (:p0, 'Orçamento', :p1, 9)",
                {QStringLiteral("Orçamento parcela %1").arg(i, 2, 10, QChar('0')), QStringLiteral("frParcela%1_").arg(i)});
    // Rows count from zero, so with eleven loaded the last one is 10. Moving past it loads the
    // other two, giving 13, whereas Down from row 9 only reaches row 10 and still has 11. A
    // linhaDepois of -1 asks only that the current row be beyond 10, since the size of a Page Down
    // jump depends on the visible height.
    struct Caso { const char *nome; Qt::Key tecla; Qt::KeyboardModifiers mods; int linhaAntes, carregadas, linhaDepois; };
    const Caso casos[] = {
        {"Baixo na última linha", Qt::Key_Down, Qt::NoModifier, 10, 13, 11},
        {"Page Down na última linha", Qt::Key_PageDown, Qt::NoModifier, 10, 13, -1},
        {"Ctrl+End na última linha", Qt::Key_End, Qt::ControlModifier, 10, 13, 12},
        {"Baixo antes da última linha", Qt::Key_Down, Qt::NoModifier, 9, 11, 10},
    };
    janela->FTypeSistema = tsLalur; // no entry of its own: no filter at opening
    TfrSelecionaMenu *d = abre();
    ASSERT_NE(d, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        d->edPesquisa->setFocus();
        // Setting a text equal to the present one emits no change in a QLineEdit. Clearing first
        // makes the search run again, so each case starts from the first page and not from the 13
        // rows the case before it loaded.
        d->edPesquisa->clear();
        d->edPesquisa->setText("Orçamento parcela");
        ASSERT_EQ(d->totalResultados(), 13);
        ASSERT_EQ(d->itensCarregados(), 11);
        // The mouse wheel scrolls what is loaded and loads nothing.
        QWheelEvent roda(QPointF(10, 10), d->lbPesquisa->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                         QPoint(0, -480), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // An angle of -480 is four wheel notches of 120 downwards, sent straight to the viewport.
        QApplication::sendEvent(d->lbPesquisa->viewport(), &roda);
        EXPECT_EQ(d->itensCarregados(), 11);
        d->lbPesquisa->setFocus();
        d->lbPesquisa->setCurrentRow(c.linhaAntes);
        QTest::keyClick(d->lbPesquisa, c.tecla, c.mods);
        EXPECT_EQ(d->itensCarregados(), c.carregadas);
        EXPECT_EQ(d->lbPesquisa->count(), c.carregadas);
        if (c.linhaDepois >= 0) EXPECT_EQ(d->lbPesquisa->currentRow(), c.linhaDepois);
        else EXPECT_GT(d->lbPesquisa->currentRow(), 10);
    }
}

// The rule is checked on plain values, with no window or database. For a screen, the full name,
// the part up to the underscore or that name without "fr" grants access, whatever the case of the
// letters, but a mere beginning does not. For a generated report the code decides: "7" opens
// report 7, while "70" or the title alone does not.
TEST(PrivilegiosBusca, TabelaDeHabilitacao)
{
    struct Caso { const char *nome, *menuName, *caption; QStringList privilegios; bool master, esperado; };
    const Caso casos[] = {
        {"nome até o traço", "frCadFuncionario_", "Funcionários", {"frCadFuncionario_"}, false, true},
        {"nome inteiro", "frCadFuncionario_TFUNC", "Funcionários", {"frcadfuncionario_tfunc"}, false, true},
        {"nome e nome sem prefixo", "frX_Y", "X", {"frX_Y", "X_Y"}, false, true},
        {"chave do privilégio do anfitrião", "frCadFuncionario_", "Funcionários", {"CADFUNCIONARIO_"}, false, true},
        {"outro privilégio", "frCadFuncionario_", "Funcionários", {"CADEMPRESA_", "frCadEmpresa_"}, false, false},
        {"começo do nome não basta", "frCadFuncionario_", "Funcionários", {"frCad", "CAD"}, false, false},
        {"sem privilégios", "frCadFuncionario_", "Funcionários", {}, false, false},
        {"grupo master", "frCadFuncionario_", "Funcionários", {}, true, true},
        {"relatório: código e título", "mmGerador_Rel_Aut_7", "Resumo", {"7", "Resumo"}, false, true},
        {"relatório: código aparado", "mmGerador_Rel_Aut_7", "Resumo", {" 7 "}, false, true},
        {"relatório: todos os gerados", "mmGerador_Rel_Aut_7", "Resumo", {"mmGerador_"}, false, true},
        {"relatório: só o título", "mmGerador_Rel_Aut_7", "Resumo", {"Resumo"}, false, false},
        {"relatório: outro código", "mmGerador_Rel_Aut_7", "Resumo", {"70", "GERADOR_"}, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TPrivilegiosBusca::habilitado(c.menuName, c.caption, c.privilegios, c.master), c.esperado);
    }
    EXPECT_EQ(TPrivilegiosBusca::codigoGerador("mmGerador_Rel_Aut_12"), "12");
}

TEST_F(SelecionaMenu, PrivilegiosEChaveDoRepositorioNasLinhas)
{
    // SetUp signs in as master, and the master group has every entry enabled whatever its
    // privileges. It must be switched off before the dialog opens, or the rows would show nothing
    // about privileges.
    WP_GRUPO_MASTER = false;
    executa("INSERT INTO TPRIVILEGIO (BDCODPRIV, BDNOMEPRIV) VALUES (901, '7')");
    // Group 1 receives both privileges by name: the one for the employee screen and the "7"
    // inserted above for the generated report.
    executa("INSERT INTO TPRIVILEGIO_GRUPOUSUARIO (BDCODGRUPO, BDCODPRIV) SELECT 1, BDCODPRIV FROM TPRIVILEGIO "
            "WHERE BDNOMEPRIV IN ('CADFUNCIONARIO_', '7')");
    janela->FTypeSistema = tsLalur; // no entry of its own: no filter at opening
    TfrSelecionaMenu *d = abre();
    ASSERT_NE(d, nullptr);
    // Pairs of enabled and repository key by screen name. The eight entries fit in the first page
    // of eleven, so the loop over loaded rows covers the whole catalogue.
    QHash<QString, std::pair<bool, int>> linhas;
    for (int i = 0; i < d->itensCarregados(); ++i)
        linhas[d->item(i)->MenuName] = {d->item(i)->Enabled, d->item(i)->CHAVEQTX};
    EXPECT_EQ(linhas.value("frCadFuncionario_"), std::make_pair(true, 0));
    EXPECT_EQ(linhas.value("frPlanoContas_"), std::make_pair(false, 0));
    EXPECT_EQ(linhas.value("mmGerador_Rel_Aut_7"), std::make_pair(true, 55)); // key from the repository
    EXPECT_EQ(linhas.value("mmGerador_Rel_Aut_8"), std::make_pair(false, 0)); // no repository row
    // A disabled entry opens nothing.
    d->lbPesquisa->setCurrentRow(itens(d).indexOf("Plano de contas"));
    d->lbPesquisa->setFocus();
    QTest::keyClick(d->lbPesquisa, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    d->grab(); // both lists draw, overlays included
}

TEST_F(SelecionaMenu, AbrirTelaTrocaDeSistemaSoQuandoPreciso)
{
    struct Caso { const char *nome, *texto; TTypeSistema antes, depois; const char *classe; bool recarrega; };
    const Caso casos[] = {
        {"outro sistema troca antes", "Cadastro de func", tsVarel, tsQuirel, "frCadFuncionario", true},
        {"mesmo sistema não troca", "Plano de contas", tsVarel, tsVarel, "frPlanoContas", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(janela->CarregaSistema(c.antes));
        // A QPointer turns null when its object is destroyed, so it tells later whether the system
        // was loaded again, even if the new form were to reuse the same address.
        const QPointer<QObject> menuAntes = janela->FForm.data(); // freed when the system is loaded again
        TfrSelecionaMenu *d = abre();
        ASSERT_NE(d, nullptr);
        // Opening under a system filters on it, and payroll's screen would not be found from
        // accounting. Ctrl+Z lifts the filter first; the empty function is fine because this step
        // never reopens.
        passo(d, "z", {});
        d->edPesquisa->setFocus();
        d->edPesquisa->setText(c.texto);
        QTest::keyClick(d->edPesquisa, Qt::Key_Return); // first result selected, focus to the list
        ASSERT_TRUE(d->lbPesquisa->hasFocus());
        // The second Enter does the opening; the first one only searched and selected. The switch
        // of system comes before the screen, so both the system and the screen can be checked
        // right after this key.
        QTest::keyClick(d->lbPesquisa, Qt::Key_Return);
        EXPECT_EQ(janela->FTypeSistema, c.depois);
        EXPECT_EQ(menuAntes.isNull(), c.recarrega);
        ASSERT_TRUE(janela->FLancamento);
        EXPECT_EQ(janela->FLancamento->objectName(), c.classe);
        EXPECT_FALSE(d->isVisible()); // restored and closed
        EXPECT_EQ(d->size(), QSize(946, 568));
        // Removes the opened screen and clears the pointer, so that the next case can only pass on
        // a screen it opened itself.
        delete static_cast<QObject *>(janela->FLancamento.data());
        janela->FLancamento = nullptr;
    }
}

// One continuous walk through the dialog: each key starts from the focus and selection the
// previous one left, so a step cannot be moved or removed without checking those after it.
TEST_F(SelecionaMenu, TabelaDeTeclas)
{
    janela->FTypeSistema = tsLalur; // no entry of its own: no filter at opening
    TfrSelecionaMenu *d = abre();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->size(), QSize(946, 568));
    EXPECT_EQ(QApplication::activeModalWidget(), d); // the main window waits
    EXPECT_TRUE(d->edPesquisa->hasFocus());
    // The main window, deactivated, leaves the dialog's like-named search panel alone.
    EXPECT_TRUE(d->findChild<QWidget *>("pnPesquisa")->isVisible());
    QTest::keyClick(d->edPesquisa, Qt::Key_Down); // search, first row, list focused
    EXPECT_TRUE(d->lbPesquisa->hasFocus());
    EXPECT_EQ(d->lbPesquisa->currentRow(), 0);
    QTest::keyClick(d->lbPesquisa, Qt::Key_Left); // swallowed
    EXPECT_TRUE(d->lbPesquisa->hasFocus());
    QTest::keyClick(d->lbPesquisa, Qt::Key_Right); // to the filter, its first row selected
    EXPECT_TRUE(d->lbFiltro->hasFocus());
    EXPECT_EQ(d->lbFiltro->selectedItems().size(), 1);
    EXPECT_EQ(d->lbFiltro->currentRow(), 0);
    QTest::keyClick(d->lbFiltro, Qt::Key_Right); // swallowed
    EXPECT_TRUE(d->lbFiltro->hasFocus());
    QTest::keyClick(d->lbFiltro, Qt::Key_Left); // back to the results; the filter loses its selection
    EXPECT_TRUE(d->lbPesquisa->hasFocus());
    EXPECT_TRUE(d->lbFiltro->selectedItems().isEmpty());
    QTest::keyClick(d->lbPesquisa, Qt::Key_Up); // on the first row: to the edit
    EXPECT_TRUE(d->edPesquisa->hasFocus());
    QTest::keyClick(d->edPesquisa, Qt::Key_Return); // search, first row, list focused
    EXPECT_TRUE(d->lbPesquisa->hasFocus());
    QTest::keyClick(d->lbPesquisa, Qt::Key_Escape); // elsewhere: to the edit
    EXPECT_TRUE(d->edPesquisa->hasFocus());
    EXPECT_TRUE(d->isVisible());
    // Typed so that closing has something to clear: after Esc the edit is empty and the filter
    // code is back to -1.
    d->edPesquisa->setText("plano");
    QTest::keyClick(d->edPesquisa, Qt::Key_Escape); // from the edit: closes
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->edPesquisa->text().isEmpty());
    EXPECT_EQ(d->FCODSIS, -1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(abre(), d); // one dialog, reused
}

// Typed text is data, neither SQL nor a pattern. "100%" finds the one title that holds it, while a
// lone "%" is no wildcard and matches nothing. Quotes, control characters and texts of 10000
// characters must leave the dialog open and searching.
TEST_F(SelecionaMenu, TextoQualquerEBuscadoComoEle)
{
    janela->FTypeSistema = tsLalur; // no entry of its own: no filter at opening
    TfrSelecionaMenu *d = abre();
    ASSERT_NE(d, nullptr);
    struct Caso { QString texto; QStringList esperados; };
    const Caso casos[] = {
        {"'", {}},
        {"d'água", {"Saldo 100% d'água"}},
        {"100%", {"Saldo 100% d'água"}},
        {"%", {}},
        {"' OR '1'='1", {}},
        {"plano\x01\t;--", {}},
        {QString(10000, 'x'), {}},
        {QString(10000, QChar(0x00E7)), {}},
    };
    for (const Caso &c : casos) {
        // Cut to 20 characters so that a failure in the long cases does not print all 10000.
        SCOPED_TRACE(c.texto.left(20).toStdString());
        d->edPesquisa->setText(c.texto);
        EXPECT_EQ(itens(d), c.esperados);
    }
    EXPECT_TRUE(d->isVisible());
}

TEST(IconesModulo, VariantesComFundoRecolorido)
{
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::white);
    // One red pixel stands for the drawing on a white background, so recolouring can be checked
    // separately on each.
    img.setPixel(2, 2, qRgb(200, 0, 0));
    const QImage quente = TModuloIcon::ReplaceColor(img, Qt::blue);
    EXPECT_EQ(quente.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(quente.pixelColor(2, 2), QColor(200, 0, 0)); // the drawing keeps its colour
    QImage cinza = TModuloIcon::Grayscale1(img);
    EXPECT_EQ(cinza.pixelColor(2, 2).red(), cinza.pixelColor(2, 2).blue());
    // Changes the image in place. White is already at 255, so adding 64 has to stop there;
    // wrapping round would give 319 - 256 = 63, a dark grey.
    TModuloIcon::Brigthness(cinza, 64);
    EXPECT_EQ(cinza.pixelColor(0, 0), QColor(Qt::white)); // clamped
    struct Caso { int codsis; const char *entrada; };
    // Naming Caso on the first element gives the list its type, and the others can then use bare
    // braces. Several codes may share one icon entry: 2 and 19 both give "FOLHA", 0 and 12 both
    // give "TAVEX".
    for (const Caso &c : {Caso{-1, "DESFAZER"}, {0, "TAVEX"}, {2, "FOLHA"}, {19, "FOLHA"}, {16, "AUDITOR"},
                          {12, "TAVEX"}, {18, "BI"}})
        EXPECT_EQ(TModuloIcon::entradaDoSistema(c.codsis), c.entrada) << c.codsis;
    EXPECT_EQ(TModuloIcon::variante(true, false), "_DH");
    EXPECT_EQ(TModuloIcon::variante(false, false), "_D");
}
