#include "edit_unificado.h"

#include <QFocusEvent>

TEdit_Unificado::TEdit_Unificado(QWidget *parent) : QLineEdit(parent)
{
    OnExit = [this](QObject *sender) { internalOnExit(sender); };
}

void TEdit_Unificado::internalOnExit(QObject *sender)
{
    // Through a copy: a closure that reassigns itself stays alive until it returns.
    if (const TNotifyERefProc h = OnExitRefProc) h(sender);
}

void TEdit_Unificado::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Leaving the window or opening a pop-up menu is not leaving the control.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    if (const TNotifyERefProc h = OnExit) h(this);
}
