#pragma once
// A question to the database server asked on a thread of its own (on a connection of its
// own, which the question opens), so that a server that goes silent never holds the
// window. The answer goes back to a context object on the user-interface thread by a
// queued call, and is dropped when that object is gone; a failure goes the same way, or,
// without a handler of its own, into the event loop for the application's handler. The
// question counts as a wait on the server for the connection watchdog.
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class Q_DECL_EXPORT TTrabalhoServidor {
public:
    template <class R>
    static void roda(QObject *contexto, std::function<R()> pergunta, std::function<void(R)> resposta,
                     std::function<void(std::exception_ptr)> falha = {})
    {
        rodaBase(contexto, [pergunta = std::move(pergunta), resposta = std::move(resposta)]() -> std::function<void()> {
            auto r = std::make_shared<R>(pergunta());
            return [resposta, r] { resposta(std::move(*r)); };
        }, std::move(falha));
    }
    static void roda(QObject *contexto, std::function<void()> pergunta, std::function<void()> resposta,
                     std::function<void(std::exception_ptr)> falha = {});

    // Waits up to the time for the questions under way to end (an orderly end, tests);
    // true when none is left. The window's thread never calls it while it runs.
    static bool aguardaTodos(int milissegundos);
    static int emCurso();

private:
    static void rodaBase(QObject *contexto, std::function<std::function<void()>()> trabalho,
                         std::function<void(std::exception_ptr)> falha);
};

// A connection of its own to the installation's database, opened on the calling thread and
// closed with the object; raises EDatabaseError when it cannot be opened.
class Q_DECL_EXPORT TConexaoPropria {
public:
    explicit TConexaoPropria(const QString &nome);
    ~TConexaoPropria();
    TConexaoPropria(const TConexaoPropria &) = delete;
    TConexaoPropria &operator=(const TConexaoPropria &) = delete;
    QSqlDatabase db() const { return m_db; }

private:
    QString m_nome;
    QSqlDatabase m_db;
};
