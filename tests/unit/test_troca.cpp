// Changing system and the session header: the redraw lock, a plug-in's request for
// another system, the report refresh, payroll's own adjustments of its menu, the
// default system by code, and the header's period, panels and help page.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QThread>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "automacao.h"
#include "classestavexbase.h"
#include "desenhomenu.h"
#include "excecoes.h"
#include "dmqtxconnection.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "sessao_teste.h"
#include "menus.h"
#include "metodosclient.h"
#include "metodosexported.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "travas.h"
#include "aplicacao.h"

namespace {
// Each test gets its own installation, signed in as the master user, and a fresh main window. Most
// tests load a system with CarregaSistema and then look at the menu that the load left behind.
class Troca : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraComoMaster(inst);
        janela = new TfrTavex;
    }
    void TearDown() override
    {
        // The window goes first, while the installation it works on still exists: inst is a member
        // and is destroyed only after TearDown. The globals below outlive the fixture, so they are
        // put back by hand for the next test.
        delete janela;
        WP_GRUPO_MASTER = false;
        ExternalUtils::defineHandleQTX(0);
        qunsetenv("TAVEX_RAIZ_SISTEMA");
    }
    QString transcricao() const { return inst.transcricao(); }
    // Searches the menu that is current at the moment of the call, so after another CarregaSistema
    // an entry has to be looked up again.
    TMenuItem *item(const char *nome) { return janela->Menu()->Items()->Find(QLatin1String(nome)); }
    static void executa(const QString &sql)
    {
        TSQLMGRDoPool q;
        q->setSQL(sql);
        q->ExecSQL();
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
};
}

// The lock is a counter: two Begin calls need two End calls before the window redraws, and a
// surplus End must leave it at 0. A count of -1 would let the next Begin bring it back to 0
// without holding anything.
TEST_F(Troca, TravaDeRedesenhoAninhada)
{
    janela->BeginTrocaModulo();
    janela->BeginTrocaModulo();
    janela->EndTrocaModulo();
    EXPECT_FALSE(janela->updatesEnabled()); // the outer level still holds
    janela->EndTrocaModulo();
    EXPECT_TRUE(janela->updatesEnabled());
    janela->EndTrocaModulo(); // one too many: nothing changes
    EXPECT_EQ(janela->FTrocaModuloLock, 0);
    EXPECT_TRUE(janela->updatesEnabled());
}

TEST_F(Troca, PedidoDoPluginSoTrocaParaOutroSistema)
{
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    // The form's address is kept to show that asking for the current system does not create
    // another one.
    const QObject *formAntes = janela->FForm;
    TrocaModulo(tsQuirel); // the current system: nothing is rebuilt
    EXPECT_EQ(janela->FForm.data(), formAntes);
    TrocaModulo(tsOrni);
    EXPECT_EQ(janela->TypeSistema(), tsOrni);
    EXPECT_EQ(janela->Menu(), janela->menuPrincipal("mmOrni"));
    EXPECT_EQ(janela->FTrocaModuloLock, 0);
    EXPECT_TRUE(janela->updatesEnabled());
}

TEST_F(Troca, BotaoDaEmpresaMostraOClienteNoFinanceiro)
{
    WP_EMPRESA = 3;
    WP_NOMEEMPRESA = "Padaria Pão Quente";
    // Of the two selected clients, the button is expected to show the code 47, the last of the
    // list, with the client's name. In another system it goes back to the company's code and name.
    WP_CLI_FINANCEIRO = {12, 47};
    WP_NOMECLIENTE = "Mercado Bom Preço";
    janela->show(); // the company button is handed to the host at the first show
    QApplication::processEvents();
    ASSERT_TRUE(janela->CarregaSistema(tsFinanceiro));
    EXPECT_EQ(janela->botao("barra_empresas")->text(), "47 - Mercado Bom Preço");
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    EXPECT_EQ(janela->botao("barra_empresas")->text(), "3 - Padaria Pão Quente");
    // These are process-wide globals that TearDown does not touch, so they are cleared here.
    WP_CLI_FINANCEIRO.clear();
    WP_EMPRESA = 0;
}

namespace {
// The database-backed server methods, noting the finance jobs it is asked to start.
class ServidorAnotado : public TQTXMetodosClientBanco {
public:
    explicit ServidorAnotado(QStringList *pedidos)
        : TQTXMetodosClientBanco(dmQTXConnection()->GetConexao()), m_pedidos(pedidos) {}
    // Neither override calls its base, so the jobs are only noted in the list and not started.
    void ExecuteThreadFinanceiro_GerarCobrancaServicoProcesso() override { *m_pedidos << "cobranca"; }
    void ExecuteThreadRecebimentoAutomatico() override { *m_pedidos << "recebimento"; }

private:
    QStringList *m_pedidos;
};
}

TEST_F(Troca, FinanceiroDisparaOsTrabalhosDoServidorEmOrdem)
{
    QStringList pedidos;
    // The factory holds a reference to the local list, so it must be taken away before the test
    // returns. The system loaded after finance must add nothing, which the exact comparison at the
    // end proves.
    TQTXMetodosClient::defineFabrica([&] { return std::make_unique<ServidorAnotado>(&pedidos); });
    ASSERT_TRUE(janela->CarregaSistema(tsFinanceiro));
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    TQTXMetodosClient::defineFabrica(nullptr);
    EXPECT_EQ(pedidos, (QStringList{"cobranca", "recebimento"}));
}

namespace {
// Server methods whose push question fails, so the tax books' own adjustments throw.
class ServidorQueFalha : public TQTXMetodosClientBanco {
public:
    // Everything except the push question still goes to the test database, so the load fails at
    // that one point.
    ServidorQueFalha() : TQTXMetodosClientBanco(dmQTXConnection()->GetConexao()) {}
    bool getPushRodando() override { throw EDatabaseError("Falha de teste na pergunta do Push."); }
};

// Collects entries at every depth. An entry that opens a submenu is added itself and then
// searched, while separators are passed over.
void acoesDoMenu(const QWidget *w, QList<QAction *> &acoes)
{
    for (QAction *a : w->actions()) {
        if (a->isSeparator()) continue;
        acoes << a;
        if (a->menu()) acoesDoMenu(a->menu(), acoes);
    }
}
}

TEST_F(Troca, AjusteQueFalhaDeixaOMenuDoNovoSistemaUsavel)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    TQTXMetodosClient::defineFabrica([] { return std::make_unique<ServidorQueFalha>(); });
    // The error reaches the caller, but by then the new system's menu must already be in place.
    // The rest of the test checks that the menu bar was not left with entries of the previous one.
    EXPECT_THROW(janela->CarregaSistema(tsDovra), EDatabaseError);
    TQTXMetodosClient::defineFabrica(nullptr);
    ASSERT_EQ(janela->Menu(), janela->menuPrincipal("mmDovra"));
    QList<QAction *> acoes;
    acoesDoMenu(janela->menuBar(), acoes);
    ASSERT_FALSE(acoes.isEmpty());
    for (QAction *a : acoes) {
        const TMenuItem *e = entradaDaAcao(a);
        ASSERT_TRUE(e) << a->objectName().toStdString();
        // Climbs to the topmost parent: an action left over from the previous system would end at
        // a different root than the current menu's.
        const TMenuItem *raiz = e;
        while (raiz->Parent()) raiz = raiz->Parent();
        EXPECT_EQ(raiz, janela->Menu()->Items()) << a->objectName().toStdString(); // an entry of the new menu
    }
}

TEST_F(Troca, StatusDoPushAcompanhaABuscaNaCasaDoFabricante)
{
    // The action is looked up by name on each call, so the answer reflects the last load.
    auto visivel = [this](const char *nome) {
        return janela->popup("pmTarefas")->findChild<QAction *>(nome)->isVisible();
    };
    // Whether or not its menu form is registered here, the loader's tail runs.
    janela->CarregaSistema(tsMirant);
    EXPECT_TRUE(visivel("barra_buscaPush"));
    EXPECT_FALSE(visivel("barra_statusPush"));
    WP_PERSONALIZACAO_CODIGO = 80000;
    janela->CarregaSistema(tsMirant);
    EXPECT_TRUE(visivel("barra_statusPush"));
    // The installation code is still 80000 here, so it is the change of system that hides both
    // entries.
    ASSERT_TRUE(janela->CarregaSistema(tsDovra)); // no push program running: neither in tax books
    EXPECT_FALSE(visivel("barra_buscaPush"));
    EXPECT_FALSE(visivel("barra_statusPush"));
}

namespace {
// Updates the row with this parameter name or inserts it if there is none, so a test can set the
// same parameter again for each case without duplicates.
void parametroPush(const char *nome, const char *valor)
{
    TSQLMGRDoPool q;
    q->setSQL("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES (:p, :v) MATCHING (BDPARAM)");
    q->bind("p", QString::fromLatin1(nome));
    q->bind("v", QString::fromLatin1(valor));
    q->ExecSQL();
}
}

// The tax books' push entry follows what the server's database says about the push program.
TEST_F(Troca, EntradaPushDoFiscalSegueOBanco)
{
    const QString pasta = inst.raiz() + "/push";
    QDir().mkpath(pasta);
    struct Caso { const char *instalado; bool comPasta; bool visivel; };
    // The entry shows only when the database says the program is installed and its folder is
    // known; taking away either one hides it. Each case reloads the system, because the visibility
    // is decided during the load.
    for (const Caso c : {Caso{"TRUE", true, true}, {"FALSE", true, false}, {"TRUE", false, false}}) {
        parametroPush("PUSH_SERVIDOR", "TRUE");
        parametroPush("PUSH_INSTALADO", c.instalado);
        janela->FDiretorioPush2 = c.comPasta ? pasta : QString();
        ASSERT_TRUE(janela->CarregaSistema(tsDovra));
        // A hidden entry still exists in the menu, so a missing one is a different failure from
        // one with the wrong visibility.
        ASSERT_TRUE(item("unPushQTX"));
        EXPECT_EQ(item("unPushQTX")->Visible, c.visivel) << c.instalado << c.comPasta;
    }
}

// While the push program runs, a push entry opens that program's own screen.
TEST_F(Troca, TelaDoPushAbertaPeloProgramaQuandoEleRoda)
{
    const QString pasta = inst.raiz() + "/push";
    QDir().mkpath(pasta);
    QFile programa(pasta + "/PushQTX");
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/chamada.tmp\"\n"
                   "mv \"$(dirname \"$0\")/chamada.tmp\" \"$(dirname \"$0\")/chamada.txt\"\n");
    programa.close();
    programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    parametroPush("PUSH_INSTALADO", "TRUE");
    parametroPush("PUSH_RODANDO", "TRUE");
    janela->FDiretorioPush2 = pasta;
    ASSERT_TRUE(janela->CarregaSistema(tsDovra));
    ASSERT_TRUE(item("frStatus_"));
    item("frStatus_")->Click();
    QFile chamada(pasta + "/chamada.txt");
    // The program runs as a separate process, so its file appears some time after the click. The
    // wait is at most 200 rounds of 50 ms, 10 seconds, and it ends as soon as the file is there.
    for (int i = 0; i < 200 && !chamada.exists(); ++i) QThread::msleep(50);
    ASSERT_TRUE(chamada.open(QIODevice::ReadOnly));
    EXPECT_EQ(chamada.readAll().trimmed(), "--tela 1 --modo 2");
}

TEST_F(Troca, EntradaDoPushNaoMudaOMenu)
{
    ASSERT_TRUE(janela->CarregaSistema(tsVarel));
    janela->tavexSistemaClick(tsMirant); // no push service here: a notice, and the menu stays
    EXPECT_EQ(janela->Menu(), janela->menuPrincipal("mmVarel"));
    EXPECT_TRUE(transcricao().contains("Você não possui o Push QTX instalado"));
}

TEST_F(Troca, RelatoriosDoPluginRelidosNoMenuAtual)
{
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    executa("INSERT INTO TREPOSITORIO (BDCODREP, BDCODSIS, BDTIPREL, BDARQUIVO) "
            "VALUES (99001, 2, 0, 'Testes\\Relatório novo de teste.rel_0')");
    // Counts captions over the whole tree, whatever submenu the report lands in, so a second copy
    // would give 2. The inner function calls itself, which is why it is a std::function and not a
    // plain auto lambda.
    auto conta = [this] {
        int n = 0;
        std::function<void(TMenuItem *)> anda = [&](TMenuItem *i) {
            for (TMenuItem *f : i->itens()) {
                n += f->Caption.contains("Relatório novo de teste");
                anda(f);
            }
        };
        anda(janela->Menu()->Items());
        return n;
    };
    // The row was inserted after the system was loaded, so the menu does not have it until it is
    // asked to read the reports again.
    EXPECT_EQ(conta(), 0);
    recarregaMenuHost(nullptr);
    EXPECT_EQ(conta(), 1);
    recarregaMenuHost(nullptr); // read again, not added twice
    EXPECT_EQ(conta(), 1);
}

// The repository is kept for the session: a report another workstation wrote is in the
// menu once the plug-in asks for its menu again.
TEST_F(Troca, RelatorioDeOutraEstacaoNoPedidoDoPlugin)
{
    // The entry's name ends in the report's code, 99002 here. The reports submenu may be absent,
    // so it is checked before being searched.
    auto tem = [this] {
        TMenuItem *relatorios = janela->Menu()->Items()->Find("unRelatorios");
        return relatorios && relatorios->Find("mmGerador_Rel_Aut_99002");
    };
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_FALSE(tem());
    executaEmOutraEstacao({"INSERT INTO TREPOSITORIO (BDCODREP, BDCODSIS, BDTIPREL, BDARQUIVO) "
                           "VALUES (99002, 2, 0, 'Relatório de outra estação.rel_0')"});
    recarregaMenuHost(nullptr);
    EXPECT_TRUE(tem());
}

TEST_F(Troca, AjustesDaFolha)
{
    // Only the presence of the file matters: it is created empty, and closed as the temporary
    // object goes away.
    QFile(inst.raiz() + "/autoponto.txt").open(QIODevice::WriteOnly);
    WP_CODIGOUSUARIOINTRANET = 7;
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    // COVID-19 reports copied under the processes entry; the originals keep a "_" and hide.
    TMenuItem *copia = item("UNCOVID19Relatorios");
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->Parent()->Name(), "unCOVID19");
    EXPECT_EQ(copia->Caption, "Relatórios");
    ASSERT_EQ(copia->Count(), item("COVID19")->Count());
    // An entry is found by name, so the copy carries the working name with one underscore and the
    // original gets a second one. Otherwise both would answer to the same name.
    EXPECT_EQ(copia->Items(0)->Name(), "frRelAcordoReducaoJornada_");
    EXPECT_EQ(item("COVID19")->Items(0)->Name(), "frRelAcordoReducaoJornada__");
    EXPECT_FALSE(item("COVID19")->Visible);
    EXPECT_FALSE(item("frExportacaoRoit_")->Visible); // neither the maker's nor 13518
    EXPECT_TRUE(item("frApuracaoPontoAutomatica_")->Visible);
    EXPECT_TRUE(item("frInconformidades_")->Visible);
    EXPECT_FALSE(item("frCorrecaoLancamentosContabeis_")->Visible); // not in the support list

    // The second half turns the conditions around: the file is gone, the installation is 13518 and
    // the intranet code 0 is in the support list. The adjustments are made while loading, so the
    // system is loaded again before checking.
    QFile::remove(inst.raiz() + "/autoponto.txt");
    WP_CODIGOUSUARIOINTRANET = 0;
    WP_PERSONALIZACAO_CODIGO = 13518;
    inst.grava("edicao.ini", "[Suporte]\nCodigosIntranet=3, 0, 12\n");
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_TRUE(item("frExportacaoRoit_")->Visible);
    EXPECT_FALSE(item("frApuracaoPontoAutomatica_")->Visible);
    EXPECT_FALSE(item("frInconformidades_")->Visible);
    EXPECT_TRUE(item("frCorrecaoLancamentosContabeis_")->Visible); // user 1, intranet 0 listed
}

TEST_F(Troca, EscalaDeFeriasPerguntaSoComATravaESoParaEmpresasAtrasadas)
{
    executa("UPDATE TEMPRESAS SET BDPIREX = 'FALSE'");
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_FALSE(transcricao().contains("escala de férias")); // no company of the new Pirex

    // Year and month in one number: March 2026 gives 202603, so months compare as plain integers.
    const int mes = QDate::currentDate().year() * 100 + QDate::currentDate().month();
    // The flags mix 'true' and 'TRUE' on purpose of coverage: both spellings occur in this column
    // across the tests.
    executa(QStringLiteral("UPDATE TEMPRESAS SET BDPIREX = 'true', BDEXPDINIPIREX = 'TRUE', BDNOVOPIREXSOCIAL = 'TRUE', "
                           "BDPIREXESCALA = %1 WHERE BDCODEMP = 1").arg(mes));
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_FALSE(transcricao().contains("escala de férias")); // its scale is up to date

    // One less than the current month is always behind it. In January 202601 becomes 202600, which
    // is no real month but still compares as late.
    executa(QStringLiteral("UPDATE TEMPRESAS SET BDPIREXESCALA = %1 WHERE BDCODEMP = 1").arg(mes - 1));
    {
        // Another session holds the update: nobody is asked.
        TAcessoExclusivo outro(nullptr, TApplicationUtil::CaminhoEXEComBarra());
        // The lock is released when this object leaves the block, so the load after it is free to
        // ask. The transcript accumulates, which is why every check that nothing was asked comes
        // before the one that expects the question.
        ASSERT_TRUE(outro.fTravaManual("PIREX_FERIASEMABERTO"));
        ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
        EXPECT_FALSE(transcricao().contains("escala de férias"));
    }
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_TRUE(transcricao().contains("É necessário atualizar a escala de férias das empresas do Pirex Social"));
    EXPECT_TRUE(transcricao().contains("O processo vai ficar pendente no ícone de notificações do Pirex Social"));
}

// Which companies are in the new Pirex Social is kept as a setting: one that another
// workstation puts there is asked about after the next sign-in.
TEST_F(Troca, EmpresaPostaNoPirexPorOutraEstacaoPerguntaAposAEntrada)
{
    // This load happens while no company qualifies, so the session has already got its answer when
    // the other workstation writes.
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    ASSERT_FALSE(transcricao().contains("escala de férias"));
    const int mes = QDate::currentDate().year() * 100 + QDate::currentDate().month();
    executaEmOutraEstacao({QStringLiteral("UPDATE TEMPRESAS SET BDPIREX = 'TRUE', BDEXPDINIPIREX = 'TRUE', "
                                          "BDNOVOPIREXSOCIAL = 'TRUE', BDPIREXESCALA = %1 WHERE BDCODEMP = 1")
                               .arg(mes - 1)});
    // Signing in again is what makes the session notice the change; the load that follows then
    // asks.
    ASSERT_TRUE(TPublicas::SetCodigoUsuario(nullptr, 1));
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_TRUE(transcricao().contains("É necessário atualizar a escala de férias das empresas do Pirex Social"));
}

TEST_F(Troca, AvisoDoCagedSoAteOPrazoEParaQuemEntraNaFolha)
{
    // Answers the notice with OK so that no one has to. The script is written after the
    // installation was set up, so it must be read again.
    inst.grava("roteiro.aut", "dialogo CAGED => OK\n");
    TAutomacaoDialogos::instancia().recarrega();
    // Company 1 has not exported and must be listed; company 2 has, and must be left out.
    executa("INSERT INTO VRH_EMP_TCAGED (BDCODEMP, BDEXPORTCAGED) VALUES (1, NULL)");
    executa("INSERT INTO VRH_EMP_TCAGED (BDCODEMP, BDEXPORTCAGED) VALUES (2, 'TRUE')");
    const QDateTime noPrazo(QDate(2020, 1, 20), QTime(9, 0));
    executa("UPDATE TUSUARIO SET BDCODSIS = 4 WHERE BDCODUSU = 1");
    // The two calls that must stay silent come first, because the transcript keeps everything
    // shown so far. The date is passed in, so the test does not depend on the day it runs.
    janela->AvisoCagedJaneiro2020(noPrazo);
    EXPECT_FALSE(transcricao().contains("CAGED")); // the user works in accounting
    executa("UPDATE TUSUARIO SET BDCODSIS = 2 WHERE BDCODUSU = 1");
    janela->AvisoCagedJaneiro2020(QDateTime(QDate(2020, 2, 7), QTime(0, 1)));
    EXPECT_FALSE(transcricao().contains("CAGED")); // past the deadline
    janela->AvisoCagedJaneiro2020(noPrazo);
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDNOMEEMP FROM TEMPRESAS WHERE BDCODEMP = 1");
    q->Open();
    // The transcript writes a carriage return as the two characters \r, so the search is for a
    // line that starts with the company's code and name.
    EXPECT_TRUE(transcricao().contains("\\r1 - " + q->FN("BDNOMEEMP").toString().trimmed() + " - "));
    EXPECT_FALSE(transcricao().contains("\\r2 - "));
}

TEST_F(Troca, SefipSemMovimentoPeloPrivilegioComPermissao)
{
    WP_GRUPO_MASTER = false;
    WP_CODIGOUSUARIO = 2; // the payroll clerk of the demo data, group 2
    // Rights are applied while the menu is built, so each question loads the system again.
    auto habilitado = [this] {
        EXPECT_TRUE(janela->CarregaSistema(tsQuirel));
        return item("frSefipSemMovimento_")->Enabled;
    };
    // Starts the group with no privileges, then adds one condition at a time: the privilege, a
    // permission on it, and a name that holds the key. The entry is enabled only when all three
    // are met.
    executa("DELETE FROM TPRIVILEGIO_GRUPOUSUARIO WHERE BDCODGRUPO = 2");
    EXPECT_FALSE(habilitado());
    executa("UPDATE OR INSERT INTO TPRIVILEGIO (BDCODPRIV, BDNOMEPRIV) VALUES (900, 'SEFIP_SEMMOVIMENTO_GERAR') "
            "MATCHING (BDNOMEPRIV)");
    executa("INSERT INTO TPRIVILEGIO_GRUPOUSUARIO (BDCODGRUPO, BDCODPRIV) VALUES (2, 900)");
    EXPECT_FALSE(habilitado()); // the privilege alone, with no permission on it
    executa("INSERT INTO TPERMISSAO_PRIVILEGIO (BDCODGRUPO, BDCODPRIV, BDPERMISSAO) VALUES (2, 900, 'CONSULTAR')");
    EXPECT_FALSE(habilitado()); // the name does not hold the key "SefipSemMovimento"
    // The key is matched without regard to case, as a continuous piece of the name:
    // SEFIPSEMMOVIMENTO holds it, while the underscore in SEFIP_SEMMOVIMENTO breaks it.
    executa("UPDATE TPRIVILEGIO SET BDNOMEPRIV = 'GERA_SEFIPSEMMOVIMENTO' WHERE BDCODPRIV = 900");
    EXPECT_TRUE(habilitado());
}

TEST(Sessao, SistemaPadraoPeloCodigo)
{
    struct Caso { int codsis; TTypeSistema esperado; };
    // Codes 0, 1, 12, 16 and 19 all lead to the same system; the others listed have one of their
    // own.
    for (const Caso &c : {Caso{0, tsVarel}, Caso{1, tsVarel}, Caso{12, tsVarel}, Caso{16, tsVarel},
                          Caso{19, tsVarel}, Caso{2, tsQuirel}, Caso{5, tsFinanceiro}, Caso{11, tsMirant},
                          Caso{17, tsPonto}, Caso{18, tsBI}})
        EXPECT_EQ(TfrTavex::sistemaPadrao(c.codsis), c.esperado) << c.codsis;
}

TEST(Sessao, PaginaDeAjudaDaVersao)
{
    // Dots and slashes become underscores and the space is dropped, so 2026.12/0345 B gives
    // 2026_12_0345B, a name valid as a file.
    EXPECT_EQ(TfrTavex::arquivoAjudaDaVersao("2026.12/0345 B"), "ajuda/2026_12_0345B.htm");
    EXPECT_EQ(TfrTavex::arquivoAjudaDaVersao("5.1"), "ajuda/5_1.htm");
}

TEST(Sessao, ChaveDoMenuDeJanelasDoFabricante)
{
    // Installation 50 has the menu even in 2030; for 80000 the last day is 30 July 2026,
    // inclusive; 1234 does not get it.
    EXPECT_TRUE(TfrTavex::usaMenuJanela(50, QDate(2030, 1, 1)));
    EXPECT_TRUE(TfrTavex::usaMenuJanela(80000, QDate(2026, 7, 30)));
    EXPECT_FALSE(TfrTavex::usaMenuJanela(80000, QDate(2026, 7, 31)));
    EXPECT_FALSE(TfrTavex::usaMenuJanela(1234, QDate(2026, 1, 1)));
}

TEST_F(Troca, CompetenciaPorExtensoEPaineisQueSoCrescem)
{
    // 202603 is shown as the first day of that month with its name. With 0 there is no chosen
    // period and the text starts with today's date.
    WP_REFERENCIA = 202603;
    janela->setDataSistema();
    EXPECT_EQ(janela->botao("barra_calendario")->text(), "01/03/2026 MARÇO");
    WP_REFERENCIA = 0;
    janela->setDataSistema();
    EXPECT_TRUE(janela->botao("barra_calendario")->text().startsWith(QDate::currentDate().toString("dd/MM/yyyy")));

    janela->StatusText("Usuário: um nome bem comprido para o painel", stt_Usuario);
    auto *painel = janela->findChild<QLabel *>("pnUsuario");
    // The width is taken after the long text; the shorter one must replace the text and leave the
    // width alone, so the panels do not jump with each message.
    const int largo = painel->minimumWidth();
    janela->StatusText("Usuário: ana", stt_Usuario);
    EXPECT_EQ(painel->minimumWidth(), largo);
    EXPECT_EQ(painel->text(), "Usuário: ana");
}
