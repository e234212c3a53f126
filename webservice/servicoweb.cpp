/*
 * Serves two local HTTP routes beside one SQLite file. A body posted to /sql goes to atende, which
 * parses it and looks up its normalised statement in a fixed list, then to executa, which runs the
 * list's own text with the caller's values bound. abre must succeed before a statement can run,
 * because it registers the named connection that executa fetches again by m_conexao; escuta then
 * opens the port. The /banner route leaves the database alone and uses just the folder the file is
 * in.
 */
#include "servicoweb.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "banner.h"
#include "instrucoesweb.h"

namespace {
// Each statement says "if not exists", so abre can run the whole list at every start and leave
// present tables and their rows alone. For the same reason, a column added here does not reach a
// table that a database already has.
const char *const kEsquema[] = {
    "create table if not exists wsmultiwebdebug_tavex_srvnovo (id integer primary key autoincrement, "
    "PESSOAID integer, SISTEMAID integer, NUMEROHD text, DATASRVNOVO text)",
    "create table if not exists faq (faqId integer primary key, pergunta text, situacao text, publicarPara text)",
    "create table if not exists pessoa (pessoaID integer primary key, nomeCompleto text)",
    "create table if not exists ws_faq_destacado (id integer primary key autoincrement, faqId integer, "
    "dataInicial text, dataFinal text, ordem integer, codsis integer, QuemDestacou text)",
    "create table if not exists cursoinscricoes (cursoId integer, clienteId integer, usuarioAdicionalACSLogin text, "
    "fichaOK integer, filaEspera integer, dataHoraInscricao text, loginInscricao text, "
    "primary key (cursoId, clienteId, usuarioAdicionalACSLogin))",
    "create table if not exists recursosutilizados (clienteId integer, recurso integer, sistema integer, "
    "quantidade integer, ultimoUso text, dataEnvio text, primary key (clienteId, recurso, sistema))",
};

// The articles and people a new database starts with (the maker's help centre in small).
const char *const kSemente[] = {
    "insert into faq values (101, 'Como emitir a guia do FGTS?', 'Publicada', 'Ambos')",
    "insert into faq values (102, 'Como lançar férias coletivas?', 'Publicada', 'Ambos')",
    "insert into faq values (103, 'Como conferir o balancete?', 'Publicada', 'Ambos')",
    "insert into faq values (104, 'Procedimento interno de suporte', 'Publicada', 'Funcionarios')",
    "insert into faq values (105, 'Rascunho sobre o SPED', 'Rascunho', 'Ambos')",
    "insert into pessoa values (1, 'Escritório Demonstração')",
    "insert into pessoa values (50, 'Equipe Quarvel')",
    "insert into ws_faq_destacado (faqId, dataInicial, dataFinal, ordem, codsis, QuemDestacou) "
    "values (102, date('now'), date('now', '+1 year'), 1, 54, '50')",
};

QByteArray json(const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

TServicoWeb::Resposta erro(int status, const QString &texto)
{
    return {status, json(QJsonObject{{"error", texto}})};
}

// The key is the normalised text, the value the text as listed. Running the value keeps the case
// of parameter names, which executa matches against the request's names, and of quoted literals.
const QHash<QString, QString> &conhecidas()
{
    // Built on the first call and reused by later requests. Two listed statements with the same
    // normalised form would share one entry, the later one winning.
    static const QHash<QString, QString> mapa = [] {
        QHash<QString, QString> m;
        for (const char *s : InstrucoesWeb::Todas) m.insert(TServicoWeb::normaliza(QString::fromUtf8(s)), QString::fromUtf8(s));
        return m;
    }();
    return mapa;
}
}

// Qt keeps database connections in one table per process, by name; the UUID stops two services
// from replacing each other's connection. The routes are set here, but nothing reaches them until
// escuta binds a listener.
TServicoWeb::TServicoWeb(const QString &arquivoBanco)
    : m_arquivo(arquivoBanco), m_conexao("servicoweb-" + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_servidor.route("/sql", QHttpServerRequest::Method::Post, [this](const QHttpServerRequest &req) {
        const Resposta r = atende(req.body());
        return QHttpServerResponse("application/json", r.corpo, QHttpServerResponder::StatusCode(r.status));
    });
    // A missing or non-numeric largura or altura reaches the banner service as 0, since toInt
    // gives 0 when it cannot convert.
    m_servidor.route("/banner", QHttpServerRequest::Method::Get, [this](const QHttpServerRequest &req) {
        const TBannerServico banner(QFileInfo(m_arquivo).absoluteDir().filePath("banners"));
        const auto r = banner.atende(req.query().queryItemValue("largura").toInt(),
                                     req.query().queryItemValue("altura").toInt());
        return QHttpServerResponse("application/json", r.corpo, QHttpServerResponder::StatusCode(r.status));
    });
}

TServicoWeb::~TServicoWeb()
{
    // The false asks for the connection without opening it. The handle is a temporary that ends
    // with this statement, so none from here is still held when removeDatabase runs.
    QSqlDatabase::database(m_conexao, false).close();
    QSqlDatabase::removeDatabase(m_conexao);
}

bool TServicoWeb::abre(QString *erro)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_conexao);
    db.setDatabaseName(m_arquivo);
    if (!db.open()) {
        if (erro) *erro = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    for (const char *s : kEsquema)
        if (!q.exec(QString::fromUtf8(s))) {
            if (erro) *erro = q.lastError().text();
            return false;
        }
    // An empty faq table is the sign of a new database. One article is enough to skip the seeds,
    // and a database whose articles were all deleted is seeded again at the next start.
    if (q.exec("select count(*) from faq") && q.next() && q.value(0).toInt() == 0)
        for (const char *s : kSemente) q.exec(QString::fromUtf8(s));
    return true;
}

quint16 TServicoWeb::escuta(quint16 porta)
{
    // Request bodies are measured before the server reads them. The server takes the
    // listener as its child.
    auto *portao = new TLimiteCorpo(TLimiteCorpo::kBytesMaximos, &m_servidor);
    if (!portao->listen(QHostAddress::LocalHost, porta)) {
        // Without this the failed listener would stay a child of m_servidor until the service
        // ends.
        delete portao;
        return 0;
    }
    // QHttpServer expects a server that is already listening, so bind follows listen. The port is
    // read back because a request for port 0 leaves the choice to the system.
    m_servidor.bind(portao);
    return portao->serverPort();
}

QString TServicoWeb::normaliza(const QString &sql)
{
    // " SELECT  1 ; " becomes "select 1 ;", and the loop then takes off the ";" and the blank
    // before it, giving "select 1". Quoted literals are changed too, which does no harm while the
    // result is used just for comparing.
    QString s = sql.simplified().toLower();
    while (s.endsWith(';') || s.endsWith(' ')) s.chop(1);
    return s;
}

TServicoWeb::Resposta TServicoWeb::atende(const QByteArray &corpoRequisicao)
{
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(corpoRequisicao, &falha);
    // The "values" member is not checked here: when it is absent or not an object, toObject gives
    // an empty one and the parameters are bound as null.
    if (falha.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value("sql").isString())
        return erro(400, "Requisição inválida: esperado um objeto JSON com \"sql\" e \"values\".");
    const QString sql = doc.object().value("sql").toString();
    const auto it = conhecidas().constFind(normaliza(sql));
    if (it == conhecidas().constEnd()) return erro(400, QString::fromUtf8(kNaoReconhecida));
    return executa(it.value(), doc.object().value("values").toObject().toVariantMap());
}

TServicoWeb::Resposta TServicoWeb::executa(const QString &sql, const QVariantMap &valores)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    if (!q.prepare(sql)) return erro(500, q.lastError().text());
    // The names come from the statement, not from the request: for ":codigo" the capture is
    // "codigo", looked up in valores and bound as ":codigo". Names the request lacks are bound as
    // null, and extra ones are ignored.
    static const QRegularExpression parametro(":([A-Za-z_][A-Za-z0-9_]*)");
    for (auto m = parametro.globalMatch(sql); m.hasNext();) {
        const QString nome = m.next().captured(1);
        q.bindValue(":" + nome, valores.value(nome));
    }
    if (!q.exec()) return erro(500, q.lastError().text());
    QJsonArray colunas, linhas;
    if (q.isSelect()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) colunas << rec.fieldName(i);
        while (q.next()) {
            QJsonArray linha;
            for (int i = 0; i < rec.count(); ++i) linha << QJsonValue::fromVariant(q.value(i));
            linhas << linha;
        }
    }
    // Both arrays are present in each successful answer; a statement that is not a select sends
    // them empty and adds rowsAffected.
    QJsonObject resposta{{"columns", colunas}, {"rows", linhas}};
    if (!q.isSelect()) resposta.insert("rowsAffected", q.numRowsAffected());
    return {200, json(resposta)};
}
