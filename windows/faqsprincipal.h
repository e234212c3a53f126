#pragma once
// The main window's FAQ area: the four links over the background, their menu (open,
// hide, search the help centre, edit the highlights), the search panel, the hidden-FAQs
// entry and the FAQ tool button. Owned by the main window and found through it.
#include <QList>
#include <QObject>
#include <QUrl>

#include "alteracoesbanco.h"
#include "faqs.h"

class QLabel;
class QLineEdit;
class QMenu;
class QWidget;
class TfrTavex;

class Q_DECL_EXPORT TFAQsPrincipal : public QObject {
    Q_OBJECT
public:
    explicit TFAQsPrincipal(TfrTavex *janela);
    // The FAQ area of a main window (nullptr when it has none).
    static TFAQsPrincipal *de(const QObject *janela);

    // The four labels in position order, and the records they were last filled from.
    QList<QLabel *> FArrayLabelFAQs;
    QList<TRegistroFAQ> FArrayFAQs;

    // Fills the labels with the current system's slots (WP_SISTEMA), read once per system
    // and user and again when the articles or the hidden ones are written.
    void mostraFAQs();
    void escondeFAQs();
    // A click on a link: the menu at the mouse, remembering which record it was.
    void lbFAQClick(QLabel *label);
    void miAbrirClick();
    void miOcultarClick();
    void miPesquisarClick();
    void spPesquisaClick();
    void barra_faqClick();
    void miEditarFAQsClick();
    void OnClickMostrarFAQsOcultos();
    void OnDesativaPesquisaFAQ();
    // The main window lost the activation: the search closes unless its edit has the focus.
    void janelaDesativada();

    // The help centre's code of the FAQ list of a main menu ("mmVarel" -> 54; any other 50).
    static int sistemaWebDoMenu(const QString &menu);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void criaMenus();
    void escondePesquisa();

    TfrTavex *m_janela;
    QMenu *m_pmFAQ = nullptr;
    QWidget *m_pnPesquisa = nullptr;
    QLineEdit *m_edPesquisa = nullptr;
    TLidoNaSessao<std::pair<int, int>, QList<TRegistroFAQ>> m_lidos{{"TFAQ_WEB", "TFAQ_WEB_OCULTADOS"}};
};
