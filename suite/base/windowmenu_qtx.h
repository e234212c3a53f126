#pragma once
// The window menu service: keeps the list of open screens at the end of a system's
// "Janelas" menu, one entry per screen that brings it to the front.
#include <QList>
#include <QPointer>
#include <QWidget>

class TMenuItem;

class Q_DECL_EXPORT TWindowMenu_QTX {
public:
    static TWindowMenu_QTX *instancia();
    void RegistraFormFilho(QWidget *form);
    void RemoveFormMenu(QWidget *form);
    QList<QWidget *> formsAbertos() const;
    bool usaMenuJanela = false;

    // The window menu that lists the open screens from now on.
    void AtualizaWindowMenu(TMenuItem *menuJanela, bool atualiza);
    // Rewrites the list of open screens below the window menu.
    void AtualizaMenu(bool forcar);

private:
    QList<QPointer<QWidget>> m_forms;
    QPointer<TMenuItem> m_menuJanela;
};
