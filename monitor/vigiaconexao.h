#pragma once
// The connection watchdog of the main window: once armed (after the connection to the
// server was lost), it asks the server for its time every 20 s and ends the shell with
// exit code 12 at the first failed answer, even while a message box waits. The server is
// asked on a connection of its own in another thread: no answer within 15 s is a failure.
#include <QObject>
#include <QString>

class QTimer;
class QWidget;

class Q_DECL_EXPORT TVigiaConexao : public QObject {
    Q_OBJECT
public:
    explicit TVigiaConexao(QWidget *janelaPrincipal);
    // The main window's watchdog, or nullptr.
    static TVigiaConexao *de(const QObject *janelaPrincipal);
    // Arms the watchdog: the first check comes 20 s later.
    void AtivaTimerClose();
    // One check (the tick of "TimerCheckClose").
    void TimerCheckCloseTimer();

private:
    QTimer *timer();
    void resposta(int rodada, bool ok, const QString &erro);
    bool m_ligado = false;
    bool m_consultando = false;
    int m_rodada = 0;
};
