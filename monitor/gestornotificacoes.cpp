#include "gestornotificacoes.h"

#include <QWidget>

TGestorDeNotificacoes::TGestorDeNotificacoes(QWidget *AOwner) : QObject(AOwner) { setObjectName("FGestao"); }

TGestorDeNotificacoes::~TGestorDeNotificacoes() = default;

TGestorDeNotificacoes *TGestorDeNotificacoes::de(const QObject *janela)
{
    return janela ? janela->findChild<TGestorDeNotificacoes *>("FGestao", Qt::FindDirectChildrenOnly) : nullptr;
}

void TGestorDeNotificacoes::AddNotificacao(const QString &, TfrNotificacaoPadrao *prNotificacao, int)
{
    delete prNotificacao;
}

void TGestorDeNotificacoes::ReceberMensagem(TNotificacoesMessages, const QVariant &) {}
void TGestorDeNotificacoes::ACadaUmSegundo() {}
void TGestorDeNotificacoes::Resized() {}
bool TGestorDeNotificacoes::TemNotificacaoRodandoAgora() const { return false; }

double EaseOutCubic(double t)
{
    const double u = 1.0 - t;
    return 1.0 - u * u * u;
}
