#pragma once
// The server's timed start-up message: both buttons count down before they can be
// used; "Novo Servidor" declares this server the installation's current one.
#include "forms.h"

class QLabel;
class QPushButton;
class QTimer;

class Q_DECL_EXPORT TfrMensagemTimerMultiplasBases : public TForm {
    Q_OBJECT
public:
    TfrMensagemTimerMultiplasBases(QObject *owner, const QString &prMensagem = {}, int prTempo = 0);
    int tempoRestante() const { return wTempo; }
    void tique();
    void NovoServidor();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void legendas();
    int wTempo;
    QString wMensagem;
    QLabel *imIcon, *lbMensagem;
    QPushButton *btOk, *btNovoServidor;
    QTimer *tTimer;
};
