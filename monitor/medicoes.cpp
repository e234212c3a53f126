#include "medicoes.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <mutex>

namespace {
std::mutex g_mutex;
QFile *g_arquivo = nullptr; // kept to the end: samples may come until the process ends
// -1 not read yet, 0 off, 1 on.
std::atomic<int> g_estado{-1};

int abre()
{
    std::lock_guard<std::mutex> l(g_mutex);
    if (g_arquivo) g_arquivo->close();
    const QString nome = qEnvironmentVariable("TAVEX_MEDICOES");
    if (nome.isEmpty()) return 0;
    if (!g_arquivo) g_arquivo = new QFile;
    g_arquivo->setFileName(nome);
    // Unbuffered and appended: one write per line, so several processes may share the file.
    return g_arquivo->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) ? 1 : 0;
}

qint64 agoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}

bool TMedicoes::ativas()
{
    int e = g_estado.load(std::memory_order_relaxed);
    if (e < 0) {
        e = abre();
        g_estado.store(e);
    }
    return e == 1;
}

qint64 TMedicoes::inicio() { return ativas() ? agoraNs() : 0; }

void TMedicoes::registra(const char *tipo, qint64 inicio)
{
    if (inicio == 0 || !ativas()) return;
    const double ms = double(agoraNs() - inicio) / 1e6;
    const QByteArray linha = QByteArray(tipo) + ' ' + QByteArray::number(ms, 'f', 3) + '\n';
    std::lock_guard<std::mutex> l(g_mutex);
    if (g_arquivo) g_arquivo->write(linha);
}

void TMedicoes::reinicia() { g_estado.store(abre()); }
