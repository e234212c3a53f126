#pragma once
// The manager of every toast on the screen: places them in the lower right corner of
// the main window's monitor, stacks them, grows and folds them, expires them, lets the
// user silence a kind, and lets only one shell of the user's session show toasts.
#include <QObject>
#include <QString>

#include "notificacaopadrao.h"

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
};

double EaseOutCubic(double t);
