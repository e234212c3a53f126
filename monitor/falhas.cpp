// Installing the fault handling: the paths and figures the handler needs, the buffers it
// hands over (kept ready as the session and the actions change), and the causes that end
// the process through it (std::terminate, qFatal, an exception of unknown type).
#include "falhas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <execinfo.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "aplicacao.h"
#include "arquivocompartilhado.h"
#include "confiancacodigo.h"
#include "dialogoerro.h"
#include "extrainfomonitor.h"
#include "falhas_estado.h"
#include "gravalog.h"
#include "logger_qtx.h"
#include "rastreio_throw.h"
#include "segredos.h"

namespace TavexFalhas {
BufferPronto contexto;
BufferPronto acoes;
char causa[kMaxCausa];
char motivo[kMaxMotivo];
std::atomic<bool> temMotivo{false};
void *lancamento[kMaxLancamento];
int totalLancamento = 0;

void BufferPronto::troca(QByteArray dados)
{
    auto *novo = new QByteArray(std::move(dados));
    std::lock_guard<std::mutex> l(m_mutex);
    QByteArray *velho = m_atual.exchange(novo, std::memory_order_acq_rel);
    // A fault being handled may still be reading the older buffer: it is then kept.
    if (tratando.load() == 0) delete m_anterior;
    m_anterior = velho;
}

namespace {
// Copies the text with its control characters made blanks: it ends up on one line of the
// event log.
void copiaLinha(char *destino, size_t tamanho, const QByteArray &origem)
{
    const size_t n = std::min(tamanho - 1, size_t(origem.size()));
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(origem[qsizetype(i)]);
        destino[i] = c < 0x20 || c == 0x7f ? ' ' : char(c);
    }
    destino[n] = '\0';
}
} // namespace

void defineMotivo(const QByteArray &classe, const QByteArray &texto)
{
    static std::atomic_flag definido = ATOMIC_FLAG_INIT;
    if (definido.test_and_set()) return;
    copiaLinha(causa, sizeof causa, classe);
    copiaLinha(motivo, sizeof motivo, texto);
    temMotivo.store(true, std::memory_order_release);
}
} // namespace TavexFalhas

using namespace TavexFalhas;

namespace {
bool g_instalado = false;
QtMessageHandler g_mensagensAnterior = nullptr;

void copia(char *destino, size_t tamanho, const QByteArray &origem)
{
    const size_t n = std::min(tamanho - 1, size_t(origem.size()));
    std::memcpy(destino, origem.constData(), n);
    destino[n] = '\0';
}

QByteArray nomeDoTipo(const std::type_info *tipo)
{
    int estado = 0;
    char *d = abi::__cxa_demangle(tipo->name(), nullptr, nullptr, &estado);
    const QByteArray r = estado == 0 && d ? QByteArray(d) : QByteArray(tipo->name());
    std::free(d);
    return r;
}

// The raise-time stack of this thread's last throw: the exception that ends the process.
void guardaLancamento()
{
    if (!tavex_rastreio_captura()) return;
    const TavexPilhaThrow *p = tavex_rastreio_pilha();
    if (!p || p->total <= 0) return;
    totalLancamento = std::min(p->total, int(kMaxLancamento));
    std::copy(p->quadros, p->quadros + totalLancamento, lancamento);
}

// An exception nobody caught, or std::terminate called by hand.
[[noreturn]] void aoTerminar() noexcept
{
    static std::atomic_flag dentro = ATOMIC_FLAG_INIT;
    if (!dentro.test_and_set()) {
        try {
            if (const std::type_info *tipo = abi::__cxa_current_exception_type()) {
                const QByteArray classe = nomeDoTipo(tipo);
                QByteArray texto = "Exceção não tratada do tipo '" + classe + "'";
                try {
                    throw;
                } catch (const std::exception &e) {
                    texto += ": " + QByteArray(e.what());
                } catch (...) {
                }
                guardaLancamento();
                defineMotivo(classe, texto);
            } else {
                defineMotivo("std::terminate", "std::terminate chamado sem exceção ativa");
            }
        } catch (...) {
            // No memory left to describe it: the signal alone tells.
        }
    }
    std::abort();
}

// Qt's fatal messages end with abort(): the message becomes the failure's text.
void aoMensagem(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtFatalMsg) defineMotivo("qFatal", "Erro fatal: " + texto.toUtf8());
    if (g_mensagensAnterior) g_mensagensAnterior(tipo, contexto, texto);
}

// The display connection's socket (X11), so the handler can let go of the display and of
// the grabs of an open pop-up, drag or combo with it. libxcb is already loaded by Qt's
// platform plug-in; it is looked up, not linked.
int socketDaTela()
{
#if QT_CONFIG(xcb)
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *conexao = x11 ? x11->connection() : nullptr;
    if (!conexao) return -1;
    void *xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb) return -1;
    using Descritor = int (*)(xcb_connection_t *);
    auto descritor = reinterpret_cast<Descritor>(::dlsym(xcb, "xcb_get_file_descriptor"));
    const int fd = descritor ? descritor(conexao) : -1;
    ::dlclose(xcb);
    return fd;
#else
    return -1;
#endif
}
} // namespace

void TavexFalhas::preparaEntrega()
{
    // A pair made by the process this one was forked from is not ours to hand over.
    if (config.canal[0] < 0 || config.pidCanal != long(::getpid())) {
        if (config.canal[0] >= 0) {
            ::close(config.canal[0]);
            ::close(config.canal[1]);
            config.canal[0] = config.canal[1] = -1;
        }
        int par[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) == 0) {
            config.canal[0] = par[0];
            config.canal[1] = par[1];
            config.pidCanal = long(::getpid());
        }
    }
    const QString pastaEventos = QFileInfo(TLogger_QTX::arquivoEventos()).absolutePath();
    TArquivoCompartilhado::preparaPasta(pastaEventos);
    config.modoEventos = TArquivoCompartilhado::modoArquivo(pastaEventos);
    struct stat st {};
    config.gidEventos = ::stat(QFile::encodeName(pastaEventos).constData(), &st) == 0 && (st.st_mode & S_ISGID)
                            ? long(st.st_gid)
                            : -1;
}

void TFalhasSinal::atualizaContexto() { contexto.troca(TContextoRelatorio::coleta().serializa()); }

void TFalhasSinal::atualizaAcoes()
{
    // One update at a time, so the newest actions are the ones kept.
    static std::mutex m;
    std::lock_guard<std::mutex> l(m);
    // Secrets leave the actions here: the reporter does not know them.
    acoes.troca(TSegredos::limpa(QString::fromUtf8(TExtraInfoMonitor::GetJSONStream())).toUtf8());
}

void TFalhasSinal::encerraComFalha(const QString &classe, const QString &texto)
{
    guardaLancamento();
    defineMotivo(classe.toUtf8(), texto.toUtf8());
    std::abort();
}

void TFalhasSinal::instala(const QString &relator, const Prazos &prazos)
{
    const QString pasta = TApplicationUtil::CaminhoEXEComBarra();
    const QString programa = relator.isEmpty() ? pasta + QStringLiteral("tavex-relatorio") : relator;
    // A reporter that someone else could have changed is never started: the handler then
    // writes the event-log line itself.
    const QString recusa = TConfiancaCodigo::motivoRecusa(programa, pasta);
    if (!recusa.isEmpty())
        TGravaLogArquivoTXT::setLog(QStringLiteral("O relator de falhas %1 não será iniciado: %2").arg(programa, recusa));
    copia(config.relator, sizeof config.relator, recusa.isEmpty() ? QFile::encodeName(programa) : QByteArray());
    // The installation's root: the folder above "modulos".
    copia(config.pasta, sizeof config.pasta, QFile::encodeName(QDir::cleanPath(pasta + "..") + '/'));
    copia(config.eventos, sizeof config.eventos, QFile::encodeName(TLogger_QTX::arquivoEventos()));
    {
        const time_t t = ::time(nullptr);
        tm local{};
        if (::localtime_r(&t, &local)) config.fusoSegundos = local.tm_gmtoff;
    }
    if (const long p = ::sysconf(_SC_PAGESIZE); p > 0) config.pagina = p;
    config.inicioMs = prazos.inicioMs;
    config.silencioMs = prazos.silencioMs;
    config.totalMs = prazos.totalMs;
    config.fdTela = socketDaTela();
    preparaEntrega();
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        threadPrincipal = ::syscall(SYS_gettid);
    // The unwinder loads its library at the first call: never inside the handler.
    void *aquece[2];
    ::backtrace(aquece, 2);

    static void *pilha = nullptr;
    constexpr size_t kPilhaAlternativa = 256 * 1024;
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
    instalaTratador();

    if (!g_instalado) {
        g_instalado = true;
        std::set_terminate(aoTerminar);
        g_mensagensAnterior = qInstallMessageHandler(aoMensagem);
        TExtraInfoMonitor::defineObservador(&TFalhasSinal::atualizaAcoes);
        atualizaAcoes();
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
