/*
 * Gives each kind of message its type, title and buttons, and shows it through Dialogos::mostra.
 */
#include "util_qtx.h"

#include "dialogos.h"

void DlgInfOk(const QString &t) { Dialogos::mostra(TMsgDlgType::mtInformation, "Informação", t, {"OK"}); }
void DlgErroOk(const QString &t) { Dialogos::mostra(TMsgDlgType::mtError, "Erro", t, {"OK"}); }
void DlgWarOk(const QString &t) { Dialogos::mostra(TMsgDlgType::mtWarning, "Atenção", t, {"OK"}); }
bool DlgConfSimNao(const QString &t)
{
    // 0 is the position of "&Sim" in the list.
    return Dialogos::mostra(TMsgDlgType::mtConfirmation, "Confirmação", t, {"&Sim", "&Não"}) == 0;
}
