#include "esquema.h"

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

int TEsquemaBanco::versaoAtual(QSqlDatabase db)
{
    if (!db.tables().contains("TSCHEMA_VERSAO", Qt::CaseInsensitive)) return 0;
    QSqlQuery q(db);
    if (!q.exec("SELECT MAX(BDVERSAO) FROM TSCHEMA_VERSAO") || !q.next()) return 0;
    return q.value(0).toInt();
}

QStringList TEsquemaBanco::comandos(const QString &script)
{
    QStringList r;
    QString atual;
    for (const QString &linha : script.split('\n')) {
        const QString t = linha.trimmed();
        if (t.isEmpty() || t.startsWith("--")) continue;
        atual += linha + '\n';
        if (t.endsWith(';')) {
            atual = atual.trimmed();
            atual.chop(1);
            r << atual;
            atual.clear();
        }
    }
    if (!atual.trimmed().isEmpty()) r << atual.trimmed();
    return r;
}

int TEsquemaBanco::atualiza(QSqlDatabase db, const QString &pasta)
{
    const int atual = versaoAtual(db);
    int aplicados = 0;
    for (const Script &s : scripts(pasta)) {
        if (s.versao <= atual) continue;
        QFile f(QDir(pasta).filePath(s.nome));
        f.open(QIODevice::ReadOnly);
        const QStringList cmds = comandos(QString::fromUtf8(f.readAll()));
        // Firebird runs DDL inside the transaction; the version row commits with it.
        db.transaction();
        QSqlQuery q(db);
        for (const QString &c : cmds) {
            if (!q.exec(c)) {
                const QString erro = q.lastError().text();
                db.rollback();
                throw EDatabaseError(QStringLiteral("Falha ao atualizar o banco de dados (script %1): %2\n%3")
                                         .arg(s.nome, erro, c.left(200)));
            }
        }
        db.commit();
        db.transaction();
        q.prepare("INSERT INTO TSCHEMA_VERSAO (BDVERSAO) VALUES (:v)");
        q.bindValue(":v", s.versao);
        if (!q.exec()) {
            db.rollback();
            throw EDatabaseError("Falha ao registrar a versão do banco: " + q.lastError().text());
        }
        db.commit();
        ++aplicados;
    }
    return aplicados;
}
