#pragma once
// The work timer's justification screen: after an idle period longer than the waiting
// time it asks what was done in that time and saves the answer with the period. It
// stays open until answered.
#include <QDateTime>
#include <QList>

#include "forms.h"

class QLabel;
class QLineEdit;

class Q_DECL_EXPORT TfrJustificativaTemporizador : public TForm {
    Q_OBJECT
public:
    explicit TfrJustificativaTemporizador(QObject *owner);
    // One more idle period to justify with the same answer.
    void adicionaPeriodo(qint64 codigo, const QDateTime &inicio, const QDateTime &fim);
    QList<qint64> periodos() const { return m_periodos; }
    bool justificada() const { return m_justificada; }
    // Saves the answer with every period and closes; false (the reason shown) otherwise.
    bool confirma();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QList<qint64> m_periodos;
    QDateTime m_inicio, m_fim;
    QLabel *m_periodo = nullptr;
    QLabel *m_erro = nullptr;
    QLineEdit *m_texto = nullptr;
    bool m_justificada = false;
};
