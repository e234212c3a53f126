// The fault handler: async-signal-safe calls only, nothing allocated, no lock taken. It
// stops the main thread, writes the crash record to the reporter on a socket pair the
// reporter inherits (so the reporter knows the record is its parent's), lets go of the
// display once the reporter has taken its picture of the screen, waits for the reporter
// within the time limits and writes the ExitCode 13 event-log line itself; then the process
// ends with exit code 13.
#include "falhas.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include "dialogos.h"
#include "falhas_estado.h"
#include "falhas_texto.h"
#include "publicas.h"

extern char **environ;

namespace TavexFalhas {
Configuracao config;
long threadPrincipal = 0;
std::atomic<long> tratando{0};
int sinalParada() { return SIGRTMIN + 4; }
} // namespace TavexFalhas

using namespace TavexFalhas;

namespace {
constexpr int kSinais[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxQuadros = 128;
// The reporter's signs of life arrive on this descriptor of its own.
constexpr int kFdPulso = 3;

char g_mapas[2 * 1024 * 1024];
size_t g_nMapas = 0;
char g_texto[8192];  // the failure's message
char g_linha[9216];  // the event-log line
void *g_quadros[kMaxQuadros];
std::atomic<bool> g_principalParada{false};

long idThread() { return ::syscall(SYS_gettid); }

long agoraMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return long(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void dorme(long ms)
{
    timespec t{ms / 1000, (ms % 1000) * 1000000};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// Async-signal-safe output. With a deadline, a reader that takes too long (or went away)
// ends the writing: the rest is lost.
struct Escritor {
    int fd;
    long prazo = 0; // monotonic ms; 0: none
    bool falhou = false;

    void bytes(const char *p, size_t n)
    {
        while (n > 0 && !falhou) {
            const ssize_t w = ::write(fd, p, n);
            if (w > 0) {
                p += w;
                n -= size_t(w);
                continue;
            }
            if (w < 0 && errno == EINTR) continue;
            if (w < 0 && errno == EAGAIN && prazo) {
                const long resta = prazo - agoraMs();
                if (resta > 0) {
                    pollfd pf{fd, POLLOUT, 0};
                    ::poll(&pf, 1, int(resta < 200 ? resta : 200));
                    continue;
                }
            }
            falhou = true;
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
    // A block of raw bytes whose length is given on its line.
    void bloco(const char *nome, const char *p, size_t n)
    {
        campo(nome, n);
        bytes(p, n);
        texto("\n");
    }
};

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

// Reads a small file of /proc whole into the buffer; its length.
size_t leArquivo(const char *caminho, char *destino, size_t tamanho)
{
    const int fd = ::open(caminho, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    size_t n = 0;
    while (n < tamanho) {
        const ssize_t r = ::read(fd, destino + n, tamanho - n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        n += size_t(r);
    }
    ::close(fd);
    return n;
}

// The shell's resident memory in bytes: the second figure of /proc/self/statm, in pages.
unsigned long memoriaResidente()
{
    char b[128];
    const size_t n = leArquivo("/proc/self/statm", b, sizeof b - 1);
    b[n] = '\0';
    const char *p = b;
    while (*p && *p != ' ') ++p;
    while (*p == ' ') ++p;
    unsigned long paginas = 0;
    while (*p >= '0' && *p <= '9') paginas = paginas * 10 + unsigned(*p++ - '0');
    return paginas * static_cast<unsigned long>(config.pagina);
}

// Nobody is at the keyboard: the reporter shows nothing and only writes.
bool semPessoa() { return WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO || Dialogos::suprimidos(); }

void escreveRegistro(Escritor &e, int sinal, siginfo_t *info, void *uc, unsigned long memoria, long thread)
{
    const unsigned long pc = pcDe(uc);
    e.texto("TAVEX-FALHA 1\n");
    e.campo("sinal", unsigned(sinal));
    e.campo("codigo", info ? unsigned(info->si_code) : 0);
    e.campo("escrita", escritaDe(uc) ? 1 : 0);
    e.campo("pc", pc);
    e.campo("endereco", info ? reinterpret_cast<unsigned long>(info->si_addr) : 0);
    e.campo("pid", unsigned(::getpid()));
    e.campo("thread", static_cast<unsigned long>(thread));
    e.campo("principal", thread == threadPrincipal ? 1 : 0);
    e.campo("parada", g_principalParada.load() ? 1 : 0);
    e.campo("memoria", memoria);
    e.campo("semdialogos", semPessoa() ? 1 : 0);
    e.texto("pasta ");
    e.texto(config.pasta);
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
    const bool comMotivo = temMotivo.load(std::memory_order_acquire);
    if (comMotivo)
        for (int i = 0; i < totalLancamento; ++i) e.campo("lancado", reinterpret_cast<unsigned long>(lancamento[i]));
    g_nMapas = leArquivo("/proc/self/maps", g_mapas, sizeof g_mapas);
    e.bloco("mapas", g_mapas, g_nMapas);
    const QByteArray *c = contexto.atual();
    e.bloco("contexto", c ? c->constData() : "", c ? size_t(c->size()) : 0);
    const QByteArray *a = acoes.atual();
    e.bloco("acoes", a ? a->constData() : "", a ? size_t(a->size()) : 0);
    if (comMotivo) {
        e.bloco("causa", causa, std::strlen(causa));
        e.bloco("motivo", motivo, std::strlen(motivo));
    }
    e.texto("fim\n");
}

// Two decimal digits (or four for the year) of a local time stamp.
void dig(char *&p, long v, int n)
{
    for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = char('0' + v % 10);
    p += n;
}

enum class Entrega { Feita, NaoIniciou, Falhou, SemResposta };

// The event log's file, opened without following a link and used only when it is a
// regular file of one link, the user's or the office group's (it lies in a shared folder).
int abreEventos()
{
    const mode_t modo = mode_t(config.modoEventos);
    int fd = ::open(config.eventos, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, modo);
    if (fd >= 0) {
        ::fchmod(fd, modo);
        return fd;
    }
    if (errno != EEXIST) return -1;
    fd = ::open(config.eventos, O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    const bool aceito = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
                        (st.st_uid == ::geteuid() || (config.gidEventos >= 0 && long(st.st_gid) == config.gidEventos));
    if (!aceito) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The same entry for syslog, one datagram to the local log socket.
void enviaSyslog(const char *texto, size_t n)
{
    const int s = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return;
    sockaddr_un end{};
    end.sun_family = AF_UNIX;
    std::memcpy(end.sun_path, "/dev/log", sizeof "/dev/log");
    if (::connect(s, reinterpret_cast<sockaddr *>(&end), sizeof end) == 0) {
        char cab[64];
        size_t k = 0;
        auto poe = [&](const char *t) {
            for (; *t && k < sizeof cab; ++t) cab[k++] = *t;
        };
        poe("<12>Tavex.exe["); // user facility, warning
        char pid[24];
        int i = sizeof pid;
        for (unsigned long v = static_cast<unsigned long>(::getpid()); i > 0;) {
            pid[--i] = char('0' + v % 10);
            v /= 10;
            if (!v) break;
        }
        for (; i < int(sizeof pid) && k < sizeof cab; ++i) cab[k++] = pid[i];
        poe("]: ");
        iovec partes[2] = {{cab, k}, {const_cast<char *>(texto), n}};
        msghdr m{};
        m.msg_iov = partes;
        m.msg_iovlen = 2;
        ::sendmsg(s, &m, MSG_NOSIGNAL);
    }
    ::close(s);
}

// The ExitCode 13 event-log line, always written by the shell itself, never left to the
// reporter: the exit code and the failure's message (the words of the reporter's
// classification), with why the reporter did not finish when it did not.
void registraFim(int sinal, siginfo_t *info, void *uc, Entrega entrega)
{
    if (!g_nMapas) g_nMapas = leArquivo("/proc/self/maps", g_mapas, sizeof g_mapas);
    DadosTexto d;
    d.sinal = sinal;
    d.codigo = info ? info->si_code : 0;
    d.escrita = escritaDe(uc);
    d.pc = pcDe(uc);
    d.endereco = info ? reinterpret_cast<unsigned long>(info->si_addr) : 0;
    d.mapas = g_mapas;
    d.nMapas = g_nMapas;
    d.pasta = config.pasta;
    d.motivo = temMotivo.load(std::memory_order_acquire) ? motivo : "";
    textoFalha(d, g_texto, sizeof g_texto);
    // The text of the entry: CR written as "\r", as the event log's file keeps it.
    size_t n = 0;
    auto poe = [&](const char *t) {
        for (; *t && n + 1 < sizeof g_linha; ++t) g_linha[n++] = *t;
    };
    poe("TAVEX.EXE foi encerrado\\r\\rExitCode 13\\r");
    poe(g_texto);
    switch (entrega) {
    case Entrega::Feita: break;
    case Entrega::NaoIniciou: poe(" (o relator de falhas não pôde ser executado)"); break;
    case Entrega::SemResposta: poe(" (o relator de falhas parou de responder)"); break;
    case Entrega::Falhou: poe(" (o relator de falhas terminou sem concluir)"); break;
    }
    g_linha[n] = '\0';
    enviaSyslog(g_linha, n);
    if (!config.eventos[0]) return;
    const int fd = abreEventos();
    if (fd < 0) return;
    timespec agora{};
    ::clock_gettime(CLOCK_REALTIME, &agora);
    // Civil date from days since 1970 (no library call is safe here).
    const long t = agora.tv_sec + config.fusoSegundos;
    long dias = t / 86400, seg = t % 86400;
    if (seg < 0) {
        seg += 86400;
        --dias;
    }
    const long z = dias + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const long dd = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9, a = yoe + era * 400 + (m <= 2);
    char b[32];
    char *p = b;
    dig(p, a, 4);
    *p++ = '-';
    dig(p, m, 2);
    *p++ = '-';
    dig(p, dd, 2);
    *p++ = 'T';
    dig(p, seg / 3600, 2);
    *p++ = ':';
    dig(p, seg / 60 % 60, 2);
    *p++ = ':';
    dig(p, seg % 60, 2);
    Escritor e{fd};
    e.bytes(b, size_t(p - b));
    e.texto("\tTavex.exe\tADVERTENCIA\t");
    e.bytes(g_linha, n);
    e.texto("\n");
    ::close(fd);
}

// The display server drops a client's grabs (an open pop-up, a drag, an open combo) and its
// windows when its connection ends. shutdown() ends it whatever other references to the
// socket remain (a thread waiting on it, a copy inherited by a child); close() frees it.
void soltaTela()
{
    const int fd = config.fdTela;
    if (fd < 0) return;
    config.fdTela = -1;
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

// The main thread stops while another thread's fault is handled: the window does not go
// on behind the reporter.
void parada(int)
{
    g_principalParada.store(true);
    for (;;) ::pause();
}

void paraLinhaPrincipal(long eu)
{
    if (!threadPrincipal || threadPrincipal == eu) return;
    if (::syscall(SYS_tgkill, ::getpid(), threadPrincipal, sinalParada()) != 0) return;
    // It stops within moments, unless it holds the signal blocked: then it is not waited for.
    for (int i = 0; i < 100 && !g_principalParada.load(); ++i) dorme(10);
}

// fd becomes the descriptor alvo of the new program (kept across exec).
void poeEm(int fd, int alvo)
{
    if (fd == alvo) ::fcntl(alvo, F_SETFD, 0);
    else ::dup2(fd, alvo);
}

void fechaPar(int par[2])
{
    ::close(par[0]);
    ::close(par[1]);
}

// Waits for the reporter: its first sign of life within the start limit, then one at least
// every silence limit, the whole within the total limit. Too long, and it is ended.
Entrega aguardaRelator(pid_t filho, int pulso, long inicio)
{
    long ultimo = inicio;
    bool vivo = false, aberto = true;
    for (;;) {
        int estado = 0;
        const pid_t r = ::waitpid(filho, &estado, WNOHANG);
        if (r == filho) {
            if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) return Entrega::Feita;
            return WIFEXITED(estado) && WEXITSTATUS(estado) == 127 ? Entrega::NaoIniciou : Entrega::Falhou;
        }
        if (r < 0 && errno != EINTR) return Entrega::Falhou;
        if (aberto) {
            pollfd pf{pulso, POLLIN, 0};
            if (::poll(&pf, 1, 100) > 0) {
                char b[64];
                ssize_t lidos;
                bool chegou = false;
                while ((lidos = ::read(pulso, b, sizeof b)) > 0) chegou = true;
                if (lidos == 0) aberto = false; // its end is closed: only its exit is awaited
                if (chegou) {
                    ultimo = agoraMs();
                    // The reporter has its picture of the screen: the display can go.
                    if (!vivo) soltaTela();
                    vivo = true;
                }
            }
        } else {
            dorme(100);
        }
        const long agora = agoraMs();
        if (agora - ultimo > (vivo ? config.silencioMs : config.inicioMs) || agora - inicio > config.totalMs) {
            ::kill(filho, SIGKILL);
            for (int i = 0; i < 50 && ::waitpid(filho, &estado, WNOHANG) == 0; ++i) dorme(20);
            return Entrega::SemResposta;
        }
    }
}

// The record's channel: the socket pair made beforehand by this process, else a new one.
// [0] becomes the reporter's standard input, [1] is the shell's end.
bool canalDoRegistro(int par[2])
{
    if (config.canal[0] >= 0 && config.pidCanal == long(::getpid())) {
        par[0] = config.canal[0];
        par[1] = config.canal[1];
        config.canal[0] = config.canal[1] = -1;
        return true;
    }
    return ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) == 0;
}

// Starts the reporter with the record on its standard input (a socket pair made by this
// process, which the reporter checks) and its signs of life on descriptor 3, and waits for it.
Entrega entregaAoRelator(int sinal, siginfo_t *info, void *uc, unsigned long memoria, long thread)
{
    int entrada[2], pulso[2];
    if (!canalDoRegistro(entrada)) return Entrega::NaoIniciou;
    if (::pipe2(pulso, O_CLOEXEC) != 0) {
        fechaPar(entrada);
        return Entrega::NaoIniciou;
    }
    const pid_t filho = pid_t(::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
    if (filho == 0) {
        sigset_t nenhum;
        sigemptyset(&nenhum);
        ::sigprocmask(SIG_SETMASK, &nenhum, nullptr);
        struct sigaction padrao {};
        padrao.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &padrao, nullptr);
        poeEm(entrada[0], STDIN_FILENO);
        poeEm(pulso[1], kFdPulso);
        char opcao[] = "--pulso";
        char numero[] = {char('0' + kFdPulso), '\0'};
        char *const argv[] = {config.relator, opcao, numero, nullptr};
        ::execve(config.relator, argv, environ);
        ::_exit(127);
    }
    ::close(entrada[0]);
    ::close(pulso[1]);
    if (filho <= 0) {
        ::close(entrada[1]);
        ::close(pulso[0]);
        return Entrega::NaoIniciou;
    }
    ::fcntl(entrada[1], F_SETFL, O_NONBLOCK);
    ::fcntl(pulso[0], F_SETFL, O_NONBLOCK);
    const long inicio = agoraMs();
    Escritor e{entrada[1], inicio + config.inicioMs};
    escreveRegistro(e, sinal, info, uc, memoria, thread);
    ::shutdown(entrada[1], SHUT_WR);
    ::close(entrada[1]);
    const Entrega r = aguardaRelator(filho, pulso[0], inicio);
    ::close(pulso[0]);
    return r;
}

void tratador(int sinal, siginfo_t *info, void *uc)
{
    const long eu = idThread();
    long ninguem = 0;
    if (!tratando.compare_exchange_strong(ninguem, eu)) {
        // A fault inside the handler ends at once; another thread's fault waits for the first.
        if (ninguem == eu) ::_exit(TFalhasSinal::kCodigoSaida);
        for (;;) ::pause();
    }
    // A reporter that goes away while the record is written must not end us with SIGPIPE,
    // and its end must stay ours to wait for (not reaped by an ignored SIGCHLD).
    struct sigaction ignora {};
    ignora.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignora, nullptr);
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    ::sigaction(SIGCHLD, &padrao, nullptr);
    paraLinhaPrincipal(eu);
    const unsigned long memoria = memoriaResidente();
    const Entrega r = entregaAoRelator(sinal, info, uc, memoria, eu);
    soltaTela();
    registraFim(sinal, info, uc, r);
    ::_exit(TFalhasSinal::kCodigoSaida);
}

sigset_t todosMenosFatais()
{
    sigset_t s;
    sigfillset(&s);
    for (int sinal : kSinais) sigdelset(&s, sinal);
    return s;
}
} // namespace

void TavexFalhas::instalaTratador()
{
    struct sigaction acao {};
    acao.sa_sigaction = tratador;
    // Other signals (the session's end, the frozen-window watchdog) wait while a fault is
    // handled. NODEFER: a fault inside the handler re-enters it (and ends with 13) instead
    // of being killed by the kernel with the signal blocked.
    acao.sa_mask = todosMenosFatais();
    acao.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (int s : kSinais) ::sigaction(s, &acao, nullptr);
    struct sigaction para {};
    para.sa_handler = parada;
    para.sa_mask = todosMenosFatais();
    ::sigaction(sinalParada(), &para, nullptr);
}
