// Closing the main window: the user's confirmation, then the end of the process.
#include <QCloseEvent>

#include "dialogos.h"
#include "encerramento.h"
#include "publicas.h"
#include "tavex.h"

bool TfrTavex::FormClose()
{
    if (WP_EXECUTANDO_PROCESSO) {
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação!",
                         "Há um processo sendo executado, aguarde finalizar...", {"OK"});
        return false;
    }
    if (Dialogos::mostra(TMsgDlgType::mtConfirmation, "Informação!", "Deseja sair do sistema?",
                         {"&Sim", "&Não"}, 0) != 0)
        return false;
    FechaTelas();
    WP_EMPRESA = 0;
    return true;
}

void TfrTavex::closeEvent(QCloseEvent *e)
{
    if (m_fechando || !FormClose()) {
        e->ignore();
        return;
    }
    m_fechando = true;
    e->accept();
    TEncerraTavex::TerminateProcess(0);
}
