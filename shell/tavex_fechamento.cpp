// Closing the main window: the user's confirmation and the end of the process, and the
// local channel "QTXAPPCLOSE" through which another program of the same user ends the
// shell in order.
#include <QCloseEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "aplicacao.h"
#include "dialogos.h"
#include "encerramento.h"
#include "publicas.h"
#include "tavex.h"
#include "travas.h"
#include "validacaosped.h"

QString TfrTavex::nomeCanalFechamento()
{
    return TMutexQTX::pastaTravas() + "/" + TWindowsFunctions_QTX::getWinUser() + "_QTXAPPCLOSE";
}

// A program of the same user connects to the channel (a local socket in the user's
// own runtime folder, so other users cannot reach it) and writes "QTXAPPCLOSE": the
// shell halts in order, without questions, even while one of its dialogs is open.
void TfrTavex::iniciaCanalFechamento()
{
    if (m_canalFechamento) return;
    m_canalFechamento = new QLocalServer(this);
    m_canalFechamento->setSocketOptions(QLocalServer::UserAccessOption);
    const QString nome = nomeCanalFechamento();
    QLocalServer::removeServer(nome);
    if (!m_canalFechamento->listen(nome)) return;
    connect(m_canalFechamento, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_canalFechamento->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, s, [s] {
                if (s->readAll().trimmed() == "QTXAPPCLOSE") TEncerraTavex::Halt(0);
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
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
    QWidget *seletor = findChild<QWidget *>("frSelecionaModulo");
    if (!(seletor && seletor->isVisible()) &&
        Dialogos::mostra(TMsgDlgType::mtConfirmation, "Informação!", "Deseja sair do sistema?", {"&Sim", "&Não"}, 0) != 0)
        return false;
    if (TVALIDACAOSPED_AGENDAMENTOSMGR::TemAgendamento(this)) {
        const QString texto = WP_NOMEUSUARIO +
                              ", você possui agendamentos de Speds automáticos programados para hoje.\r\n"
                              "Se a máquina for desligada, o processo não será executado.";
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação", texto, {"OK"});
    }
    FechaTelas();
    for (const char *t : {"tmNovaVersao", "tmPosition", "tmTarefa", "tmTarefaWeb"}) timer(t)->stop();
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
