// Closing the main window: the user's confirmation and the end of the process, and the
// ends asked from outside (the local channel "QTXAPPCLOSE", the session's signals).
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

#include "aplicacao.h"
#include "canalfechamento.h"
#include "dialogos.h"
#include "encerramento.h"
#include "encerramento_pedido.h"
#include "classtemporizador.h"
#include "falhas.h"
#include "publicas.h"
#include "sinais_encerramento.h"
#include "tarefas.h"
#include "tavex.h"
#include "validacaosped.h"

QString TfrTavex::nomeCanalFechamento() { return TCanalFechamento::nome(QCoreApplication::applicationPid()); }

// A program of the same user writes "QTXAPPCLOSE" into the channel, or the desktop session
// sends SIGTERM, SIGHUP or SIGINT: the shell ends in order, without questions, even while
// one of its dialogs is open.
void TfrTavex::iniciaCanalFechamento()
{
    TEncerramentoPedido::definePreparo([this] {
        Dialogos::setSuprimidos(true); // a screen's own question must not hold the end
        FechaTelas();
        for (QTimer *t : findChildren<QTimer *>()) t->stop();
        if (TTarefas *tarefas = TTarefas::de(this)) tarefas->para();
        HotKeysRegister(true);
        if (m_canalFechamento) m_canalFechamento->close();
    });
    // Again now that the database is open: over any handler its client library set meanwhile.
    TSinaisEncerramento::instala();
    TFalhasSinal::instala();
    if (m_canalFechamento) return;
    auto *canal = new TCanalFechamento(this);
    m_canalFechamento = canal;
    canal->abre();
}

bool TfrTavex::FormCloseQuery()
{
    timer("TimerCheckClose")->stop();
    return true;
}

bool TfrTavex::FormClose()
{
    if (WP_EXECUTANDO_PROCESSO) {
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação!",
                         "Há um processo sendo executado, aguarde finalizar...", {"OK"});
        return false;
    }
    // Leaving from the visible module picker was the user's answer already.
    if (!(FSelecionaModulo && FSelecionaModulo->isVisible()) &&
        Dialogos::mostra(TMsgDlgType::mtConfirmation, "Informação!", "Deseja sair do sistema?", {"&Sim", "&Não"}, 0) != 0)
        return false;
    if (TVALIDACAOSPED_AGENDAMENTOSMGR::TemAgendamento(this)) {
        const QString texto = WP_NOMEUSUARIO +
                              ", você possui agendamentos de Speds automáticos programados para hoje.\r\n"
                              "Se a máquina for desligada, o processo não será executado.";
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação", texto, {"OK"});
    }
    FechaTelas();
    if (!IsServicoTavexConsole() && WP_TEMPORIZADOR) {
        if (!WP_TEMPORIZADOR->PodeFechar(this)) return false; // its justification screen is open
        delete WP_TEMPORIZADOR;
    }
    for (const char *t : {"tmNovaVersao", "tmPosition", "tmTarefa", "tmTarefaWeb"}) timer(t)->stop();
    if (TTarefas *tarefas = TTarefas::de(this)) tarefas->para();
    WP_EMPRESA = 0;
    return true;
}

void TfrTavex::closeEvent(QCloseEvent *e)
{
    e->ignore();
    if (m_fechando || !FormCloseQuery() || !FormClose()) return;
    m_fechando = true;
    HotKeysRegister(true);
    TEncerraTavex::TerminateProcess(0);
}
