#pragma once
// The suite's work timer: it records each action of the signed-in user (screen and
// time, on the server's clock) in the database, notices when the user comes back after
// more than the waiting time without acting, records that idle period and asks, in a
// small screen, what was done in it.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;
class TfrJustificativaTemporizador;

class Q_DECL_EXPORT TClassTemporizador : public QObject {
    Q_OBJECT
public:
    explicit TClassTemporizador(QObject *owner);
    ~TClassTemporizador() override;
    static TClassTemporizador *Create(QObject *owner) { return new TClassTemporizador(owner); }

    // A user action on that form (what names the control, when known). A return after
    // more than the waiting time records the idle period and opens the justification screen.
    void SetAction(QObject *form, const QString &oque = {});
    // The same, doing nothing without a timer.
    static void SetAction(TClassTemporizador *t, QObject *form, const QString &oque = {});
    // The click handlers' call: the action goes to WP_TEMPORIZADOR unless this process is
    // the console service.
    static void acaoDoUsuario(QObject *form, const QString &oque);
    // The user left the form: the idle time counts from now.
    void IniciaTempo(QObject *form);
    // The user is back: an idle period longer than the waiting time is recorded and
    // justified; the idle time then counts from now.
    void ReiniciaTempoOcioso(QObject *form);
    static void ReiniciaTempoOcioso(TClassTemporizador *t, QObject *form);
    // The session's actions end (the shell closes): the last one is recorded and every
    // queued record written.
    void FimActions(QObject *form);
    // Reads the waiting time, the user's team and the server clock's offset.
    void CarregaTempoEspera();
    bool TelaJustificativaAberta() const;
    bool ehEquipeTemporizador() const { return m_equipe; }

    // The closing of the main window: an idle time longer than the waiting time is
    // recorded first, otherwise the actions end; false (after telling the user) while
    // the justification screen is open.
    bool PodeFechar(QObject *form);

    // Restarts the idle time on every mouse press on the button (its OnMouseDown).
    static void ItemMouseDown(QWidget *botao, QObject *form);

    int TempoEspera() const { return m_tempoEspera; } // minutes
    QDateTime UltimaAcao() const { return m_ultimaAcao; }
    // Now on the server's clock.
    QDateTime agoraServidor() const;
    // Writes the queued actions now (otherwise they go a few seconds after the first).
    void GravaAcoes();
    TfrJustificativaTemporizador *telaJustificativa() const;

    static constexpr int kTempoEsperaPadrao = 15;
    static constexpr const char *kParametroTempoEspera = "TEMPORIZADOR_TEMPOESPERA";

private:
    struct Acao {
        int usuario;
        QString tela, oque;
        QDateTime quando;
    };
    void registra(QObject *form, const QString &oque);
    void verificaRetorno(const QDateTime &agora);
    void abreJustificativa(qint64 periodo, const QDateTime &inicio, const QDateTime &fim);

    int m_tempoEspera = kTempoEsperaPadrao;
    bool m_equipe = false;
    qint64 m_diferencaServidorMs = 0;
    QDateTime m_ultimaAcao;
    QList<Acao> m_pendentes;
    QTimer *m_gravacao = nullptr;
    QPointer<QObject> m_tela; // the justification screen while it exists
};
