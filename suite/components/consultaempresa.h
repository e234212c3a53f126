#pragma once
// The company chooser (F2, the company button): a company of the office becomes the
// process's current company, and the company button shows it.
#include "escolhalista.h"

class Q_DECL_EXPORT TfrConsultaEmpresaPadrao : public TfrEscolhaLista {
    Q_OBJECT
public:
    explicit TfrConsultaEmpresaPadrao(QObject *owner = nullptr);

protected:
    bool preparaConsulta(TSQLMGR *q, const QString &filtro, QString *motivo) override;
    QString mensagemVazia(const QString &filtro) const override;
    bool escolhe(int linha) override;
};
