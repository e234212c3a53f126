/*
 * Reads what the main window and its pop-ups show, and drives them as a mouse would. The two
 * recording functions turn widget state into a transcript entry through TAutomacaoDialogos; the
 * other three act on the live widgets and record nothing. Controls are looked up by object name at
 * every call, so no pointer is kept from one step to the next. An action whose target is absent
 * ends silently, while a text that cannot be read is recorded as a placeholder.
 */
#include "automacao_escritorio.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

#include "automacao.h"
#include "tavex.h"

namespace {
// The control of that name: in the main window first, then in the other open windows.
QWidget *controle(TfrTavex *janela, const QString &nome)
{
    // A match in the main window wins even when it is hidden, so it masks a visible control of the
    // same name in another window.
    if (auto *w = janela->findChild<QWidget *>(nome)) return w;
    for (QWidget *topo : QApplication::topLevelWidgets())
        if (topo != janela && topo->isVisible())
            if (auto *w = topo->objectName() == nome ? topo : topo->findChild<QWidget *>(nome)) return w;
    return nullptr;
}

QString textoDe(QWidget *w)
{
    if (!w) return QStringLiteral("(ausente)");
    // Tested before the type, because a hidden control still has its text; a control inside a
    // hidden parent counts as hidden too.
    if (!w->isVisible()) return QStringLiteral("(oculto)");
    if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text();
    if (auto *l = qobject_cast<QLabel *>(w)) return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    if (auto *lista = qobject_cast<QListWidget *>(w)) {
        QStringList linhas;
        // simplified() turns line breaks and runs of blanks into single spaces, so a row of
        // several lines stays one field between the bars.
        for (int i = 0; i < lista->count(); ++i) linhas << lista->item(i)->text().simplified();
        return linhas.join('|');
    }
    return w->windowTitle();
}
}

void AutomacaoEscritorio::registraTexto(TfrTavex *janela, const QString &nome)
{
    TAutomacaoDialogos::instancia().registra("texto", nome, textoDe(controle(janela, nome)), {}, "-");
}

void AutomacaoEscritorio::registraPendencias(TfrTavex *janela)
{
    const QToolButton *b = janela->botao("barra_notificacao");
    const bool pisca = janela->FPiscaTarefa > 0 || janela->FPiscaTarefaErro > 0 || janela->FPiscaTarefaPush > 0 ||
                       janela->FPiscaPendenciaConfigRegional > 0;
    QStringList negritos;
    // isVisible() on an action is its own flag, so the menu need not be open.
    if (QMenu *pm = janela->popup("pmTarefas"))
        for (QAction *a : pm->findChildren<QAction *>())
            if (a->isVisible() && !a->objectName().isEmpty() && janela->IsNegrito(a->objectName()))
                negritos << a->objectName();
    // Sorting keeps the record independent of the order in which the actions were created.
    negritos.sort();
    TAutomacaoDialogos::instancia().registra("pendencias", b ? b->property("Imagem").toString() : QString(),
                                             pisca ? "pisca" : "parado", negritos, "-");
}

void AutomacaoEscritorio::clica(TfrTavex *janela, const QString &nome)
{
    // The press is delivered at once and its handlers may delete the control; the guarded pointer
    // then reads null and the release is not sent.
    QPointer<QWidget> w = janela->findChild<QWidget *>(nome);
    if (!w || !w->isVisible()) return;
    const QPointF meio = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(meio);
    QMouseEvent desce(QEvent::MouseButtonPress, meio, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &desce);
    if (!w) return;
    QMouseEvent sobe(QEvent::MouseButtonRelease, meio, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &sobe);
}

void AutomacaoEscritorio::abreMenuDaTela(TfrTavex *janela)
{
    QMdiArea *area = janela->areaMDI();
    if (QMdiSubWindow *tela = area ? area->activeSubWindow() : nullptr) tela->showSystemMenu();
}

void AutomacaoEscritorio::escolhe(const QString &nome)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *entrada = menu ? menu->findChild<QAction *>(nome) : nullptr;
    if (!entrada) {
        // The pop-up may own the entry without being its parent (an entry added by text).
        for (QAction *a : menu ? menu->actions() : QList<QAction *>())
            if (a->objectName() == nome) entrada = a;
    }
    // The pop-up closes before the entry runs, since the handler may open a dialog of its own. It
    // closes even when no entry matched.
    if (menu) menu->hide();
    if (entrada && entrada->isEnabled()) entrada->trigger();
}
