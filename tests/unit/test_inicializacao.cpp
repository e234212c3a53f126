// Start-up: the base packages with the splash gauge, the process preparation and
// its folder checks, the server's splash picture, the splash progress.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <cstdio>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "classestavexbase.h"
#include "excecoesinicio.h"
#include "forms.h"
#include "iniciartavex.h"
#include "inittavex.h"
#include "instalacao_teste.h"
#include "publicas.h"
#include "senha.h"
#include "sqlmgr.h"

// Runs the start-up code against a throwaway installation: package loading with its gauge, the
// folder checks, decoding of the server's picture, splash progress, the connection file and the
// technical account. Tests that need the database build InstalacaoTeste without an argument; those
// working only on folders pass false. The registered splash, the personalisation code, the umask
// and the password variable belong to the whole process, so tests that change them reset them
// before ending. Cases that would damage the test process, such as dropping root or capping
// memory, run in a child whose exit code carries the result.
TEST(LoadPackages, GaugeAvancaUmPassoPorPacote)
{
    InstalacaoTeste inst;
    struct Caso { int max, progresso, maxFinal, progressoFinal; };
    // Seven packages mean seven steps. A gauge at 0 of 0 has its maximum raised to 7 and ends
    // full; one at 80 of 100 keeps its maximum and ends at 87.
    for (const Caso c : {Caso{0, 0, 7, 7}, Caso{100, 80, 100, 87}, Caso{100, 0, 100, 7}}) {
        TGauge g;
        g.setMaxValue(c.max);
        g.setProgress(c.progresso);
        TInitPacotes().LoadPackages(nullptr, &g);
        EXPECT_EQ(g.MaxValue(), c.maxFinal);
        EXPECT_EQ(g.Progress(), c.progressoFinal);
    }
    EXPECT_NE(HConnection, 0u);
    EXPECT_NE(HQTX, 0u);
    EXPECT_NE(HQTX2, 0u);
    EXPECT_NE(HMQTX, 0u);
    EXPECT_TRUE(TClassesTavexBase::GetClass("TdmQTX"));
    TInitPacotes().LoadPackages(nullptr, nullptr); // no gauge: nothing to advance
}

TEST(LoadPackages, PlugInsFicamDescarregadosAteOUso)
{
    InstalacaoTeste inst;
    // The entry points HBI at a library that does not exist, so the later load of that plug-in
    // must fail and name this file in its error.
    inst.grava("pacotes.ini", "[Pacotes]\nHBI=libAusente.so\n"); // a plug-in that is not installed
    // A stale non-zero handle shows that LoadPackages itself resets it to 0, and that the later
    // non-zero value comes from the load on demand.
    HFolha = 123;
    TInitPacotes().LoadPackages(nullptr, nullptr);
    EXPECT_EQ(HFolha, 0u);
    EXPECT_TRUE(TClassesTavexBase::tryLoadBplFolha());
    EXPECT_NE(HFolha, 0u);
    EXPECT_TRUE(TClassesTavexBase::GetClass("TfrFolha"));
    EXPECT_FALSE(TClassesTavexBase::tryLoadBplBI()); // not installed here
    EXPECT_EQ(HBI, 0u);
    EXPECT_TRUE(TClassesTavexBase::ultimoErro().contains("libAusente.so"));
}

TEST(FormCreateEvent, PastasGravaveisPassam)
{
    InstalacaoTeste inst(false);
    EXPECT_NO_THROW(TInitPacotes().FormCreateEvent());
    for (const QString &p : TInitPacotes::pastasTestadas()) EXPECT_TRUE(QDir(inst.modulos() + p).exists()) << p.toStdString();
    EXPECT_TRUE(QDir(inst.modulos()).entryList({"TMP*.tmp"}).isEmpty());
}

namespace {
unsigned modoDe(const QString &caminho)
{
    // The mask 07777 keeps the setgid bit along with the permissions. A failed stat gives 0, so a
    // missing folder cannot match an expected mode.
    struct stat st {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0;
}
} // namespace

// The folders the check makes are the office group's, 2770, whatever the umask of whoever
// starts first: the next member is never locked out.
TEST(FormCreateEvent, PastasCriadasParaOGrupoComQualquerUmask)
{
    InstalacaoTeste inst(false);
    // Under 077 a plain mkdir loses every group bit, so 2770 appears only if the mode is set
    // explicitly. The umask is process-wide, and is put back before the assertions that follow.
    const mode_t antes = ::umask(077);
    EXPECT_NO_THROW(TInitPacotes().FormCreateEvent());
    ::umask(antes);
    for (const QString &p : TInitPacotes::pastasTestadas()) {
        if (p == "dll" || p == "TEMP") continue; // laid out beforehand by the installation
        EXPECT_EQ(modoDe(inst.modulos() + p), 02770u) << p.toStdString();
    }
    // Folders that already existed need only setgid and full group access, whatever others may do:
    // 02775 & 02070 gives 02070 and passes.
    for (const char *feita : {"dll", "TEMP"}) EXPECT_EQ(modoDe(inst.modulos() + feita) & 02070u, 02070u) << feita;
}

// The office layout: the program folder is the installer's and nobody else writes it; the
// first start (here under umask 077) made the shared sub-folders, and another member of the
// office (another account of the office's group) then passes the check.
TEST(FormCreateEvent, OutroMembroDoEscritorioPassaNaVerificacao)
{
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another account needs root";
    constexpr gid_t kEscritorio = 4242;
    constexpr uid_t kMembro = 4243;
    InstalacaoTeste inst(false);
    // The other account must be able to pass through the root folder to reach the program folder
    // at all.
    ASSERT_EQ(::chmod(QFile::encodeName(inst.raiz()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(inst.modulos()).constData(), 0, kEscritorio), 0);
    // With 02755 the group can read but not create here, so the member depends on the sub-folders
    // made by the first start. The setgid bit hands the office group on to those sub-folders.
    ASSERT_EQ(::chmod(QFile::encodeName(inst.modulos()).constData(), 02755), 0);
    for (const char *feita : {"dll", "TEMP"})
        ASSERT_EQ(::chown(QFile::encodeName(inst.modulos() + feita).constData(), 0, kEscritorio), 0) << feita;
    {
        const mode_t antes = ::umask(077);
        EXPECT_NO_THROW(TInitPacotes().FormCreateEvent());
        ::umask(antes);
    }
    // The child drops root for good, leaving the test process untouched. Groups go before the user
    // id, since setuid removes the right to change them. Exit 3 means the account switch failed, 4
    // that folders were blocked, 0 that the check passed.
    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kEscritorio) != 0 || ::setuid(kMembro) != 0) std::_Exit(3);
            try {
                TInitPacotes().FormCreateEvent();
                std::_Exit(0);
            } catch (const ExceptionSemPermissaoGravacaoLeitura &e) {
                std::fprintf(stderr, "%s\n", e.Message().toUtf8().constData());
                std::_Exit(4);
            }
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FormCreateEvent, ListaAsPastasBloqueadasNaOrdemDoTeste)
{
    InstalacaoTeste inst(false);
    // A plain file under the folder's name blocks it even for root, whom permission bits would not
    // stop. The two are created in the opposite order to the one expected, so the message must
    // follow the check's own list.
    inst.grava("mon", "um arquivo onde deveria haver uma pasta");
    inst.grava("LOCALES", "outro");
    const QString raiz = QDir::cleanPath(inst.modulos());
    try {
        TInitPacotes().FormCreateEvent();
        FAIL() << "blocked folders must raise";
    } catch (const ExceptionSemPermissaoGravacaoLeitura &e) {
        EXPECT_EQ(e.Message(),
                  "Você deve compartilhar a pasta \"modulos\" do servidor e todas as suas subpastas como leitura e "
                  "gravação. Não é possível prosseguir enquanto isto não for feito.\rPastas afetadas: \r\n" +
                      raiz + "/LOCALES\r\n" + raiz + "/mon");
    }
}

TEST(FormCreateEvent, ApagaNetapi32)
{
    InstalacaoTeste inst(false);
    inst.grava("NETAPI32.DLL", "x");
    TInitPacotes().FormCreateEvent();
    EXPECT_FALSE(QFile::exists(inst.modulos() + "NETAPI32.DLL"));
}

TEST(TestLeituraGravacao, ErroOriginalVemNaMensagem)
{
    InstalacaoTeste inst(false);
    const QString pasta = inst.modulos() + "Ajuda";
    inst.grava("Ajuda", "um arquivo onde deveria haver a pasta");
    try {
        TInitPacotes::TestLeituraGravacao(pasta);
        FAIL();
    } catch (const ExceptionSemPermissaoGravacaoLeitura &e) {
        EXPECT_TRUE(e.Message().startsWith("Você deve compartilhar a pasta \"modulos\""));
        // For a single folder the underlying error follows the general text after a lone carriage
        // return.
        EXPECT_TRUE(e.Message().contains("\rErro original: Não foi possível criar a pasta")) << e.Message().toStdString();
    }
}

// The probe writes a new file of its own, of unpredictable name: whatever stands under a
// name that can be guessed (a folder, a link to another file) is neither used nor touched.
TEST(TestLeituraGravacao, ArquivoDeTesteNovoENaoAdivinhavel)
{
    InstalacaoTeste inst(false);
    const QString pasta = inst.modulos() + "Ajuda";
    QDir().mkpath(pasta);
    // Rebuilds the guessable name from machine and user: a machine called "PC-07" contributes "PC"
    // and then "07".
    const QString previsivel = pasta + "/TMP" + fSohLetras(fGetComputerNetName()) + fSohNumeros(fGetComputerNetName()) +
                               fSohLetras(fGetUserName()) + fSohNumeros(fGetUserName()) + ".tmp";
    struct Caso { const char *nome; bool pasta; };
    for (const Caso c : {Caso{"pasta no nome previsível", true}, Caso{"ligação para outro arquivo", false}}) {
        SCOPED_TRACE(c.nome);
        const QString alvo = inst.raiz() + "/alheio.txt";
        // Written anew for each case, so a probe that followed the link would show up as changed
        // content below.
        inst.grava("../alheio.txt", "conteúdo alheio");
        if (c.pasta) QDir().mkpath(previsivel);
        else ASSERT_TRUE(QFile::link(alvo, previsivel));
        EXPECT_NO_THROW(TInitPacotes::TestLeituraGravacao(pasta));
        // exists() follows a link to its target, so isSymLink() also accepts a link whose target
        // has gone.
        EXPECT_TRUE(QFileInfo(previsivel).exists() || QFileInfo(previsivel).isSymLink());
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("conteúdo alheio"));
        // The Files filter leaves out the planted folder but counts the link to a file, hence 0
        // and 1. A probe left behind would add one.
        EXPECT_EQ(QDir(pasta).entryList({"TMP*.tmp"}, QDir::Files).size(), c.pasta ? 0 : 1); // only the link
        // Both cases use the same name, so the first must clear it for the second. Removing the
        // link leaves its target alone.
        if (c.pasta) QDir(previsivel).removeRecursively();
        else QFile::remove(previsivel);
    }
}

TEST(FuncoesDaUnidade, SoNumerosESoLetras)
{
    EXPECT_EQ(fSohNumeros("PC-07 é nº 12"), "0712");
    // Accented letters are dropped, not converted: "João" becomes "Joo".
    EXPECT_EQ(fSohLetras("João-PC_07"), "JooPC");
    EXPECT_EQ(fSohLetras(""), "");
}

namespace {
QJsonArray arrayDe(const QImage &img)
{
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    QStringList v;
    // char may be signed, and the first PNG byte, 137, would then print as -119; the cast keeps
    // values within 0 to 255.
    for (char c : png) v << QString::number(static_cast<unsigned char>(c));
    // The spaces around the commas make the decoder cope with padded values.
    return QJsonArray{v.join(" , "), int(png.size())};
}
}

TEST(ImagemDoServidor, DecodificaOPngEmDecimal)
{
    QImage original(3, 2, QImage::Format_RGB32);
    original.fill(QColor(10, 200, 30));
    const QImage img = UIniciarTavex::ImagemDoServidor(arrayDe(original));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(QColor(img.pixel(2, 1)), QColor(10, 200, 30));
}

TEST(ImagemDoServidor, ValoresFaltandoOuNaoNumericosFalham)
{
    QImage original(2, 2, QImage::Format_RGB32);
    original.fill(Qt::white);
    QJsonArray a = arrayDe(original);
    const int n = a[1].toInt();
    // A count above the number of values is a list error; a value that is not a number, with a
    // matching count, is a conversion error.
    EXPECT_THROW(UIniciarTavex::ImagemDoServidor(QJsonArray{a[0], n + 5}), EListError);
    EXPECT_THROW(UIniciarTavex::ImagemDoServidor(QJsonArray{"137, 80, x7, 71", 4}), EConvertError);
}

namespace {
// Decodes an absurd count with the address space held near what the process uses: a
// reservation of 2 GB would fail. Exit 0 when the count is refused as a list error.
[[noreturn]] void decodificaComMemoriaLimitada()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    qint64 kb = 0;
    // The line reads like "VmSize:  100000 kB"; the text after the label is trimmed and its first
    // word is the size in kB.
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmSize:")) kb = linha.mid(7).trimmed().split(' ').value(0).toLongLong();
    rlimit limite{};
    // Leaves 256 MB above current use, converted to bytes: 100000 kB gives (100000 + 262144) *
    // 1024 = 370835456, far below the 2000000000 asked for.
    limite.rlim_cur = limite.rlim_max = rlim_t(kb + 256 * 1024) * 1024;
    setrlimit(RLIMIT_AS, &limite);
    try {
        UIniciarTavex::ImagemDoServidor(QJsonArray{"137, 80, 78", 2000000000});
    } catch (const EListError &) {
        _exit(0);
    } catch (...) {
        // Exit 1 covers other exceptions, such as a failed allocation; exit 2 means the count was
        // accepted.
        _exit(1);
    }
    _exit(2);
}
}

TEST(ImagemDoServidor, ContagemAbsurdaFalhaAntesDeReservarMemoria)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves address space of its own";
#else
    // The threadsafe style starts the test binary again for the child instead of continuing from a
    // fork, and the memory limit ends with that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(decodificaComMemoriaLimitada(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST(ProgressoSplash, SoAvancaENaoPassaDoMaximo)
{
    QWidget splash;
    auto *g = new TGauge(&splash);
    // defineSplash receives only the widget, so the gauge is made its child and given a name to be
    // found by.
    g->setObjectName("gBarraProgresso");
    g->setMaxValue(100);
    g->setProgress(50);
    UIniciarTavex::defineSplash(&splash);
    UIniciarTavex::ProgressoSplash(40);
    EXPECT_EQ(g->Progress(), 50);
    UIniciarTavex::ProgressoSplash(75);
    EXPECT_EQ(g->Progress(), 75);
    UIniciarTavex::ProgressoSplash(150);
    EXPECT_EQ(g->Progress(), 100);
    // The splash is a local widget; unregistering it keeps the class from holding a pointer to it
    // after the test.
    UIniciarTavex::defineSplash(nullptr);
    UIniciarTavex::ProgressoSplash(80); // no splash: nothing to do
}

TEST(CriaArquivoConexaoComServidor, SoComOParametroOuNaInstalacaoDaCasa)
{
    struct Caso { const char *valor; int personalizacao; bool trava; };
    // The parameter counts as true despite spaces or case. Codes 50 and 85000 create the file even
    // when it is FALSE or null, while 1234 needs it true.
    const Caso casos[] = {{" true ", 1234, true}, {"TRUE", 1234, true}, {"FALSE", 1234, false},
                          {nullptr, 1234, false}, {"FALSE", 50, true}, {nullptr, 85000, true}};
    for (const Caso &c : casos) {
        // A new installation for each case keeps an earlier case's connection file out of the
        // count.
        InstalacaoTeste inst;
        TSQLMGRDoPool q;
        q->setSQL("UPDATE TPARAMETRO SET BDVALORSTR = :v WHERE BDPARAM = 'HEALTHCHECKCONEXOES'");
        q->bind("v", c.valor ? QVariant(QString::fromLatin1(c.valor)) : QVariant());
        q->ExecSQL();
        WP_PERSONALIZACAO_CODIGO = c.personalizacao;
        QObject dono;
        TInitPacotes::CriaArquivoConexaoComServidor(&dono);
        // Listed while the owner object is still alive.
        const QStringList travas = QDir(inst.modulos() + "TEMP/conexoes").entryList({"currentConnection_*"});
        EXPECT_EQ(travas.size(), c.trava ? 1 : 0) << (c.valor ? c.valor : "null") << " " << c.personalizacao;
    }
    WP_PERSONALIZACAO_CODIGO = 0;
}

TEST(LoadAutomatico, ContaTecnicaAcompanhaATrocaDeSenha)
{
    InstalacaoTeste inst;
    const QByteArray anterior = qgetenv("TAVEX_SENHA_TECNICA");
    // Each call runs a new query, so it sees the row as the latest LoadAutomatico left it.
    auto senhaGuardada = [] {
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDSENUSU FROM TUSUARIO WHERE BDNOMUSU = 'push'");
        q->Open();
        return q->FN("BDSENUSU").toString();
    };
    QObject dono;
    qputenv("TAVEX_SENHA_TECNICA", "primeira-senha");
    TInitPacotes().LoadAutomatico(&dono);
    const QString primeira = senhaGuardada();
    EXPECT_TRUE(TSenhaQTX::confere("primeira-senha", primeira));
    TInitPacotes().LoadAutomatico(&dono);
    // Comparing the stored text, not just the password, shows whether the row was rewritten.
    EXPECT_EQ(senhaGuardada(), primeira); // the same password: the hash is kept
    qputenv("TAVEX_SENHA_TECNICA", "segunda-senha");
    TInitPacotes().LoadAutomatico(&dono);
    EXPECT_TRUE(TSenhaQTX::confere("segunda-senha", senhaGuardada()));
    EXPECT_FALSE(TSenhaQTX::confere("primeira-senha", senhaGuardada()));
    // qgetenv gives an empty array for an unset variable as well as an empty one, so both end up
    // unset.
    if (anterior.isEmpty()) qunsetenv("TAVEX_SENHA_TECNICA");
    else qputenv("TAVEX_SENHA_TECNICA", anterior);
}
