/*
 * Looks up this computer's row by host name and tells whether its flag reads TRUE.
 */
#include "validacaosped.h"

#include "aplicacao.h"
#include "sqlmgr.h"

bool TVALIDACAOSPED_AGENDAMENTOSMGR::TemAgendamento(QObject *)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT FIRST 1 BDPRECISAABRIRTELA FROM TVALIDACAOSPED_MICRO WHERE BDMICRO = :micro");
    q->bind("micro", TWindowsFunctions_QTX::getPCname());
    q->Open();
    // No row means false; padding and letter case do not matter.
    return !q->IsEmpty() && q->FN("BDPRECISAABRIRTELA").toString().trimmed().compare("TRUE", Qt::CaseInsensitive) == 0;
}

void TVALIDACAOSPED_AGENDAMENTOSMGR::OnCarregaSistema(QObject *, bool) {}
