#include "falhas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include "aplicacao.h"
#include "dialogoerro.h"
#include "logger_qtx.h"

extern char **environ;

namespace {
constexpr int kSinais[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kMaxQuadros = 128;
constexpr size_t kPilhaAlternativa = 256 * 1024;

// Everything the handler touches is prepared beforehand: it allocates nothing.
char g_relator[4096];
char g_pasta[4096];
char g_eventos[4096]; // the event log's file, written here only when the reporter failed
long g_fusoSegundos = 0; // local time's offset, taken at install time
char g_mapas[2 * 1024 * 1024];
void *g_quadros[kMaxQuadros];
std::atomic<long> g_tratando{0}; // thread id of the thread handling a fault
bool g_instalado = false;

// The serialised session context; the previous one is kept until the next update,
// so a handler on another thread never reads freed memory.
struct BufferContexto {
    QByteArray dados;
};
std::atomic<BufferContexto *> g_contexto{nullptr};
BufferContexto *g_anterior = nullptr;

// Async-signal-safe output.
struct Escritor {
    int fd;
    void bytes(const char *p, size_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(fd, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return; // the reporter went away: the rest is lost
            p += w;
            n -= size_t(w);
        }
    }
    void texto(const char *s) { bytes(s, std::strlen(s)); }
    void hex(unsigned long v)
    {
        char b[2 + 2 * sizeof v];
        int i = sizeof b;
        do {
            b[--i] = "0123456789abcdef"[v & 0xf];
            v >>= 4;
        } while (v && i > 2);
        b[--i] = 'x';
        b[--i] = '0';
        bytes(b + i, sizeof b - size_t(i));
    }
    void campo(const char *nome, unsigned long v)
    {
        texto(nome);
        texto(" ");
        hex(v);
        texto("\n");
    }
};

long idThread() { return ::syscall(SYS_gettid); }

unsigned long pcDe(void *uc)
{
    const auto *u = static_cast<const ucontext_t *>(uc);
#if defined(__x86_64__)
    return u ? static_cast<unsigned long>(u->uc_mcontext.gregs[REG_RIP]) : 0;
#elif defined(__aarch64__)
    return u ? static_cast<unsigned long>(u->uc_mcontext.pc) : 0;
#else
    return 0;
#endif
}

bool escritaDe(void *uc)
{
#if defined(__x86_64__)
    const auto *u = static_cast<const ucontext_t *>(uc);
    return u && (u->uc_mcontext.gregs[REG_ERR] & 2);
#else
    return false;
#endif
}

size_t leMapas()
{
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    size_t n = 0;
    while (n < sizeof g_mapas) {
        const ssize_t r = ::read(fd, g_mapas + n, sizeof g_mapas - n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        n += size_t(r);
    }
    ::close(fd);
    return n;
}

void escreveRegistro(int fd, int sinal, siginfo_t *info, void *uc)
{
    Escritor e{fd};
    const unsigned long pc = pcDe(uc);
    e.texto("TAVEX-FALHA 1\n");
    e.campo("sinal", unsigned(sinal));
    e.campo("codigo", info ? unsigned(info->si_code) : 0);
    e.campo("escrita", escritaDe(uc) ? 1 : 0);
    e.campo("pc", pc);
    e.campo("endereco", info ? reinterpret_cast<unsigned long>(info->si_addr) : 0);
    e.campo("pid", unsigned(::getpid()));
    e.texto("pasta ");
    e.texto(g_pasta);
    e.texto("\n");
    // The unwinder passes the handler's own frames first; the faulting instruction starts the stack.
    const int total = ::backtrace(g_quadros, kMaxQuadros);
    int inicio = 0;
    for (int i = 0; i < total; ++i)
        if (reinterpret_cast<unsigned long>(g_quadros[i]) == pc) {
            inicio = i;
            break;
        }
    if (inicio == 0 && pc) e.campo("quadro", pc);
    for (int i = inicio; i < total; ++i) e.campo("quadro", reinterpret_cast<unsigned long>(g_quadros[i]));
    const size_t nMapas = leMapas();
    e.campo("mapas", nMapas);
    e.bytes(g_mapas, nMapas);
    e.texto("\n");
    const BufferContexto *c = g_contexto.load(std::memory_order_acquire);
    const size_t nContexto = c ? size_t(c->dados.size()) : 0;
    e.campo("contexto", nContexto);
    if (nContexto) e.bytes(c->dados.constData(), nContexto);
    e.texto("\nfim\n");
}

// Two decimal digits (or four for the year) of a local time stamp.
void dig(char *&p, long v, int n)
{
    for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = char('0' + v % 10);
    p += n;
}

// The event-log line the reporter could not write: the exit code and what faulted.
void registraSemRelator(int sinal, void *uc)
{
    if (!g_eventos[0]) return;
    const int fd = ::open(g_eventos, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0660);
    if (fd < 0) return;
    timespec agora{};
    ::clock_gettime(CLOCK_REALTIME, &agora);
    // Civil date from days since 1970 (no library call is safe here).
    const long t = agora.tv_sec + g_fusoSegundos;
    long dias = t / 86400, seg = t % 86400;
    if (seg < 0) { seg += 86400; --dias; }
    const long z = dias + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9, a = yoe + era * 400 + (m <= 2);
    char b[32];
    char *p = b;
    dig(p, a, 4); *p++ = '-'; dig(p, m, 2); *p++ = '-'; dig(p, d, 2); *p++ = 'T';
    dig(p, seg / 3600, 2); *p++ = ':'; dig(p, seg / 60 % 60, 2); *p++ = ':'; dig(p, seg % 60, 2);
    Escritor e{fd};
    e.bytes(b, size_t(p - b));
    e.texto("\tTavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\rSinal ");
    char n[4];
    char *q = n;
    dig(q, sinal % 100, 2);
    e.bytes(n, 2);
    e.texto(" at address ");
    e.hex(pcDe(uc));
    e.texto(" (o relator de falhas não pôde ser executado)\n");
    ::close(fd);
}

// Starts the reporter with the record on its standard input and waits for it.
void entregaAoRelator(int sinal, siginfo_t *info, void *uc)
{
    int canal[2];
    if (::pipe2(canal, O_CLOEXEC) != 0) {
        registraSemRelator(sinal, uc);
        return;
    }
    const pid_t filho = pid_t(::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
    if (filho == 0) {
        sigset_t nenhum;
        sigemptyset(&nenhum);
        ::sigprocmask(SIG_SETMASK, &nenhum, nullptr);
        ::dup2(canal[0], STDIN_FILENO);
        char *const argv[] = {g_relator, nullptr};
        ::execve(g_relator, argv, environ);
        ::_exit(127);
    }
    ::close(canal[0]);
    if (filho > 0) escreveRegistro(canal[1], sinal, info, uc);
    ::close(canal[1]);
    if (filho <= 0) {
        registraSemRelator(sinal, uc);
        return;
    }
    int estado = 0;
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) registraSemRelator(sinal, uc);
}

void tratador(int sinal, siginfo_t *info, void *uc)
{
    const long eu = idThread();
    long ninguem = 0;
    if (!g_tratando.compare_exchange_strong(ninguem, eu)) {
        // A fault inside the handler ends at once; another thread's fault waits for the first.
        if (ninguem == eu) ::_exit(TFalhasSinal::kCodigoSaida);
        for (;;) ::pause();
    }
    // A reporter that goes away while the record is written must not end us with SIGPIPE.
    struct sigaction ignora {};
    ignora.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignora, nullptr);
    entregaAoRelator(sinal, info, uc);
    ::_exit(TFalhasSinal::kCodigoSaida);
}

void copia(char *destino, size_t tamanho, const QByteArray &origem)
{
    const size_t n = std::min(tamanho - 1, size_t(origem.size()));
    std::memcpy(destino, origem.constData(), n);
    destino[n] = '\0';
}
} // namespace

void TFalhasSinal::atualizaContexto()
{
    auto *novo = new BufferContexto{TContextoRelatorio::coleta().serializa()};
    BufferContexto *velho = g_contexto.exchange(novo, std::memory_order_acq_rel);
    // A fault being handled on another thread may still be reading an older buffer: it is
    // then kept, not freed.
    if (g_tratando.load() == 0) delete g_anterior;
    g_anterior = velho;
}

void TFalhasSinal::instala(const QString &relator)
{
    const QString pasta = TApplicationUtil::CaminhoEXEComBarra();
    copia(g_relator, sizeof g_relator,
          QFile::encodeName(relator.isEmpty() ? pasta + QStringLiteral("tavex-relatorio") : relator));
    // The installation's root: the folder above "modulos".
    copia(g_pasta, sizeof g_pasta, QFile::encodeName(QDir::cleanPath(pasta + "..") + '/'));
    copia(g_eventos, sizeof g_eventos, QFile::encodeName(TLogger_QTX::arquivoEventos()));
    {
        const time_t t = ::time(nullptr);
        tm local{};
        if (::localtime_r(&t, &local)) g_fusoSegundos = local.tm_gmtoff;
    }
    // The unwinder loads its library at the first call: never inside the handler.
    void *aquece[2];
    ::backtrace(aquece, 2);

    static void *pilha = nullptr;
    if (!pilha) {
        pilha = ::mmap(nullptr, kPilhaAlternativa, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pilha == MAP_FAILED) pilha = nullptr;
    }
    if (pilha) {
        stack_t ss{};
        ss.ss_sp = pilha;
        ss.ss_size = kPilhaAlternativa;
        ::sigaltstack(&ss, nullptr);
    }
    struct sigaction acao {};
    acao.sa_sigaction = tratador;
    sigemptyset(&acao.sa_mask);
    // NODEFER: a fault inside the handler re-enters it (and ends with 13) instead of
    // being killed by the kernel with the signal blocked.
    acao.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (int s : kSinais) ::sigaction(s, &acao, nullptr);

    if (!g_instalado) {
        g_instalado = true;
        atualizaContexto();
        // Windows opened and closed move the focus: the context follows, once per round of events.
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
            static bool agendado = false;
            QObject::connect(app, &QApplication::focusChanged, app, [app] {
                if (agendado) return;
                agendado = true;
                QTimer::singleShot(0, app, [] {
                    agendado = false;
                    atualizaContexto();
                });
            });
        }
    }
}
