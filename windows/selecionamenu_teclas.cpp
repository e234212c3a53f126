// The screen search's keyboard table and mouse: keys are seen before the focused control,
// the title strips drag the dialog, the close picture closes it.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

#include "iconesmodulo.h"
#include "medicoes.h"
#include "selecionamenu.h"

namespace {
// Qt reports the main Enter key and the keypad's as two different keys.
bool ehEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }
}

// The tests run in order and the first match wins, so the later ones may rely on what has already
// returned. True consumes the key; false lets the focused control act on it as well.
bool TfrSelecionaMenu::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const int tecla = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool noEdit = foco == edPesquisa, naLista = foco == lbPesquisa, noFiltro = foco == lbFiltro;

    // Leaves in two steps: from a list the first Escape only goes back to the search field, the
    // next one closes.
    if (tecla == Qt::Key_Escape) {
        if (noEdit) Fecha();
        else edPesquisa->setFocus();
        return true;
    }
    if (ctrl && tecla == Qt::Key_Z) {
        Back();
        ExecuteFiltro();
        return true;
    }
    if (ctrl && tecla >= Qt::Key_0 && tecla <= Qt::Key_9) {
        const int digito = tecla - Qt::Key_0;
        // The back row's -1 equals no digit, so only system rows can match. The row is made
        // current before setFiltro, which takes no argument. A digit without a row is still
        // consumed.
        for (int i = 0; i < filtros().size(); ++i)
            if (filtros()[i].Atalho == digito) {
                lbFiltro->setCurrentRow(i);
                setFiltro();
                break;
            }
        return true;
    }
    if (ehEnter(tecla)) {
        if (noFiltro) setFiltro();
        else if (noEdit) {
            FActivate = true;
            ExecuteFiltro();
        } else if (naLista) ExecuteMenu();
        else return false;
        return true;
    }
    // Does the same as Enter in the field, then moves on to the results.
    if (tecla == Qt::Key_Down && noEdit) {
        FActivate = true;
        ExecuteFiltro();
        lbPesquisa->setFocus();
        return true;
    }
    // Only the first row leads back to the field; from any other row the list moves up by itself.
    if (tecla == Qt::Key_Up && naLista && lbPesquisa->currentRow() == 0) {
        edPesquisa->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Left && noFiltro) {
        lbPesquisa->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Right && naLista) {
        lbFiltro->setFocus();
        // setFocus has by now run the FocusIn branch of eventFilter, which selects the row of
        // FCODSIS. The first row is the fallback when no row matched.
        if (linhaSelecionada(lbFiltro) < 0 && lbFiltro->count() > 0) lbFiltro->setCurrentRow(0);
        return true;
    }
    // Asks for more rows only from the last one: with 11 rows loaded that is row 10. An empty list
    // passes too, as its current row and count() - 1 are both -1.
    if (naLista && (tecla == Qt::Key_Down || tecla == Qt::Key_PageDown || (ctrl && tecla == Qt::Key_End)) &&
        lbPesquisa->currentRow() == lbPesquisa->count() - 1) {
        LoadPesquisa();
        return false; // the key then moves in the longer list
    }
    // What remains are the outward arrows, left from the results and right from the filters; they
    // are swallowed so that the lists do not scroll sideways.
    if ((tecla == Qt::Key_Left && naLista) || (tecla == Qt::Key_Right && noFiltro)) return true;
    return false;
}

// Reached by keys that a child control ignored or that arrive while the dialog itself has the
// focus; those of the field and the lists pass through eventFilter first.
void TfrSelecionaMenu::keyPressEvent(QKeyEvent *e)
{
    if (!FormKeyDown(e)) QWidget::keyPressEvent(e);
}

bool TfrSelecionaMenu::arrasto(QObject *, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    // Must precede the cast below, which holds only for mouse events.
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonRelease)
        return false;
    auto *m = static_cast<QMouseEvent *>(evento);
    switch (tipo) {
    case QEvent::MouseButtonPress:
        if (m->button() == Qt::LeftButton) {
            FCanMove = true;
            FMousePos = m->position().toPoint();
        }
        return true;
    case QEvent::MouseMove:
        // The position is relative to the strip, which travels with the dialog, so the press point
        // needs no update. Pressed at x = 10 and now at 14, the dialog moves 4 right and the
        // pointer is over 10 again.
        if (FCanMove) move(pos() + m->position().toPoint() - FMousePos);
        return true;
    case QEvent::MouseButtonRelease:
        FCanMove = false;
        return true;
    default: return false;
    }
}

bool TfrSelecionaMenu::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress && objeto == edPesquisa && TMedicoes::ativas()) {
        // The key's sample ends when the lists are refilled; a key that refills nothing
        // leaves no sample.
        m_inicioTecla = TMedicoes::inicio();
        QTimer::singleShot(0, this, [this] { m_inicioTecla = 0; });
    }
    // The filter's answer is the table's: a handled key never reaches the control, any other goes
    // on to it.
    if (tipo == QEvent::KeyPress && (objeto == edPesquisa || objeto == lbPesquisa || objeto == lbFiltro))
        return FormKeyDown(static_cast<QKeyEvent *>(evento));
    if (tipo == QEvent::ShortcutOverride && objeto == edPesquisa) {
        // Ctrl+Z and Ctrl+digit belong to the dialog, not to the edit's undo.
        auto *k = static_cast<QKeyEvent *>(evento);
        // Accepting makes Qt send the combination as a normal key press instead of firing a
        // shortcut, and that press then goes through FormKeyDown. This holds for every Ctrl
        // combination typed in the field.
        if (k->modifiers() & Qt::ControlModifier) {
            evento->accept();
            return true;
        }
    }
    if (objeto == pnTituloPesquisa || objeto == pnTituloFiltro) return arrasto(objeto, evento);
    if (objeto == Image1) {
        if (tipo == QEvent::Enter) Image1->setPixmap(QPixmap::fromImage(FIcons().bitmap("FormClose_H")));
        else if (tipo == QEvent::Leave) Image1->setPixmap(QPixmap::fromImage(FIcons().bitmap("FormClose")));
        else if (tipo == QEvent::MouseButtonRelease) Fecha();
        return false;
    }
    if (objeto == llPesquisa && tipo == QEvent::MouseButtonPress) {
        edPesquisa->setFocus();
        return true;
    }
    // The filter list shows a selection on entry for the system in force, FCODSIS, and loses it
    // when the focus leaves.
    if (objeto == lbFiltro && tipo == QEvent::FocusIn) {
        lbFiltro->clearSelection();
        for (int i = 0; i < filtros().size(); ++i)
            if (filtros()[i].CodSis == FCODSIS) {
                lbFiltro->setCurrentRow(i);
                break;
            }
    } else if (objeto == lbFiltro && tipo == QEvent::FocusOut) {
        lbFiltro->clearSelection();
    }
    return QWidget::eventFilter(objeto, evento);
}
