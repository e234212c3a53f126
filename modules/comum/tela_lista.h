#pragma once
// A screen listing rows of the database in a grid, with a filter field above it.
#include "simples_qtx.h"

class QLineEdit;
class QTableWidget;
class QLabel;

class Q_DECL_EXPORT TfrTelaLista : public TfrSimples_QTX {
    Q_OBJECT
public:
    // The query names its columns; ":filtro" receives the filter text (bound, never spliced).
    TfrTelaLista(QObject *owner, const QString &titulo, const QString &sql, const QStringList &cabecalhos);
    void atualiza();
    QTableWidget *grade() const { return m_grade; }

private:
    QString m_sql;
    QLineEdit *m_filtro;
    QTableWidget *m_grade;
    QLabel *m_total;
};
