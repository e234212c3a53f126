#include "vigiaconexao.h"

#include <QWidget>

TVigiaConexao::TVigiaConexao(QWidget *janelaPrincipal) : QObject(janelaPrincipal) { setObjectName("FVigiaConexao"); }

TVigiaConexao *TVigiaConexao::de(const QObject *janelaPrincipal)
{
    return janelaPrincipal ? janelaPrincipal->findChild<TVigiaConexao *>("FVigiaConexao", Qt::FindDirectChildrenOnly)
                           : nullptr;
}

void TVigiaConexao::AtivaTimerClose() {}

void TVigiaConexao::TimerCheckCloseTimer() {}
