#pragma once
// A report screen: the report's own filters, and the items to print (companies,
// clients, employees, ...) received as its parameter list.
#include "campos.h"
#include "simples_qtx.h"

class QLabel;
class QListWidget;

class Q_DECL_EXPORT TfrTelaRelatorio : public TfrSimples_QTX {
    Q_OBJECT
public:
    // nenhum: the caption while nothing is selected ("Nenhuma empresa selecionada.");
    // contagem: the caption of a selection, %1 its size ("%1 empresa(s) selecionada(s).").
    TfrTelaRelatorio(QObject *owner, const QString &titulo, const QString &nenhum, const QString &contagem,
                     std::initializer_list<TCampo> filtros = {});
    void SetListaObj(const TListaObj &prListaObj) override;

private:
    QString m_contagem;
    QLabel *m_titulo;
    QListWidget *m_lista;
};
