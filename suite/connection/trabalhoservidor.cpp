/*
 * Runs each question on a new std::thread and carries its answer back through the application's
 * event loop. rodaBase counts the question, starts the thread and files it under its id; the
 * thread asks, posts the answer, then lists itself as ended for a later call to join. One mutex
 * guards the count, the thread table and the list of ended ids, and a condition variable wakes
 * aguardaTodos when a question ends. TConexaoPropria gives a question a database connection under
 * a unique name and removes that name when the object goes.
 */
#include "trabalhoservidor.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlError>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "dmqtxconnection.h"
#include "esperaservidor.h"
#include "excecoes.h"

namespace {
// Every question's thread, until it is joined; those that ended wait for the next join.
// Never destroyed: a thread still under way when the process ends must find it.
struct Registro {
    std::mutex mutex;
    std::condition_variable cv;
    // Questions started and not yet ended; a thread that ended but still waits for its join is no
    // longer counted here.
    int emCurso = 0;
    std::map<std::thread::id, std::thread> linhas;
    std::vector<std::thread::id> terminadas;
};
Registro &g_registro = *new Registro;
std::mutex &g_mutex = g_registro.mutex;
std::condition_variable &g_cv = g_registro.cv;
int &g_emCurso = g_registro.emCurso;
std::map<std::thread::id, std::thread> &g_linhas = g_registro.linhas;
std::vector<std::thread::id> &g_terminadas = g_registro.terminadas;

// Joins the threads that ended (they are past their last step). Called with the lock held.
void juntaTerminadas(std::unique_lock<std::mutex> &l)
{
    // The threads leave the table before the lock is released, so two callers cannot join the same
    // one. Joining without the lock lets other questions start or end meanwhile, which means the
    // shared state may have changed when this returns.
    std::vector<std::thread> prontas;
    for (const std::thread::id &id : g_terminadas) {
        auto it = g_linhas.find(id);
        // An id has no entry when aoSair detached its thread before it ended.
        if (it == g_linhas.end()) continue;
        prontas.push_back(std::move(it->second));
        g_linhas.erase(it);
    }
    g_terminadas.clear();
    l.unlock();
    for (std::thread &t : prontas) t.join();
    l.lock();
}

// When the application object goes, the questions still under way get a moment to end;
// a question stuck on a silent server is left behind, the process ends anyway.
void aoSair()
{
    if (TTrabalhoServidor::aguardaTodos(3000)) return;
    std::lock_guard<std::mutex> l(g_mutex);
    // Destroying a std::thread that is still joinable terminates the process, so each one is
    // detached before the table is cleared.
    for (auto &[id, t] : g_linhas) t.detach();
    g_linhas.clear();
}

// Runs on the user-interface thread when the context is still there.
void entrega(QPointer<QObject> contexto, std::function<void()> f)
{
    // Without an application object there is no event loop to run the answer, so it is dropped.
    // The context is checked inside the queued call, just before use, because it may go while the
    // call waits.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app, [contexto, f = std::move(f)] { if (contexto) f(); }, Qt::QueuedConnection);
}
}

void TTrabalhoServidor::roda(QObject *contexto, std::function<void()> pergunta, std::function<void()> resposta,
                             std::function<void(std::exception_ptr)> falha)
{
    rodaBase(contexto, [pergunta = std::move(pergunta), resposta = std::move(resposta)]() -> std::function<void()> {
        pergunta();
        return resposta;
    }, std::move(falha));
}

void TTrabalhoServidor::rodaBase(QObject *contexto, std::function<std::function<void()>()> trabalho,
                                 std::function<void(std::exception_ptr)> falha)
{
    static const bool registrado = [] {
        qAddPostRoutine(aoSair);
        return true;
    }();
    Q_UNUSED(registrado);
    // The lock is held until the thread is in g_linhas. A question that ends at once waits for it
    // at its last step, so its id cannot reach g_terminadas before its table entry exists.
    std::unique_lock<std::mutex> l(g_mutex);
    juntaTerminadas(l);
    ++g_emCurso;
    QPointer<QObject> alvo(contexto);
    std::thread linha([alvo, trabalho = std::move(trabalho), falha = std::move(falha)] {
        std::function<void()> resultado;
        try {
            // Lives only as long as the question itself: it is gone before the answer is posted,
            // also when the question raises.
            const TEsperaServidor espera;
            resultado = trabalho();
        } catch (...) {
            const std::exception_ptr e = std::current_exception();
            if (falha) resultado = [falha, e] { falha(e); };
            else resultado = [e] { std::rethrow_exception(e); };
        }
        // Posted before the count drops, so when aguardaTodos answers true the answers are already
        // queued, though perhaps not yet run.
        if (resultado) entrega(alvo, std::move(resultado));
        resultado = nullptr;
        std::lock_guard<std::mutex> g(g_mutex);
        --g_emCurso;
        g_terminadas.push_back(std::this_thread::get_id());
        g_cv.notify_all();
    });
    const std::thread::id id = linha.get_id();
    g_linhas.emplace(id, std::move(linha));
}

bool TTrabalhoServidor::aguardaTodos(int milissegundos)
{
    std::unique_lock<std::mutex> l(g_mutex);
    // The result is fixed before juntaTerminadas releases the lock, so a question started during
    // the joins does not change it.
    const bool todos = g_cv.wait_for(l, std::chrono::milliseconds(milissegundos), [] { return g_emCurso == 0; });
    juntaTerminadas(l);
    return todos;
}

int TTrabalhoServidor::emCurso()
{
    std::lock_guard<std::mutex> l(g_mutex);
    return g_emCurso;
}

TConexaoPropria::TConexaoPropria(const QString &nome)
{
    static QAtomicInt contador;
    // The counter is shared by all names and makes each connection name unique: "consulta" may
    // become "consulta-0" and the next one "consulta-1". Reusing a name would make addDatabase
    // replace the earlier connection.
    m_nome = QStringLiteral("%1-%2").arg(nome).arg(contador.fetchAndAddRelaxed(1));
    QString erro;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nome);
        try {
            loadConnectionParams(db);
        } catch (...) {
            // removeDatabase expects no live handle to the connection, and db is still in scope
            // here, so it is emptied first. The block around it serves the same end when open()
            // fails.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_nome);
            throw;
        }
        if (db.open()) {
            m_db = db;
            return;
        }
        erro = db.lastError().text();
    }
    QSqlDatabase::removeDatabase(m_nome);
    throw EDatabaseError("Não foi possível abrir a conexão " + nome + ": " + erro);
}

TConexaoPropria::~TConexaoPropria()
{
    // Copies obtained from db() must be gone by now too, since Qt wants no handle in use when the
    // name is removed.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nome);
}
