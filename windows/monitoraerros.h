#pragma once
// The monitoring questionnaire shown with the error dialog: the failure's details, three
// questions, the user's remarks and the button that sends the report.
#include <QStringList>

#include "forms.h"

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class Q_DECL_EXPORT TfrMonitoraErros : public TForm {
    Q_OBJECT
public:
    explicit TfrMonitoraErros(QObject *owner = nullptr);

    bool wFechou = false;         // the form was closed
    bool wClicouEmEnviar = false; // the user pressed the send button

    QPlainTextEdit *mmDetalhes = nullptr;
    QGroupBox *rgQdo = nullptr;
    QGroupBox *rgSituacao = nullptr;
    QGroupBox *rgEmpresas = nullptr;
    QPlainTextEdit *mmObs = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *btEnviar = nullptr;

    // The chosen item of a radio group, empty when none was chosen.
    static QString escolha(const QGroupBox *grupo);

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override; // Esc closes it

private:
    void btEnviarClick();
};
