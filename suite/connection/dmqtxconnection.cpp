#include "dmqtxconnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>
#include <atomic>

#include "alteracoesbanco.h"
#include "ambientefirebird.h"
#include "classestavexbase.h"
#include "cofresenha.h"
#include "conexaoperdida.h"
#include "configuracaoservidor.h"
#include "configuracoesusuario.h"
#include "esquema.h"
#include "excecoes.h"

TAVEX_REGISTRA_CLASSE(TdmProviders)

namespace {
TdmQTXConnection *g_instancia = nullptr;
// Read by worker threads that open their own connection.
std::atomic<bool> g_esquemaVerificado{false};
QString g_falhaEsquema;

QString nomeConexao()
{
    return QStringLiteral("tavex-%1").arg(reinterpret_cast<quintptr>(QThread::currentThread()));
}
}

TdmQTXConnection::TdmQTXConnection(QObject *owner) : TDataModule(owner)
{
    setObjectName("dmQTXConnection");
    if (!g_instancia) g_instancia = this;
}

TdmQTXConnection::~TdmQTXConnection()
{
    fecha();
    if (g_instancia == this) g_instancia = nullptr;
}

TdmQTXConnection *TdmQTXConnection::instancia() { return dmQTXConnection(); }

TdmQTXConnection *dmQTXConnection()
{
    if (!g_instancia) new TdmQTXConnection(nullptr);
    return g_instancia;
}

void loadConnectionParams(QSqlDatabase &db)
{
    const TConfiguracaoServidor c = TConfiguracaoServidor::le();
    if (c.embutido()) {
        // The path is checked before anything is made for it.
        const QFileInfo banco(c.banco);
        if (!banco.exists()) throw EDatabaseError("O banco de dados não foi encontrado: " + c.banco);
        if (!banco.isFile() || !banco.isReadable())
            throw EDatabaseError("O banco de dados configurado não é um arquivo legível: " + c.banco);
        // Every process of the installation shares the engine's lock folder and mode.
        TAmbienteFirebird::prepara(TConfiguracaoServidor::pastaServidor());
        db.setHostName({});
        db.setDatabaseName(banco.absoluteFilePath());
        db.setPassword({});
    } else {
        // Without a password the server is not asked: the message says where to set it.
        if (c.senha.isEmpty()) throw EDatabaseError(c.mensagemSenhaAusente());
        db.setHostName(c.host);
        db.setDatabaseName(c.banco);
        db.setPassword(c.senha);
    }
    db.setUserName(c.usuario);
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
}

bool TdmQTXConnection::conectado() const
{
    return QSqlDatabase::contains(nomeConexao()) && QSqlDatabase::database(nomeConexao(), false).isOpen();
}

QString TdmQTXConnection::descricao() const
{
    const TConfiguracaoServidor c = TConfiguracaoServidor::le();
    return c.embutido() ? c.banco : c.host + ":" + c.banco;
}

QSqlDatabase TdmQTXConnection::GetConexao()
{
    // A schema that could not be brought up to date stops every use of the database
    // until the configuration is read again; the shell never runs on an older schema.
    if (!g_falhaEsquema.isEmpty()) throw EDatabaseError(g_falhaEsquema);
    const QString nome = nomeConexao();
    if (QSqlDatabase::contains(nome)) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen() && g_esquemaVerificado) return db;
    }
    QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                   : QSqlDatabase::addDatabase("QIBASE", nome);
    if (!db.isValid())
        throw EDatabaseError("O driver do banco de dados (Firebird) não está instalado.");
    if (!db.isOpen()) {
        loadConnectionParams(db);
        if (!db.open()) {
            const QString erro = db.lastError().text();
            const auto motivo =
                TConexaoPerdida::motivoRecusa(db.hostName(), db.databaseName(), db.userName(), db.password());
            if (motivo == TConexaoPerdida::Motivo::Credenciais)
                throw ECredenciaisRecusadas(TConfiguracaoServidor::le().mensagemSenhaRecusada());
            if (motivo != TConexaoPerdida::Motivo::Nenhum) TConexaoPerdida::lancaRecusa(motivo, descricao() + ": " + erro);
            throw EDatabaseError("Não foi possível conectar ao banco de dados " + descricao() + ": " + erro);
        }
        TConfiguracoesUsuario::protege(); // the user's settings file starts out readable by its owner only
        TAlteracoesBanco::tudo();           // perhaps another database: nothing read before holds
    }
    if (!g_esquemaVerificado) {
        try {
            TEsquemaBanco::atualiza(db);
        } catch (const EDatabaseError &e) {
            g_falhaEsquema = e.Message();
            db.close();
            throw;
        }
        g_esquemaVerificado = true;
    }
    return db;
}

void TdmQTXConnection::fecha()
{
    TCofreSenha::esquece(); // the password is read again with the configuration
    g_esquemaVerificado = false;
    g_falhaEsquema.clear();
    TAlteracoesBanco::tudo();
    const QString nome = nomeConexao();
    if (!QSqlDatabase::contains(nome)) return;
    QSqlDatabase::database(nome, false).close();
    QSqlDatabase::removeDatabase(nome);
}

void TdmQTXConnection::fechaDaThread()
{
    const QString nome = nomeConexao();
    if (!QSqlDatabase::contains(nome)) return;
    QSqlDatabase::database(nome, false).close();
    QSqlDatabase::removeDatabase(nome);
}

TdmProviders::TdmProviders(QObject *owner) : TDataModule(owner)
{
    setObjectName("dmProviders");
    dmQTXConnection()->GetConexao();
}
