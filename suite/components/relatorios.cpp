#include "relatorios.h"

#include "dialogos.h"
#include "logevent.h"
#include "menus.h"
#include "publicas.h"
#include "sqlmgr.h"

TListaRelatorios TControleMenuSistemas::relatorios(int sistema, int tipo)
{
    TListaRelatorios r;
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDCODREP, BDARQUIVO, BDCHAVEQTX FROM TREPOSITORIO WHERE BDCODSIS = :s AND BDTIPREL = :t "
              "ORDER BY BDARQUIVO");
    q->bind("s", TPublicas::GetSistema(TTypeSistema(sistema))); // the database keeps CODSIS
    q->bind("t", tipo);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        r.append({q->FN("BDARQUIVO").toString(),
                  {"id=" + q->FN("BDCODREP").toString(), "BDCHAVEQTX=" + q->FN("BDCHAVEQTX").toString()}});
    return r;
}

void TControleMenuSistemas::OnReportMenuClick(TMenuItem *entrada)
{
    TLogEvent::registra("GeradorRelatorios", entrada->Name());
    MessageDlgInformation("O relatório \"" + QString(entrada->Caption).remove('&') +
                          "\" será emitido pelo gerador de relatórios.");
}
