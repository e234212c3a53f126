/*
 * Holds the process's secrets in one list under a mutex and masks them in texts. registra() must
 * come before the limpa() that should hide a secret.
 */
#include "segredos.h"

#include <QUrl>
#include <algorithm>
#include <mutex>

namespace {
std::mutex g_mutex;
QStringList g_segredos; // longest first, so a secret inside another never leaves a tail
}

void TSegredos::registra(const QString &segredo)
{
    if (segredo.size() < 3) return;
    const QString codificado = QString::fromLatin1(QUrl::toPercentEncoding(segredo));
    std::lock_guard<std::mutex> l(g_mutex);
    // "p@ss" is stored also as "p%40ss"; a secret that encoding leaves unchanged is stored once.
    for (const QString &s : {segredo, codificado})
        if (!g_segredos.contains(s)) g_segredos.append(s);
    std::stable_sort(g_segredos.begin(), g_segredos.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

QString TSegredos::limpa(QString texto)
{
    std::lock_guard<std::mutex> l(g_mutex);
    for (const QString &s : std::as_const(g_segredos)) texto.replace(s, QLatin1String(MASCARA));
    return texto;
}

QStringList TSegredos::limpa(QStringList linhas)
{
    // The lock is taken per line inside limpa(): holding it here too would deadlock, as std::mutex
    // is not recursive.
    for (QString &l : linhas) l = limpa(l);
    return linhas;
}

void TSegredos::esquece()
{
    std::lock_guard<std::mutex> l(g_mutex);
    g_segredos.clear();
}
