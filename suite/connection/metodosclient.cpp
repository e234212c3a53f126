#include "metodosclient.h"

#include <QAtomicInt>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

#include "conexaoperdida.h"
#include "dmqtxconnection.h"
#include "excecoes.h"
#include "gravalog.h"

namespace {
TQTXMetodosClient::Fabrica g_fabrica;
}

std::unique_ptr<TQTXMetodosClient> TQTXMetodosClient::Create()
{
    if (g_fabrica) return g_fabrica();
    return std::make_unique<TQTXMetodosClientBanco>(dmQTXConnection()->GetConexao());
}

void TQTXMetodosClient::defineFabrica(Fabrica f) { g_fabrica = std::move(f); }

TQTXMetodosClientBanco::TQTXMetodosClientBanco(QSqlDatabase db) : m_db(std::move(db)) {}

QVariant TQTXMetodosClientBanco::parametro(const QString &nome, const char *coluna)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT FIRST 1 %1 FROM TPARAMETRO WHERE BDPARAM = :p").arg(QLatin1String(coluna)));
    q.bindValue(":p", nome);
    if (!q.exec()) TConexaoPerdida::lanca(m_db, q.lastError(), "Falha ao ler o parâmetro " + nome + ": ");
    return q.next() ? q.value(0) : QVariant();
}

int TQTXMetodosClientBanco::GetTipoPersonalizacao() { return parametro("PERSONALIZACAO_TIPO", "BDVALORINT").toInt(); }
int TQTXMetodosClientBanco::GetBrasaoPersonalizacao() { return parametro("PERSONALIZACAO_BRASAO", "BDVALORINT").toInt(); }
bool TQTXMetodosClientBanco::IsNovoVisual()
{
    return parametro("NOVOVISUAL", "BDVALORSTR").toString().trimmed().compare("TRUE", Qt::CaseInsensitive) == 0;
}
QString TQTXMetodosClientBanco::GetCodigoPersonalizacao()
{
    return parametro("PERSONALIZACAO_CODIGO", "BDVALORSTR").toString().trimmed();
}

std::optional<QJsonArray> TQTXMetodosClientBanco::arrayDoParametro(const QString &nome)
{
    const QString texto = parametro(nome, "BDVALORSTR").toString();
    if (texto.trimmed().isEmpty()) return std::nullopt;
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8());
    if (!d.isArray()) return std::nullopt;
    return d.array();
}

std::optional<QJsonArray> TQTXMetodosClientBanco::SplashScreen() { return arrayDoParametro("SPLASHSCREEN"); }

bool TQTXMetodosClientBanco::parametroVerdadeiro(const QString &nome)
{
    return parametro(nome, "BDVALORSTR").toString().trimmed().compare("TRUE", Qt::CaseInsensitive) == 0;
}

bool TQTXMetodosClientBanco::fTemPushServidor() { return parametroVerdadeiro("PUSH_SERVIDOR"); }
bool TQTXMetodosClientBanco::getPossuiPushInstalado() { return parametroVerdadeiro("PUSH_INSTALADO"); }
bool TQTXMetodosClientBanco::getPushRodando() { return parametroVerdadeiro("PUSH_RODANDO"); }

QDateTime TQTXMetodosClientBanco::WallpaperUpdate() { return parametro("WALLPAPERUPDATE", "BDVALORDAT").toDateTime(); }
QString TQTXMetodosClientBanco::WallpaperHash(int, int) { return parametro("WALLPAPERHASH", "BDVALORSTR").toString(); }
QString TQTXMetodosClientBanco::SeloHash(int, int) { return parametro("SELOHASH", "BDVALORSTR").toString(); }
int TQTXMetodosClientBanco::WallpaperPos(int, int) { return parametro("WALLPAPERPOS", "BDVALORINT").toInt(); }
std::optional<QJsonArray> TQTXMetodosClientBanco::Wallpaper(int, int, bool brasao)
{
    return arrayDoParametro(brasao ? "SELO" : "WALLPAPER");
}

QDateTime TQTXMetodosClientBanco::GetServerDateTime()
{
    QSqlQuery q(m_db);
    if (!q.exec("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE") || !q.next())
        TConexaoPerdida::lanca(m_db, q.lastError(), "Falha ao ler a data e hora do servidor: ");
    return q.value(0).toDateTime();
}

QString TQTXMetodosClientBanco::checkMensagensInicializacaoTavex()
{
    return parametro("MENSAGENSINICIALIZACAO", "BDVALORSTR").toString();
}

void TQTXMetodosClientBanco::MeuLogMessage(const QString &mensagem, bool dataHora)
{
    TGravaLogArquivoTXT::setLog("[servidor] " + mensagem, dataHora);
}

namespace {
// The database-backed client that owns its connection.
class TQTXMetodosClientProprio : public TQTXMetodosClientBanco {
public:
    TQTXMetodosClientProprio(QSqlDatabase db, QString nome) : TQTXMetodosClientBanco(std::move(db)), m_nome(std::move(nome)) {}
    ~TQTXMetodosClientProprio() override
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nome);
    }

private:
    QString m_nome;
};
}

std::unique_ptr<TQTXMetodosClient> TQTXMetodosClient::CreateConexaoPropria(const QString &nome)
{
    if (g_fabrica) return g_fabrica();
    static QAtomicInt contador;
    const QString conexao = QStringLiteral("%1-%2").arg(nome).arg(contador.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", conexao);
        loadConnectionParams(db);
        if (!db.open()) {
            const QString erro = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conexao);
            throw EDatabaseError("Não foi possível abrir a conexão " + nome + ": " + erro);
        }
    }
    return std::make_unique<TQTXMetodosClientProprio>(QSqlDatabase::database(conexao, false), conexao);
}
