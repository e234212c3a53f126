#pragma once
// The manager of every toast on the screen: places them in the lower right corner of
// the main window's monitor, stacks them, grows and folds them, expires them, lets the
// user silence a kind, and lets only one shell of the user's session show toasts.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "notificacaopadrao.h"

class QTimer;

enum TNotificacaoStatus { nsCriando, nsParada, nsFechando };

// One toast in the manager's list.
struct TNoficacaoAtual {
    QPointer<TfrNotificacaoPadrao> Notificacao;
    QDateTime DateTermino; // when it starts to fold away
    QString Tipo;
    TNotificacaoStatus Status = nsCriando;
    int TamanhoOriginal = 0;
    QPoint BottomRight;    // the work area's right and bottom when last placed
    int ResizedCount = 0;
    quint32 DataComecou = 0; // tick count (ms) when added
    int Altura = 0;          // the height the manager gives the toast
    bool Mostrada = false;
};

class Q_DECL_EXPORT TGestorDeNotificacoes : public QObject {
    Q_OBJECT
public:
    explicit TGestorDeNotificacoes(QWidget *AOwner);
    ~TGestorDeNotificacoes() override;
    // The manager of a main window (nullptr when it has none).
    static TGestorDeNotificacoes *de(const QObject *janela);

    // Takes over a toast created (owner: the main window) and filled but not shown; it
    // stays prTempoEmSegundos seconds from now before it folds away.
    void AddNotificacao(const QString &prTipo, TfrNotificacaoPadrao *prNotificacao, int prTempoEmSegundos);
    void ReceberMensagem(TNotificacoesMessages prMessage, const QVariant &prDados);
    void ACadaUmSegundo();
    // The main window changed size.
    void Resized();
    // True while at least one toast grows, stands or folds.
    bool TemNotificacaoRodandoAgora() const;

    // Seams: the clock (date-time and a millisecond tick counter that may wrap) and the
    // work area the toasts stand in (by default the main window's monitor's).
    void setRelogio(std::function<QDateTime()> agora, std::function<quint32()> contagem);
    void setAreaTrabalho(std::function<QRect()> area);
    QTimer *timer() const { return FTimer; }
    int resizedCount() const { return FResizedCount; }
    bool popupAberto() const { return FPopupAberto; }
    // Runs a toast's click handler on a later turn, keeping every toast on the screen until
    // it returns (a message it opens may outlast the toast's time). Dropped when the toast
    // is gone before its turn.
    void executa(TfrNotificacaoPadrao *toast, std::function<void()> acao);
    bool segurando() const { return FSeguras > 0; }

private:
    bool TryMutexMultiTavex();
    // While every toast stands at full height nothing moves: the 20 ms tick sleeps until
    // the first one is due to fold, or until something changes the stack.
    void repousa(const QDateTime &agora);
    void acorda();
    QRect areaTrabalho() const;
    static void recusa(TfrNotificacaoPadrao *toast);
    static void aplicaAltura(TNoficacaoAtual &e);

    QWidget *FDono;
    QList<std::shared_ptr<TNoficacaoAtual>> FNotificoes; // index 0 the oldest
    QTimer *FTimer;
    QTimer *FDespertar;
    bool FPopupAberto = false;
    int FSeguras = 0; // handlers running: no toast is freed meanwhile
    quint32 FMutexHandle = 0;
    int FResizedCount = 0;
    std::function<QDateTime()> FAgora;
    std::function<quint32()> FContagem;
    std::function<QRect()> FArea;
};

double EaseOutCubic(double t);
