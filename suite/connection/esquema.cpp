#include "esquema.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

#include "excecoes.h"

namespace {
struct Script { int versao; QString nome; };

QList<Script> scripts(const QString &pasta)
{
    QList<Script> r;
    static const QRegularExpression re("^(\\d+)_.*\\.sql$");
    const QStringList arquivos = QDir(pasta).entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (const QString &a : arquivos) {
        const auto m = re.match(a);
        if (m.hasMatch()) r.append({m.captured(1).toInt(), a});
    }
    return r;
}

QString erroFirebird(const ISC_STATUS *st)
{
    char buf[512];
    QString msg;
    const ISC_STATUS *p = st;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!msg.isEmpty()) msg += " - ";
        msg += QString::fromLocal8Bit(buf);
    }
    return msg;
}
}

void TEsquemaBanco::criaBanco(const QString &arquivo, const QString &usuario, const QString &senha)
{
    QString sql = QStringLiteral("CREATE DATABASE '%1' USER '%2'").arg(QString(arquivo).replace('\'', "''"),
                                                                        QString(usuario).replace('\'', "''"));
    if (!senha.isEmpty()) sql += QStringLiteral(" PASSWORD '%1'").arg(QString(senha).replace('\'', "''"));
    sql += " PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8";
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray s = sql.toUtf8();
    if (isc_dsql_execute_immediate(st, &db, &tr, 0, s.constData(), 3, nullptr))
        throw EDatabaseError("Não foi possível criar o banco de dados " + arquivo + ": " + erroFirebird(st));
    isc_detach_database(st, &db);
}

int TEsquemaBanco::versaoDisponivel(const QString &pasta)
{
    const auto s = scripts(pasta);
    return s.isEmpty() ? 0 : s.last().versao;
}

namespace {
// The highest version recorded in TSCHEMA_VERSAO, which the caller knows exists.
int versaoRegistrada(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec("SELECT MAX(BDVERSAO) FROM TSCHEMA_VERSAO") || !q.next()) return 0;
    return q.value(0).toInt();
}
}

int TEsquemaBanco::versaoAtual(QSqlDatabase db)
{
    return db.tables().contains("TSCHEMA_VERSAO", Qt::CaseInsensitive) ? versaoRegistrada(db) : 0;
}

QStringList TEsquemaBanco::comandos(const QString &script)
{
    // "SET TERM ^ ;" switches the end mark to "^" (for trigger bodies, whose lines end
    // with ";"), "SET TERM ; ^" switches it back; those two lines are not statements.
    static const QRegularExpression termo("^SET\\s+TERM\\s+(\\S)\\s*\\S?$", QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    QString atual;
    QChar fim = ';';
    for (const QString &linha : script.split('\n')) {
        const QString t = linha.trimmed();
        if (t.isEmpty() || t.startsWith("--")) continue;
        if (const auto m = termo.match(t); m.hasMatch() && atual.trimmed().isEmpty()) {
            fim = m.captured(1).at(0);
            continue;
        }
        atual += linha + '\n';
        if (t.endsWith(fim)) {
            atual = atual.trimmed();
            atual.chop(1);
            r << atual;
            atual.clear();
        }
    }
    if (!atual.trimmed().isEmpty()) r << atual.trimmed();
    return r;
}

namespace {
const QRegularExpression &criaTabelaVersao()
{
    static const QRegularExpression re("^CREATE\\s+TABLE\\s+TSCHEMA_VERSAO\\b",
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Statements that would end the script's transaction before its version row is written.
bool controlaTransacao(const QString &comando)
{
    static const QRegularExpression re("^(COMMIT|ROLLBACK|SET\\s+TRANSACTION|SET\\s+AUTODDL)\\b",
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(comando).hasMatch();
}

QString falha(const QString &script, const QString &erro, const QString &comando = {})
{
    QString m = QStringLiteral("Falha ao atualizar o banco de dados (script %1): %2").arg(script, erro);
    if (!comando.isEmpty()) m += "\n" + comando.left(200);
    return m;
}

bool temTabelasDoSistema(const QStringList &tabelas)
{
    for (const QString &t : tabelas)
        if (t.compare("TSCHEMA_VERSAO", Qt::CaseInsensitive) != 0) return true;
    return false;
}
}

int TEsquemaBanco::atualiza(QSqlDatabase db, const QString &pasta)
{
    const QList<Script> lista = scripts(pasta);
    const QStringList tabelas = db.tables(); // one read of the catalogue for every question below
    const bool temVersao = tabelas.contains("TSCHEMA_VERSAO", Qt::CaseInsensitive);
    const int atual = temVersao ? versaoRegistrada(db) : 0;
    // A database with tables but no recorded version had its first script applied in
    // part (or is not this system's database): running the scripts again would fail
    // half-way or mix two schemas.
    if (atual == 0 && temTabelasDoSistema(tabelas))
        throw EDatabaseError(falha(lista.isEmpty() ? QString("-") : lista.first().nome,
                                   "o banco de dados tem tabelas mas nenhuma versão registrada em TSCHEMA_VERSAO "
                                   "(script aplicado em parte ou banco de outro sistema). Restaure a cópia de "
                                   "segurança ou procure o suporte técnico."));
    int aplicados = 0;
    bool versaoCriada = temVersao;
    for (const Script &s : lista) {
        if (s.versao <= atual) continue;
        QFile f(QDir(pasta).filePath(s.nome));
        if (!f.open(QIODevice::ReadOnly)) throw EDatabaseError(falha(s.nome, f.errorString()));
        QStringList cmds = comandos(QString::fromUtf8(f.readAll()));
        for (const QString &c : cmds)
            if (controlaTransacao(c))
                throw EDatabaseError(falha(s.nome, "o script controla a própria transação, o que não é permitido", c));
        QSqlQuery q(db);
        // Firebird makes a table usable only after the transaction that created it
        // commits, so the version table is created in a transaction of its own;
        // everything else of the script commits together with its version row.
        if (!versaoCriada) {
            const auto it = std::find_if(cmds.cbegin(), cmds.cend(),
                                         [](const QString &c) { return criaTabelaVersao().match(c).hasMatch(); });
            if (it == cmds.cend())
                throw EDatabaseError(falha(s.nome, "o primeiro script não cria a tabela TSCHEMA_VERSAO"));
            const QString cria = *it;
            cmds.erase(it);
            db.transaction();
            if (!q.exec(cria) || !db.commit()) {
                const QString erro = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
                db.rollback();
                throw EDatabaseError(falha(s.nome, erro, cria));
            }
            versaoCriada = true;
        } else {
            cmds.erase(std::remove_if(cmds.begin(), cmds.end(),
                                      [](const QString &c) { return criaTabelaVersao().match(c).hasMatch(); }),
                       cmds.end());
        }
        db.transaction();
        for (const QString &c : cmds) {
            if (!q.exec(c)) {
                const QString erro = q.lastError().text();
                db.rollback();
                throw EDatabaseError(falha(s.nome, erro, c));
            }
        }
        q.prepare("INSERT INTO TSCHEMA_VERSAO (BDVERSAO) VALUES (:v)");
        q.bindValue(":v", s.versao);
        if (!q.exec()) {
            const QString erro = q.lastError().text();
            db.rollback();
            throw EDatabaseError(falha(s.nome, "não foi possível registrar a versão: " + erro));
        }
        q.finish();
        if (!db.commit()) {
            const QString erro = db.lastError().text();
            db.rollback();
            throw EDatabaseError(falha(s.nome, erro));
        }
        ++aplicados;
    }
    return aplicados;
}
