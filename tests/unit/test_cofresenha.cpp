// The server password in the desktop's secret store. The same tests run twice: inside a
// D-Bus session with a real Secret Service (tests/support/cofre.sh sets TAVEX_TESTE_COFRE),
// and where no store runs, where the user's settings file (0600) is the fallback.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cofresenha.h"
#include "cofresenha_servico.h"
#include "configuracaoservidor.h"
#include "configuracoesusuario.h"
#include "dmqtxconnection.h"
#include "instalacao_teste.h"

namespace {
using Estado = TCofreServico::Resposta::Estado;

class CofreSenha : public ::testing::Test {
protected:
    void SetUp() override
    {
        comCofre = qEnvironmentVariableIsSet("TAVEX_TESTE_COFRE");
        const bool respondeu = TCofreServico::le(QStringLiteral("sonda")).cofreRespondeu();
        if (comCofre) ASSERT_TRUE(respondeu) << "the session's Secret Service did not answer";
        else if (respondeu) GTEST_SKIP() << "a secret store runs in this session: the fallback is tested without one";
        qunsetenv("ISC_PASSWORD");
        QSettings(QStringLiteral("Quarvel"), QStringLiteral("tavex")).remove(TCofreSenha::CHAVE_ARQUIVO);
        TCofreSenha::esquece();
        // A database of its own: every test has its own entry in the store.
        banco = "/srv/firebird/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".fdb";
        inst.grava("ServerConfiguration.con", "HOST=servidor.escritorio/3050\nDATABASE=" + banco.toUtf8() + "\nUSER=TAVEX\n");
        chave = TCofreSenha::chave("TAVEX", "servidor.escritorio/3050", banco);
    }
    void TearDown() override
    {
        TCofreServico::apaga(chave);
        TCofreSenha::esquece();
        dmQTXConnection()->fecha();
    }
    // What the shell's connection would log in with.
    static QString senhaDaConexao()
    {
        TCofreSenha::esquece(); // as a new process would
        QString senha;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "cofre-teste");
            loadConnectionParams(db);
            senha = db.password();
        }
        QSqlDatabase::removeDatabase("cofre-teste");
        return senha;
    }
    static QByteArray arquivoDeConfiguracoes()
    {
        QFile f(TConfiguracoesUsuario::arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static unsigned modoDoArquivo()
    {
        struct stat st {};
        return ::stat(QFile::encodeName(TConfiguracoesUsuario::arquivo()).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
    int guardaSenha(const QByteArray &entrada, QString *saida, const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(InstalacaoTeste::pastaModulosBuild() + "/tavex-banco", QStringList{"guarda-senha"} + args);
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        *saida = QString::fromUtf8(p.readAll());
        return p.exitCode();
    }

    InstalacaoTeste inst{false};
    bool comCofre = false;
    QString banco, chave;
};
} // namespace

TEST_F(CofreSenha, GuardaSenhaEhAchadaPelaConexao)
{
    // Quotes, a semicolon, a dollar sign and a non-ASCII letter pass through as they are.
    const QString senha = QString::fromUtf8("O'b;r\"a $x-ção");
    const mode_t anterior = ::umask(022);
    QString saida;
    const int codigo = guardaSenha(senha.toUtf8() + "\n", &saida, {inst.raiz()});
    ::umask(anterior);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_EQ(senhaDaConexao(), senha);
    if (comCofre) {
        EXPECT_TRUE(saida.contains("cofre de senhas") && saida.contains(chave)) << saida.toStdString();
        const TCofreServico::Resposta r = TCofreServico::le(chave);
        EXPECT_EQ(r.estado, Estado::Ok);
        EXPECT_EQ(r.senha, senha);
        EXPECT_FALSE(arquivoDeConfiguracoes().contains(senha.toUtf8())) << "the password is in the settings file";
        EXPECT_FALSE(arquivoDeConfiguracoes().contains("Senha="));
    } else {
        EXPECT_TRUE(saida.contains(TConfiguracoesUsuario::arquivo())) << saida.toStdString();
        EXPECT_EQ(QSettings("Quarvel", "tavex").value(TCofreSenha::CHAVE_ARQUIVO).toString(), senha);
        EXPECT_EQ(modoDoArquivo(), 0600u);
    }
}

TEST_F(CofreSenha, GuardaSenhaSemServidorNaoGuardaNada)
{
    struct Caso {
        const char *nome;
        QByteArray configuracao; // empty: no file
        QByteArray entrada;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"banco embutido", "HOST=local\n", "senha\n", "banco embutido"},
        {"sem configuração", {}, "senha\n", "não foi encontrado"},
        {"sem usuário", "HOST=servidor.escritorio\n", "senha\n", "USER="},
        {"senha vazia", "HOST=servidor.escritorio\nUSER=TAVEX\n", "\n", "Nenhuma senha"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(inst.modulos() + "ServerConfiguration.con");
        if (!c.configuracao.isEmpty()) inst.grava("ServerConfiguration.con", c.configuracao);
        QString saida;
        EXPECT_EQ(guardaSenha(c.entrada, &saida, {inst.raiz()}), 1);
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.mensagem))) << saida.toStdString();
        EXPECT_FALSE(arquivoDeConfiguracoes().contains("Senha="));
    }
}

TEST_F(CofreSenha, SenhaDoArquivoVaiParaOCofre)
{
    // Left in the settings file by an older version, or stored where no store ran.
    QSettings("Quarvel", "tavex").setValue(TCofreSenha::CHAVE_ARQUIVO, "senha-antiga#1");
    TConfiguracoesUsuario::protege();
    EXPECT_EQ(senhaDaConexao(), "senha-antiga#1");
    if (comCofre) {
        EXPECT_FALSE(arquivoDeConfiguracoes().contains("senha-antiga#1")) << "the clear-text copy stayed";
        EXPECT_EQ(TCofreServico::le(chave).senha, "senha-antiga#1");
        EXPECT_EQ(modoDoArquivo(), 0600u);
        EXPECT_EQ(senhaDaConexao(), "senha-antiga#1"); // from the store now
    } else {
        EXPECT_TRUE(arquivoDeConfiguracoes().contains("senha-antiga#1"));
        EXPECT_EQ(modoDoArquivo(), 0600u);
    }
}

TEST_F(CofreSenha, OCofreValeMaisQueACopiaDoArquivo)
{
    if (!comCofre) GTEST_SKIP() << "needs a secret store";
    ASSERT_EQ(TCofreServico::grava(chave, "do-cofre").estado, Estado::Ok);
    QSettings("Quarvel", "tavex").setValue(TCofreSenha::CHAVE_ARQUIVO, "do-arquivo");
    TConfiguracoesUsuario::protege();
    EXPECT_EQ(senhaDaConexao(), "do-cofre");
    EXPECT_FALSE(arquivoDeConfiguracoes().contains("do-arquivo"));
    // Another login of the same user has an entry of its own.
    const QString outra = TCofreSenha::chave("OUTRO", "servidor.escritorio/3050", banco);
    EXPECT_EQ(TCofreServico::le(outra).estado, Estado::NaoEncontrada);
}

TEST_F(CofreSenha, SemSenhaGuardadaValeISC_PASSWORD)
{
    qputenv("ISC_PASSWORD", "do-ambiente");
    EXPECT_EQ(senhaDaConexao(), "do-ambiente");
    qunsetenv("ISC_PASSWORD");
    // Without any password the server is not asked: the message says where to store it.
    const QString mensagem = falhaDe([] { senhaDaConexao(); });
    for (const QString &texto : {QStringLiteral("tavex-banco guarda-senha"), chave, QStringLiteral("Servidor/Senha"),
                                 TConfiguracoesUsuario::arquivo(), QStringLiteral("ISC_PASSWORD")})
        EXPECT_TRUE(mensagem.contains(texto)) << texto.toStdString() << " | " << mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(TConfiguracoesUsuario::arquivo()) && arquivoDeConfiguracoes().contains("Senha="));
}

// Worker threads open connections of their own, and the start reads the password while no
// event loop turns: the answer comes all the same, from the store's own thread.
TEST_F(CofreSenha, LidaDeOutraThreadSemLacoDeEventos)
{
    if (comCofre) ASSERT_EQ(TCofreServico::grava(chave, "da-thread").estado, Estado::Ok);
    else QSettings("Quarvel", "tavex").setValue(TCofreSenha::CHAVE_ARQUIVO, "da-thread");
    QString lidas[3];
    QThread *threads[3];
    for (int i = 0; i < 3; ++i) {
        threads[i] = QThread::create([&, i] { lidas[i] = TCofreSenha::le(chave).texto; });
        threads[i]->start();
    }
    for (QThread *t : threads) {
        EXPECT_TRUE(t->wait(30000));
        delete t;
    }
    for (const QString &lida : lidas) EXPECT_EQ(lida, "da-thread");
}
