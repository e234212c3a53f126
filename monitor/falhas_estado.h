#pragma once
// What the fault handler finds ready when it runs: everything is prepared beforehand in
// ordinary code, so the handler itself allocates nothing and takes no lock.
#include <QByteArray>

#include <atomic>
#include <mutex>

namespace TavexFalhas {

// A serialised text the handler hands over as it is (the session, the last actions). The
// previous text is kept until the next update, so a handler on another thread never reads
// freed memory.
class BufferPronto {
public:
    void troca(QByteArray dados);
    // The current text (handler side: no lock, no allocation).
    const QByteArray *atual() const { return m_atual.load(std::memory_order_acquire); }

private:
    std::mutex m_mutex;
    std::atomic<QByteArray *> m_atual{nullptr};
    QByteArray *m_anterior = nullptr;
};

extern BufferPronto contexto;
extern BufferPronto acoes;

// Why the process is about to abort, when it is known (std::terminate, qFatal, an exception
// of unknown type at the event loop): the failure's class and message, control characters
// made blanks. Set once; a later cause does not replace the first.
constexpr int kMaxCausa = 256;
constexpr int kMaxMotivo = 4096;
extern char causa[kMaxCausa];
extern char motivo[kMaxMotivo];
extern std::atomic<bool> temMotivo;
void defineMotivo(const QByteArray &classe, const QByteArray &texto);

// The raise-time stack of the exception that ends the process, copied where it is known.
constexpr int kMaxLancamento = 96;
extern void *lancamento[kMaxLancamento];
extern int totalLancamento;

// The thread id of the main thread, which is stopped when another thread faults.
extern long threadPrincipal;
// The thread id of the thread handling a fault (0: none).
extern std::atomic<long> tratando;

// The signal that stops the main thread while another thread's fault is handled.
int sinalParada();

// Paths and figures the handler needs, copied at install time.
struct Configuracao {
    char relator[4096] = {};
    char pasta[4096] = {};   // the installation's root, with a trailing separator
    char eventos[4096] = {}; // the event log's file, written here only when the reporter failed
    long fusoSegundos = 0;   // local time's offset
    long pagina = 4096;      // the memory page's size
    int fdTela = -1;         // the display connection's socket (-1: none known)
    int inicioMs = 30000, silencioMs = 20000, totalMs = 30 * 60 * 1000;
    // The record's channel to the reporter, a socket pair made before any fault (so a
    // process out of descriptors still hands its record over), by the process pidCanal; the
    // reporter learns from the socket itself which process made it.
    int canal[2] = {-1, -1};
    long pidCanal = 0;
    // The event log's file: the mode of a new one and the group whose members' file it may
    // append to (-1: only the user's own).
    unsigned modoEventos = 0600;
    long gidEventos = -1;
};
extern Configuracao config;

// Installs the handler for the fatal signals and the stop signal (any thread may call it).
void instalaTratador();
// Makes the record's channel and looks at the event log's folder, before any fault.
void preparaEntrega();

} // namespace TavexFalhas
