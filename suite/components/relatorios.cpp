#include "relatorios.h"

#include "alteracoesbanco.h"
#include "dialogos.h"
#include "logevent.h"
#include "menus.h"
#include "publicas.h"
#include "sqlmgr.h"

namespace {
// Every kind of report of one system (its CODSIS), each list in file order.
QHash<int, TListaRelatorios> leRepositorio(int codsis)
{
    QHash<int, TListaRelatorios> porTipo;
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDCODREP, BDARQUIVO, BDCHAVEQTX, BDTIPREL FROM TREPOSITORIO WHERE BDCODSIS = :s "
              "ORDER BY BDARQUIVO");
    q->bind("s", codsis);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        porTipo[q->FN("BDTIPREL").toInt()].append(
            {q->FN("BDARQUIVO").toString(),
             {"id=" + q->FN("BDCODREP").toString(), "BDCHAVEQTX=" + q->FN("BDCHAVEQTX").toString()}});
    return porTipo;
}
}

TListaRelatorios TControleMenuSistemas::relatorios(int sistema, int tipo)
{
    // Read once per system for the session; a plug-in that asks for its menu again has
    // the host move the repository's mark.
    static TLidoNaSessao<int, QHash<int, TListaRelatorios>> repositorio({"TREPOSITORIO"});
    const int codsis = TPublicas::GetSistema(TTypeSistema(sistema)); // the database keeps CODSIS
    return repositorio.valor(codsis, [codsis] { return leRepositorio(codsis); }).value(tipo);
}

void TControleMenuSistemas::OnReportMenuClick(TMenuItem *entrada)
{
    TLogEvent::registra("GeradorRelatorios", entrada->Name());
    MessageDlgInformation("O relatório \"" + QString(entrada->Caption).remove('&') +
                          "\" será emitido pelo gerador de relatórios.");
}
