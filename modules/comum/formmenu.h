#pragma once
// A system's menu form: a form whose main menu is the system's menu definition,
// read from the definition the plug-in carries as a resource.
#include "forms.h"

class TMainMenu;

class Q_DECL_EXPORT TFormMenuModulo : public TForm {
    Q_OBJECT
public:
    TFormMenuModulo(QObject *owner, const QString &definicao);
    TMainMenu *Menu() const { return m_menu; }

private:
    TMainMenu *m_menu;
};

// Declares and registers a plug-in's menu form class in one line.
#define TAVEX_FORM_MENU(Classe)                                                          \
    class Classe : public TFormMenuModulo {                                              \
    public:                                                                              \
        explicit Classe(QObject *owner) : TFormMenuModulo(owner, ":/menus/" #Classe ".menu") {} \
    };                                                                                   \
    TAVEX_REGISTRA_CLASSE(Classe)
