// The plug-in form loader and opening plug-in screens by registered class name.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "automacao.h"
#include "catalogo.h"
#include "classestavexbase.h"
#include "definicaomenu.h"
#include "dialogos.h"
#include "excecoes.h"
#include "externalutils.h"
#include "forms.h"
#include "gravalog.h"
#include "inittavex.h"
#include "instalacao_teste.h"
#include "menus.h"
#include "packages.h"
#include "packagesutil.h"
#include "publicas.h"
#include "tavex.h"

namespace {
// Checks how TPackages and TPackagesUtil turn a registered class name into an open form, first
// with small classes registered here and then with screens from real plug-ins. The local forms
// count their constructions in g_criados, while janela->FLancamento shows which form was last
// opened without an owner; together they tell a refused opening from a successful one. The sign-in
// is held in globals that SetUp sets and some tests change midway. Loaded plug-ins stay
// registered, so a test cannot assume that it is the first to load one.
int g_criados = 0;

// Answers no when asked whether it may be created. The count rises only in the constructor, so it
// also shows whether the form was built and then thrown away.
class TfrTesteRecusa : public TForm {
public:
    explicit TfrTesteRecusa(QObject *o) : TForm(o) { ++g_criados; }
    static bool podeCriarFormPush_NoTavex() { return false; }
};
class TfrTesteAceita : public TForm {
public:
    explicit TfrTesteAceita(QObject *o) : TForm(o) { ++g_criados; }
    static bool podeCriarFormPush_NoTavex() { return true; }
};
// Has no podeCriarFormPush_NoTavex at all, the case of a class that leaves the question unanswered
// and is still created.
class TfrTesteSimples : public TForm {
public:
    explicit TfrTesteSimples(QObject *o) : TForm(o) { ++g_criados; }
};
// Registered like the forms but derived from QObject alone, so the lookup succeeds and the
// conversion to a form is what fails.
class TNaoEhForm : public QObject {
public:
    explicit TNaoEhForm(QObject *o) : QObject(o) {}
};
// The constructor throws, as a data module does when it cannot reach its database.
class TdmTesteQuebrado : public TDataModule {
public:
    explicit TdmTesteQuebrado(QObject *o) : TDataModule(o) { throw EDatabaseError("sem conexão"); }
};
TAVEX_REGISTRA_CLASSE(TfrTesteRecusa)
TAVEX_REGISTRA_CLASSE(TfrTesteAceita)
TAVEX_REGISTRA_CLASSE(TfrTesteSimples)
TAVEX_REGISTRA_CLASSE(TNaoEhForm)
TAVEX_REGISTRA_CLASSE(TdmTesteQuebrado)

// The registered screens that the entries of a menu form's menu open: an entry's name is
// two letters, the class name less "Tfr", "_" and a suffix.
QStringList telasDoMenu(const QString &formMenu)
{
    // Built without an owner and freed on return, so only names leave this function. The class
    // must already be registered, since the lookup's result is used unchecked.
    std::unique_ptr<QObject> form(TClassesTavexBase::GetClass(formMenu)->cria(nullptr));
    const auto *menu = form->findChild<TMainMenu *>();
    if (!menu) {
        // A fatal ASSERT needs a void function, so the failure is recorded and an empty list
        // returned.
        ADD_FAILURE() << formMenu.toStdString() << " has no main menu";
        return {};
    }
    QStringList telas;
    TDefinicaoMenu::percorre(menu, [&](const TMenuItem *item, const QString &) {
        const int traco = item->Name().indexOf('_');
        // Submenus open nothing themselves, and a name without an underscore gives -1 here, so
        // both are skipped.
        if (item->Count() > 0 || traco < 2) return;
        // In frCadFuncionario_ the underscore is at 16, so 14 characters are taken from position
        // 2, giving TfrCadFuncionario.
        const QString classe = "Tfr" + item->Name().mid(2, traco - 2);
        // Several entries may lead to one screen, which is listed once; entries whose class is not
        // registered are passed over.
        if (TClassesTavexBase::GetClass(classe) && !telas.contains(classe)) telas << classe;
    });
    return telas;
}

class Formularios : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is shared by the whole process, so the exact counts in the tests depend on
        // this reset.
        g_criados = 0;
        // The demo user of the master group is signed in.
        ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
        WP_GRUPO_MASTER = true;
        WP_CODIGOUSUARIO = 1;
        janela = new TfrTavex;
    }
    void TearDown() override
    {
        janela->FechaTelas();
        delete janela;
        WP_GRUPO_MASTER = false;
        ExternalUtils::defineHandleQTX(0);
    }
    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    TPackages pacotes;
};
}

TEST_F(Formularios, ClasseQueRecusaNaoECriada)
{
    // A form is opened first so that FLancamento is not null; otherwise a refusal that wrongly
    // cleared it would go unnoticed.
    pacotes.CarregaForm("TfrTesteSimples");
    TForm *antes = janela->FLancamento;
    ASSERT_TRUE(antes);
    pacotes.CarregaForm("TfrTesteRecusa");
    EXPECT_EQ(g_criados, 1);
    EXPECT_EQ(janela->FLancamento, antes);
}

TEST_F(Formularios, DuasAberturasCriamDuasInstancias)
{
    pacotes.CarregaForm("TfrTesteAceita");
    TForm *primeira = janela->FLancamento;
    pacotes.CarregaForm("tfrtesteaceita"); // class names are not case sensitive
    EXPECT_EQ(g_criados, 2);
    // A form that is already open is not reused: each call builds its own instance in a window of
    // its own.
    EXPECT_NE(janela->FLancamento, primeira);
    EXPECT_EQ(janela->areaMDI()->subWindowList().size(), 2);
}

TEST_F(Formularios, NomeDesconhecidoNaoFazNada)
{
    // An unknown name is ignored without an exception on the four routes: current screen, owned
    // form, modal form and data module.
    pacotes.CarregaForm("TfrQueNaoExiste");
    pacotes.CarregaForm("TfrQueNaoExiste", janela);
    pacotes.CarregaFormModal("TfrQueNaoExiste");
    pacotes.CarregarDataModulo("TdmQueNaoExiste");
    EXPECT_EQ(g_criados, 0);
    EXPECT_TRUE(janela->FLancamento.isNull());
}

TEST_F(Formularios, ClasseQueNaoEFormularioLevantaConversaoInvalida)
{
    // Unlike an unknown name, a registered class of the wrong kind is a programming error and
    // raises an exception on each of the three form routes.
    EXPECT_THROW(pacotes.CarregaForm("TNaoEhForm"), EInvalidCast);
    EXPECT_THROW(pacotes.CarregaForm("TNaoEhForm", janela), EInvalidCast);
    EXPECT_THROW(pacotes.CarregaFormModal("TNaoEhForm"), EInvalidCast);
}

TEST_F(Formularios, ComDonoNaoPerguntaNemMarcaOLancamento)
{
    QObject dono;
    // With an owner, the class that refuses is created all the same: its permission function is
    // consulted only for openings without one.
    pacotes.CarregaForm("TfrTesteRecusa", &dono);
    EXPECT_EQ(g_criados, 1);
    EXPECT_TRUE(janela->FLancamento.isNull());
    auto *f = dono.findChild<TForm *>();
    Q_UNUSED(f);
    // The owner frees the form with it.
    QPointer<TForm> criado = qobject_cast<TForm *>(janela->areaMDI()->subWindowList().value(0)->widget());
    ASSERT_TRUE(criado);
    EXPECT_EQ(criado->owner(), &dono);
}

TEST_F(Formularios, ModalRetornaQuandoOFormularioFechaELiberaOFormulario)
{
    QPointer<TForm> aberto;
    int fechados = 0;
    // The modal call blocks until the form closes, so this runs from a timer inside the form's own
    // event loop and has to be scheduled before the call. Setting the modal result is what ends
    // that loop.
    auto fechaOModal = [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TForm *>(w); f && f->isModalShowing()) {
                aberto = f;
                ++fechados;
                f->setModalResult(mrOk);
            }
    };
    QTimer::singleShot(50, fechaOModal);
    pacotes.CarregaFormModal("TfrTesteSimples");
    EXPECT_EQ(g_criados, 1);
    // Without this check the next one would prove nothing: aberto is also null when the timer
    // found no modal form.
    ASSERT_EQ(fechados, 1);
    EXPECT_TRUE(aberto.isNull()); // freed once closed
    QTimer::singleShot(50, fechaOModal);
    // This opener returns the modal result, so the mrOk set by the timer must come back.
    EXPECT_EQ(TPackagesUtil::CarregaFormModal("TfrTesteSimples"), mrOk);
    ASSERT_EQ(fechados, 2);
    EXPECT_TRUE(aberto.isNull());
}

// The loader asks again whether the signed-in user may open a screen: the payroll clerk
// opens the screens of their privileges and the host's own screens, and no other.
TEST_F(Formularios, TelaSoAbreComPermissaoDoUsuario)
{
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplFolha());
    inst.grava("roteiro.aut", "dialogo permissão => OK\n");
    // The variables have to be set before recarrega, which is what makes the dialogue automation
    // pick up the new script.
    qputenv("TAVEX_AUTOMACAO", QFile::encodeName(inst.modulos() + "roteiro.aut"));
    qputenv("TAVEX_TRANSCRICAO", QFile::encodeName(inst.modulos() + "transcricao.txt"));
    TAutomacaoDialogos::instancia().recarrega();
    TGravaLogArquivoTXT::PastaPadrao = inst.raiz() + "/logs/";
    // SetUp signed in a member of the master group, for whom the refusal tested here would not
    // happen.
    WP_GRUPO_MASTER = false;
    WP_CODIGOUSUARIO = 2;
    struct Caso { const char *classe; bool abre; };
    for (const Caso c : {Caso{"TfrCadFuncionario", true}, {"TfrRelFolhaPagamento", true},
                         {"TfrCadEmpresa", false}, {"TfrTesteSimples", true}}) {
        // Cleared for each case, so a pointer that is set afterwards can only come from this
        // opening.
        janela->FLancamento = nullptr;
        pacotes.CarregaForm(c.classe);
        EXPECT_EQ(!janela->FLancamento.isNull(), c.abre) << c.classe;
    }
    EXPECT_EQ(TPackagesUtil::CarregaForm(janela, "TfrCadEmpresa"), nullptr); // the component library's opener too
    QFile transcricao(inst.modulos() + "transcricao.txt");
    ASSERT_TRUE(transcricao.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(transcricao.readAll());
    // Two refusals, one message each: TfrCadEmpresa in the loop and again through TPackagesUtil.
    EXPECT_EQ(texto.count("Você não tem permissão para acessar esta tela.\tOK\tOK"), 2) << texto.toStdString();
    QFile log(inst.raiz() + "/logs/tavex.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("TfrCadEmpresa: Acesso recusado"));
    WP_GRUPO_MASTER = true; // the master group opens it
    pacotes.CarregaForm("TfrCadEmpresa");
    EXPECT_TRUE(janela->FLancamento);
    // The automation is reloaded after the variables are removed, so later tests in this process
    // do not get this script's answers.
    qunsetenv("TAVEX_AUTOMACAO");
    qunsetenv("TAVEX_TRANSCRICAO");
    TAutomacaoDialogos::instancia().recarrega();
    TGravaLogArquivoTXT::PastaPadrao.clear();
}

TEST_F(Formularios, ModuloDeDadosQuebradoEncerraComCodigo0)
{
    // In this style the child process runs the test program again instead of carrying on from a
    // fork, which matters when Qt may have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Dialogues are suppressed inside the child, which would otherwise have nobody to answer its
    // error message, and the parent's setting is untouched. The empty pattern accepts whatever is
    // written to the error stream.
    EXPECT_EXIT(
        {
            Dialogos::setSuprimidos(true);
            pacotes.CarregarDataModulo("TdmTesteQuebrado");
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Formularios, AbreTelaDoPlugInPeloNomeDaClasse)
{
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplFolha());
    pacotes.CarregaForm("TfrCadFuncionario");
    ASSERT_TRUE(janela->FLancamento);
    // The object name is the class name without its leading T.
    EXPECT_EQ(janela->FLancamento->objectName(), "frCadFuncionario");
    EXPECT_EQ(janela->areaMDI()->activeSubWindow()->widget(), janela->FLancamento.data());

    pacotes.CarregaForm("TfrCadEmpresa");
    auto *grade = janela->FLancamento->findChild<QTableWidget *>("grDados");
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->rowCount(), 5);
    EXPECT_EQ(grade->item(0, 1)->text(), "Clínica Odontológica Sorriso S/S");
}

TEST_F(Formularios, TelaComListaDeParametros)
{
    ASSERT_TRUE(TClassesTavexBase::tryLoadBplFolha());
    QObject a, b;
    a.setObjectName("Padaria Pão Quente Ltda");
    b.setObjectName("Transportadora Rota Sul Ltda");
    // The screen reads the companies from the objects' names: two objects give the count in the
    // label, and item 1 is the second of them.
    TForm *f = TPackagesUtil::CarregaFormParamsObj("TfrRelFolhaPagamento", janela, {&a, &b});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->findChild<QLabel *>("lbParametros")->text(), "2 empresa(s) selecionada(s).");
    EXPECT_EQ(f->findChild<QListWidget *>("lbSelecionados")->item(1)->text(), "Transportadora Rota Sul Ltda");
}

TEST_F(Formularios, MenuDoSistemaVemDoPlugIn)
{
    ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
    WP_GRUPO_MASTER = false; // a user with no privileges: the screen's entry is disabled
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    for (QAction *a : janela->barraMenu()->findChildren<QAction *>())
        if (a->objectName().startsWith("frCadFuncionario_")) EXPECT_FALSE(a->isEnabled());
    WP_GRUPO_MASTER = true;
    // The entries are enabled or disabled while the system's menu is loaded, so changing the
    // global is not enough and the system has to be loaded again.
    ASSERT_TRUE(janela->CarregaSistema(tsQuirel));
    EXPECT_EQ(janela->FSistema, int(tsQuirel));
    EXPECT_TRUE(janela->barraMenu()->findChild<QMenu *>("unRelatorios"));
    QAction *cadFunc = nullptr;
    for (QAction *a : janela->barraMenu()->findChildren<QAction *>())
        if (a->objectName().startsWith("frCadFuncionario_")) cadFunc = a;
    ASSERT_TRUE(cadFunc);
    cadFunc->trigger();
    ASSERT_TRUE(janela->FLancamento);
    EXPECT_EQ(janela->FLancamento->objectName(), "frCadFuncionario");
    WP_GRUPO_MASTER = false;
    ExternalUtils::defineHandleQTX(0);
}

// Every system of the catalogue can be entered: its loader registers its menu form, that
// form carries the system's menu, every screen the load registered is reached from a menu
// it brought, and every registered screen those menus open becomes the current screen.
TEST_F(Formularios, CadaSistemaDoCatalogoAbreSeuMenuESuasTelas)
{
    TInitPacotes().LoadPackages(nullptr, nullptr);
    // Used below to recognise menu forms: a newly registered class with a .menu file of the same
    // name is one, not a screen.
    const QString pastaMenus = InstalacaoTeste::pastaFontes() + "/modules/menus/";
    for (const TSistemaCatalogo &s : TCatalogoSistemas::sistemas()) {
        const QString formMenu = QString::fromLatin1(s.formMenu);
        SCOPED_TRACE(s.formMenu);
        // Taken before the load, so that the difference afterwards is what this system brought.
        const QStringList antes = TClassesTavexBase::classesRegistradas();
        // The push system is never loaded: its menu form comes with the base packages.
        if (s.carrega) ASSERT_TRUE(s.carrega()) << TClassesTavexBase::ultimoErro().toStdString();
        ASSERT_TRUE(TClassesTavexBase::GetClass(formMenu));

        // Empty when an earlier test already loaded the plug-in.
        QStringList novas = TClassesTavexBase::classesRegistradas();
        novas.removeIf([&](const QString &c) { return antes.contains(c); });
        QStringList menus{formMenu}; // plus any other variant the load brought (finance)
        for (const QString &c : novas)
            if (c != formMenu && QFileInfo::exists(pastaMenus + c + ".menu")) menus << c;
        QStringList telas;
        for (const QString &m : menus)
            for (const QString &t : telasDoMenu(m))
                if (!menus.contains(t) && !telas.contains(t)) telas << t;
        // The reverse check: a class that the load registered and no menu entry leads to would be
        // a screen the user can never reach.
        for (const QString &c : novas)
            if (!menus.contains(c)) EXPECT_TRUE(telas.contains(c)) << c.toStdString() << " is opened by no menu entry";
        // The common screens, and at least one of the plug-in's own (the push system has none).
        EXPECT_GE(telas.size(), s.carrega ? 3 : 2);

        for (const QString &t : telas) {
            // Cleared first, or the previous screen would pass for this one when nothing opens.
            janela->FLancamento = nullptr;
            EXPECT_NO_THROW(pacotes.CarregaForm(t)) << t.toStdString();
            ASSERT_TRUE(janela->FLancamento) << t.toStdString();
            EXPECT_EQ(janela->FLancamento->objectName(), t.mid(1));
        }
        // Closes this system's screens before the next one is loaded, so they do not pile up over
        // the catalogue.
        janela->FechaTelas();
    }
}
