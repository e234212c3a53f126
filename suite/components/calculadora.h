#pragma once
// The suite's calculator (F7 on the main window): an expression line with the four
// operations and brackets, decimal comma, and the result.
#include "forms.h"

class QLineEdit;
class QLabel;

class Q_DECL_EXPORT TfrCalculadora : public TForm {
    Q_OBJECT
public:
    explicit TfrCalculadora(QObject *owner = nullptr);
    // Evaluates an expression; false (and no result) when it is not valid.
    static bool calcula(const QString &expressao, double *resultado);

private:
    QLineEdit *m_expressao;
    QLabel *m_resultado;
};
