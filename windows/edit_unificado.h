#pragma once
// A one-line edit whose exit (the focus moving on to another control) can be given as a
// closure that captures its context.
#include <QLineEdit>

#include "button_unificado.h"

class Q_DECL_EXPORT TEdit_Unificado : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit_Unificado(QWidget *parent = nullptr);

    // Called by internalOnExit on every exit, when set.
    TNotifyERefProc OnExitRefProc;
    // The ordinary exit handler; starts as internalOnExit.
    TNotifyERefProc OnExit;
    void internalOnExit(QObject *sender);

    int Tag = 0;

protected:
    void focusOutEvent(QFocusEvent *e) override;
};
