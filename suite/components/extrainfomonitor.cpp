/*
 * Holds the latest user actions in a deque shared between threads under g_mutex and turns them
 * into JSON on request. Recording or clearing ends by calling the observer, if one is set.
 */
#include "extrainfomonitor.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <atomic>
#include <deque>

namespace {
// The last actions, oldest first; the report thread reads while the main thread writes.
constexpr std::size_t kMaximo = TExtraInfoMonitor::capacidade;
struct Registro {
    QDateTime quando;
    QString acao;
};
QMutex g_mutex;
std::deque<Registro> g_acoes;
std::atomic<void (*)()> g_observador{nullptr};

void avisa()
{
    // Loaded once, so a switch to nullptr between the test and the call has no effect on this
    // call.
    if (auto *o = g_observador.load()) o();
}
}

void TExtraInfoMonitor::defineObservador(void (*observador)()) { g_observador.store(observador); }

void TExtraInfoMonitor::registra(const QString &acao)
{
    Registro r{QDateTime::currentDateTime(), acao.left(500)};
    QMutexLocker l(&g_mutex);
    // The 101st action pushes the first one out.
    g_acoes.push_back(std::move(r));
    while (g_acoes.size() > kMaximo) g_acoes.pop_front();
    // g_mutex is not recursive: it is released first so that the observer can call GetJSONStream
    // without a deadlock.
    l.unlock();
    avisa();
}

QByteArray TExtraInfoMonitor::GetJSONStream()
{
    QJsonArray lista;
    {
        QMutexLocker l(&g_mutex);
        for (const Registro &r : g_acoes)
            lista.append(QJsonObject{{"dataHora", r.quando.toString("yyyy-MM-ddTHH:mm:ss.zzz")}, {"acao", r.acao}});
    }
    return QJsonDocument(lista).toJson(QJsonDocument::Indented);
}

void TExtraInfoMonitor::limpa()
{
    {
        QMutexLocker l(&g_mutex);
        g_acoes.clear();
    }
    avisa();
}
