#pragma once
// The thread where the pending-work checks ask the database, on a connection of its own, so
// that a slow or silent server never holds the window. Questions run one after the other in
// the order they were asked; each answer goes back to the window's thread by a queued
// signal, and is dropped there when its receiver is gone.
#include <QThread>
#include <atomic>
#include <functional>

class Q_DECL_EXPORT TLinhaTarefas : public QThread {
    Q_OBJECT
public:
    // What a question answers: applied on the receiver's thread.
    using Aplica = std::function<void()>;
    using Pergunta = std::function<Aplica()>;

    explicit TLinhaTarefas(QObject *pai = nullptr);
    // Stops the line and waits for its thread (the question running, if any, ends first).
    ~TLinhaTarefas() override;

    // Queues a question; it runs on the line's thread and its answer comes back through
    // respondeu. Nothing is queued once the line was told to end.
    void pede(Pergunta pergunta);
    // Tells the line to end without waiting for it: questions not yet started are dropped,
    // the running one ends on its own and its answer is not sent.
    void encerra();
    bool encerrando() const { return m_encerrando.load(); }
    // Tells every line of the process to end and waits for them, up to the time given
    // (the process's orderly end: its database layer goes once they are all over); true
    // when none is left running. Only the user-interface thread calls it.
    static bool encerraTodas(int milissegundos);

signals:
    void respondeu(TLinhaTarefas::Aplica aplica);

protected:
    void run() override;

private:
    // Lives on the line's thread: the queued questions are delivered to it.
    QObject *m_contexto;
    std::atomic<bool> m_encerrando{false};
};
