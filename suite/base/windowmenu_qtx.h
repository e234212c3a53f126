#pragma once
// The window menu service: keeps the list of open screens for the "Janelas" menu.
#include <QList>
#include <QPointer>
#include <QWidget>

class Q_DECL_EXPORT TWindowMenu_QTX {
public:
    static TWindowMenu_QTX *instancia();
    void RegistraFormFilho(QWidget *form);
    void RemoveFormMenu(QWidget *form);
    QList<QWidget *> formsAbertos() const;
    bool usaMenuJanela = false;

private:
    QList<QPointer<QWidget>> m_forms;
};
