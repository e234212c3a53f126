// Favourite screens: the pop-up's rows, reordering by dragging and its storage, the
// "by module" toggle, the help row, opening a favourite in its system, sizing under the
// tool button, the background's context menu, and adding or removing a screen.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QPointer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "dmqtxconnection.h"
#include "externalutils.h"
#include "favoritolistbox.h"
#include "favoritos.h"
#include "favoritostavex.h"
#include "gravacaousuario.h"
#include "conexaoperdida.h"
#include "discocheio.h"
#include "forms.h"
#include "instalacao_teste.h"
#include "sessao_teste.h"
#include "menus.h"
#include "packages.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
// Drives a real main window and its favourites pop-up over a test installation, then compares the
// rows the pop-up lists, the rows stored in TUSUARIO_FAVORITOS and the state of the
// TControlaFavoritos singleton. Direct SQL changes reach the pop-up through AtualizarFavoritos,
// and gestures are made by calling the pop-up's mouse and drag handlers with list coordinates. A
// dragged order stays pending in the pop-up until it loses the activation or the toggle row is
// clicked, so tests read the table after one of those steps. The last test exercises
// TGravacaoUsuario without a window.
const char *const kSite = "https://ajuda.exemplo.com.br";

// The installation outlives the window: TearDown deletes janela, and inst is destroyed with the
// fixture afterwards. The WP_ globals and the favourites singleton live longer than one test, so
// TearDown puts them back.
class Favoritos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script answers the two messages that tests here provoke on purpose: a screen that is
        // not available and a write that fails.
        entraComoMaster(inst, "dialogo não está disponível => OK\ndialogo Não foi possível gravar => OK\n");
        // The address is stored with a trailing slash that kSite lacks; the help row's test
        // expects a single slash between the site and the page path.
        inst.grava("edicao.ini", QByteArray("[Edicao]\nSiteCliente=") + kSite + "/\n");
        abreJanela();
    }
    void TearDown() override
    {
        delete janela;
        WP_GRUPO_MASTER = false;
        WP_SISTEMA = 0;
        TControlaFavoritos::Instancia()->setFavoritosPorModulos(false);
        ExternalUtils::defineHandleQTX(0);
        qunsetenv("TAVEX_RAIZ_SISTEMA");
        qunsetenv("BROWSER");
    }
    // The ASSERTs leave only this helper. When SetUp is the caller, a fatal failure still keeps
    // the test body from running.
    void abreJanela()
    {
        janela = new TfrTavex;
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        favoritos = janela->findChild<TFavoritosTavex *>("FavoritosTavex");
        ASSERT_NE(favoritos, nullptr);
        poupup = favoritos->FFavoritosPoupup();
        // Refreshed once the new window exists, so its pop-up is filled while still hidden; the
        // restart test reads the rows without opening it.
        TControlaFavoritos::Instancia()->AtualizarFavoritos();
    }
    // Writes behind the controller's back: the pop-up keeps its old rows until AtualizarFavoritos
    // is called.
    static void executa(const QString &sql)
    {
        TSQLMGRDoPool q;
        q->setSQL(sql);
        q->ExecSQL();
    }
    // The stored favourites of user 1: identity -> index, in ascending index.
    static QList<std::pair<QString, int>> gravados()
    {
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDCLASSETELA, BDINDICE FROM TUSUARIO_FAVORITOS WHERE BDCODUSU = 1 ORDER BY BDINDICE");
        q->Open();
        QList<std::pair<QString, int>> r;
        for (q->First(); !q->Eof(); q->Next())
            r.append({q->FN("BDCLASSETELA").toString(), q->FN("BDINDICE").toInt()});
        return r;
    }
    // Writes of that table fail as a full server disk does, for the rows the condition picks.
    static void discoCheioEm(const QString &tabela, const QString &condicao)
    {
        // Both object names are fixed, so a second call on the same database would fail. The
        // condition goes into the trigger as it stands and names columns as NEW.column; deletes
        // still pass, as the trigger covers inserts and updates.
        executa("CREATE EXCEPTION E_DISCO_CHEIO 'No space left on device'");
        executa("CREATE TRIGGER T_DISCO_CHEIO FOR " + tabela + " BEFORE INSERT OR UPDATE AS BEGIN IF (" + condicao +
                ") THEN EXCEPTION E_DISCO_CHEIO; END");
    }
    QStringList linhas() const
    {
        QStringList r;
        // Row 0, the toggle, is included, so favourite n sits at index n: the four seeded
        // favourites give five entries.
        for (int i = 0; i < poupup->ListBox()->count(); ++i) r << poupup->dadosDaLinha(i).ClasseTela;
        return r;
    }
    QPoint centro(int linha) const { return poupup->ListBox()->visualItemRect(poupup->ListBox()->item(linha)).center(); }
    // The bottom of a rectangle is the row's own last pixel, so 2 more leaves the row: a last row
    // at x 0 covering y 80 to 99 gives (5, 101), where there is no item.
    QPoint abaixoDaUltima() const
    {
        QListWidget *l = poupup->ListBox();
        return l->visualItemRect(l->item(l->count() - 1)).bottomLeft() + QPoint(5, 2);
    }
    // Drags a row (hovered first, as the mouse does) and drops it at a point of the list.
    void arrasta(int de, const QPoint &para)
    {
        poupup->FavListBoxMouseMove(centro(de));
        // As in a real drag, the drop follows only an accepted drag-over. A refused drag therefore
        // changes nothing and reports nothing; callers must check the result.
        if (poupup->FavListBoxDragOver(poupup->ListBox(), para)) poupup->FavListBoxDragDrop(poupup->ListBox(), para);
    }
    void abrePeloBotao()
    {
        janela->botao("barra_favorito")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return poupup->isVisible(); }));
    }
    // The pop-up loses the activation to the main window, as a click elsewhere does.
    void desativa()
    {
        // Losing the activation is also what stores a pending order, so this step comes before
        // reading the table after a drag.
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !poupup->isVisible(); }));
    }
    QStringList telasAbertas() const
    {
        QStringList r;
        for (QMdiSubWindow *w : janela->areaMDI()->subWindowList())
            if (w->widget()) r << QString::fromLatin1(w->widget()->metaObject()->className());
        return r;
    }
    QString log() const
    {
        // An unreadable log gives an empty string, which makes a check for a line in it fail.
        QFile f(inst.modulos() + "Temp/Logs/tavex.log"); // the main window's log folder
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    // Both pointers come from the current window and dangle once it is deleted, until abreJanela
    // finds them again.
    TFavoritosTavex *favoritos = nullptr;
    TFavoritoListBoxForm *poupup = nullptr;
};

// In stored order. Only frPlanoContas_ belongs to tsVarel, which is why filtering by module while
// that system is loaded leaves just that one of the four.
const QStringList kSemeados{"frPlanoContas_", "frCadFuncionario_", "frApuracaoICMS_", "frCadBem_"};
}

TEST_F(Favoritos, ReordenacaoPorArrasteSobreviveAoReinicio)
{
    // Index values with gaps: a reorder hands the same values out again.
    executa("UPDATE TUSUARIO_FAVORITOS SET BDINDICE = CASE BDCLASSETELA WHEN 'frPlanoContas_' THEN 5 "
            "WHEN 'frCadFuncionario_' THEN 9 WHEN 'frApuracaoICMS_' THEN 12 ELSE 30 END");
    TControlaFavoritos::Instancia()->AtualizarFavoritos();
    abrePeloBotao();
    ASSERT_EQ(linhas(), QStringList{TFavoritoListBoxForm::kPorModulos} + kSemeados);
    arrasta(4, centro(1)); // the last favourite to the top
    EXPECT_EQ(poupup->ListBox()->currentRow(), 1);
    desativa();
    // The values stay with the positions and the favourites move across them: 5, 9, 12, 30 from
    // top to bottom, so frCadBem_ goes from 30 to 5 and frPlanoContas_ from 5 to 9.
    const QList<std::pair<QString, int>> esperado{
        {"frCadBem_", 5}, {"frPlanoContas_", 9}, {"frCadFuncionario_", 12}, {"frApuracaoICMS_", 30}};
    EXPECT_EQ(gravados(), esperado);

    // A new shell on the same database lists them in the new order; the old window's
    // handler went with it.
    delete janela;
    janela = nullptr;
    // Runs with no window alive, so a handler left behind by the deleted pop-up would be called
    // here.
    TControlaFavoritos::Instancia()->AtualizarFavoritos();
    // The shared connection is closed as at the end of the program, and the next window starts on
    // a new one.
    dmQTXConnection()->fecha();
    abreJanela();
    EXPECT_EQ(linhas(), (QStringList{TFavoritoListBoxForm::kPorModulos, "frCadBem_", "frPlanoContas_",
                                     "frCadFuncionario_", "frApuracaoICMS_"}));
}

TEST_F(Favoritos, ArrasteRecusaOAlternadorESoltarAbaixoLevaAoFim)
{
    abrePeloBotao();
    const QStringList inicial = linhas();
    QListWidget *lista = poupup->ListBox();
    // Onto the toggle row, or the toggle row itself: refused, nothing moves.
    poupup->FavListBoxMouseMove(centro(2));
    EXPECT_FALSE(poupup->FavListBoxDragOver(lista, centro(0)));
    poupup->FavListBoxMouseMove(centro(0));
    EXPECT_FALSE(poupup->FavListBoxDragOver(lista, centro(3)));
    EXPECT_FALSE(poupup->FavListBoxDragOver(janela, centro(3))); // from elsewhere
    // The hovered row is still the toggle, so a drop delivered without an accepted drag-over must
    // be ignored too.
    poupup->FavListBoxDragDrop(lista, centro(3));
    EXPECT_EQ(linhas(), inicial);
    // Below the last row: the dragged row goes to the end and stays selected.
    arrasta(1, abaixoDaUltima());
    EXPECT_EQ(linhas(), (QStringList{TFavoritoListBoxForm::kPorModulos, "frCadFuncionario_", "frApuracaoICMS_",
                                     "frCadBem_", "frPlanoContas_"}));
    // There are five rows, 0 to 4, so the end is row 4; the selection has to follow the favourite,
    // not stay on row 1.
    EXPECT_EQ(lista->currentRow(), 4);
    // The pop-up is still open, so the new order is only pending.
    EXPECT_TRUE(poupup->OrdemAlterada());
}

TEST_F(Favoritos, AlternadorGravaOrdemPendenteEAPreferencia)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    // The index of 0 passed here does not put it first: the new favourite lands on row 5, after
    // the toggle and the four seeded ones.
    TControlaFavoritos::Instancia()->AdicionarFavorito(
        {"Balancete de verificação", "frRelBalancete_", "Relatórios > Balancetes", 4, 0});
    abrePeloBotao();
    ASSERT_EQ(linhas().size(), 6);
    arrasta(5, centro(1)); // the trial balance before the plan of accounts
    // A release over row 0 is the click on the toggle. It arrives while the drag above is still
    // unsaved, and rebuilding the list first would lose that order.
    poupup->FavListBoxMouseUp(Qt::LeftButton, centro(0));
    // The order was stored before the list was rebuilt by module.
    EXPECT_EQ(gravados().first().first, "frRelBalancete_");
    EXPECT_TRUE(poupup->FavoritosPorModulos());
    EXPECT_TRUE(TControlaFavoritos::Instancia()->FavoritosPorModulos());
    // Only the two favourites of the loaded system remain, still in the dragged order.
    EXPECT_EQ(linhas(), (QStringList{TFavoritoListBoxForm::kPorModulos, "frRelBalancete_", "frPlanoContas_"}));
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDCOMPVALUE FROM TUSUARIO_ITEMSTELA_CONFIG WHERE BDCODUSU = 1 AND BDTELA = 'FavoritosPopup' "
              "AND BDCOMPNAME = 'ckFavoritosPorModulos'");
    q->Open();
    EXPECT_EQ(q->FN("BDCOMPVALUE").toString(), "True");
    // Toggled back, every system's favourites show again.
    poupup->FavListBoxMouseUp(Qt::LeftButton, centro(0));
    EXPECT_EQ(linhas().size(), 6);
}

TEST_F(Favoritos, SemFavoritosALinhaDeAjudaAbreAPaginaENaoEGravada)
{
    // Has to be in place before the double click, so that the address is recorded for
    // enderecosAbertos.
    inst.navegadorGravador();
    executa("DELETE FROM TUSUARIO_FAVORITOS");
    TControlaFavoritos::Instancia()->AtualizarFavoritos();
    abrePeloBotao();
    ASSERT_EQ(linhas(), (QStringList{TFavoritoListBoxForm::kPorModulos, TFavoritoListBoxForm::kSemFavoritos}));
    EXPECT_EQ(poupup->menuDaLinha(1), nullptr); // nothing to remove
    // The double-click handler takes no position and acts on the hovered row, so the move must
    // come first.
    poupup->FavListBoxMouseMove(centro(1));
    poupup->FavListBoxDblClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inst.enderecosAbertos().isEmpty(); }));
    EXPECT_EQ(inst.enderecosAbertos(), QStringList{QString(kSite) + "/modulo/faq/faq.php?faqId=4738&sistemaId=58"});
    desativa();
    // The help row is not a favourite: closing the pop-up must neither treat it as a pending order
    // nor store it under its placeholder class.
    EXPECT_FALSE(poupup->OrdemAlterada());
    EXPECT_TRUE(gravados().isEmpty());
}

TEST_F(Favoritos, FavoritoDeOutroSistemaTrocaAntesDoSistemaAtualNao)
{
    // Per case: the entry double-clicked, the system expected afterwards, whether the menu form is
    // replaced, and the class of the screen that opens.
    struct Caso { const char *entrada; TTypeSistema sistema; bool troca; const char *tela; };
    for (const Caso &c : {Caso{"frPlanoContas_", tsVarel, false, "TfrPlanoContas"},
                          Caso{"frCadFuncionario_", tsQuirel, true, "TfrCadFuncionario"}}) {
        ASSERT_TRUE(janela->CarregaSistema(tsVarel));
        // Taken after the load above and before the double click: a null pointer later proves that
        // the system was loaded again, a live one that it was left alone.
        const QPointer<QObject> formMenu = janela->FForm.data(); // freed when the system is loaded again
        TControlaFavoritos::Instancia()->AtualizarFavoritos();
        abrePeloBotao();
        // A missing entry gives -1 and the toggle is row 0, so only a positive index is a
        // favourite.
        const int linha = int(linhas().indexOf(c.entrada));
        ASSERT_GT(linha, 0) << c.entrada;
        poupup->FavListBoxMouseMove(centro(linha));
        poupup->FavListBoxDblClick();
        EXPECT_EQ(janela->TypeSistema(), c.sistema) << c.entrada;
        EXPECT_EQ(formMenu.isNull(), c.troca) << c.entrada;
        // The lock must be back at zero whether or not the system changed, or it would carry over
        // into the next case.
        EXPECT_EQ(janela->FTrocaModuloLock, 0);
        EXPECT_TRUE(telasAbertas().contains(c.tela)) << c.entrada;
        // The update the change of system asked for was delivered once the screen opened.
        EXPECT_EQ(linhas().size(), 5);
        // Leaves no screen behind, so the next case cannot find its screen already open.
        janela->FechaTelas();
        desativa();
    }
}

// A change of system lists the favourites kept for the session: one that another workstation
// added is listed after a sign-in.
TEST_F(Favoritos, FavoritoDeOutraEstacaoListadoAposAEntrada)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    const QStringList antes = linhas();
    ASSERT_FALSE(antes.contains("frCadEmpresa_"));
    // Index 99 puts the row after the seeded ones. AtualizarFavoritos is deliberately not called:
    // the sign-in below has to make the controller read the table again.
    executaEmOutraEstacao({"INSERT INTO TUSUARIO_FAVORITOS (BDCODUSU, BDCLASSETELA, BDCAPTION, BDCAMINHO, BDCODSIS, "
                           "BDINDICE) VALUES (1, 'frCadEmpresa_', 'Empresas', 'Cadastros', 4, 99)"});
    ASSERT_TRUE(TPublicas::SetCodigoUsuario(nullptr, 1));
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_EQ(linhas(), antes + QStringList{"frCadEmpresa_"});
}

TEST_F(Favoritos, TelaNaoRegistradaApareceENaoAbreNada)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    executa("INSERT INTO TUSUARIO_FAVORITOS (BDCODUSU, BDCLASSETELA, BDCAPTION, BDCAMINHO, BDCODSIS, BDINDICE) "
            "VALUES (1, 'frTelaRetirada_', 'Tela retirada', 'Cadastros\\Antigos', 4, 99)");
    TControlaFavoritos::Instancia()->AtualizarFavoritos();
    abrePeloBotao();
    const int linha = int(linhas().indexOf("frTelaRetirada_"));
    ASSERT_GT(linha, 0);
    // Stored with a backslash as the separator and handed out with a slash.
    EXPECT_EQ(poupup->dadosDaLinha(linha).Caminho, "Cadastros/Antigos");
    poupup->FavListBoxMouseMove(centro(linha));
    poupup->FavListBoxDblClick();
    EXPECT_TRUE(telasAbertas().isEmpty());
    EXPECT_EQ(janela->TypeSistema(), tsVarel);
    EXPECT_TRUE(inst.transcricao().contains("A tela \"Tela retirada\" não está disponível nesta instalação."));
    // The class name is derived from the entry: frTelaRetirada_ loses its underscore and gains a
    // leading T, giving TfrTelaRetirada.
    EXPECT_TRUE(log().contains("Tela não registrada nesta instalação: TfrTelaRetirada (entrada frTelaRetirada_"));
}

TEST_F(Favoritos, TamanhoEPosicaoSobOBotao)
{
    QToolButton *botao = janela->botao("barra_favorito");
    // A y equal to the button's height is the first pixel below it, in line with its left edge.
    const QPoint sob = botao->mapToGlobal(QPoint(0, botao->height()));
    abrePeloBotao();
    EXPECT_EQ(poupup->pos(), sob); // a short list opens under the button
    EXPECT_EQ(poupup->width(), poupup->WidthItens() + 20);
    desativa();
    // A list taller than the background is cut to its height and placed at TopMax.
    executa("INSERT INTO TUSUARIO_FAVORITOS (BDCODUSU, BDCLASSETELA, BDCAPTION, BDCAMINHO, BDCODSIS, BDINDICE) "
            "SELECT FIRST 60 1, BDMENUNAME, BDMENUITEM, BDMENUDIR, BDCODSIS, 100 FROM TMENU WHERE BDCODSIS = 2 "
            "AND BDMENUNAME STARTING WITH 'fr' AND BDMENUNAME <> 'frCadFuncionario_'");
    TControlaFavoritos::Instancia()->AtualizarFavoritos();
    abrePeloBotao();
    const int fundo = janela->findChild<QLabel *>("imFundo")->height();
    // Guards the checks below: they show the height being cut only if the rows really need more
    // than the background has.
    ASSERT_GT(poupup->ListBox()->count() * poupup->HeighItens(), fundo);
    EXPECT_EQ(poupup->MaxHeight(), fundo);
    EXPECT_EQ(poupup->height(), fundo);
    EXPECT_EQ(poupup->TopMax(), sob.y());
    EXPECT_EQ(poupup->y(), sob.y());
}

TEST_F(Favoritos, MenuDeContextoDoFundoAbreOPoupupMasNaoSobreUmaTela)
{
    QWidget *fundo = janela->areaMDI()->viewport();
    QContextMenuEvent sobreOFundo(QContextMenuEvent::Mouse, QPoint(300, 200), fundo->mapToGlobal(QPoint(300, 200)));
    QApplication::sendEvent(fundo, &sobreOFundo);
    ASSERT_TRUE(poupup->isVisible());
    const QRect area(janela->findChild<QLabel *>("imFundo")->mapToGlobal(QPoint(0, 0)), fundo->size());
    EXPECT_TRUE(area.contains(poupup->geometry())) << "placed inside the background";
    desativa();

    TPackages pacotes;
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplVarel());
    pacotes.CarregaForm("TfrPlanoContas");
    ASSERT_EQ(janela->areaMDI()->subWindowList().size(), 1);
    QMdiSubWindow *tela = janela->areaMDI()->subWindowList().first();
    const QPoint dentro = tela->widget()->rect().center();
    QContextMenuEvent sobreATela(QContextMenuEvent::Mouse, dentro, tela->widget()->mapToGlobal(dentro));
    // Qt hands an ignored context-menu event on to the parent widgets, so this one can climb from
    // the screen to the background; the pop-up must stay closed even then.
    QApplication::sendEvent(tela->widget(), &sobreATela);
    EXPECT_FALSE(poupup->isVisible());
}

TEST_F(Favoritos, AdicionarERemoverPelaJanelaDaTelaEPeloPoupup)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    // A different entry from the seeded frPlanoContas_, though both start with the same screen
    // name. Favourites are told apart by the full entry name, so this one starts out as not added.
    TMenuItem *entrada = janela->Menu()->Items()->Find("frPlanoContas_Modelo");
    ASSERT_NE(entrada, nullptr);
    janela->acionaEntrada(entrada);
    ASSERT_EQ(janela->areaMDI()->subWindowList().size(), 1);
    QMdiSubWindow *tela = janela->areaMDI()->subWindowList().first();
    janela->areaMDI()->setActiveSubWindow(tela);
    auto *acao = tela->systemMenu()->findChild<QAction *>("miFavoritoTela");
    ASSERT_NE(acao, nullptr);
    // The action's text is worked out when the menu is about to show, so the signal is emitted by
    // hand before each reading of it.
    emit tela->systemMenu()->aboutToShow();
    EXPECT_EQ(acao->text(), "Adicionar aos favoritos");
    acao->trigger();
    // Stored by the entry that opened it, last in the order, and listed at once.
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDCAPTION, BDCAMINHO, BDCODSIS, BDINDICE FROM TUSUARIO_FAVORITOS WHERE BDCODUSU = 1 "
              "AND BDCLASSETELA = 'frPlanoContas_Modelo'");
    q->Open();
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->FN("BDCAPTION").toString(), "Planos de contas modelo");
    EXPECT_EQ(q->FN("BDCAMINHO").toString(), "Cadastros > Plano de contas");
    EXPECT_EQ(q->FN("BDCODSIS").toInt(), 4);
    // The next index after the four seeded favourites.
    EXPECT_EQ(q->FN("BDINDICE").toInt(), 5);
    EXPECT_EQ(linhas().last(), "frPlanoContas_Modelo");
    emit tela->systemMenu()->aboutToShow();
    EXPECT_EQ(acao->text(), "Remover dos favoritos");
    acao->trigger();
    EXPECT_FALSE(linhas().contains("frPlanoContas_Modelo"));

    // A row's own menu removes that favourite.
    abrePeloBotao();
    // Row 2 is the second seeded favourite, frCadFuncionario_. The entry added above is already
    // gone, so removing this one leaves three stored.
    QMenu *menu = poupup->menuDaLinha(2);
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction *>("miRemoverFavorito")->trigger();
    EXPECT_EQ(gravados().size(), 3);
    EXPECT_FALSE(linhas().contains("frCadFuncionario_"));
}

TEST_F(Favoritos, OrdemQueNaoGravaAvisaNaoGravaNadaEMostraAGravada)
{
    // The last row written fails: the rows before it must not stay half-reordered.
    discoCheioEm("TUSUARIO_FAVORITOS", "NEW.BDCLASSETELA = 'frPlanoContas_'");
    const QList<std::pair<QString, int>> antes = gravados();
    abrePeloBotao();
    arrasta(1, abaixoDaUltima()); // the plan of accounts to the end
    desativa();
    EXPECT_EQ(gravados(), antes);
    // The failed order is dropped, not kept pending, so closing the pop-up again does not try to
    // write it once more.
    EXPECT_FALSE(poupup->OrdemAlterada());
    const QString t = inst.transcricao();
    EXPECT_TRUE(t.contains("Não foi possível gravar a ordem dos favoritos. A alteração não foi feita.")) << t.toStdString();
    EXPECT_TRUE(t.contains(TDiscoCheio::mensagem())) << t.toStdString();
    abrePeloBotao();
    EXPECT_EQ(linhas(), QStringList{TFavoritoListBoxForm::kPorModulos} + kSemeados);
}

TEST_F(Favoritos, PreferenciaPorModulosQueNaoGravaFicaComoEstava)
{
    discoCheioEm("TUSUARIO_ITEMSTELA_CONFIG", "NEW.BDTELA = 'FavoritosPopup'");
    abrePeloBotao();
    // The preference is written as part of the click, so a failed write must leave the pop-up's
    // flag, the controller's flag and the rows as they were.
    poupup->FavListBoxMouseUp(Qt::LeftButton, centro(0));
    EXPECT_FALSE(poupup->FavoritosPorModulos());
    EXPECT_FALSE(TControlaFavoritos::Instancia()->FavoritosPorModulos());
    EXPECT_EQ(linhas(), QStringList{TFavoritoListBoxForm::kPorModulos} + kSemeados);
    EXPECT_TRUE(inst.transcricao().contains("Não foi possível gravar a preferência de favoritos por módulos"));
}

TEST_F(Favoritos, AdicionarQueNaoGravaAvisaENaoListaOFavorito)
{
    // A condition that is true for any row makes each insert or update of a favourite fail.
    discoCheioEm("TUSUARIO_FAVORITOS", "1 = 1");
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    janela->acionaEntrada(janela->Menu()->Items()->Find("frPlanoContas_Modelo"));
    ASSERT_EQ(janela->areaMDI()->subWindowList().size(), 1);
    QMdiSubWindow *tela = janela->areaMDI()->subWindowList().first();
    janela->areaMDI()->setActiveSubWindow(tela);
    tela->systemMenu()->findChild<QAction *>("miFavoritoTela")->trigger();
    EXPECT_EQ(gravados().size(), 4);
    EXPECT_FALSE(linhas().contains("frPlanoContas_Modelo"));
    // The controller's list in memory must agree with the table, or the system menu would offer to
    // remove a favourite that was never stored.
    EXPECT_FALSE(TControlaFavoritos::Instancia()->EhFavorito("frPlanoContas_Modelo"));
    EXPECT_TRUE(inst.transcricao().contains("Não foi possível gravar os favoritos. A alteração não foi feita."));
}

TEST(GravacaoUsuario, ConexaoPerdidaSegueSeuCaminhoOutrasFalhasSaoAvisadas)
{
    InstalacaoTeste inst(false);
    inst.roteiro("dialogo Não foi possível gravar => OK\n");
    // A lost connection passes through to the caller as an exception. Other outcomes come back as
    // a result: true when the function ends normally, false after the user has been told of the
    // failure.
    EXPECT_THROW(TGravacaoUsuario::grava("x", [] { throw EConexaoPerdida(TConexaoPerdida::mensagem()); }),
                 EConexaoPerdida);
    EXPECT_TRUE(TGravacaoUsuario::grava("x", [] {}));
    // The first argument completes the sentence shown to the user, here "gravar o teste".
    EXPECT_FALSE(TGravacaoUsuario::grava("o teste", [] { throw EDiscoCheio(TDiscoCheio::mensagem()); }));
    // One message: its line when shown and its line when answered.
    EXPECT_EQ(inst.transcricao().count("Não foi possível gravar o teste. A alteração não foi feita."), 2);
}
