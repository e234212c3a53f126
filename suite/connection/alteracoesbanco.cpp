/*
 * Sorts SQL statements by their leading words and counts writes, so kept reads can tell when their
 * tables moved. executou raises the counter of the table found by tabelaEscrita, or the general
 * one through tudo, and marca adds them up under the same mutex.
 */
#include "alteracoesbanco.h"

#include <QMutex>
#include <QRegularExpression>

namespace {
QMutex g_mutex;
quint64 g_geral = 0;
QHash<QString, quint64> g_tabelas;

bool comeca(const QString &texto, QLatin1String palavra)
{
    return texto.startsWith(palavra, Qt::CaseInsensitive) &&
           (texto.size() == palavra.size() || !texto.at(palavra.size()).isLetterOrNumber());
}
}

QString TAlteracoesBanco::tabelaEscrita(const QString &sql)
{
    const QString t = sql.trimmed();
    if (comeca(t, QLatin1String("SELECT")) || comeca(t, QLatin1String("WITH"))) return {};
    // The longer UPDATE form comes first; otherwise "UPDATE OR INSERT INTO X" would name the table
    // OR.
    static const QRegularExpression escrita(
        R"(^(?:UPDATE\s+OR\s+INSERT\s+INTO|INSERT\s+INTO|MERGE\s+INTO|DELETE\s+FROM|UPDATE)\s+"?([A-Za-z0-9_$]+))",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = escrita.match(t);
    return m.hasMatch() ? m.captured(1).toUpper() : QStringLiteral("*");
}

quint64 TAlteracoesBanco::marca(const QList<const char *> &tabelas)
{
    QMutexLocker l(&g_mutex);
    // Counters only grow, so a write to a listed table changes the sum.
    quint64 soma = g_geral;
    for (const char *t : tabelas) soma += g_tabelas.value(QLatin1String(t));
    return soma;
}

void TAlteracoesBanco::executou(const QString &sql)
{
    const QString tabela = tabelaEscrita(sql);
    if (tabela.isEmpty()) return;
    // Handled before locking, because tudo takes the same non-recursive mutex.
    if (tabela == QLatin1String("*")) {
        tudo();
        return;
    }
    QMutexLocker l(&g_mutex);
    ++g_tabelas[tabela];
}

void TAlteracoesBanco::alterou(const char *tabela)
{
    QMutexLocker l(&g_mutex);
    ++g_tabelas[QLatin1String(tabela)];
}

void TAlteracoesBanco::tudo()
{
    QMutexLocker l(&g_mutex);
    ++g_geral;
}
