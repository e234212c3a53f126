// The check made before code of the installation is loaded or run: owner and write rights
// of the file and of its folder, links resolved.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "ambientefirebird.h"
#include "confiancacodigo.h"
#include "excecoes.h"

namespace {
// Cases that hand files to another owner depend on this, since only root may do so. Child
// processes that change their uid do it after this value is set.
const bool kRoot = ::geteuid() == 0;

QByteArray nativo(const QString &c) { return QFile::encodeName(c); }

// The explicit chmod is needed because mkpath applies the umask and would not set the setgid or
// sticky bits. Only the last folder gets this mode; parents created on the way keep the one the
// umask leaves. A failed ASSERT returns from this helper only, and the calling test goes on.
void pasta(const QString &p, mode_t modo = 0755)
{
    ASSERT_TRUE(QDir().mkpath(p));
    ASSERT_EQ(::chmod(nativo(p).constData(), modo), 0);
}

void arquivo(const QString &p, mode_t modo = 0644)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape
    // would swallow it and not stop at 7f.
    f.write("\x7f" "ELF");
    f.close();
    ASSERT_EQ(::chmod(nativo(p).constData(), modo), 0);
}

// The target is stored as given, so a relative one counts from the folder of the link and not from
// the working directory. The call fails if the name is already taken, so an old link has to be
// removed first.
void liga(const QString &alvo, const QString &nome) { ASSERT_EQ(::symlink(nativo(alvo).constData(), nativo(nome).constData()), 0); }

// lchown changes a link itself and not its target. The same number is used for user and group.
void dono(const QString &p, uid_t uid) { ASSERT_EQ(::lchown(nativo(p).constData(), uid, uid), 0); }

// Each case lays out its own program folder <base>/modulos and names the file checked.
struct Caso {
    const char *nome;
    bool precisaRoot;
    // Receives a base folder that already exists; the case creates everything below it, including
    // modulos.
    std::function<void(const QString &base)> monta;
    const char *arquivo;  // relative to <base>/modulos
    const char *motivo;   // part of the reason; empty when the file may be loaded
};
}

TEST(ConfiancaCodigo, ArquivoEPastaDeDonoConfiavelSemEscritaDoGrupo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // In the expected reasons %1 stands for the base folder of the case. Mode 0646 opens the file
    // to others but not to the group, which separates the two messages, and 02775 adds the setgid
    // bit to a folder the group may write.
    const Caso casos[] = {
        {"arquivo bom", false, [](const QString &b) { pasta(b + "/modulos"); arquivo(b + "/modulos/libBom.so"); },
         "libBom.so", ""},
        {"arquivo que o grupo altera", false,
         [](const QString &b) { pasta(b + "/modulos"); arquivo(b + "/modulos/libFolha.so", 0664); }, "libFolha.so",
         "o arquivo %1/modulos/libFolha.so pode ser alterado pelo grupo"},
        {"arquivo que todos alteram", false,
         [](const QString &b) { pasta(b + "/modulos"); arquivo(b + "/modulos/libFolha.so", 0646); }, "libFolha.so",
         "pode ser alterado por qualquer usuário"},
        {"pasta que o grupo altera", false,
         [](const QString &b) { pasta(b + "/modulos", 02775); arquivo(b + "/modulos/libFolha.so"); }, "libFolha.so",
         "a pasta %1/modulos pode ser alterada pelo grupo"},
        {"arquivo de outro dono", true,
         [](const QString &b) {
             pasta(b + "/modulos");
             arquivo(b + "/modulos/libFolha.so");
             dono(b + "/modulos/libFolha.so", 4242);
         },
         "libFolha.so", "pertence a outro usuário (uid 4242), que não é root nem o dono da instalação"},
        {"link para um arquivo que o grupo altera", false,
         [](const QString &b) {
             pasta(b + "/modulos");
             pasta(b + "/fora");
             // The folder of the link is in order and only the target is group-writable. The
             // reason must name the resolved path under fora, not the name that was asked for.
             arquivo(b + "/fora/libRuim.so", 0664);
             liga(b + "/fora/libRuim.so", b + "/modulos/libFolha.so");
         },
         "libFolha.so", "o arquivo %1/fora/libRuim.so pode ser alterado pelo grupo"},
        {"link para um arquivo numa pasta que todos alteram", false,
         [](const QString &b) {
             pasta(b + "/modulos");
             // Here the file itself has mode 0644. Its folder alone causes the refusal, because
             // whoever may write a folder can replace the files in it.
             pasta(b + "/fora", 0777);
             arquivo(b + "/fora/libRuim.so");
             liga("../fora/libRuim.so", b + "/modulos/libFolha.so");
         },
         "libFolha.so", "a pasta %1/fora pode ser alterada por qualquer usuário"},
        {"link de um nome bom para um arquivo bom", false,
         [](const QString &b) {
             pasta(b + "/modulos");
             pasta(b + "/versoes");
             arquivo(b + "/versoes/libFolha.so.2");
             liga("../versoes/libFolha.so.2", b + "/modulos/libFolha.so");
         },
         "libFolha.so", ""},
        {"arquivo ausente", false, [](const QString &b) { pasta(b + "/modulos"); }, "libFolha.so", "não foi encontrado"},
        {"uma pasta no lugar do arquivo", false, [](const QString &b) { pasta(b + "/modulos/libFolha.so"); },
         "libFolha.so", "não é um arquivo comum"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        if (c.precisaRoot && !kRoot) continue; // a file of another owner cannot be made here
        // Each case that runs gets its own numbered folder, so nothing is left over from the one
        // before. The path is cleaned so that it matches, character by character, the one quoted
        // in the reason.
        const QString base = QDir::cleanPath(dir.filePath(QString::number(++n)));
        // Sets the base folder to 0755 itself; created as a mere parent of modulos it would depend
        // on the umask of whoever runs the tests.
        pasta(base);
        c.monta(base);
        const QString motivo =
            TConfiancaCodigo::motivoRecusa(base + "/modulos/" + c.arquivo, base + "/modulos");
        // An accepted file needs its own branch: every string contains the empty string, so
        // contains() would pass even when a reason came back.
        if (!*c.motivo) {
            EXPECT_TRUE(motivo.isEmpty()) << c.nome << ": " << motivo.toStdString();
        } else {
            const QString esperado = QString::fromUtf8(c.motivo).arg(base);
            EXPECT_TRUE(motivo.contains(esperado)) << c.nome << ": " << motivo.toStdString();
        }
    }
}

// The picture bundles of the shared dll/ folder: the file as for code, the folder writable
// by the group only with the sticky bit (no member can then rename or replace another's file).
TEST(ConfiancaCodigo, BibliotecaDeImagensNaPastaCompartilhada)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Mode 03770 is setgid 02000 plus sticky 01000 plus 0770, which is accepted; 02770 lacks the
    // sticky bit and is refused. With 01777 the sticky bit does not help, because every user may
    // write. The sticky bit excuses the folder only: a file with mode 0660 inside it is still
    // refused.
    const Caso casos[] = {
        {"pasta do grupo com o bit sticky", false,
         [](const QString &b) { pasta(b + "/modulos"); pasta(b + "/modulos/dll", 03770); arquivo(b + "/modulos/dll/D.rcc"); },
         "dll/D.rcc", ""},
        {"pasta só do dono", false,
         [](const QString &b) { pasta(b + "/modulos"); pasta(b + "/modulos/dll"); arquivo(b + "/modulos/dll/D.rcc"); },
         "dll/D.rcc", ""},
        {"pasta do grupo sem o bit sticky", false,
         [](const QString &b) { pasta(b + "/modulos"); pasta(b + "/modulos/dll", 02770); arquivo(b + "/modulos/dll/D.rcc"); },
         "dll/D.rcc", "a pasta %1/modulos/dll pode ser alterada pelo grupo"},
        {"pasta de todos mesmo com o bit sticky", false,
         [](const QString &b) { pasta(b + "/modulos"); pasta(b + "/modulos/dll", 01777); arquivo(b + "/modulos/dll/D.rcc"); },
         "dll/D.rcc", "pode ser alterada por qualquer usuário"},
        {"arquivo que o grupo altera", false,
         [](const QString &b) { pasta(b + "/modulos"); pasta(b + "/modulos/dll", 03770); arquivo(b + "/modulos/dll/D.rcc", 0660); },
         "dll/D.rcc", "o arquivo %1/modulos/dll/D.rcc pode ser alterado pelo grupo"},
        {"arquivo plantado por um membro", true,
         [](const QString &b) {
             pasta(b + "/modulos");
             pasta(b + "/modulos/dll", 03770);
             arquivo(b + "/modulos/dll/D.rcc");
             // The sticky folder lets a member add files, so the owner of the file is what gives
             // this one away.
             dono(b + "/modulos/dll/D.rcc", 4242);
         },
         "dll/D.rcc", "pertence a outro usuário (uid 4242)"},
        {"um FIFO no lugar", false,
         [](const QString &b) {
             pasta(b + "/modulos");
             pasta(b + "/modulos/dll", 03770);
             // Opening a FIFO for reading normally waits for a writer, so the kind of file has to
             // be found out without such an open.
             ASSERT_EQ(::mkfifo(nativo(b + "/modulos/dll/D.rcc").constData(), 0644), 0);
         },
         "dll/D.rcc", "não é um arquivo comum"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        if (c.precisaRoot && !kRoot) continue;
        const QString base = QDir::cleanPath(dir.filePath(QString::number(++n)));
        pasta(base);
        c.monta(base);
        // This is the variant for content that is not code. It takes the same two arguments as
        // motivoRecusa but tolerates the sticky group folder.
        const QString motivo = TConfiancaCodigo::motivoRecusaConteudo(base + "/modulos/" + c.arquivo, base + "/modulos");
        if (!*c.motivo) EXPECT_TRUE(motivo.isEmpty()) << c.nome << ": " << motivo.toStdString();
        else EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo).arg(base))) << c.nome << ": " << motivo.toStdString();
    }
}

TEST(ConfiancaCodigo, DonoDaInstalacaoValeComoRoot)
{
    if (!kRoot) GTEST_SKIP() << "precisa de root para criar arquivos de outro dono";
    QTemporaryDir dir;
    const QString m = dir.filePath("modulos");
    pasta(m);
    arquivo(m + "/libFolha.so");
    // Folder and file go to the same account, which thereby counts as the owner of the
    // installation. The file is accepted although that account is neither root nor the user
    // running the test.
    dono(m, 4242);
    dono(m + "/libFolha.so", 4242);
    EXPECT_EQ(TConfiancaCodigo::motivoRecusa(m + "/libFolha.so", m), QString());
    // A file of a third account is refused, whoever owns the folder.
    dono(m + "/libFolha.so", 4343);
    EXPECT_TRUE(TConfiancaCodigo::motivoRecusa(m + "/libFolha.so", m).contains("uid 4343"));
}

TEST(ConfiancaCodigo, PastaDoProgramaETodasAsSuasBibliotecas)
{
    QTemporaryDir dir;
    const QString m = dir.filePath("modulos");
    pasta(m);
    arquivo(m + "/libSuiteConnection.so");
    arquivo(m + "/libTavexPrincipal.so");
    // The version suffix matters: the scan must recognise libraries by more than a name ending in
    // .so, as the refusal below proves.
    arquivo(m + "/libqualquer.so.6");
    arquivo(m + "/leia.txt", 0666); // not code: not the loader's business
    pasta(m + "/TEMP", 02770);      // a shared folder
    EXPECT_EQ(TConfiancaCodigo::motivoRecusaPastaProgramas(m), QString());

    ASSERT_EQ(::chmod(nativo(m + "/libqualquer.so.6").constData(), 0664), 0);
    EXPECT_TRUE(TConfiancaCodigo::motivoRecusaPastaProgramas(m).contains("libqualquer.so.6 pode ser alterado pelo grupo"));
    // The mode is put back so that the next refusal can only come from the folder.
    ASSERT_EQ(::chmod(nativo(m + "/libqualquer.so.6").constData(), 0644), 0);

    // The old office recipe: the whole folder writable by the group.
    ASSERT_EQ(::chmod(nativo(m).constData(), 02775), 0);
    EXPECT_TRUE(TConfiancaCodigo::motivoRecusaPastaProgramas(m).contains("a pasta " + QDir::cleanPath(m) +
                                                                         " pode ser alterada pelo grupo"));
}

TEST(ConfiancaCodigo, ArvoreDaRaizDoMotorComLinksSeguidos)
{
    QTemporaryDir dir;
    // Stands in for an installed engine package. The root built below has a real firebird.conf of
    // its own and reaches everything else through links into this folder.
    const QString pacote = dir.filePath("pacote");
    pasta(pacote + "/intl");
    pasta(pacote + "/plugins");
    arquivo(pacote + "/intl/libfbintl.so");
    arquivo(pacote + "/plugins/libEngine12.so");
    arquivo(pacote + "/firebird.msg");
    const QString raiz = dir.filePath("modulos/firebird");
    pasta(dir.filePath("modulos"));
    pasta(raiz);
    arquivo(raiz + "/firebird.conf");
    for (const char *e : {"intl", "plugins", "firebird.msg"}) liga(pacote + "/" + e, raiz + "/" + e);
    // The test passes its own uid because all the files here belong to it. This clean result is
    // the baseline: each refusal below then has a single cause.
    EXPECT_EQ(TConfiancaCodigo::motivoRecusaArvore(raiz, ::geteuid()), QString());

    struct Estrago { const char *caminho; mode_t modo; const char *motivo; };
    // The entries move outwards: a file behind a link, a linked folder, the root's own settings,
    // the root itself and finally the folder that holds it.
    const Estrago estragos[] = {
        {"pacote/intl/libfbintl.so", 0664, "libfbintl.so pode ser alterado pelo grupo"}, // behind a link
        {"pacote/intl", 0775, "pacote/intl pode ser alterada pelo grupo"},
        {"modulos/firebird/firebird.conf", 0666, "firebird.conf pode ser alterado por qualquer usuário"},
        {"modulos/firebird", 0775, "modulos/firebird pode ser alterada pelo grupo"},
        {"modulos", 0777, "modulos pode ser alterada por qualquer usuário"},
    };
    // Each round saves the mode, spoils it, checks the reason and restores the mode, so one entry
    // never affects the next.
    for (const Estrago &e : estragos) {
        const QByteArray c = nativo(dir.filePath(e.caminho));
        struct stat antes {};
        ASSERT_EQ(::stat(c.constData(), &antes), 0);
        ASSERT_EQ(::chmod(c.constData(), e.modo), 0);
        const QString motivo = TConfiancaCodigo::motivoRecusaArvore(raiz, ::geteuid());
        EXPECT_TRUE(motivo.contains(e.motivo)) << e.caminho << ": " << motivo.toStdString();
        // The mask drops the file type from st_mode but keeps the setuid, setgid and sticky bits
        // along with the rights.
        ASSERT_EQ(::chmod(c.constData(), antes.st_mode & 07777), 0);
    }

    // A link out to a big tree is no engine root.
    pasta(pacote + "/include");
    // These 500 files all have acceptable modes, so only their number can lead to the refusal. The
    // walk must follow the link to notice them.
    for (int i = 0; i < 500; ++i) arquivo(pacote + "/include/h" + QString::number(i));
    liga(pacote + "/include", raiz + "/include");
    EXPECT_TRUE(TConfiancaCodigo::motivoRecusaArvore(raiz, ::geteuid()).contains("entradas demais"));
}

namespace {
// Gives the message of the refusal, or an empty string when the root is accepted. It is more than
// a query: confereRaiz creates a missing root where it may, so the first call in a test can change
// the disk.
QString erroDaRaiz(const QString &raiz)
{
    try {
        TAmbienteFirebird::confereRaiz(raiz);
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return {};
}
}

TEST(ConfiancaCodigo, RaizDoMotorFeitaSemEscritaDoGrupoEConferidaAntesDoUso)
{
    QTemporaryDir dir;
    const QString m = dir.filePath("modulos");
    pasta(m);
    const QString raiz = m + "/firebird";
    // Made at first use in the user's own program folder, whatever the umask.
    const mode_t antes = ::umask(0);
    // The result is kept and checked only after the umask is restored, since a failing ASSERT
    // would leave the test with umask 0 still in force.
    const QString erro = erroDaRaiz(raiz);
    ::umask(antes);
    ASSERT_EQ(erro, QString());
    struct stat st {};
    ASSERT_EQ(::stat(nativo(raiz).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    ASSERT_EQ(::stat(nativo(raiz + "/firebird.conf").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // The new root links to what the engine needs, such as intl, and leaves out include.
    EXPECT_TRUE(QFileInfo(raiz + "/intl").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(raiz + "/include"));

    // Once the settings could be changed by the group, the root is no longer used.
    ASSERT_EQ(::chmod(nativo(raiz + "/firebird.conf").constData(), 0664), 0);
    EXPECT_TRUE(erroDaRaiz(raiz).contains("firebird.conf pode ser alterado pelo grupo")) << erroDaRaiz(raiz).toStdString();
    ASSERT_EQ(::chmod(nativo(raiz + "/firebird.conf").constData(), 0644), 0);

    // A character-set library put in place of the packaged one, through a folder of the group.
    pasta(dir.filePath("outra-intl"), 02775);
    arquivo(dir.filePath("outra-intl/libfbintl.so"));
    ASSERT_TRUE(QFile::remove(raiz + "/intl"));
    liga(dir.filePath("outra-intl"), raiz + "/intl");
    EXPECT_TRUE(erroDaRaiz(raiz).contains("outra-intl pode ser alterada pelo grupo")) << erroDaRaiz(raiz).toStdString();

    if (!kRoot) return; // the rest needs files of another owner
    // A root missing in a program folder that is not the user's own is not made there (by
    // anyone but root).
    const QString alheia = dir.filePath("alheia");
    pasta(alheia);
    dono(alheia, 4343);
    // QTemporaryDir creates its folder for the owner alone. Uid 4242 must get through it, or the
    // child would fail for the wrong reason.
    ASSERT_EQ(::chmod(nativo(dir.path()).constData(), 0755), 0);
    GTEST_FLAG_SET(death_test_style, "fast");
    // The child acts as 4242 in a folder owned by 4343. It exits with 0 only if the message says
    // the root is missing or incomplete and no folder was made; 2 means the change of user failed.
    EXPECT_EXIT(
        {
            if (::setgid(4242) != 0 || ::setuid(4242) != 0) ::_exit(2);
            const QString erro = erroDaRaiz(alheia + "/firebird");
            ::_exit(erro.contains("não existe ou está incompleta") && !QFileInfo::exists(alheia + "/firebird") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Checked again as root, whose view does not depend on the rights of the child.
    EXPECT_FALSE(QFileInfo::exists(alheia + "/firebird"));
    // A complete root (its one settings line included) of another account is refused.
    ASSERT_TRUE(QFile::remove(raiz + "/intl"));
    // The earlier step left intl pointing at the group's folder. It is linked to the installed
    // engine again and the root confirmed as accepted, so the refusal below can only come from the
    // new owner of firebird.conf.
    liga(TAmbienteFirebird::raizInstalada() + "/intl", raiz + "/intl");
    ASSERT_EQ(erroDaRaiz(raiz), QString());
    dono(raiz + "/firebird.conf", 4242);
    EXPECT_TRUE(erroDaRaiz(raiz).contains("pertence a outro usuário (uid 4242)")) << erroDaRaiz(raiz).toStdString();
}
