#pragma once
// Scheduled SPED validations of this computer.
#include <QtGlobal>

class QObject;

class Q_DECL_EXPORT TVALIDACAOSPED_AGENDAMENTOSMGR {
public:
    // True when validations are scheduled for today on this computer.
    static bool TemAgendamento(QObject *owner);
    static void OnCarregaSistema(QObject *owner, bool recarrega);
};
