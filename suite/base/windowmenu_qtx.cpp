/*
 * Rebuilds the tail of a menu from the current child forms: old entries are found by their name
 * prefix and removed, then a separator and one entry per form are added. The menu must first be
 * given through AtualizaWindowMenu.
 */
#include "windowmenu_qtx.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms.h"
#include "menus.h"

TWindowMenu_QTX *TWindowMenu_QTX::instancia()
{
    static TWindowMenu_QTX i;
    return &i;
}

void TWindowMenu_QTX::AtualizaWindowMenu(TMenuItem *menuJanela, bool atualiza)
{
    m_menuJanela = menuJanela;
    if (atualiza) AtualizaMenu(true);
}

void TWindowMenu_QTX::AtualizaMenu(bool)
{
    if (!m_menuJanela) return;
    // Walks a copy of the list, since Remove changes the menu's own. The prefix also matches the
    // separator "miTelaAbertaSep", so it goes with the entries.
    for (TMenuItem *e : QList<TMenuItem *>(m_menuJanela->itens()))
        if (e->Name().startsWith(QLatin1String("miTelaAberta"))) {
            m_menuJanela->Remove(e);
            e->deleteLater();
        }
    const QList<TForm *> telas = TUtilForms_QTX::ChildrenForms();
    if (telas.isEmpty()) return;
    auto *linha = new TMenuItem(m_menuJanela);
    linha->setName("miTelaAbertaSep");
    linha->Caption = "-";
    m_menuJanela->Add(linha);
    int n = 0;
    for (TForm *tela : telas) {
        auto *e = new TMenuItem(m_menuJanela);
        e->setName(QStringLiteral("miTelaAberta%1").arg(++n));
        // The first nine screens get a digit shortcut, as in "&1 Clientes"; from the tenth on the
        // title stands alone.
        e->Caption = (n < 10 ? QStringLiteral("&%1 ").arg(n) : QString()) + tela->windowTitle();
        // The entry may outlive its screen until the next rebuild; the guarded pointer then turns
        // null and the click does nothing.
        QPointer<TForm> alvo(tela);
        e->OnClick = [alvo](TMenuItem *) {
            if (!alvo) return;
            QWidget *moldura = TUtilForms_QTX::moldura(alvo);
            if (auto *sub = qobject_cast<QMdiSubWindow *>(moldura)) {
                if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
            } else {
                moldura->raise();
                moldura->activateWindow();
            }
        };
        m_menuJanela->Add(e);
    }
}
