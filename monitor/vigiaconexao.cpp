/*
 * Keeps a thread that sleeps until the watchdog is armed, then asks the server for its time at a
 * fixed interval and ends the process with exit code 12 when the question fails or gets no answer.
 * The methods that arm it or set it up change the shared state under its mutex and wake the
 * thread, which picks the next step in roda. The event dispatcher's signals record since when the
 * window's thread has been busy, and roda uses that to arm by itself.
 */
#include "vigiaconexao.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "configuracaoservidor.h"
#include "encerramento.h"
#include "esperaservidor.h"
#include "excecoes.h"
#include "gravalog.h"
#include "metodosclient.h"

namespace {
using Relogio = std::chrono::steady_clock;
using std::chrono::milliseconds;

qint64 agoraNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Relogio::now().time_since_epoch()).count(); }
Relogio::time_point instante(qint64 ns) { return Relogio::time_point(std::chrono::nanoseconds(ns)); }
}

// Shared ownership matters because the destructor joins linha but not the detached questions: one
// still waiting on the network keeps this state alive through its own pointer.
struct TVigiaConexao::Estado {
    std::mutex m;
    std::condition_variable cv;
    Tempos tempos;
    bool parar = false;
    bool armado = false;
    bool vigiaEsperas = false;
    bool checaAgora = false;
    bool rearmado = false;
    Relogio::time_point proxima;
    // The question under way: its round, and its answer once it came.
    quint64 rodada = 0;
    bool respondida = false;
    bool ok = false;
    QString erro;
    // Since when the window's thread has been away from its events (0: waiting for events).
    std::atomic<qint64> principalOcupadaDesde{0};
    std::thread linha;

    // The caller holds m and notifies cv afterwards, unless it is the watching thread itself.
    void arma()
    {
        armado = true;
        rearmado = true;
        proxima = Relogio::now() + milliseconds(tempos.intervaloMs);
    }

    // The oldest of the waits on the server and the window's thread's time away.
    std::optional<Relogio::time_point> esperaMaisAntiga() const
    {
        std::optional<Relogio::time_point> desde = TEsperaServidor::maisAntiga();
        // Loaded once into p, since the window's thread may reset the value to 0 between the test
        // and the use.
        if (const qint64 p = principalOcupadaDesde.load(); p != 0 && (!desde || instante(p) < *desde))
            desde = instante(p);
        return desde;
    }

    // Entered and left with l locked; the wait releases it, which lets the asking thread store its
    // answer in ok and erro.
    void pergunta(std::shared_ptr<Estado> eu, std::unique_lock<std::mutex> &l)
    {
        const quint64 r = ++rodada;
        respondida = false;
        // The question may wait for the network's time-out: it runs apart, and a late
        // answer finds a newer round (or a process already gone).
        std::thread([eu, r] {
            bool certo = true;
            QString falha;
            try {
                TQTXMetodosClient::CreateConexaoPropria("VigiaConexao")->GetServerDateTime();
            } catch (const std::exception &e) {
                certo = false;
                falha = mensagemExcecao(e);
            } catch (...) {
                certo = false;
                falha = QStringLiteral("Falha desconhecida ao consultar o servidor.");
            }
            std::lock_guard<std::mutex> g(eu->m);
            if (r != eu->rodada || eu->respondida) return;
            eu->respondida = true;
            eu->ok = certo;
            eu->erro = falha;
            eu->cv.notify_all();
        }).detach();
        const int prazo = tempos.prazoMs;
        if (!cv.wait_for(l, milliseconds(prazo), [this] { return parar || respondida; })) {
            ok = false;
            erro = QStringLiteral("O servidor não respondeu em %1 segundos.").arg(prazo / 1000);
        }
    }

    // With the default times, a silent server is noticed after 5 to 6 s, questioned 20 s later and
    // given 15 s to answer, so the shell ends about 40 s after the wait began.
    void roda(std::shared_ptr<Estado> eu)
    {
        std::unique_lock<std::mutex> l(m);
        while (!parar) {
            if (!armado) {
                if (!vigiaEsperas) {
                    cv.wait(l, [this] { return parar || armado || vigiaEsperas; });
                    continue;
                }
                // Watching the waits: a look each second at most, nothing else.
                const int limite = tempos.limiteEsperaMs;
                // The default limit of 5000 ms gives 1250, capped to a look each 1000 ms; a limit
                // of 200 ms gives one each 50 ms.
                cv.wait_for(l, milliseconds(qBound(10, limite / 4, 1000)), [this] { return parar || armado; });
                if (parar || armado) continue;
                const auto desde = esperaMaisAntiga();
                if (!desde || Relogio::now() - *desde < milliseconds(limite)) continue;
                arma();
                const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(Relogio::now() - *desde).count();
                l.unlock();
                TGravaLogArquivoTXT::setLog(
                    QStringLiteral("O servidor de banco de dados não responde há %1 s: vigia da conexão armado.").arg(segundos));
                l.lock();
                continue;
            }
            rearmado = false;
            cv.wait_until(l, proxima, [this] { return parar || checaAgora || rearmado; });
            if (parar) break;
            // checaAgora stays set here, so an immediate check requested along with the arming
            // runs on the next pass.
            if (rearmado) continue;
            if (!checaAgora && Relogio::now() < proxima) continue;
            checaAgora = false;
            pergunta(eu, l);
            // A stop also ends the wait in pergunta, with no answer, so ok may be stale and is not
            // read.
            if (parar) break;
            if (!ok) {
                // Copied while locked, because a late answer to this same round can still
                // overwrite erro after the unlock.
                const QString detalhe = erro;
                l.unlock();
                TEncerraTavex::encerra(TEncerramento{12, {}, detalhe, true});
            }
            proxima = Relogio::now() + milliseconds(tempos.intervaloMs);
        }
    }
};

TVigiaConexao::TVigiaConexao(QWidget *janelaPrincipal) : QObject(janelaPrincipal), m_estado(std::make_shared<Estado>())
{
    setObjectName("FVigiaConexao");
    auto e = m_estado;
    // The window's thread is counted away from its events from now until it first waits.
    e->principalOcupadaDesde = agoraNs();
    // Direct connections run at the very moment the thread wakes or goes to wait; queued ones
    // would themselves depend on the event loop being measured.
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(thread())) {
        m_acorda = connect(d, &QAbstractEventDispatcher::awake, d, [e] { e->principalOcupadaDesde = agoraNs(); },
                           Qt::DirectConnection);
        m_dorme = connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [e] { e->principalOcupadaDesde = 0; },
                          Qt::DirectConnection);
    }
    e->vigiaEsperas = servidorNaRede();
    e->linha = std::thread([e] { e->roda(e); });
}

TVigiaConexao::~TVigiaConexao()
{
    disconnect(m_acorda);
    disconnect(m_dorme);
    {
        // Setting the flag under m keeps the thread from missing it between testing its condition
        // and falling asleep.
        std::lock_guard<std::mutex> l(m_estado->m);
        m_estado->parar = true;
    }
    m_estado->cv.notify_all();
    m_estado->linha.join();
}

TVigiaConexao *TVigiaConexao::de(const QObject *janelaPrincipal)
{
    return janelaPrincipal ? janelaPrincipal->findChild<TVigiaConexao *>("FVigiaConexao", Qt::FindDirectChildrenOnly)
                           : nullptr;
}

bool TVigiaConexao::servidorNaRede()
{
    if (TConfiguracaoServidor::estado() != TConfiguracaoServidor::Estado::Valido) return false;
    const QString host = TConfiguracaoServidor::enderecoServidor().trimmed();
    return !host.isEmpty() && host.compare(QLatin1String("local"), Qt::CaseInsensitive) != 0;
}

// Called again while armed, it starts the interval over: a check due in 1 s moves to 20 s from
// now.
void TVigiaConexao::AtivaTimerClose()
{
    {
        std::lock_guard<std::mutex> l(m_estado->m);
        m_estado->arma();
    }
    m_estado->cv.notify_all();
}

void TVigiaConexao::TimerCheckCloseTimer()
{
    {
        std::lock_guard<std::mutex> l(m_estado->m);
        if (!m_estado->armado) m_estado->arma();
        m_estado->checaAgora = true;
    }
    m_estado->cv.notify_all();
}

bool TVigiaConexao::armado() const
{
    std::lock_guard<std::mutex> l(m_estado->m);
    return m_estado->armado;
}

// Switching this off does not disarm a watchdog that is already armed.
void TVigiaConexao::vigiaEsperas(bool ligado)
{
    {
        std::lock_guard<std::mutex> l(m_estado->m);
        m_estado->vigiaEsperas = ligado;
    }
    m_estado->cv.notify_all();
}

// When armed, the pending check is counted anew from now. When only watching waits, the new limit
// applies after the current look, at most 1 s later.
void TVigiaConexao::defineTempos(const Tempos &t)
{
    {
        std::lock_guard<std::mutex> l(m_estado->m);
        m_estado->tempos = t;
        if (m_estado->armado) m_estado->arma();
    }
    m_estado->cv.notify_all();
}
