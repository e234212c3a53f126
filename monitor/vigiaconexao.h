#pragma once
// The connection watchdog of the main window. Once armed (after the connection to the
// server was lost, or when a call has waited on the server too long) it asks the server
// for its time every 20 s and ends the shell with exit code 12 at the first failed answer.
// It keeps its own time on a thread of its own and asks on a connection of its own, so it
// ends the shell also under an open message box and while the window's thread is stuck in
// a statement to a server that went silent: no answer within 15 s is a failure.
#include <QObject>
#include <QString>
#include <memory>

class QWidget;

class Q_DECL_EXPORT TVigiaConexao : public QObject {
    Q_OBJECT
public:
    explicit TVigiaConexao(QWidget *janelaPrincipal);
    ~TVigiaConexao() override;
    // The main window's watchdog, or nullptr.
    static TVigiaConexao *de(const QObject *janelaPrincipal);
    // Arms the watchdog (any thread): the first check comes 20 s later.
    void AtivaTimerClose();
    // Arms it and checks at once.
    void TimerCheckCloseTimer();
    bool armado() const;

    // Whether a long wait on the server arms the watchdog by itself: a call marked as
    // waiting on the server, or the window's thread away from its events, for longer than
    // the limit. On from the start for an installation on a server; the embedded engine
    // cannot go silent.
    void vigiaEsperas(bool ligado);
    static bool servidorNaRede();

    // The rhythm (tests shorten it): between checks, the answer's deadline, the wait that arms.
    struct Tempos {
        int intervaloMs = 20000;
        int prazoMs = 15000;
        int limiteEsperaMs = 5000;
    };
    void defineTempos(const Tempos &t);

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    QMetaObject::Connection m_acorda, m_dorme;
};
