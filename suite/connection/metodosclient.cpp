/*
 * Answers the server's questions mainly from rows of TPARAMETRO, with the background pictures
 * taken from the web banner when an address for it is set. Callers get a client from Create, which
 * shares the library's connection, or from CreateConexaoPropria, which opens one that is closed
 * with the client. A factory set through defineFabrica takes the place of both, so it must be set
 * before the clients are created. Most getters are thin conversions over parametro, which runs a
 * query at each call.
 */
#include "metodosclient.h"

#include <QAtomicInt>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

#include "alteracoesbanco.h"
#include "bannerweb.h"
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

// The column goes into the SQL text because a column name cannot be bound, so it must be a fixed
// literal from the code; the parameter name is bound. A missing row gives an invalid QVariant,
// which the callers turn into 0, an empty text or false.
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

// Nothing is returned for a missing or blank value, for malformed JSON and for JSON that is not an
// array. The text "[]" is different: it gives an empty array.
std::optional<QJsonArray> TQTXMetodosClientBanco::arrayDoParametro(const QString &nome)
{
    const QString texto = parametro(nome, "BDVALORSTR").toString();
    if (texto.trimmed().isEmpty()) return std::nullopt;
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8());
    if (!d.isArray()) return std::nullopt;
    return d.array();
}

std::optional<QJsonArray> TQTXMetodosClientBanco::SplashScreen() { return arrayDoParametro("SPLASHSCREEN"); }

// Only the word "TRUE" counts, in any letter case and with blanks around it; "1" reads as false.
bool TQTXMetodosClientBanco::parametroVerdadeiro(const QString &nome)
{
    return parametro(nome, "BDVALORSTR").toString().trimmed().compare("TRUE", Qt::CaseInsensitive) == 0;
}

bool TQTXMetodosClientBanco::fTemPushServidor()
{
    // Whether the installation has a push server is a setting, asked at every change of
    // system: read again once the parameters are written. Whether it runs is always asked.
    static TLidoNaSessao<int, bool> temPush({"TPARAMETRO"});
    // The cache is static and so shared by the clients of the process; the setting has no
    // variants, hence the constant key 0. The lambda reads through the connection of the client
    // being asked.
    return temPush.valor(0, [this] { return parametroVerdadeiro("PUSH_SERVIDOR"); });
}
bool TQTXMetodosClientBanco::getPossuiPushInstalado() { return parametroVerdadeiro("PUSH_INSTALADO"); }
bool TQTXMetodosClientBanco::getPushRodando() { return parametroVerdadeiro("PUSH_RODANDO"); }

// The banner comes from the maker's web service when the installation names one, else
// from the parameter rows.
QDateTime TQTXMetodosClientBanco::WallpaperUpdate() { return WallpaperUpdatePara(0, 0); }
// Once a web address is set, a search without a banner gives a null date and does not fall back to
// the parameter row. The hash, position and picture follow the same rule.
QDateTime TQTXMetodosClientBanco::WallpaperUpdatePara(int largura, int altura)
{
    if (TBannerWebCliente::endereco().isEmpty()) return parametro("WALLPAPERUPDATE", "BDVALORDAT").toDateTime();
    const auto b = TBannerWebCliente::busca(m_db, largura, altura);
    return b ? b->atualizacao : QDateTime();
}
QString TQTXMetodosClientBanco::WallpaperHash(int largura, int altura)
{
    if (TBannerWebCliente::endereco().isEmpty()) return parametro("WALLPAPERHASH", "BDVALORSTR").toString();
    const auto b = TBannerWebCliente::busca(m_db, largura, altura);
    return b ? b->hash : QString();
}
QString TQTXMetodosClientBanco::SeloHash(int, int) { return parametro("SELOHASH", "BDVALORSTR").toString(); }
// 0 is also the answer when there is no banner or no parameter row, so it does not prove that a
// picture exists.
int TQTXMetodosClientBanco::WallpaperPos(int largura, int altura)
{
    if (TBannerWebCliente::endereco().isEmpty()) return parametro("WALLPAPERPOS", "BDVALORINT").toInt();
    const auto b = TBannerWebCliente::busca(m_db, largura, altura);
    return b ? b->posicao : 0;
}
std::optional<QJsonArray> TQTXMetodosClientBanco::Wallpaper(int largura, int altura, bool brasao)
{
    // The seal is read from its parameter row even when a web address is set.
    if (brasao || TBannerWebCliente::endereco().isEmpty()) return arrayDoParametro(brasao ? "SELO" : "WALLPAPER");
    const auto b = TBannerWebCliente::busca(m_db, largura, altura);
    if (!b) return std::nullopt;
    return TBannerWebCliente::comoArray(b->png);
}

QDateTime TQTXMetodosClientBanco::GetServerDateTime()
{
    QSqlQuery q(m_db);
    // RDB$DATABASE is Firebird's system table with a single row, so the query gives one timestamp;
    // no row at all is handled as a failure.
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
    // Qt expects no handle to a connection to be left when removeDatabase is called. m_db belongs
    // to the base class and would outlive this body, so it is closed and replaced by an empty
    // handle first.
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
    // The counter keeps the names apart, since addDatabase replaces a connection already
    // registered under the same name. Two calls with "x" give "x-0" and "x-1".
    static QAtomicInt contador;
    const QString conexao = QStringLiteral("%1-%2").arg(nome).arg(contador.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", conexao);
        loadConnectionParams(db);
        if (!db.open()) {
            // The error text is copied before the handle is dropped, and the handle is dropped
            // before removeDatabase, so a failed open leaves no registered connection behind.
            const QString erro = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conexao);
            throw EDatabaseError("Não foi possível abrir a conexão " + nome + ": " + erro);
        }
    }
    // The connection is already open, so false asks for the handle without another attempt to open
    // it. From here on the client removes the connection under this name.
    return std::make_unique<TQTXMetodosClientProprio>(QSqlDatabase::database(conexao, false), conexao);
}
