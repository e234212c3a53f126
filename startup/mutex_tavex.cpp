/*
 * Takes the per-user start-up lock and keeps its handle in FMutexTavex for the whole process. A
 * failed attempt ends the process, so callers of OpenMutexTavex go on only as holders, until
 * CloseMutex gives the lock up.
 */
#include "mutex_tavex.h"

#include <QTimer>

#include "aplicacao.h"
#include "encerramento.h"
#include "travas.h"
#include "util_qtx.h"

namespace {
quint32 FMutexTavex = 0;
}

bool TMutexTavex::OpenMutexTavex(QObject *AOwner)
{
    QString erro;
    FMutexTavex = TMutexQTX::Cria(TWindowsFunctions_QTX::getWinUser() + "_MutexTavex", &erro);
    if (FMutexTavex) return false;
    // A lock that cannot be written is not another copy loading: say what is wrong.
    if (!erro.isEmpty())
        TEncerraTavex::encerra(10, "Não foi possível gravar a trava de inicialização do sistema: " + erro +
                                       ".\rVerifique as permissões da pasta e tente novamente.");
    // Started before the dialog, since DlgInfOk holds this function until answered; the timer
    // fires from the dialog's event loop.
    auto *timer = new QTimer(AOwner);
    timer->setInterval(10000);
    QObject::connect(timer, &QTimer::timeout, [] { TEncerraTavex::TerminateProcess(0); });
    timer->start();
    DlgInfOk("O sistema está sendo carregado neste terminal. Por favor, aguarde um momento para tentar abrir uma "
             "nova instância.");
    TEncerraTavex::TerminateProcess(0);
}

// Zeroing the handle makes a second call harmless.
void TMutexTavex::CloseMutex()
{
    if (FMutexTavex) TMutexQTX::CloseHandle(FMutexTavex);
    FMutexTavex = 0;
}

quint32 TMutexTavex::handle() { return FMutexTavex; }

quint32 AbreMutexTavex()
{
    TMutexTavex::OpenMutexTavex(nullptr);
    return TMutexTavex::handle();
}
