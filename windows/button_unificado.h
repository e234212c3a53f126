#pragma once
// A push button whose click can be given as a closure that captures its context.
#include <QPushButton>
#include <functional>

using TNotifyERefProc = std::function<void(QObject *sender)>;

class Q_DECL_EXPORT TButton_Unificado : public QPushButton {
    Q_OBJECT
public:
    explicit TButton_Unificado(QWidget *parent = nullptr);

    // Called by internalOnClick on every click, when set.
    TNotifyERefProc OnClickRefProc;
    // The ordinary click handler; starts as internalOnClick. A handler put in its place
    // that does not call internalOnClick leaves the closure uncalled.
    TNotifyERefProc OnClick;
    void internalOnClick(QObject *sender);

    int Tag = 0;
};
