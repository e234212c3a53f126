#pragma once
// Payroll's employee search: the employees of the current company, filtered as the user
// types; choosing one opens the employee's record with its data.
#include "escolhalista.h"

class Q_DECL_EXPORT TfrConsultaFuncionario : public TfrEscolhaLista {
    Q_OBJECT
public:
    explicit TfrConsultaFuncionario(QObject *owner = nullptr);

protected:
    bool preparaConsulta(TSQLMGR *q, const QString &filtro, QString *motivo) override;
    QString mensagemVazia(const QString &filtro) const override;
    bool escolhe(int linha) override;
};
