#include "windowmenu_qtx.h"

TWindowMenu_QTX *TWindowMenu_QTX::instancia()
{
    static TWindowMenu_QTX i;
    return &i;
}

void TWindowMenu_QTX::RegistraFormFilho(QWidget *form)
{
    if (form && !m_forms.contains(form)) m_forms.append(form);
}

void TWindowMenu_QTX::RemoveFormMenu(QWidget *form) { m_forms.removeAll(form); }

QList<QWidget *> TWindowMenu_QTX::formsAbertos() const
{
    QList<QWidget *> r;
    for (const auto &f : m_forms)
        if (f) r.append(f);
    return r;
}
