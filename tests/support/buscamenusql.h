#pragma once
// The screen search answered by the database itself: the module-filter query and the
// item query on TMENU, with the typed text always a bound value. The catalogue in memory
// (TCatalogoBusca) gives the same answers; this form is their reference and yardstick.
#include <QList>
#include <QSqlDatabase>

#include "catalogobusca.h"

class Q_DECL_EXPORT TBuscaMenuSQL {
public:
    explicit TBuscaMenuSQL(QSqlDatabase db) : m_db(db) {}
    // The filter list's rows, ordered by display order; raises EDatabaseError.
    QList<TFiltroLinha> filtro(const TCriterioBusca &criterio) const;
    // The matching entries in caption order; raises EDatabaseError.
    QList<TMenuLinha> itens(const TCriterioBusca &criterio) const;

private:
    QSqlDatabase m_db;
};
