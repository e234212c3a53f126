// The data layer: bound values, schema versions and upgrades, password hashes, sign-in.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "definicaomenu.h"
#include "dmqtxconnection.h"
#include "menus.h"
#include "esquema.h"
#include "excecoes.h"
#include "instalacao_teste.h"
#include "senha.h"
#include "senhausuario.h"
#include "sqlmgr.h"

namespace {
// Writes one schema script into a scripts folder of the test.
void escreve(const QTemporaryDir &pasta, const QString &nome, const QByteArray &sql)
{
    QFile f(pasta.filePath(nome));
    f.open(QIODevice::WriteOnly);
    f.write(sql);
}

int conta(const QString &sql)
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    q->Open();
    return q->FN("N").toInt();
}
}

TEST(Banco, ValoresComAspasESqlSaoGravadosComoTexto)
{
    InstalacaoTeste inst;
    const QStringList hostis{"O'Brien & Filhos", "'; DROP TABLE TUSUARIO; --", "x' OR '1'='1",
                             "\"aspas\" ; DELETE FROM TEMPRESAS", "--", "é ção ü ñ \\ % _"};
    int codigo = 100;
    for (const QString &v : hostis) {
        TSQLMGRDoPool q;
        q->setSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEEMP) VALUES (:c, :n)");
        q->bind("c", ++codigo);
        q->bind("n", v);
        EXPECT_EQ(q->ExecSQL(), 1);
    }
    codigo = 100;
    for (const QString &v : hostis) {
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDNOMEEMP FROM TEMPRESAS WHERE BDCODEMP = :c");
        q->bind("c", ++codigo);
        q->Open();
        EXPECT_EQ(q->FN("BDNOMEEMP").toString(), v);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM TUSUARIO"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM TEMPRESAS"), 5 + int(hostis.size()));
    // A value in a WHERE clause only ever matches itself.
    TSQLMGRDoPool q;
    q->setSQL("SELECT COUNT(*) AS N FROM TUSUARIO WHERE BDNOMUSU = :n");
    q->bind("n", "x' OR '1'='1");
    q->Open();
    EXPECT_EQ(q->FN("N").toInt(), 0);
}

TEST(Banco, NavegacaoDaConsulta)
{
    InstalacaoTeste inst;
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDCODEMP FROM TEMPRESAS ORDER BY BDCODEMP");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 5);
    QList<int> codigos;
    for (q->First(); !q->Eof(); q->Next()) codigos << TDAOFactory::FN(q.get(), "bdcodemp").toInt();
    EXPECT_EQ(codigos, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(q->Next());
    EXPECT_TRUE(q->FN("BDCODEMP").isNull());
    q->setSQL("SELECT * FROM TEMPRESAS WHERE BDCODEMP = -1");
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_TRUE(q->Eof());
}

TEST(Banco, ErroDeSqlViraEDatabaseError)
{
    InstalacaoTeste inst;
    TSQLMGRDoPool q;
    q->setSQL("SELECT NADA FROM TABELA_QUE_NAO_EXISTE");
    EXPECT_THROW(q->Open(), EDatabaseError);
}

TEST(Banco, SementeGravaOCatalogoDeMenus)
{
    InstalacaoTeste inst;
    // One row per entry of every installed system's definition, separators left out.
    int esperado = 0;
    const QDir pasta(InstalacaoTeste::pastaFontes() + "/modules/menus");
    for (const QString &a : pasta.entryList({"*.menu"})) {
        if (a == "TfrFinanceiroServico.menu") continue; // the other finance variant is not installed
        TMainMenu m;
        TDefinicaoMenu::carregaArquivo(&m, pasta.filePath(a));
        TDefinicaoMenu::percorre(&m, [&](const TMenuItem *i, const QString &) { esperado += !i->IsLine(); });
    }
    EXPECT_GE(esperado, 1500);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM TMENU"), esperado);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM TSISTEMA"), 15);
    // Separators never reach the catalogue; paths name the entries above.
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM TMENU WHERE BDMENUITEM = '-'"), 0);
    EXPECT_GT(conta("SELECT COUNT(*) AS N FROM TMENU WHERE BDMENUDIR CONTAINING 'Relatórios >' AND BDCODSIS = 2"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM TUSUARIO WHERE BDSENUSU NOT STARTING WITH 'pbkdf2-sha256$'"), 0);
}

TEST(Esquema, BancoNovoFicaNaVersaoDisponivel)
{
    InstalacaoTeste inst(true, false);
    QSqlDatabase db = dmQTXConnection()->GetConexao();
    EXPECT_GE(TEsquemaBanco::versaoDisponivel(), 1);
    EXPECT_EQ(TEsquemaBanco::versaoAtual(db), TEsquemaBanco::versaoDisponivel());
    EXPECT_EQ(TEsquemaBanco::atualiza(db), 0);
}

TEST(Esquema, AtualizaBancoAntigoEmOrdemENaoDeixaMeioFeito)
{
    InstalacaoTeste inst(false);
    QTemporaryDir scripts;
    escreve(scripts, "0001_base.sql", "-- base\nCREATE TABLE TSCHEMA_VERSAO (BDVERSAO INTEGER NOT NULL PRIMARY KEY,\n"
                             "  BDAPLICADO TIMESTAMP DEFAULT CURRENT_TIMESTAMP);\nCREATE TABLE TA (ID INTEGER);\n");
    // An older database: only its first script applied.
    TEsquemaBanco::criaBanco(inst.banco());
    {
        QSqlDatabase velho = QSqlDatabase::addDatabase("QIBASE", "velho");
        velho.setDatabaseName(inst.banco());
        velho.setUserName("SYSDBA");
        ASSERT_TRUE(velho.open());
        EXPECT_EQ(TEsquemaBanco::atualiza(velho, scripts.path()), 1);
        escreve(scripts, "0002_coluna.sql", "ALTER TABLE TA ADD NOME VARCHAR(20);\n");
        escreve(scripts, "0003_indice.sql", "CREATE INDEX IDX_TA_NOME ON TA (NOME);\n");
        EXPECT_EQ(TEsquemaBanco::atualiza(velho, scripts.path()), 2);
        EXPECT_EQ(TEsquemaBanco::versaoAtual(velho), 3);
        escreve(scripts, "0004_quebrado.sql", "CREATE TABLE TB (ID INTEGER);\nCREATE TABLE TA (ID INTEGER);\n");
        try {
            TEsquemaBanco::atualiza(velho, scripts.path());
            ADD_FAILURE() << "a failing script must raise";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains("0004_quebrado.sql"));
        }
        EXPECT_EQ(TEsquemaBanco::versaoAtual(velho), 3);
        EXPECT_FALSE(velho.tables().contains("TB", Qt::CaseInsensitive));
        velho.close();
    }
    QSqlDatabase::removeDatabase("velho");
}

namespace {
void executa(const QString &sql)
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    q->ExecSQL();
}
}

TEST(Esquema, FalhaDeAtualizacaoNaoFicaEscondidaNaConexaoAberta)
{
    InstalacaoTeste inst(true, false);
    // A database back at version 1 that already holds an object the next script creates.
    executa("DELETE FROM TSCHEMA_VERSAO WHERE BDVERSAO >= 2");
    dmQTXConnection()->fecha();
    for (int vez = 0; vez < 3; ++vez) {
        const QString erro = falhaDe([] { dmQTXConnection()->GetConexao(); });
        EXPECT_TRUE(erro.contains("0002_relatorios.sql")) << vez << ": " << erro.toStdString();
        EXPECT_TRUE(erro.contains("BDCODSIS")) << erro.toStdString();
    }
    EXPECT_THROW(conta("SELECT COUNT(*) AS N FROM TUSUARIO"), EDatabaseError);
    EXPECT_FALSE(dmQTXConnection()->conectado());
}

TEST(Esquema, PrimeiroScriptAplicadoEmParteEhRelatadoENaoReexecutado)
{
    InstalacaoTeste inst(false);
    QTemporaryDir scripts;
    escreve(scripts, "0001_base.sql",
            "CREATE TABLE TSCHEMA_VERSAO (BDVERSAO INTEGER NOT NULL PRIMARY KEY);\nCREATE TABLE TA (ID INTEGER);\n"
            "CREATE TABLE TC (ID INTEGER);\n");
    TEsquemaBanco::criaBanco(inst.banco());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "meio");
        db.setDatabaseName(inst.banco());
        db.setUserName("SYSDBA");
        ASSERT_TRUE(db.open());
        // What a two-transaction loader left behind: the objects, and no version row.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE TSCHEMA_VERSAO (BDVERSAO INTEGER NOT NULL PRIMARY KEY)"));
        ASSERT_TRUE(q.exec("CREATE TABLE TA (ID INTEGER)"));
        const QString erro = falhaDe([&] { TEsquemaBanco::atualiza(db, scripts.path()); });
        EXPECT_TRUE(erro.contains("0001_base.sql") && erro.contains("nenhuma versão registrada")) << erro.toStdString();
        EXPECT_FALSE(db.tables().contains("TC", Qt::CaseInsensitive));
        db.close();
    }
    QSqlDatabase::removeDatabase("meio");
}

TEST(Esquema, ScriptQueControlaATransacaoEhRecusado)
{
    InstalacaoTeste inst(false);
    QTemporaryDir scripts;
    escreve(scripts, "0001_base.sql", "CREATE TABLE TSCHEMA_VERSAO (BDVERSAO INTEGER NOT NULL PRIMARY KEY);\n");
    escreve(scripts, "0002_commit.sql", "CREATE TABLE TB (ID INTEGER);\ncommit;\nCREATE TABLE TB (ID INTEGER);\n");
    TEsquemaBanco::criaBanco(inst.banco());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "commit");
        db.setDatabaseName(inst.banco());
        db.setUserName("SYSDBA");
        ASSERT_TRUE(db.open());
        const QString erro = falhaDe([&] { TEsquemaBanco::atualiza(db, scripts.path()); });
        EXPECT_TRUE(erro.contains("0002_commit.sql") && erro.contains("transação")) << erro.toStdString();
        EXPECT_EQ(TEsquemaBanco::versaoAtual(db), 1);
        EXPECT_FALSE(db.tables().contains("TB", Qt::CaseInsensitive));
        db.close();
    }
    QSqlDatabase::removeDatabase("commit");
}

TEST(Esquema, DivisaoDosComandos)
{
    const QStringList c = TEsquemaBanco::comandos("-- comentario; com ponto e virgula\n"
                                                  "CREATE TABLE A (X INTEGER);\n\n"
                                                  "CREATE TABLE B (\n  Y VARCHAR(10)\n);\nSELECT 1 FROM RDB$DATABASE");
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c[0], "CREATE TABLE A (X INTEGER)");
    EXPECT_TRUE(c[1].startsWith("CREATE TABLE B (") && c[1].endsWith(")"));
    EXPECT_EQ(c[2], "SELECT 1 FROM RDB$DATABASE");
}

TEST(Senha, HashSalgadoEConferencia)
{
    const QString a = TSenhaQTX::gera("segredo", 1000);
    const QString b = TSenhaQTX::gera("segredo", 1000);
    EXPECT_NE(a, b); // a fresh salt every time
    EXPECT_FALSE(a.contains("segredo"));
    EXPECT_TRUE(TSenhaQTX::confere("segredo", a));
    EXPECT_TRUE(TSenhaQTX::confere("segredo", b));
    for (const QString &errada : {QString("Segredo"), QString("segredo "), QString(), QString("' OR '1'='1")})
        EXPECT_FALSE(TSenhaQTX::confere(errada, a)) << errada.toStdString();
    for (const QString &guardada : {QString(), QString("segredo"), QString("pbkdf2-sha256$x$y$z"),
                                    QString("pbkdf2-sha256$0$AAAA$AAAA"), QString("md5$1$2$3")})
        EXPECT_FALSE(TSenhaQTX::confere("segredo", guardada)) << guardada.toStdString();
}

TEST(Entrada, AutenticaPorNomeESenha)
{
    InstalacaoTeste inst;
    struct Caso { const char *usuario, *senha; int codigo; const char *erro; };
    const Caso casos[] = {
        {"demo", "demo", 1, ""},
        {"DEMO", "demo", 1, ""},
        {" demo ", "demo", 1, ""},
        {"demo", "DEMO", 0, "Usuário ou senha inválidos."},
        {"ninguem", "demo", 0, "Usuário ou senha inválidos."},
        {"' OR '1'='1", "' OR '1'='1", 0, "Usuário ou senha inválidos."},
        {"", "demo", 0, "Informe o usuário e a senha."},
        {"demo", "", 0, "Informe o usuário e a senha."},
        {"restrito", "restrito123", 2, ""},
    };
    for (const Caso &c : casos) {
        QString erro;
        EXPECT_EQ(TfrSenhaUsuario::autentica(QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha), &erro), c.codigo)
            << c.usuario << "/" << c.senha;
        if (!c.codigo) EXPECT_EQ(erro, QString::fromUtf8(c.erro));
    }
    TSQLMGRDoPool q;
    q->setSQL("UPDATE TUSUARIO SET BDCONTDESATIVOUSU = 'TRUE' WHERE BDCODUSU = 2");
    q->ExecSQL();
    QString erro;
    EXPECT_EQ(TfrSenhaUsuario::autentica("restrito", "restrito123", &erro), 0);
    EXPECT_TRUE(erro.contains("desativado"));
}
