#include "tarefas_linha.h"

#include "dmqtxconnection.h"

TLinhaTarefas::TLinhaTarefas(QObject *pai) : QThread(pai), m_contexto(new QObject)
{
    setObjectName("LinhaTarefas");
    qRegisterMetaType<TLinhaTarefas::Aplica>("TLinhaTarefas::Aplica");
    m_contexto->moveToThread(this);
}

TLinhaTarefas::~TLinhaTarefas()
{
    encerra();
    wait();
    delete m_contexto; // only left when the thread never ran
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
