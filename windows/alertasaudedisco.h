#pragma once
// The warning that the server's disk is failing: the details one per line, and an OK
// button that counts down ten seconds before the dialog may close.
#include "forms.h"

class QCloseEvent;
class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;

class Q_DECL_EXPORT TfrAlertaSaudeDiscoDlg : public TForm {
    Q_OBJECT
public:
    explicit TfrAlertaSaudeDiscoDlg(QObject *owner = nullptr);
    // Shows the details (items separated by " | ") modally and frees the dialog.
    static void Mostrar(const QString &prDetalhe);
    // The details as shown: every " | " a line break.
    static QString detalheEmLinhas(const QString &prDetalhe);
    void atualizaBotao();
    // One second of the countdown (the tick of "tmContagem").
    void tmContagemTimer();

    int FSegundosRestantes = 0;
    QLabel *lbTitulo, *lbMensagem, *lbDetalhe;
    QPushButton *btOK;
    QTimer *tmContagem;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};
