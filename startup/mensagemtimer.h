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
    // Records this server as the installation's current one and reports it to the maker's
    // web database; the window shows that it is busy until the answer, then closes. A
    // failure of the report is raised into the event loop once the window has closed.
    void NovoServidor();
    bool enviando() const { return FEnviando; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool FEnviando = false;
    void legendas();
    int wTempo;
    QString wMensagem;
    QLabel *imIcon, *lbMensagem;
    QPushButton *btOk, *btNovoServidor;
    QTimer *tTimer;
};
