#include "button_unificado.h"

TButton_Unificado::TButton_Unificado(QWidget *parent) : QPushButton(parent)
{
    OnClick = [this](QObject *sender) { internalOnClick(sender); };
    // Handlers are called through a copy: one that reassigns itself stays alive until it returns.
    connect(this, &QPushButton::clicked, this, [this] {
        if (const TNotifyERefProc h = OnClick) h(this);
    });
}

void TButton_Unificado::internalOnClick(QObject *sender)
{
    if (const TNotifyERefProc h = OnClickRefProc) h(sender);
}
