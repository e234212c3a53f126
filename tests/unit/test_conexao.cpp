// Where the database is and how its connection fails: the server configuration file,
// the user settings holding the server password, several processes on one embedded
// database, and a lost connection told apart from every other database error.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ambientefirebird.h"
#include "configuracaoservidor.h"
#include "configuracoesusuario.h"
#include "conexaoperdida.h"
#include "discocheio.h"
#include "dmqtxconnection.h"
#include "excecoes.h"
#include "instalacao_teste.h"
#include "senhausuario.h"
#include "serverconfiguration.h"
#include "sqlmgr.h"

namespace {
// Runs a Firebird tool as another process of the same installation (same root and lock folder).
QString ferramenta(const QString &programa, const QStringList &args, const QByteArray &entrada = {}, int *codigo = nullptr)
{
    // The tool runs against the same engine root and lock folder as this process. With another
    // lock folder the two engines could not coordinate their access to one database file.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", TAmbienteFirebird::pastaPreparada() + "/firebird");
    env.insert("FIREBIRD_LOCK", TAmbienteFirebird::pastaPreparada() + "/lock");
    p.setProcessEnvironment(env);
    // Standard error joins the returned text, so a failed expectation can print the tool's own
    // message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    // Data written before the process is up is buffered by QProcess. Closing the channel gives the
    // tool its end of input; without it isql would wait for more statements until the timeout.
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (codigo) *codigo = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

// The script goes in through standard input and the result comes back as plain text, so callers
// search it with contains. Changes need their own commit in the script if another connection is to
// see them.
QString isql(const InstalacaoTeste &inst, const QByteArray &sql, int *codigo = nullptr)
{
    return ferramenta("isql-fb", {"-q", "-user", "SYSDBA", inst.banco()}, sql, codigo);
}
}

TEST(ConfiguracaoServidor, PrimeiraLinhaSemHostEhArquivoDanificado)
{
    InstalacaoTeste inst(false);
    using E = TConfiguracaoServidor::Estado;
    struct Caso { const char *conteudo; E estado; };
    // The first line alone must name the host. The key matches in any case and with spaces around
    // the equals sign, so "host = servidor.escritorio" with a carriage return is valid, and so is
    // an empty host. "HOSTX=local" shows that a matching prefix is not enough, and "HOST=serv
    // idor" that a space inside the name is refused. A blank line or DATABASE ahead of HOST also
    // counts as damage.
    const Caso casos[] = {
        {"HOST=local\n", E::Valido},
        {"host = servidor.escritorio\r\nDATABASE=tavex\nUSER=tavex\n", E::Valido},
        {"HOST=\n", E::Valido},
        {"", E::Danificado},
        {"\nHOST=local\n", E::Danificado},
        {"DATABASE=x.fdb\nHOST=local\n", E::Danificado},
        {"HOSTX=local\n", E::Danificado},
        {"HOST=serv idor\n", E::Danificado},
        {"HOST=\xff\xfe\x01\n", E::Danificado},
        {"\x89PNG\r\n\x1a\nHOST\n=\n", E::Danificado},
    };
    // The three ways of asking must agree on every sample: existe() is true just for Valido, and
    // le() raises on a damaged file instead of returning defaults.
    for (const Caso &c : casos) {
        inst.grava("ServerConfiguration.con", c.conteudo);
        EXPECT_EQ(TConfiguracaoServidor::estado(), c.estado) << c.conteudo;
        EXPECT_EQ(TConfiguracaoServidor::existe(), c.estado == E::Valido) << c.conteudo;
        if (c.estado == E::Danificado) {
            const QString erro = falhaDe([] { TConfiguracaoServidor::le(); });
            EXPECT_TRUE(erro.contains("danificado")) << c.conteudo;
            // Never the local database in its place.
            EXPECT_TRUE(falhaDe([] { dmQTXConnection()->GetConexao(); }).contains("danificado")) << c.conteudo;
        }
    }
    // No file at all is a third state, distinct from a damaged one.
    QFile::remove(inst.modulos() + "ServerConfiguration.con");
    EXPECT_EQ(TConfiguracaoServidor::estado(), E::Ausente);
}

TEST(ConfiguracaoServidor, DialogoAvisaDoArquivoIlegivelESubstitui)
{
    InstalacaoTeste inst(false);
    inst.grava("ServerConfiguration.con", "lixo\x01\x02");
    {
        // The dialog is built while the junk is on disk and destroyed at the end of the block. The
        // second dialog has to be a new object, because the label is looked up right after
        // construction, with nothing else done to the dialog.
        TfrServerConficuration dlg;
        auto *aviso = dlg.findChild<QLabel *>("lbArquivoIlegivel");
        ASSERT_TRUE(aviso);
        EXPECT_EQ(aviso->text(), "O arquivo de configuração do servidor estava ilegível e será substituído.");
    }
    ASSERT_TRUE(TConfiguracaoServidor::grava("local", {}));
    EXPECT_EQ(TConfiguracaoServidor::estado(), TConfiguracaoServidor::Estado::Valido);
    TfrServerConficuration dlg;
    EXPECT_FALSE(dlg.findChild<QLabel *>("lbArquivoIlegivel"));
}

TEST(ConfiguracaoServidor, PastaDosProgramasSemEscritaDizPorQueEGuardaOArquivo)
{
    // Switching to another uid and gid, as the child below does, takes root.
    if (::geteuid() != 0) GTEST_SKIP() << "precisa de root para agir como outro usuário";
    InstalacaoTeste inst(false);
    // Uid 4242 must be able to walk into the installation folder. Otherwise the save would fail on
    // reaching the path and not on the missing write right that this test is about.
    ASSERT_EQ(::chmod(QFile::encodeName(inst.raiz()).constData(), 0755), 0);
    inst.grava("ServerConfiguration.con", "HOST=antigo\n");
    // The "fast" style forks without starting the test binary again, so the child sees the
    // installation and file prepared above. The child gives up its group before its user, since
    // after setuid it could no longer change the group. Exit code 2 means the switch failed, 1 a
    // wrong result and 0 the expected refusal. Leaving by _exit skips destructors, so the child
    // does not clean up what the parent still needs.
    GTEST_FLAG_SET(death_test_style, "fast");
    // An office member, who may not write the program folder of root.
    EXPECT_EXIT(
        {
            if (::setgid(4242) != 0 || ::setuid(4242) != 0) ::_exit(2);
            QString erro;
            const bool gravou = TConfiguracaoServidor::grava("local", {}, &erro);
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            ::_exit(!gravou && erro.contains("não pode ser alterada por este usuário") &&
                            erro.contains("ServerConfiguration.con ficou como estava")
                        ? 0
                        : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent compares the bytes on disk, which shows that the refused save neither truncated
    // nor replaced the file.
    QFile f(inst.modulos() + "ServerConfiguration.con");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "HOST=antigo\n");
}

TEST(ConfiguracaoServidor, UsuarioDoServidorEhObrigatorioEOEmbutidoUsaOMotor)
{
    InstalacaoTeste inst(false);
    // Firebird clients take a missing user name from ISC_USER. Setting it to "outro" shows that it
    // does not fill the gap: a remote host without USER= must fail, and a local one must still
    // give SYSDBA.
    qputenv("ISC_USER", "outro");
    inst.grava("ServerConfiguration.con", "HOST=servidor.escritorio\nDATABASE=tavex\n");
    const QString erro = falhaDe([] { TConfiguracaoServidor::le(); });
    EXPECT_TRUE(erro.contains("USER=") && erro.contains("ServerConfiguration.con")) << erro.toStdString();
    EXPECT_FALSE(erro.contains("SYSDBA"));
    inst.grava("ServerConfiguration.con", "HOST=servidor.escritorio\nUSER=tavex\n");
    EXPECT_EQ(TConfiguracaoServidor::le().usuario, "tavex");
    inst.grava("ServerConfiguration.con", "HOST=local\n");
    EXPECT_EQ(TConfiguracaoServidor::le().usuario, "SYSDBA");
    // The environment belongs to the whole process, so the variable would otherwise reach the
    // tests that run later.
    qunsetenv("ISC_USER");
}

TEST(ConfiguracaoServidor, ArquivoDeConfiguracoesDoUsuarioSoODonoLe)
{
    InstalacaoTeste inst;
    const QByteArray arquivo = QFile::encodeName(TConfiguracoesUsuario::arquivo());
    QFile::remove(TConfiguracoesUsuario::arquivo());
    // With umask 022 a file created with the usual 0666 would end up as 0644. Finding 0600
    // therefore proves that the mode was set on purpose.
    const mode_t anterior = ::umask(022);
    // The connection is closed first so that GetConexao() below has to open it again, which is the
    // step expected to create the settings file.
    dmQTXConnection()->fecha();
    TConfiguracaoServidor::le();
    EXPECT_FALSE(QFileInfo::exists(TConfiguracoesUsuario::arquivo())) << "reading the configuration writes nothing";
    dmQTXConnection()->GetConexao();
    struct stat st {};
    ASSERT_EQ(::stat(arquivo.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        // The QSettings object lives in its own block because its destructor writes pending
        // changes to disk; the stat that follows must see the rewritten file.
        QSettings s("Quarvel", "tavex");
        s.setValue("Servidor/Senha", "segredo");
    }
    ASSERT_EQ(::stat(arquivo.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "rewriting the settings keeps them private";
    // A file made readable by others before is closed again.
    ::chmod(arquivo.constData(), 0644);
    // Reading the configuration is enough to restore the mode; no connection is opened between the
    // chmod and this check.
    TConfiguracaoServidor::le();
    ASSERT_EQ(::stat(arquivo.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ::umask(anterior);
    QSettings("Quarvel", "tavex").remove("Servidor/Senha");
}

TEST(BancoEmbutido, CaminhoDoBancoEhConferidoAntesDeCriarQualquerCoisa)
{
    InstalacaoTeste inst(false);
    QTemporaryDir fora;
    // An inherited lock folder setting must not matter either way.
    const QByteArray trava = qgetenv("FIREBIRD_LOCK");
    qunsetenv("FIREBIRD_LOCK");
    // The first path lies in folders that do not exist and the second is itself a folder. Both
    // must fail without leaving the missing folders or a lock folder behind.
    for (const QString &caminho : {fora.filePath("nao/existe/TAVEX.FDB"), fora.path()}) {
        inst.grava("ServerConfiguration.con", ("HOST=local\nDATABASE=" + caminho + "\n").toUtf8());
        EXPECT_FALSE(falhaDe([] { dmQTXConnection()->GetConexao(); }).isEmpty()) << caminho.toStdString();
        EXPECT_FALSE(QFileInfo::exists(fora.filePath("nao"))) << caminho.toStdString();
        EXPECT_FALSE(QFileInfo::exists(fora.filePath("lock"))) << caminho.toStdString();
    }
    qputenv("FIREBIRD_LOCK", trava);
}

TEST(BancoEmbutido, DoisProcessosUsamOMesmoBanco)
{
    InstalacaoTeste inst;
    // This process holds the database open while another process writes and reads it.
    ASSERT_GT(dmQTXConnection()->GetConexao().isOpen(), 0);
    {
        // The block ends this query before the other process starts. MATCHING makes the statement
        // work whether or not the parameter row is already there.
        TSQLMGRDoPool q;
        q->setSQL("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES ('DESTEPROCESSO', 'um') MATCHING (BDPARAM)");
        q->ExecSQL();
    }
    int codigo = -1;
    const QString saida = isql(inst,
                               "INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES ('DOOUTRO', 'dois');\ncommit;\n"
                               "SELECT BDVALORSTR FROM TPARAMETRO WHERE BDPARAM = 'DESTEPROCESSO';\n",
                               &codigo);
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    // Firebird shows other transactions only committed rows, so finding "um" proves that the
    // update above was committed as well as executed.
    EXPECT_TRUE(saida.contains("um")) << saida.toStdString();
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDVALORSTR FROM TPARAMETRO WHERE BDPARAM = 'DOOUTRO'");
    q->Open();
    EXPECT_EQ(q->FN("BDVALORSTR").toString(), "dois");
}

TEST(ConexaoPerdida, CodigosDoFirebird)
{
    // A server shutdown and a refused connection count as lost, just like read and write errors on
    // the network. A failed login or an I/O error does not.
    for (long c : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_conn_lost,
                   isc_shutdown, isc_att_shutdown, isc_net_connect_err, isc_connect_reject})
        EXPECT_TRUE(TConexaoPerdida::codigo(c)) << c;
    for (long c : {0L, long(isc_login), long(isc_no_priv), long(isc_dsql_error), long(isc_io_error),
                   long(isc_deadlock), long(isc_unique_key_violation)})
        EXPECT_FALSE(TConexaoPerdida::codigo(c)) << c;
    // The code may follow other entries of the status vector.
    const char *texto = "servidor";
    // A status vector is a run of tags, each followed by its value, up to isc_arg_end. Text takes
    // a slot as an address, so slots cannot simply be read one by one as error codes.
    const long perdido[] = {isc_arg_gds, isc_network_error, isc_arg_string, long(reinterpret_cast<intptr_t>(texto)),
                            isc_arg_gds, isc_net_read_err, isc_arg_end};
    // The -104 here is the argument of isc_arg_number and not an error code of its own.
    const long sintaxe[] = {isc_arg_gds, isc_dsql_error, isc_arg_gds, isc_sqlerr, isc_arg_number, -104,
                            isc_arg_end};
    const long login[] = {isc_arg_gds, isc_login, isc_arg_end};
    EXPECT_TRUE(TConexaoPerdida::status(perdido));
    EXPECT_FALSE(TConexaoPerdida::status(sintaxe));
    EXPECT_FALSE(TConexaoPerdida::status(login));
}

TEST(ConexaoPerdida, BancoDesligadoNaoViraComandoInvalidoNemSenhaErrada)
{
    InstalacaoTeste inst;
    ASSERT_TRUE(dmQTXConnection()->GetConexao().isOpen());
    // This query stays open during the shutdown, so the session is in use when it is cut off.
    TSQLMGRDoPool antes;
    antes->setSQL("SELECT COUNT(*) AS N FROM TUSUARIO");
    antes->Open();
    // Another process shuts the database down under the open session.
    int codigo = -1;
    // Full shutdown keeps everyone out, and a force time of 0 seconds drops existing attachments
    // without waiting.
    const QString saida = ferramenta("gfix", {"-shut", "full", "-force", "0", "-user", "SYSDBA", inst.banco()}, {}, &codigo);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    // Only EConexaoPerdida is caught. Any other exception type escapes and fails the test, as does
    // an Open() that returns normally.
    try {
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDCODUSU FROM TUSUARIO WHERE BDNOMUSU = :n");
        q->bind("n", "demo");
        q->Open();
        ADD_FAILURE() << "a shut-down database must raise";
    } catch (const EConexaoPerdida &e) {
        EXPECT_EQ(e.Message(), "A conexão com o servidor de banco de dados foi perdida.");
    }
    TfrSenhaUsuario dlg;
    dlg.findChild<QLineEdit *>("edUsuario")->setText("demo");
    dlg.findChild<QLineEdit *>("edSenha")->setText("demo");
    // The dialog lives in this thread, so the click runs to its end before the labels are read.
    QMetaObject::invokeMethod(dlg.findChild<QPushButton *>("btOK"), "click");
    QString mensagens;
    // The text of all labels is joined, so the test does not depend on which one shows the
    // message.
    for (QLabel *l : dlg.findChildren<QLabel *>()) mensagens += l->text() + "\n";
    EXPECT_TRUE(mensagens.contains("A conexão com o servidor de banco de dados foi perdida.")) << mensagens.toStdString();
    EXPECT_FALSE(mensagens.contains("Comando SQL inválido"));
    EXPECT_FALSE(mensagens.contains("inválidos"));
    // This process lets go of its dead connection before gfix brings the database back online.
    dmQTXConnection()->fecha();
    ferramenta("gfix", {"-online", "-user", "SYSDBA", inst.banco()});
}

TEST(DiscoCheio, ReconheceOEspacoEsgotadoENaoOutrasFalhas)
{
    // The system's reason at the end of the text decides. A failed write to the connection
    // mentions writing too, but has nothing to do with the disk.
    const struct {
        const char *texto;
        bool cheio;
    } casos[] = {
        {"I/O error during \"write\" operation for file \"/d/TAVEX.FDB\"\nError while trying to write to file\n"
         "No space left on device", true},
        {"I/O error during \"write\" operation for file \"/d/TAVEX.FDB\"\nDisk quota exceeded", true},
        {"Error writing data to the connection.", false},
        {"violation of PRIMARY or UNIQUE KEY constraint", false},
        {"", false},
    };
    for (const auto &c : casos) EXPECT_EQ(TDiscoCheio::texto(QString::fromUtf8(c.texto)), c.cheio) << c.texto;
    // The client words the system's error in the process's language.
    EXPECT_TRUE(TDiscoCheio::texto("x\n" + QString::fromLocal8Bit(std::strerror(ENOSPC))));
    // The first argument is the driver's text and the second the database's. Only the second names
    // the cause, so erro() has to look there.
    EXPECT_TRUE(TDiscoCheio::erro(QSqlError("Unable to execute query", "No space left on device")));
}
