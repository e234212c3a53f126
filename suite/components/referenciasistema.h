#pragma once
// The working-month chooser (F3, the period button): the month and year become the
// process's working period, and the main window's period button is refreshed.
#include "forms.h"

class QComboBox;
class QLabel;
class QSpinBox;

class Q_DECL_EXPORT TfrReferenciaSistema : public TForm {
    Q_OBJECT
public:
    explicit TfrReferenciaSistema(QObject *owner = nullptr);
    // Makes the chosen month the working period; false (with a message) when it is not valid.
    bool confirma();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void encerra(int resultado);
    QComboBox *m_mes;
    QSpinBox *m_ano;
    QLabel *m_mensagem;
};
