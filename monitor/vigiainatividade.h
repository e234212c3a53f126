#pragma once
// The inactivity watchdog of the main window: it keeps the time of the last activity (a
// user action, a screen opened or closed, a caption changed, a long-running screen open)
// and, outside office hours (before 06:00 and from 18:00 on), ends a shell left two hours
// without activity with exit code 11. Its tick does not repeat every second: each tick
// sets the next one for the moment the shell could first be closed (at most 10 minutes
// ahead), and a screen opened, closed or renamed brings the tick forward at once.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QMdiArea;
class QTimer;
class QWidget;

class Q_DECL_EXPORT TVigiaInatividade : public QObject {
    Q_OBJECT
public:
    TVigiaInatividade(QWidget *janelaPrincipal, QMdiArea *area);
    // The main window's watchdog, or nullptr.
    static TVigiaInatividade *de(const QObject *janelaPrincipal);

    // One tick of "TimerCheckCloseInatividade" (started by sign-in); sets the next one.
    void TimerCheckCloseInatividadeTimer();
    // How long from agora until the tick matters again (1 s to 10 minutes).
    qint64 proximoTickMs(const QDateTime &agora, bool telaLongaAberta) const;
    // The window fingerprint: the number of child windows, "_", then each child's caption,
    // a random number after each long-running screen's caption (so it changes on every call).
    QString GetCheckSumUltimaAcao();
    // Forgets the last activity (the main window's creation).
    void reinicia();

    // Screens that run long imports: registered classes of these names (or derived from
    // them) count as activity while open.
    static const QStringList &telasLongas();
    // Whether the hour of that moment lies outside office hours.
    static bool horarioNoturno(const QDateTime &momento);
    // The name of the night log of open long-running screens, under the user's name.
    static QString nomeLogNoturno();

    QString FCheckSumUltimaAcao;            // the fingerprint at the last activity
    QDateTime FDataUltimoLogTelasAbertas;   // when an open long-running screen was last logged

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool ehTelaLonga(const QWidget *tela, const QStringList &registradas) const;
    QPointer<QMdiArea> m_area;
    QPointer<QObject> m_viewport; // the area's, for its events (also while the area is being destroyed)
    QPointer<QTimer> m_timer;
    bool m_telaLongaAberta = false; // seen by the last fingerprint
};
