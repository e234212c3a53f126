#include "avisosweb.h"

#include "tavex.h"

TAvisosWeb::TAvisosWeb(TfrTavex *janela) : QObject(janela), m_janela(janela) { setObjectName("FAvisosWeb"); }

TAvisosWeb *TAvisosWeb::de(const QObject *janela)
{
    return janela ? janela->findChild<TAvisosWeb *>("FAvisosWeb", Qt::FindDirectChildrenOnly) : nullptr;
}

bool TAvisosWeb::internalNotificaAtendimentoWeb() { return false; }
bool TAvisosWeb::internalNotificaSolicitacaoLiberada() { return false; }
bool TAvisosWeb::internalNotificaQTXTalk() { return false; }
bool TAvisosWeb::internalNotificaInformativos() { return false; }
