#pragma once
// The component library's dialogs (all go through the host's dialog service).
#include <QString>

Q_DECL_EXPORT void DlgInfOk(const QString &texto);
Q_DECL_EXPORT void DlgErroOk(const QString &texto);
Q_DECL_EXPORT void DlgWarOk(const QString &texto);
// True when the user answers "Sim".
Q_DECL_EXPORT bool DlgConfSimNao(const QString &texto);
