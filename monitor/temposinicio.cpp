/*
 * Measures consecutive steps with one process-wide stopwatch that each mark reads and restarts, so
 * a line holds the time since the previous mark: marks at 120 ms and 200 ms give 120 and 80.
 */
#include "temposinicio.h"

#include <QElapsedTimer>
#include <mutex>

#include "gravalog.h"

namespace {
std::mutex g_mutex;
QStringList g_tempos;
QElapsedTimer &relogio()
{
    static QElapsedTimer r = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return r;
}
// Started with the library, so a mark without comeca() still measures something.
const bool g_iniciado = (relogio(), true);
}

void TTemposInicio::comeca()
{
    std::lock_guard<std::mutex> l(g_mutex);
    relogio().restart();
}

void TTemposInicio::marca(const QString &etapa)
{
    QString linha;
    {
        // Reading, restarting and appending share one lock, which keeps the list in time order;
        // the log is written after it is released.
        std::lock_guard<std::mutex> l(g_mutex);
        linha = QStringLiteral("%1: %2 ms").arg(etapa).arg(relogio().restart());
        g_tempos.append(linha);
    }
    TGravaLogArquivoTXT::setLog(QStringLiteral("Tempo de início - ") + linha);
}

QStringList TTemposInicio::tempos()
{
    std::lock_guard<std::mutex> l(g_mutex);
    return g_tempos;
}

void TTemposInicio::limpa()
{
    std::lock_guard<std::mutex> l(g_mutex);
    g_tempos.clear();
}
