#include "dmqtxconnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>

#include "classestavexbase.h"
#include "configuracaoservidor.h"
#include "esquema.h"
#include "excecoes.h"

TAVEX_REGISTRA_CLASSE(TdmProviders)

namespace {
TdmQTXConnection *g_instancia = nullptr;
bool g_esquemaVerificado = false;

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
        // The embedded engine keeps its lock files beside the database unless told otherwise.
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
            const QString trava = QFileInfo(c.banco).absolutePath() + "/lock";
            QDir().mkpath(trava);
            qputenv("FIREBIRD_LOCK", QFile::encodeName(trava));
        }
        db.setDatabaseName(c.banco);
    } else {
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
    const QString nome = nomeConexao();
    if (QSqlDatabase::contains(nome)) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen()) return db;
    }
    QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                   : QSqlDatabase::addDatabase("QIBASE", nome);
    if (!db.isValid())
        throw EDatabaseError("O driver do banco de dados (Firebird) não está instalado.");
    loadConnectionParams(db);
    const TConfiguracaoServidor c = TConfiguracaoServidor::le();
    if (c.embutido() && !QFileInfo::exists(c.banco))
        throw EDatabaseError("O banco de dados não foi encontrado: " + c.banco);
    if (!db.open())
        throw EDatabaseError("Não foi possível conectar ao banco de dados " + descricao() + ": " +
                             db.lastError().text());
    if (!g_esquemaVerificado) {
        TEsquemaBanco::atualiza(db);
        g_esquemaVerificado = true;
    }
    return db;
}

void TdmQTXConnection::fecha()
{
    g_esquemaVerificado = false;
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
