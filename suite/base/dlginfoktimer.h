#pragma once
// An information dialog that closes itself: the OK button counts the seconds down and
// the dialog closes when it reaches zero. With a wait of zero it stays until OK.
#include "forms.h"

class QLabel;
class QPushButton;
class QTimer;

class Q_DECL_EXPORT TfrDlgInfOkTimer : public TForm {
    Q_OBJECT
public:
    TfrDlgInfOkTimer(QObject *owner, const QString &mensagem, int espera);
    // Shows it modally and writes it to the dialog transcript.
    static void Mostra(QObject *owner, const QString &mensagem, int espera);

private:
    void tique();
    QLabel *m_texto;
    QPushButton *m_ok;
    QTimer *m_timer;
    int m_restante;
};
