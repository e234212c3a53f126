/*
 * Logs exceptions and hands them to a handler at the moment they are thrown. The hook on the C++
 * throw entry calls notificadorThrow, which passes standard exceptions to DoExceptNotifyLoggerQTX;
 * that names the captured stack, writes a text file in debug mode or when the handler asks for
 * one, and then tells the handler. FCSExcept keeps a handler alive while a notifier uses it, and
 * g_mutexGancho guards the separate application hook and its owner. The first handler should be
 * installed before startCustomExceptTracking, because installing it does not start tracking and
 * only the call that starts the capture can offer it as the application hook.
 */
#include "rastreio.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cxxabi.h>
#include <mutex>
#include <new>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

#include "aplicacao.h"
#include "arquivocompartilhado.h"
#include "encerramento.h"
#include "rastreio_simbolos.h"
#include "rastreio_throw.h"
#include "segredos.h"
#include "tratador_excecoes.h"

namespace {
std::atomic<bool> FActive{false};
// Recursive because handler code runs while the lock is held and may come back on the same thread
// into instalaTratador or esqueceTratador.
std::recursive_mutex FCSExcept;
std::atomic<TTratadorExcecoesDeriva *> FTratadorExcessoes{nullptr};
// Set by the first dump, so the folder is swept at most once per process.
std::atomic<bool> wJaLimpo{false};
bool g_geradorVersao = false;

std::mutex g_mutexGancho;
TExceptionEvent g_onException;
// Only compared, never dereferenced, so it serves purely as an identity.
const void *g_donoOnException = nullptr;

// A thrown object arrives with OSException false and no stack base; the handler gets its frames
// from the captured stack instead.
void notificadorThrow(const std::exception *objeto, const std::type_info *, void *endereco) noexcept
{
    // Only the standard exception hierarchy is tracked; other thrown values pass unseen.
    if (objeto) DoExceptNotifyLoggerQTX(*objeto, endereco, false, nullptr);
}

bool ehFerramentaInterna()
{
    // With nothing but empty entries the executable's name is not even built, which matters
    // because this can run on every throw.
    if (std::all_of(FERRAMENTAS_INTERNAS_DEBUG.begin(), FERRAMENTAS_INTERNAS_DEBUG.end(),
                    [](std::string_view n) { return n.empty(); }))
        return false;
    const QString exe = QFileInfo(TApplicationUtil::ExeName()).fileName().toUpper();
    for (std::string_view n : FERRAMENTAS_INTERNAS_DEBUG)
        if (!n.empty() && exe == QLatin1String(n.data(), qsizetype(n.size()))) return true;
    return false;
}

// Out of memory: the out-of-memory class or one of the two messages that mean it.
// Decided without allocating.
bool ehFaltaDeMemoria(const std::exception &e)
{
    if (dynamic_cast<const std::bad_alloc *>(&e)) return true;
    static const char *const mensagens[] = {"Insufficient memory for this operation.", "Out of memory"};
    if (auto *x = dynamic_cast<const Exception *>(&e)) {
        // The whole text must match, including case and the final full stop; a longer message that
        // merely contains one of these does not count.
        for (const char *m : mensagens)
            if (x->Message() == QLatin1String(m)) return true;
        return false;
    }
    for (const char *m : mensagens)
        if (std::strcmp(e.what(), m) == 0) return true;
    return false;
}

quint64 idThread()
{
#if defined(Q_OS_LINUX)
    // The kernel's thread number, the one system tools and debuggers show, rather than Qt's opaque
    // handle.
    return quint64(::gettid());
#else
    return quint64(reinterpret_cast<quintptr>(QThread::currentThreadId()));
#endif
}

// The class name as part of a file name: characters no file system takes become '_'.
QString paraNomeArquivo(QString s)
{
    // For example "std::vector<int>" becomes "std__vector_int_".
    for (QChar &c : s)
        if (QStringLiteral("\\/:*?\"<>| ").contains(c)) c = QLatin1Char('_');
    return s;
}

// Files more than 6 whole days away from now, either way, go.
void limpaPastaExcecoes(const QString &pasta)
{
    const QDateTime agora = QDateTime::currentDateTime();
    constexpr qint64 msDia = 24LL * 60 * 60 * 1000;
    for (const QFileInfo &fi : QDir(pasta).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        // The division drops the part day: a file 6 days and 23 hours away counts as 6 and stays,
        // one exactly 7 days away goes. The absolute value also catches files dated in the future
        // after a clock change.
        const qint64 dias = qAbs(fi.lastModified().msecsTo(agora)) / msDia;
        if (dias > 6) QFile::remove(fi.absoluteFilePath());
    }
}

// The library's lifetime: tracking from the first moment with "debug.qtx", and the
// handler freed (and the notifier removed from the hook) when the library unloads.
void inicioComAplicacao()
{
    if (QFileInfo::exists(TApplicationUtil::CaminhoEXEComBarra() + QStringLiteral("debug.qtx")))
        TJCLExceptLogger_QTX::startCustomExceptTracking();
}

struct UnidadeRastreio {
    UnidadeRastreio() { g_geradorVersao = !qEnvironmentVariableIsEmpty("TAVEX_GERADOR_VERSAO"); }
    ~UnidadeRastreio()
    {
        TJCLExceptLogger_QTX::instalaTratador(nullptr);
        // The hook may belong to the executable and outlive this library.
        TJCLExceptLogger_QTX::stopCustomExceptTracking();
    }
};
// Defined after the other globals here, so it is destroyed before them and its destructor can
// still use the locks and the hook.
UnidadeRastreio g_unidade;
} // namespace

// The executable's folder is known once the application object exists (at once when it
// already does).
Q_COREAPP_STARTUP_FUNCTION(inicioComAplicacao)

void TClassArray::include(std::type_index classe)
{
    if (!contem(classe)) push_back(classe);
}

void TClassArray::exclude(std::type_index classe)
{
    auto it = std::find(begin(), end(), classe);
    if (it != end()) erase(it);
}

bool TClassArray::contem(std::type_index classe) const { return std::find(begin(), end(), classe) != end(); }

bool TApplicationOnException::Assigned()
{
    std::lock_guard<std::mutex> l(g_mutexGancho);
    return bool(g_onException);
}

void TApplicationOnException::define(TExceptionEvent evento, const void *dono)
{
    std::lock_guard<std::mutex> l(g_mutexGancho);
    g_onException = std::move(evento);
    // An empty event clears the owner too, so an owner is recorded only while there is a hook.
    g_donoOnException = g_onException ? dono : nullptr;
}

void TApplicationOnException::limpaDe(const void *dono)
{
    std::lock_guard<std::mutex> l(g_mutexGancho);
    // A hook set without an owner has a null one; testing dono first keeps limpaDe(nullptr) from
    // removing it.
    if (dono && g_donoOnException == dono) {
        g_onException = nullptr;
        g_donoOnException = nullptr;
    }
}

bool TApplicationOnException::dispara(QObject *sender, const std::exception &e)
{
    TExceptionEvent f;
    {
        std::lock_guard<std::mutex> l(g_mutexGancho);
        // The hook is copied and run outside the lock, since it may itself call define or limpaDe
        // and this mutex is not recursive.
        f = g_onException;
    }
    if (!f) return false;
    f(sender, e);
    return true;
}

bool TCapturaPilhas::inicia()
{
    // Refusing here leaves the capture off, and startCustomExceptTracking then installs neither
    // hook nor notifier.
    if (!tavex_rastreio_gancho_ativo()) return false;
    tavex_rastreio_define_captura(true);
    return true;
}

void TCapturaPilhas::para() { tavex_rastreio_define_captura(false); }

bool TCapturaPilhas::ativa() { return tavex_rastreio_captura(); }

bool TCapturaPilhas::disponivel() { return tavex_rastreio_gancho_ativo(); }

void TJCLExceptLogger_QTX::startCustomExceptTracking()
{
    if (!TCapturaPilhas::ativa()) {
        if (!TCapturaPilhas::inicia()) return;
        if (TTratadorExcecoesDeriva *t = FTratadorExcessoes.load()) {
            // Test and assignment share one hold of the lock, so a hook defined meanwhile on
            // another thread is not overwritten. Calling Assigned or define in here would lock the
            // same mutex twice. Recording t as owner lets limpaDe(t) take the hook away again.
            std::lock_guard<std::mutex> l(g_mutexGancho);
            if (!g_onException) {
                g_onException = [t](QObject *sender, const std::exception &e) { t->tratadorExcecoesHandleException(sender, e); };
                g_donoOnException = t;
            }
        }
        FActive = true;
    }
    // Done even when the capture already runs; this is how instalaTratador gets the notifier back
    // after the old handler's destructor removed it.
    tavex_rastreio_define_notificador(&notificadorThrow);
}

void TJCLExceptLogger_QTX::stopCustomExceptTracking()
{
    tavex_rastreio_define_notificador(nullptr);
    FActive = false;
}

bool TJCLExceptLogger_QTX::Active() { return FActive; }

QStringList TJCLExceptLogger_QTX::pilhaLocalAtual()
{
    // The buffer belongs to the calling thread and is filled before the notifier runs, so inside
    // the notifier it holds the throw in progress. A thread with no captured throw has a total of
    // 0 and gives an empty list.
    const TavexPilhaThrow *p = tavex_rastreio_pilha();
    return TSimbolizadorPilha::quadros(p->quadros, p->total);
}

QString TJCLExceptLogger_QTX::callStackLocalAtual() { return pilhaLocalAtual().join(QStringLiteral("\r\n")); }

bool TJCLExceptLogger_QTX::WP_GERADORVERSAO() { return g_geradorVersao; }

bool TJCLExceptLogger_QTX::modoDebug()
{
    // Any non-empty value of DEBUGQTX counts, even "0". Apart from the build flag, the answer is
    // worked out afresh on each call, so adding or removing "debug.qtx" changes it in a running
    // process.
    if (g_geradorVersao || !qEnvironmentVariableIsEmpty("DEBUGQTX")) return true;
    if (ehFerramentaInterna()) return true;
    return QFileInfo::exists(TApplicationUtil::CaminhoEXEComBarra() + QStringLiteral("debug.qtx"));
}

TTratadorExcecoesDeriva *TJCLExceptLogger_QTX::TratadorExcessoes() { return FTratadorExcessoes.load(); }

void TJCLExceptLogger_QTX::instalaTratador(TTratadorExcecoesDeriva *t)
{
    TTratadorExcecoesDeriva *anterior;
    {
        // Once the swap is done under the notifier's lock, no notifier still uses the old one.
        std::lock_guard<std::recursive_mutex> l(FCSExcept);
        anterior = FTratadorExcessoes.exchange(t);
    }
    // Installing the current handler again must not delete it. A first handler also ends here,
    // without tracking being started.
    if (!anterior || anterior == t) return;
    delete anterior; // its destructor removes the notifier the new handler installed
    if (t) startCustomExceptTracking();
}

void TJCLExceptLogger_QTX::esqueceTratador(TTratadorExcecoesDeriva *t)
{
    std::lock_guard<std::recursive_mutex> l(FCSExcept);
    // Clears the pointer only if t is still the current handler; when instalaTratador has already
    // swapped in a new one, that one stays. Nothing is deleted here.
    FTratadorExcessoes.compare_exchange_strong(t, nullptr);
}

QString nomeClasseRastreio(const std::exception &e)
{
    if (auto *x = dynamic_cast<const Exception *>(&e)) return x->ClassName();
    const char *mangled = typeid(e).name();
    int status = 0;
    // Turns "St13runtime_error" into "std::runtime_error". The result is allocated with malloc,
    // hence the free below, which accepts the null of a failed call; the raw name is then used.
    char *d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString r = QString::fromLatin1(status == 0 && d ? d : mangled);
    std::free(d);
    return r;
}

void DoExceptNotifyLoggerQTX(const std::exception &ExceptObj, void *ExceptAddr, bool OSException, void *BaseOfStack)
{
    // Nothing raised in here may replace the exception being raised.
    bool debug = false;
    try {
        debug = TJCLExceptLogger_QTX::modoDebug();
    } catch (...) {
    }
    // A cheap way out without the lock when nobody is interested. The handler is read again under
    // the lock because it may be replaced in between.
    if (!FTratadorExcessoes.load() && !debug) return;

    std::lock_guard<std::recursive_mutex> l(FCSExcept);
    TTratadorExcecoesDeriva *t = FTratadorExcessoes.load();
    // Decided before anything can fail for want of memory.
    const bool fechaPorMemoria = t && t->FFecharEmCasoDeOutOfMemory && ehFaltaDeMemoria(ExceptObj);
    try {
        const QStringList pilha = TJCLExceptLogger_QTX::pilhaLocalAtual();
        // The file comes before the handler call, so an exception escaping the handler cannot cost
        // the dump. In debug mode the handler is not asked.
        if (debug || (t && t->PrecisaLogarErroPastaExcecao(ExceptObj))) jogaExcecaoParaPastaExcecoes(ExceptObj, pilha);
        if (t) t->GerouExcessao(ExceptObj, ExceptAddr, OSException, BaseOfStack, pilha);
    } catch (...) {
    }
    // Comes last, outside the try, so the file and the handler get their turn first and a failure
    // in either does not prevent it.
    if (fechaPorMemoria) TEncerraTavex::TerminateProcess(1);
}

void jogaExcecaoParaPastaExcecoes(const std::exception &prExceptObj, const QStringList &prSL)
{
    try {
        const QString pasta = TApplicationUtil::CaminhoEXEComBarra() + QStringLiteral("excecoes");
        if (!TArquivoCompartilhado::preparaPasta(pasta)) return;
        // The exchange lets exactly one thread see false and do the sweep.
        if (!wJaLimpo.exchange(true)) limpaPastaExcecoes(pasta);

        const QString classe = nomeClasseRastreio(prExceptObj);
        QStringList linhas;
        linhas << QStringLiteral("Thread: ") + QString::number(idThread());
        linhas << QStringLiteral("Detalhes: ");
        linhas << classe + QStringLiteral(" - ") + mensagemExcecao(prExceptObj);
        linhas << QString() << QStringLiteral("Call Stack:");
        linhas << prSL;
        // The detail interface is unrelated to std::exception, so this cast succeeds only for a
        // class that derives from both.
        if (auto *d = dynamic_cast<const IExceptionTratadaParaLoggerExcecao *>(&prExceptObj))
            linhas << QString() << d->retornaDetalheExcecao();

        // The process id and a counter in the name, the file created exclusively: two dumps
        // of the same second, of this process or another, never overwrite each other.
        static std::atomic<int> contador{0};
        const QString base = QFileInfo(TApplicationUtil::ExeName()).fileName() + paraNomeArquivo(classe) +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('_') +
                             QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_');
        QFile f;
        bool criado = false;
        // Each try takes a new counter value, so a name already taken just moves on to the next;
        // after 100 failures the dump is given up.
        for (int tentativa = 0; tentativa < 100 && !criado; ++tentativa)
            criado = TArquivoCompartilhado::criaExclusivo(f, QDir(pasta).filePath(base + QString::number(++contador) + ".txt"));
        if (!criado) return;
        // Must stay after the last line is added and before the bytes are built, so that the whole
        // text, exception message included, passes through it.
        linhas = TSegredos::limpa(linhas);
        QByteArray conteudo;
        for (const QString &l : linhas) conteudo += l.toUtf8() + "\r\n";
        f.write(conteudo);
    } catch (...) {
        // A file that cannot be written is no reason to disturb the exception.
    }
}
