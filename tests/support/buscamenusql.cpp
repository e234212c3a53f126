/*
 * Answers the screen search with two SELECTs on TMENU, one counting entries per module and one
 * listing them. Both pass the same criteria through condicoes, which decides the clauses and
 * therefore which placeholders the statement holds. executa then binds just those placeholders and
 * runs the statement, and the caller copies the rows into a list.
 */
#include "buscamenusql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "excecoes.h"

namespace {
// The WHERE clause of either query, with "m." naming TMENU; the typed text goes in as
// the bound values :t1 and :t2 and the system code as :codsis.
QString condicoes(const TCriterioBusca &c, bool consultaItens)
{
    QStringList e;
    // The space put before both caption and typed text makes the text match only at the caption's
    // start or after a space: "cad" finds "Novo Cadastro" but not "Recado". The folder is matched
    // anywhere.
    if (TCatalogoBusca::temTexto(c.texto)) {
        // A VARCHAR holds up to 8191 characters; a longer text still goes in as itself.
        const QString tipo = c.texto.size() <= 8191 ? QStringLiteral("VARCHAR(8191) CHARACTER SET UTF8")
                                                     : QStringLiteral("BLOB SUB_TYPE TEXT CHARACTER SET UTF8");
        // Joined to a literal on a UTF8 connection the caption loses its collation; it is
        // named again so that the caption compares as the column does.
        e << QStringLiteral("((' ' || UPPER(m.BDMENUITEM)) COLLATE UNICODE_CI_AI CONTAINING (' ' || UPPER(CAST(:t1 AS %1))) "
                            "OR UPPER(m.BDMENUDIR) CONTAINING UPPER(CAST(:t2 AS %1)))")
                 .arg(tipo);
    }
    // A positive code takes that module plus the entries without one, unless apenasModulo is set;
    // zero takes only those without one. A negative code limits just the item query, so the filter
    // still counts every module. The parentheses keep each OR inside the AND join.
    if (c.codsis > 0)
        e << (c.apenasModulo ? QStringLiteral("m.BDCODSIS = :codsis")
                             : QStringLiteral("(m.BDCODSIS = :codsis OR m.BDCODSIS IS NULL)"));
    else if (c.codsis == 0)
        e << QStringLiteral("m.BDCODSIS IS NULL");
    else if (consultaItens)
        e << QStringLiteral("(m.BDCODSIS IN (2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19)%1)")
                 .arg(c.apenasModulo ? QString() : QStringLiteral(" OR m.BDCODSIS IS NULL"));
    const bool folha = consultaItens ? (c.codsis < 1 || c.codsis == 2) : (c.codsis == 0 || c.codsis == 2);
    // Drops entries of module 2 whose name starts with "NS". NULL is tested first because NULL <>
    // 2 is unknown and would not keep such a row by itself.
    if (folha)
        e << QStringLiteral("(m.BDCODSIS IS NULL OR m.BDCODSIS <> 2 OR UPPER(SUBSTRING(m.BDMENUNAME FROM 1 FOR 2)) <> 'NS')");
    if (consultaItens) {
        // COALESCE lets untagged entries through, since NULL NOT IN (...) is unknown and would
        // drop them.
        if (c.usuarioIntranet < 80000 || c.usuarioIntranet > 89999)
            e << QStringLiteral("COALESCE(m.BDTAG, 0) NOT IN (-7991, -799, 799)");
        if (c.personalizacao < 80000 || c.personalizacao > 89999)
            e << QStringLiteral("COALESCE(m.BDTAG, 0) <> -1");
    }
    return e.isEmpty() ? QString() : QStringLiteral(" WHERE ") + e.join(QStringLiteral(" AND "));
}

QSqlQuery executa(QSqlDatabase db, const QString &sql, const TCriterioBusca &c)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw EDatabaseError(QStringLiteral("Falha na pesquisa de telas: ") + q.lastError().text());
    // The typed text is never part of the SQL, so finding ":t1" there means that the text clause
    // was added.
    if (sql.contains(QLatin1String(":t1"))) {
        q.bindValue(QStringLiteral(":t1"), c.texto);
        q.bindValue(QStringLiteral(":t2"), c.texto);
    }
    if (sql.contains(QLatin1String(":codsis"))) q.bindValue(QStringLiteral(":codsis"), c.codsis);
    if (!q.exec()) throw EDatabaseError(QStringLiteral("Falha na pesquisa de telas: ") + q.lastError().text());
    return q;
}
} // namespace

QList<TFiltroLinha> TBuscaMenuSQL::filtro(const TCriterioBusca &c) const
{
    QString sql;
    // RDB$DATABASE has a single row, so this adds one "voltar" row at most; its order of -1 sorts
    // before the 0 of "Padrão".
    if (c.codsis >= 0)
        sql = QStringLiteral("SELECT -1, -1, CAST('voltar' AS VARCHAR(60) CHARACTER SET UTF8), -1 FROM RDB$DATABASE "
                             "WHERE EXISTS (SELECT 1 FROM TSISTEMA) UNION ALL ");
    // The LEFT JOIN keeps entries without a module, which are grouped as "Padrão".
    sql += QStringLiteral("SELECT m.BDCODSIS, CASE WHEN m.BDCODSIS IS NULL THEN 0 ELSE s.BDORDEMQTX END, "
                          "CASE WHEN m.BDCODSIS IS NULL THEN 'Padrão' ELSE s.BDDESCSIS END, COUNT(*) "
                          "FROM TMENU m LEFT JOIN TSISTEMA s ON s.BDCODSIS = m.BDCODSIS") +
           condicoes(c, false) + QStringLiteral(" GROUP BY m.BDCODSIS, s.BDORDEMQTX, s.BDDESCSIS ORDER BY 2");
    QSqlQuery q = executa(m_db, sql, c);
    QList<TFiltroLinha> r;
    while (q.next()) r.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()});
    return r;
}

QList<TMenuLinha> TBuscaMenuSQL::itens(const TCriterioBusca &c) const
{
    const QString sql = QStringLiteral("SELECT m.BDMENUITEM, m.BDMENUDIR, m.BDMENUNAME, m.BDCODSIS, m.BDTAG FROM TMENU m") +
                        condicoes(c, true) + QStringLiteral(" ORDER BY m.BDMENUITEM, m.BDMENUDIR, m.BDCODSIS");
    QSqlQuery q = executa(m_db, sql, c);
    QList<TMenuLinha> r;
    while (q.next()) {
        r.append(TMenuLinha::daConsulta(q));
    }
    return r;
}
