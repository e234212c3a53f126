// The menu builder and the privileges: entries copied from small definitions, enabled by
// the user's privilege names and the fixed rules, and the report entries of the host.
#include <gtest/gtest.h>

#include <QPointer>

#include "catalogo.h"
#include "classestavexbase.h"
#include "definicaomenu.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "menugroup.h"
#include "menus.h"
#include "publicas.h"
#include "sqlmgr.h"

namespace {
// Builds small menus from text definitions and checks which entries are kept, how their captions
// change, which are enabled and which report entries the repository table adds. Each test sets the
// WP_ globals that describe the user and the installation; monta() then loads the definition into
// origem and grupo copies it into sistema, where item() looks entries up by name. Enabling depends
// on the master flag, the privilege rows of the user's group and fixed rules for certain entries.
// The globals outlive a test, so SetUp gives the main ones a known value and a test that changes
// others must restore them.
class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
        ASSERT_TRUE(TClassesTavexBase::tryLoadBplFolha());
        WP_CODIGOUSUARIO = 2; // the restricted payroll clerk of the demo data
        WP_GRUPO_MASTER = false;
        // A code other than the maker's: with it the "QTX (interno)" menu is dropped, while
        // NaCasaDoFabricanteOInternoAparece sets 50 and gets it.
        WP_PERSONALIZACAO_CODIGO = 1234;
        WP_CODIGOUSUARIOINTRANET = 0;
        // With this value the menus show the repository rows stored with BDCODSIS 2, which most
        // report tests below insert.
        WP_SISTEMA = 2;
    }
    void TearDown() override { ExternalUtils::defineHandleQTX(0); }

    // Builds the definition into a system menu with a fresh group.
    void monta(const char *definicao)
    {
        // Neither menu is cleared here, so a test that builds more than once clears both first.
        // The group is the fixture's member, shared by the builds of one test.
        TDefinicaoMenu::carrega(&origem, QString::fromUtf8(definicao));
        grupo.MontaMenu(&origem, &sistema);
    }
    // Null when no such entry reached the system menu, which is how the tests detect dropped
    // entries.
    TMenuItem *item(const char *nome) { return sistema.Items()->Find(QLatin1String(nome)); }

    // Members are destroyed in reverse order: the group goes first, then the menus, and the
    // installation last.
    InstalacaoTeste inst;
    TMainMenu origem, sistema;
    TMenuGroup grupo;
};

// Replaces the whole privilege list of group 2, so an empty list leaves the group with none. Each
// name is first made to exist in TPRIVILEGIO and then linked to the group by name.
void privilegios(const QStringList &nomes)
{
    TSQLMGRDoPool q;
    q->setSQL("DELETE FROM TPRIVILEGIO_GRUPOUSUARIO WHERE BDCODGRUPO = 2");
    q->ExecSQL();
    // Static, so codes keep rising from 101 across calls and a new name never gets a code handed
    // out by an earlier call.
    static int codigo = 100;
    for (const QString &n : nomes) {
        q->setSQL("UPDATE OR INSERT INTO TPRIVILEGIO (BDCODPRIV, BDNOMEPRIV) VALUES (:c, :n) MATCHING (BDNOMEPRIV)");
        q->bind("c", ++codigo);
        q->bind("n", n);
        q->ExecSQL();
        q->setSQL("INSERT INTO TPRIVILEGIO_GRUPOUSUARIO (BDCODGRUPO, BDCODPRIV) "
                  "SELECT 2, BDCODPRIV FROM TPRIVILEGIO WHERE BDNOMEPRIV = :n");
        q->bind("n", n);
        q->ExecSQL();
    }
}
}

TEST_F(Menus, CopiaNomesLegendasEAtributos)
{
    // The master flag takes privileges out of the picture, leaving only the copying rules under
    // test.
    WP_GRUPO_MASTER = true;
    // Indentation gives the nesting: two spaces put unTabelas under unCadastros, and four put
    // frCadEmpresa_2 under unTabelas.
    monta("unCadastros | &CADASTROS GERAIS\n"
          "  frCadFuncionario_ | FUNCIONÁRIOS | shortcut=Ctrl+F\n"
          "  N1 | -\n"
          "  unTabelas | tabelas\n"
          "    frCadEmpresa_2 | empresas\n"
          "unInterno | QTX (interno) | tag=-1, hidden\n"
          "  frCadUsuario_ | Usuários\n"
          "unOculto | Outra coisa | tag=-1, hidden\n"
          "  frCadEmpresa_3 | Empresas\n"
          "frPlanoContas_ | Plano de contas\n");
    ASSERT_TRUE(item("unCadastros"));
    // Capitals are lowered after the first letter and the accelerator mark survives: "&CADASTROS
    // GERAIS" becomes "&Cadastros gerais".
    EXPECT_EQ(item("unCadastros")->Caption, "&Cadastros gerais");
    EXPECT_EQ(item("frCadFuncionario_")->Caption, "Funcionários");
    EXPECT_EQ(item("frCadFuncionario_")->ShortCut, QKeySequence("Ctrl+F"));
    // A caption of "-" makes a separator line.
    EXPECT_TRUE(item("N1")->IsLine());
    EXPECT_EQ(item("frCadEmpresa_2")->Parent()->Name(), "unTabelas");
    EXPECT_EQ(item("frPlanoContas_")->Caption, "Plano de contas"); // top-level leaves keep their caption
    EXPECT_FALSE(item("unInterno"));  // maker-only: not on this installation
    EXPECT_FALSE(item("unOculto"));   // invisible and not "QTX (interno)": dropped everywhere
    for (const char *n : {"frCadFuncionario_", "frCadEmpresa_2", "unTabelas", "unCadastros"})
        EXPECT_TRUE(item(n)->Enabled) << n; // a master-group user gets every leaf
}

TEST_F(Menus, NaCasaDoFabricanteOInternoAparece)
{
    WP_GRUPO_MASTER = true;
    // Both top entries are hidden with tag -1, so at the maker's code only the caption "QTX
    // (interno)" decides which one stays.
    WP_PERSONALIZACAO_CODIGO = 50;
    monta("unInterno | QTX (interno) | tag=-1, hidden\n  frCadUsuario_ | Usuários\n"
          "unOculto | Outra | tag=-1, hidden\n  frCadEmpresa_ | Empresas\n");
    EXPECT_TRUE(item("unInterno"));
    EXPECT_FALSE(item("unOculto"));
}

TEST_F(Menus, PrivilegiosPorPrefixo)
{
    // The final underscore belongs to the key. "CADFUNCIONARIO_TFUNC" begins with CADFUNCIONARIO_,
    // but "xxRELFOLHAPAGAMENTO" ends one character short of RELFOLHAPAGAMENTO_ even when read from
    // its third character.
    privilegios({"CADFUNCIONARIO_TFUNC", "xxRELFOLHAPAGAMENTO", "STATUS_"});
    monta("unCadastros | &Cadastros\n"
          "  frCadFuncionario_ | Funcionários\n"            // key CADFUNCIONARIO_: privilege begins with it
          "  frRelFolhaPagamento_ | Folha\n"                // key RELFOLHAPAGAMENTO_: not a prefix of "xxRELFOLHAPAGAMENTO"
          "  frCadEmpresa_ | Empresas\n"                    // no privilege
          "  frStatus_ | Status\n"                          // push key outside a push entry
          "unVazio | Vazio\n"
          "  frNaoExiste_ | Nada\n");
    EXPECT_TRUE(item("frCadFuncionario_")->Enabled);
    EXPECT_FALSE(item("frRelFolhaPagamento_")->Enabled);
    EXPECT_FALSE(item("frCadEmpresa_")->Enabled);
    // The group does hold STATUS_, yet holding it is not enough in this position.
    EXPECT_FALSE(item("frStatus_")->Enabled);
    EXPECT_TRUE(item("unCadastros")->Enabled);  // one enabled child is enough
    // A parent follows its children: with none enabled it is disabled too.
    EXPECT_FALSE(item("unVazio")->Enabled);
    privilegios({"xxRELFOLHAPAGAMENTO_"});      // from the third character on it begins with the key
    // Works on the entries already copied, without a rebuild, and must move Enabled both ways: one
    // entry turns on and another turns off.
    grupo.PrivilegioMenu(&sistema);
    EXPECT_TRUE(item("frRelFolhaPagamento_")->Enabled);
    EXPECT_FALSE(item("frCadFuncionario_")->Enabled);
}

TEST_F(Menus, RegrasFixasDasEntradas)
{
    WP_GRUPO_MASTER = true;
    struct Caso { int usuario; bool rh, vx; };
    // These import entries depend on the user number even for a master: user 1 gets both, user 2
    // only the vx one, and user 3 neither.
    for (const Caso c : {Caso{1, true, true}, {2, false, true}, {3, false, false}}) {
        WP_CODIGOUSUARIO = c.usuario;
        // Without clearing, item() could find the entry built for the previous user.
        sistema.Items()->Clear();
        origem.Items()->Clear();
        monta("unImportacoes | &Importações\n"
              "  rhImportacaoConcorrentes_TRELATORIOS__IMP | De outros sistemas\n"
              "  vxImportacaoConcorrentes_TRELATORIOS__IMP | De outros sistemas (contábil)\n");
        EXPECT_EQ(item("rhImportacaoConcorrentes_TRELATORIOS__IMP")->Enabled, c.rh) << c.usuario;
        EXPECT_EQ(item("vxImportacaoConcorrentes_TRELATORIOS__IMP")->Enabled, c.vx) << c.usuario;
    }
    // A user blocked until an intranet login is registered keeps only the user register.
    WP_USUARIO_BLOQUEADO_SEM_LOGINSENHA_ACS = true;
    sistema.Items()->Clear();
    origem.Items()->Clear();
    monta("unCadastros | &Cadastros\n  frCadUsuario_TUSUARIO__CAD | Usuários\n  frCadEmpresa_ | Empresas\n");
    EXPECT_TRUE(item("frCadUsuario_TUSUARIO__CAD")->Enabled);
    EXPECT_FALSE(item("frCadEmpresa_")->Enabled);
    // SetUp does not reset this global, so leaving it on would disable entries in later tests.
    WP_USUARIO_BLOQUEADO_SEM_LOGINSENHA_ACS = false;
}

TEST_F(Menus, RelatoriosDoRepositorioUmaVezSo)
{
    WP_GRUPO_MASTER = true;
    TSQLMGRDoPool q;
    // The kind picks the menu: 0 and 2 land under unRelatorios, 1 under unIntegracoes. A folder in
    // the path that matches an existing caption, here "Folha", puts the report inside that entry.
    struct Rel { int codigo; const char *arquivo; int tipo; };
    for (const Rel &r : {Rel{1, "Folha\\\\Resumo da folha.rel_1", 0}, Rel{2, "Folha\\\\Recibos.rel_0", 0},
                         Rel{3, "Provisões.abc_0", 2}, Rel{4, "Exportação contábil.exp_1", 1}}) {
        q->setSQL("INSERT INTO TREPOSITORIO (BDCODREP, BDCHAVEQTX, BDCODSIS, BDTIPREL, BDARQUIVO) "
                  "VALUES (:c, :c, 2, :t, :a)");
        q->bind("c", r.codigo);
        q->bind("t", r.tipo);
        // The literals above hold two backslashes in a row; the stored path gets the single one
        // that separates folder and file.
        q->bind("a", QString::fromUtf8(r.arquivo).replace("\\\\", "\\"));
        q->ExecSQL();
    }
    monta("unRelatorios | &Relatórios\n  unFolha | Folha\n    frRelFolhaPagamento_ | Folha de pagamento\n"
          "unIntegracoes | &Integrações\n  frExportacao_ | Exportação\n");
    grupo.MontaMenuRelatorio(&sistema); // a second refresh leaves one copy of each
    TMenuItem *folha = item("unFolha");
    ASSERT_TRUE(folha);
    QStringList nomes;
    for (TMenuItem *f : folha->itens()) nomes << f->Name();
    // Recibos, code 2, comes before Resumo, code 1, so the order is not that of the report codes.
    // The entry from the definition stays first.
    EXPECT_EQ(nomes, (QStringList{"frRelFolhaPagamento_", "mmGerador_Rel_Aut_2", "mmGerador_Rel_Aut_1"}));
    TMenuItem *resumo = item("mmGerador_Rel_Aut_1");
    // The extension is cut off and dots are added. Its final digit reappears as the image: rel_1
    // gives ImageIndex 1 and rel_0 gives 0.
    EXPECT_EQ(resumo->Caption, "Resumo da folha...");
    EXPECT_EQ(resumo->ImageIndex, 1);
    EXPECT_EQ(resumo->Tag, 0);
    EXPECT_EQ(item("mmGerador_Rel_Aut_2")->ImageIndex, 0);
    TMenuItem *provisoes = item("mmGerador_Rel_Aut_3");
    ASSERT_TRUE(provisoes);
    // A file name without a folder puts the entry directly under the menu.
    EXPECT_EQ(provisoes->Parent()->Name(), "unRelatorios");
    EXPECT_EQ(provisoes->Tag, 1); // "abc" is no report extension
    EXPECT_EQ(item("mmGerador_Rel_Aut_4")->Parent()->Name(), "unIntegracoes");
}

TEST_F(Menus, TrataMenusEnabledSoAceitaEntradasEDados)
{
    TMenuData d;
    d.MenuName = "vxConsultaLancamento_VVRL_EMPRESAS_TLAN__CON";
    d.Enabled = true;
    // This entry needs a chosen company: 0 disables it, and 3 enables it again below.
    WP_EMPRESA = 0;
    TMenuGroup::TrataMenusEnabled(&d);
    EXPECT_FALSE(d.Enabled);
    WP_EMPRESA = 3;
    TMenuGroup::TrataMenusEnabled(&d);
    EXPECT_TRUE(d.Enabled);
    // The same company value that disabled the entry above, so the changed MenuDir alone explains
    // the different result. It also leaves the global at 0, which SetUp does not do.
    WP_EMPRESA = 0;
    d.MenuDir = "Movimentos > Incorporadoras";
    TMenuGroup::TrataMenusEnabled(&d);
    EXPECT_TRUE(d.Enabled); // left as it was
    // A plain QObject is neither of the two accepted types, so the call must throw; FAIL() is
    // reached only if it returns.
    QObject outro;
    try {
        TMenuGroup::TrataMenusEnabled(&outro);
        FAIL();
    } catch (const EInvalidArgument &e) {
        EXPECT_EQ(e.Message(), "TrataMenusEnabled aceita apenas System.Classes TMenuData e TMenuItem");
    }
}

TEST(ChavePrivilegio, DoTerceiroAteOPrimeiroTraco)
{
    // The first two characters are dropped and the rest is put in capitals up to and including the
    // first underscore, so "frConfigSistemas_" gives "CONFIGSISTEMAS_".
    EXPECT_EQ(TMenuGroup::chavePrivilegio("frConfigSistemas_"), "CONFIGSISTEMAS_");
    EXPECT_EQ(TMenuGroup::chavePrivilegio("vxConsultaLancamento_VVRL_EMPRESAS"), "CONSULTALANCAMENTO_");
    // The class name is "T" plus everything before the underscore; the digit after it lets several
    // entries open the same class.
    EXPECT_EQ(TMenuGroup::classeDaEntrada("frConfigSistemas_2"), "TfrConfigSistemas");
}

namespace {
// Report rows of the repository: one per (code, system, kind, file).
void relatorio(int codigo, int codsis, int tipo, const QString &arquivo)
{
    TSQLMGRDoPool q;
    // The code is named twice in the values, so one bind fills both BDCODREP and BDCHAVEQTX.
    q->setSQL("INSERT INTO TREPOSITORIO (BDCODREP, BDCHAVEQTX, BDCODSIS, BDTIPREL, BDARQUIVO) VALUES (:c, :c, :s, :t, :a)");
    q->bind("c", codigo);
    q->bind("s", codsis);
    q->bind("t", tipo);
    q->bind("a", arquivo);
    q->ExecSQL();
}

// Direct children only, in menu order, so a comparison also catches duplicates and misplaced
// entries.
QStringList nomesDosFilhos(const TMenuItem *pai)
{
    QStringList nomes;
    for (const TMenuItem *f : pai->itens()) nomes << f->Name();
    return nomes;
}
}

// Several generated entries after a plug-in entry: each refresh frees every one of them
// once and leaves one copy of each.
TEST_F(Menus, AtualizarRelatoriosComVariasEntradasGeradas)
{
    WP_GRUPO_MASTER = true;
    for (int quantos : {3, 5}) {
        sistema.Items()->Clear();
        origem.Items()->Clear();
        TSQLMGRDoPool q;
        // Each round must see only its own rows; otherwise the second would insert codes 1 to 3
        // again.
        q->setSQL("DELETE FROM TREPOSITORIO");
        q->ExecSQL();
        QStringList esperados{"frRelFolhaPagamento_"};
        for (int i = 1; i <= quantos; ++i) {
            relatorio(i, 2, 0, QString("Folha\\Relatório %1.rel_0").arg(i));
            esperados << QString("mmGerador_Rel_Aut_%1").arg(i);
        }
        // The definition has no "Provisões" entry, so a folder is generated to hold this report.
        relatorio(90, 2, 0, "Provisões\\Férias.rel_0"); // a generated folder too
        monta("unRelatorios | &Relatórios\n  unFolha | Folha\n    frRelFolhaPagamento_ | Folha de pagamento\n");
        // Building already added the reports once; these are three refreshes on top of it.
        for (int vez = 0; vez < 3; ++vez) grupo.MontaMenuRelatorio(&sistema);
        EXPECT_EQ(nomesDosFilhos(item("unFolha")), esperados) << quantos;
        // The folder is still number 0 after the refreshes, so its numbering starts over each
        // time.
        EXPECT_EQ(nomesDosFilhos(item("unRelatorios")), (QStringList{"unFolha", "mmGerador_Rel_Aut_Dir_0"})) << quantos;
    }
}

TEST_F(Menus, ClearReportMenuLiberaTodasAsEntradasDoGrupoUm)
{
    WP_GRUPO_MASTER = true;
    for (int i = 1; i <= 4; ++i) relatorio(i, 2, 0, QString("Folha\\Relatório %1.rel_0").arg(i));
    // Two folder levels missing from the definition, so the report sits inside generated parents
    // that are removed along with it.
    relatorio(9, 2, 0, "Outros\\Sub\\Avulso.rel_0");
    monta("unRelatorios | &Relatórios\n  unFolha | Folha\n    frRelFolhaPagamento_ | Folha de pagamento\n");
    // QPointer turns null when its object is destroyed, which tells a freed entry from one merely
    // taken out of the menu.
    QPointer<TMenuItem> geradoNaPasta = item("mmGerador_Rel_Aut_9");
    ASSERT_TRUE(geradoNaPasta);
    grupo.ClearReportMenu(item("unRelatorios"));
    EXPECT_EQ(nomesDosFilhos(item("unFolha")), QStringList{"frRelFolhaPagamento_"});
    EXPECT_EQ(nomesDosFilhos(item("unRelatorios")), QStringList{"unFolha"});
    EXPECT_FALSE(geradoNaPasta); // freed, not only detached with its folder
}

// A refresh asked by a plug-in runs on a new group: a master user keeps every report,
// integration and query entry usable.
TEST_F(Menus, AtualizacaoDeRelatoriosMantemOMasterHabilitado)
{
    WP_GRUPO_MASTER = true;
    // With no privileges left in the group, the entries can be enabled only through the master
    // flag.
    privilegios({});
    relatorio(1, 2, 0, "Folha\\Resumo.rel_0");
    relatorio(2, 2, 1, "Exportação.exp_1");
    relatorio(3, 2, 4, "Consulta de saldos.con_1");
    monta("unRelatorios | &Relatórios\n  unFolha | Folha\n    frRelFolhaPagamento_ | Folha de pagamento\n"
          "unIntegracoes | &Integrações\n  frExportacao_ | Exportação\n"
          "unConsultas | &Consultas\n  frConsultaSaldo_ | Saldos\n");
    // This group never built the menu, so it has no state from the build and must work out the
    // master's rights in the refresh itself.
    TMenuGroup recarga;
    recarga.MontaMenuRelatorio(&sistema);
    for (const char *n : {"frRelFolhaPagamento_", "mmGerador_Rel_Aut_1", "unFolha", "unRelatorios", "frExportacao_",
                          "mmGerador_Rel_Aut_2", "unIntegracoes", "frConsultaSaldo_", "mmGerador_Rel_Aut_3",
                          "unConsultas"}) {
        ASSERT_TRUE(item(n)) << n;
        EXPECT_TRUE(item(n)->Enabled) << n;
    }
}

// The repository keeps the database code of each system; every system finds its reports.
TEST_F(Menus, RelatoriosDeCadaSistemaPeloCodigoDoBanco)
{
    WP_GRUPO_MASTER = true;
    const auto &sistemas = TCatalogoSistemas::sistemas();
    ASSERT_EQ(sistemas.size(), 15);
    int codigo = 0;
    // Every system's report is stored before any menu is built, so each menu has to pick its own
    // out of all fifteen. The report code is the system's position in the catalogue, counted from
    // 1.
    for (const TSistemaCatalogo &s : sistemas) relatorio(++codigo, s.codsis, 0, QString("Relatório do %1.rel_0").arg(s.codsis));
    codigo = 0;
    for (const TSistemaCatalogo &s : sistemas) {
        ++codigo;
        // The global takes the system's type, while the rows hold its codsis; the menu has to
        // convert one into the other to find the report.
        WP_SISTEMA = s.tipo;
        sistema.Items()->Clear();
        origem.Items()->Clear();
        monta("unRelatorios | &Relatórios\n  frRelFolhaPagamento_ | Folha de pagamento\n");
        EXPECT_EQ(nomesDosFilhos(item("unRelatorios")),
                  (QStringList{"frRelFolhaPagamento_", QString("mmGerador_Rel_Aut_%1").arg(codigo)}))
            << s.itemMenu;
    }
}

// The demo payroll clerk: the seeded privileges open the employees and the payroll
// reports, not the company register.
TEST_F(Menus, AuxiliarDaDemonstracaoUsaAsTelasDosSeusPrivilegios)
{
    // Uses the real payroll menu definition and leaves the privileges as the installation seeded
    // them, with user 2 from SetUp.
    TDefinicaoMenu::carregaArquivo(&origem, InstalacaoTeste::pastaFontes() + "/modules/menus/TfrFolha.menu");
    grupo.MontaMenu(&origem, &sistema);
    for (const char *n : {"frCadFuncionario_", "frRelFolhaPagamento_Analitico", "unCadFuncionarios", "unCadastros"}) {
        ASSERT_TRUE(item(n)) << n;
        EXPECT_TRUE(item(n)->Enabled) << n;
    }
    EXPECT_FALSE(item("frCadEmpresa_TEMPRESAS__CAD")->Enabled);
    // No entry below it is enabled, so the submenu is off, while unCadastros stays on through the
    // employees branch.
    EXPECT_FALSE(item("unCadEmpresas")->Enabled);
}

// The privileges are kept for the session: another user's are read for them, and a sign-in
// reads what another workstation changed since.
TEST_F(Menus, PrivilegiosSeguemOUsuarioEAEntrada)
{
    // Creates user 3 in a new group 3 whose only privilege is RELFOLHAPAGAMENTO_, written as if
    // from another workstation.
    executaEmOutraEstacao(
        {"INSERT INTO TGRUPOUSUARIO (BDCODGRUPO, BDDESCGRUPO, BDMASTER) VALUES (3, 'Relatórios', 'FALSE')",
         "INSERT INTO TUSUARIO (BDCODUSU, BDNOMUSU, BDNOMCOMPLUSU, BDSENUSU, BDCODSIS, BDCONTDESATIVOUSU) "
         "VALUES (3, 'relatorios', 'Emissor de relatórios', 'x', 2, 'FALSE')",
         "INSERT INTO TGRUPOUSUARIO_USUARIO (BDCODGRUPO, BDCODUSU) VALUES (3, 3)",
         "INSERT INTO TPRIVILEGIO_GRUPOUSUARIO (BDCODGRUPO, BDCODPRIV) "
         "SELECT 3, BDCODPRIV FROM TPRIVILEGIO WHERE BDNOMEPRIV = 'RELFOLHAPAGAMENTO_'"});
    const char *definicao = "unFolha | &Folha\n  frCadFuncionario_ | Funcionários\n  frRelFolhaPagamento_ | Folha\n";
    // Rebuilds the menu from nothing for whichever user is current and returns the names that came
    // out enabled.
    auto habilitados = [&] {
        sistema.Items()->Clear();
        origem.Items()->Clear();
        monta(definicao);
        QStringList r;
        for (const char *n : {"frCadFuncionario_", "frRelFolhaPagamento_"})
            if (item(n)->Enabled) r << QLatin1String(n);
        return r;
    };
    EXPECT_EQ(habilitados(), (QStringList{"frCadFuncionario_", "frRelFolhaPagamento_"})); // the clerk, user 2
    // Changing the user number alone must be enough to stop using the clerk's privileges.
    WP_CODIGOUSUARIO = 3;
    EXPECT_EQ(habilitados(), QStringList{"frRelFolhaPagamento_"});
    executaEmOutraEstacao({"INSERT INTO TPRIVILEGIO_GRUPOUSUARIO (BDCODGRUPO, BDCODPRIV) "
                           "SELECT 3, BDCODPRIV FROM TPRIVILEGIO WHERE BDNOMEPRIV = 'CADFUNCIONARIO_'"});
    // The user number is already 3, so it is the sign-in, not a change of user, that brings in the
    // row just added.
    ASSERT_TRUE(TPublicas::SetCodigoUsuario(nullptr, 3));
    EXPECT_EQ(habilitados(), (QStringList{"frCadFuncionario_", "frRelFolhaPagamento_"}));
}
