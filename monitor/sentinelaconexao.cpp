/*
 * Keeps one asynchronous event request pending on a Firebird connection and reads an answer
 * without data as a sign that the connection died. vigia() takes the handle and buffers,
 * enfileira() places the request, and retorno() receives the answer on a foreign thread and queues
 * it to the object's thread, which then asks again or calls morreu(). larga() undoes all of it.
 * The mutex guards the set of live objects, the buffers' lifetime and the generation number that
 * tells a current answer from a stale one.
 */
#include "sentinelaconexao.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSqlDriver>
#include <QVariant>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <type_traits>

#include <ibase.h>

#include "conexaoperdida.h"
#include "excecoes.h"
#include "gravalog.h"

// The header declares these members as plain integers, yet their addresses go straight to the
// client library, so the types must be identical.
static_assert(std::is_same_v<isc_db_handle, unsigned int>, "handle kept as unsigned int");
static_assert(std::is_same_v<ISC_LONG, int>, "event id kept as int");

namespace {
// One queued request: the answer finds its watcher and tells whether it is still current.
struct Pedido {
    // A bare pointer that may outlive its object: it has to be found in g_vivas before it is
    // followed.
    TSentinelaConexao *dono;
    unsigned long long geracao;
};
// An event name nobody posts: its request is answered only when the connection dies.
const char kEvento[] = "TAVEX_SENTINELA_CONEXAO";
bool g_relatada = false;
// The live sentinels and their buffers, shared with the client library's thread.
std::mutex g_mutex;
std::set<const TSentinelaConexao *> g_vivas;
}

TSentinelaConexao::TSentinelaConexao(QObject *pai) : QObject(pai)
{
    setObjectName("FSentinelaConexao");
    std::lock_guard<std::mutex> l(g_mutex);
    g_vivas.insert(this);
}

TSentinelaConexao::~TSentinelaConexao()
{
    // larga() locks g_mutex itself and the mutex is not recursive, so the lock below must come
    // after this call.
    larga();
    std::lock_guard<std::mutex> l(g_mutex);
    g_vivas.erase(this);
}

void TSentinelaConexao::relata(std::exception_ptr falha)
{
    if (!falha) return;
    if (g_relatada) {
        try {
            std::rethrow_exception(falha);
        } catch (const std::exception &e) {
            TGravaLogArquivoTXT::setLog("Conexão perdida (já relatada): " + mensagemExcecao(e));
        }
        return;
    }
    g_relatada = true;
    // Queued, so the exception is thrown from the event loop and not through the code that noticed
    // the loss.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [falha] { std::rethrow_exception(falha); },
                              Qt::QueuedConnection);
}

void TSentinelaConexao::vigia(QSqlDatabase db)
{
    if (!db.isOpen() || db.hostName().isEmpty() || !db.driver()) return;
    const QVariant h = db.driver()->handle();
    // The variant's size is checked before its bytes are read as a handle; a driver with another
    // kind of handle is simply not watched.
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle))) return;
    const isc_db_handle handle = *static_cast<const isc_db_handle *>(h.constData());
    // Calling again for a connection already under watch changes nothing; a new handle releases
    // the old watch first.
    if (!handle || (handle == m_handle && vigiando())) return;
    larga();
    m_handle = handle;
    m_conexao = db.connectionName();
    {
        std::lock_guard<std::mutex> l(g_mutex);
        // The library allocates both buffers here and returns their length; larga() gives them
        // back with isc_free().
        m_tamanho = isc_event_block(&m_eventos, &m_resultado, 1, kEvento);
    }
    enfileira();
}

void TSentinelaConexao::enfileira()
{
    if (!m_handle || !m_eventos) return;
    ISC_STATUS_ARRAY st{};
    ISC_LONG id = 0;
    auto *pedido = new Pedido{this, 0};
    {
        std::lock_guard<std::mutex> l(g_mutex);
        // Numbered before the request is placed, because the answer may arrive on the other thread
        // before isc_que_events() returns.
        pedido->geracao = ++m_geracao;
    }
    if (isc_que_events(st, &m_handle, &id, short(m_tamanho), m_eventos, retorno, pedido)) {
        // A refused request gets no answer, so it is freed here. An accepted one belongs to
        // retorno(), which frees it.
        delete pedido;
        // The connection refuses the request: it is gone already, or events are off.
        if (TConexaoPerdida::status(st)) morreu();
        return;
    }
    m_id = id;
    m_aguardando = true;
}

void TSentinelaConexao::retorno(void *arg, unsigned short tamanho, const unsigned char *atualizado)
{
    // Runs on the client library's own thread: only hands the news to the main thread.
    const std::unique_ptr<Pedido> pedido(static_cast<Pedido *>(arg));
    TSentinelaConexao *s = pedido->dono;
    std::lock_guard<std::mutex> l(g_mutex);
    // Cancelled meanwhile, or the answer of an earlier request.
    if (!g_vivas.count(s) || !s->m_resultado || s->m_geracao != pedido->geracao) return;
    const bool viva = atualizado != nullptr;
    // The copy is limited to the buffer's own length, whatever size the library reports.
    if (viva) std::memcpy(s->m_resultado, atualizado, qMin<int>(tamanho, s->m_tamanho));
    QPointer<TSentinelaConexao> alvo(s);
    const unsigned long long geracao = pedido->geracao;
    QMetaObject::invokeMethod(
        s,
        [alvo, viva, geracao] {
            // Checked again because larga() or a new request may have run while this call waited
            // in the queue.
            if (!alvo || !alvo->m_aguardando || alvo->m_geracao != geracao) return;
            alvo->m_aguardando = false;
            alvo->m_id = 0;
            if (viva) {
                // The first answer only gives the counts; the request is made again with them.
                ISC_ULONG contagens[20]{};
                // Besides counting, this call copies the result into the event buffer. Without
                // that the next request would be answered at once, again and again.
                isc_event_counts(contagens, short(alvo->m_tamanho), alvo->m_eventos, alvo->m_resultado);
                alvo->enfileira();
            } else {
                alvo->morreu();
            }
        },
        Qt::QueuedConnection);
}

void TSentinelaConexao::morreu()
{
    const QString conexao = m_conexao;
    // The false keeps the lookup from reopening a closed connection.
    QSqlDatabase db = QSqlDatabase::database(conexao, false);
    larga();
    // The answer alone is not proof: nothing is raised unless the connection itself tests as lost.
    if (!TConexaoPerdida::perdida(db)) return;
    TGravaLogArquivoTXT::setLog("O servidor de banco de dados deixou de responder: " + conexao);
    relata(std::make_exception_ptr(EConexaoPerdida(TConexaoPerdida::mensagem() + " (o servidor deixou de responder)")));
}

void TSentinelaConexao::larga()
{
    // The cancel needs the handle and the id, so it comes before both are cleared and before the
    // buffers are freed.
    if (m_aguardando && m_handle) {
        ISC_STATUS_ARRAY st{};
        ISC_LONG id = m_id;
        isc_cancel_events(st, &m_handle, &id);
    }
    m_aguardando = false;
    m_id = 0;
    m_handle = 0;
    std::lock_guard<std::mutex> l(g_mutex);
    // Makes any answer still on its way stale. The buffers are freed under the same lock that
    // retorno() holds while it copies into them.
    ++m_geracao;
    if (m_eventos) isc_free(reinterpret_cast<ISC_SCHAR *>(m_eventos));
    if (m_resultado) isc_free(reinterpret_cast<ISC_SCHAR *>(m_resultado));
    m_eventos = m_resultado = nullptr;
}
