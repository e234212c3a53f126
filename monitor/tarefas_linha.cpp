#include "tarefas_linha.h"

#include <QDeadlineTimer>
#include <QSet>

#include "dmqtxconnection.h"
#include "encerramento.h"

namespace {
// Every line alive; created, used and freed on the user-interface thread.
QSet<TLinhaTarefas *> &linhas()
{
    static QSet<TLinhaTarefas *> todas;
    return todas;
}
}

TLinhaTarefas::TLinhaTarefas(QObject *pai) : QThread(pai), m_contexto(new QObject)
{
    setObjectName("LinhaTarefas");
    qRegisterMetaType<TLinhaTarefas::Aplica>("TLinhaTarefas::Aplica");
    m_contexto->moveToThread(this);
    static const bool registrada = [] {
        TEncerraTavex::registraParada(&TLinhaTarefas::encerraTodas);
        return true;
    }();
    Q_UNUSED(registrada);
    linhas().insert(this);
}

TLinhaTarefas::~TLinhaTarefas()
{
    linhas().remove(this);
    encerra();
    wait();
    delete m_contexto; // only left when the thread never ran
}

bool TLinhaTarefas::encerraTodas(int milissegundos)
{
    const QDeadlineTimer prazo(milissegundos);
    for (TLinhaTarefas *l : std::as_const(linhas())) l->encerra();
    bool todas = true;
    for (TLinhaTarefas *l : std::as_const(linhas())) todas = l->wait(prazo) && todas;
    return todas;
}

void TLinhaTarefas::pede(Pergunta pergunta)
{
    if (m_encerrando.load() || !m_contexto) return;
    QMetaObject::invokeMethod(
        m_contexto,
        [this, pergunta = std::move(pergunta)] {
            if (m_encerrando.load()) return;
            Aplica aplica;
            try {
                aplica = pergunta();
            } catch (...) {
                // A question carries its own failures; anything else still reaches the receiver.
                aplica = [falha = std::current_exception()] { std::rethrow_exception(falha); };
            }
            if (!m_encerrando.load() && aplica) emit respondeu(std::move(aplica));
        },
        Qt::QueuedConnection);
}

void TLinhaTarefas::encerra()
{
    m_encerrando.store(true);
    quit();
}

void TLinhaTarefas::run()
{
    exec();
    // Questions still queued are dropped with their context; the thread's own connection
    // goes with the thread.
    delete m_contexto;
    m_contexto = nullptr;
    dmQTXConnection()->fechaDaThread();
}
