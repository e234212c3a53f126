#include "vigiatravamento.h"

#include <cstdlib>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <semaphore.h>
#include <thread>
#include <ucontext.h>

#include "gravalog.h"
#include "rastreio_simbolos.h"

namespace {
using Relogio = std::chrono::steady_clock;
constexpr int kMaxQuadros = 64;
constexpr int kQuadrosNaLinha = 24;

// The main thread's stack, taken inside the signal handler.
void *g_quadros[kMaxQuadros];
int g_total = 0;
sem_t g_pronta;

int sinalPilha() { return SIGRTMIN + 3; }

void capturaPilha(int, siginfo_t *, void *uc)
{
    g_total = ::backtrace(g_quadros, kMaxQuadros);
    // The handler's own frames come first: the stack starts at the interrupted instruction.
#if defined(__x86_64__)
    const auto pc = reinterpret_cast<void *>(static_cast<const ucontext_t *>(uc)->uc_mcontext.gregs[REG_RIP]);
    for (int i = 0; i < g_total; ++i)
        if (g_quadros[i] == pc) {
            for (int k = i; k < g_total; ++k) g_quadros[k - i] = g_quadros[k];
            g_total -= i;
            break;
        }
#endif
    ::sem_post(&g_pronta);
}

class Vigia {
public:
    std::mutex m;
    std::condition_variable cv;
    bool ocupado = false;
    bool parar = false;
    quint64 geracao = 0;
    Relogio::time_point inicio;
    int limiteMs = 2000;
    TVigiaTravamento::Registro registro;
    pthread_t principal{};
    std::thread linha;
    QMetaObject::Connection acorda, dorme;

    // The main thread wakes the watcher only when it sleeps with nothing to watch, and
    // going back to wait for events wakes it only after a stall was logged: a busy shell
    // wakes the watcher once per limit at most, an idle one never.
    bool dormindo = false;
    bool aguardaVolta = false;

    void acordou()
    {
        bool avisa;
        {
            std::lock_guard<std::mutex> l(m);
            ocupado = true;
            ++geracao;
            inicio = Relogio::now();
            avisa = dormindo || aguardaVolta;
        }
        if (avisa) cv.notify_one();
    }

    void vaiDormir()
    {
        bool avisa;
        {
            std::lock_guard<std::mutex> l(m);
            ocupado = false;
            avisa = aguardaVolta;
        }
        if (avisa) cv.notify_one();
    }

    QStringList pilhaPrincipal()
    {
        while (::sem_trywait(&g_pronta) == 0) {
        }
        if (::pthread_kill(principal, sinalPilha()) != 0) return {};
        timespec ate{};
        ::clock_gettime(CLOCK_REALTIME, &ate);
        ate.tv_sec += 1;
        while (::sem_timedwait(&g_pronta, &ate) != 0)
            if (errno != EINTR) return {};
        return TSimbolizadorPilha::quadros(g_quadros, std::min(g_total, kQuadrosNaLinha));
    }

    void roda()
    {
        std::unique_lock<std::mutex> l(m);
        while (!parar) {
            // Asleep while the main thread waits for events: nothing runs.
            dormindo = true;
            cv.wait(l, [this] { return parar || ocupado; });
            dormindo = false;
            // The spell under watch; a newer one is watched from its own start.
            while (!parar && ocupado) {
                const quint64 g = geracao;
                const auto ate = inicio + std::chrono::milliseconds(limiteMs);
                cv.wait_until(l, ate, [this] { return parar; });
                if (parar || !ocupado || geracao != g || Relogio::now() < ate) continue;
                registraParada(l);
                // One line per stall: the next one starts when the main thread comes back.
                aguardaVolta = true;
                cv.wait(l, [this, g] { return parar || !ocupado || geracao != g; });
                aguardaVolta = false;
            }
        }
    }

    void registraParada(std::unique_lock<std::mutex> &l)
    {
        const int segundos = int(std::chrono::duration_cast<std::chrono::seconds>(Relogio::now() - inicio).count());
        const TVigiaTravamento::Registro r = registro;
        l.unlock();
        const QStringList pilha = pilhaPrincipal();
        const QString texto =
            QStringLiteral("Janela principal sem resposta há %1 s; linha principal em: %2")
                .arg(segundos)
                .arg(pilha.isEmpty() ? QStringLiteral("(pilha indisponível)") : pilha.join(QLatin1String(" <- ")));
        if (r) r(texto);
        else TGravaLogArquivoTXT::setLog(texto);
        l.lock();
    }
};

Vigia *g_vigia = nullptr;
} // namespace

void TVigiaTravamento::inicia(int limiteMs, Registro registro)
{
    if (g_vigia) {
        std::lock_guard<std::mutex> l(g_vigia->m);
        g_vigia->limiteMs = limiteMs;
        g_vigia->registro = std::move(registro);
        return;
    }
    QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!d) return;
    static bool semaforo = false;
    if (!semaforo) {
        semaforo = ::sem_init(&g_pronta, 0, 0) == 0;
        void *aquece[2];
        ::backtrace(aquece, 2); // the unwinder's library loads now, not in the handler
        struct sigaction acao {};
        acao.sa_sigaction = capturaPilha;
        sigemptyset(&acao.sa_mask);
        acao.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
        ::sigaction(sinalPilha(), &acao, nullptr);
        // The watcher stops before the process tears down what its log line needs.
        std::atexit([] { TVigiaTravamento::para(); });
    }
    auto *v = new Vigia;
    v->limiteMs = limiteMs;
    v->registro = std::move(registro);
    v->principal = ::pthread_self();
    v->acorda = QObject::connect(d, &QAbstractEventDispatcher::awake, d, [v] { v->acordou(); }, Qt::DirectConnection);
    v->dorme = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [v] { v->vaiDormir(); },
                                Qt::DirectConnection);
    v->linha = std::thread([v] { v->roda(); });
    g_vigia = v;
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { para(); });
}

void TVigiaTravamento::para()
{
    Vigia *v = g_vigia;
    if (!v) return;
    g_vigia = nullptr;
    QObject::disconnect(v->acorda);
    QObject::disconnect(v->dorme);
    {
        std::lock_guard<std::mutex> l(v->m);
        v->parar = true;
    }
    v->cv.notify_one();
    v->linha.join();
    delete v;
}
