#include "button_unificado.h"

TButton_Unificado::TButton_Unificado(QWidget *parent) : QPushButton(parent)
{
    OnClick = [this](QObject *sender) { internalOnClick(sender); };
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) OnClick(this);
    });
}

void TButton_Unificado::internalOnClick(QObject *sender)
{
    if (OnClickRefProc) OnClickRefProc(sender);
}
