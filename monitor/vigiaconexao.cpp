#include "vigiaconexao.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <thread>

#include "encerramento.h"
#include "excecoes.h"
#include "metodosclient.h"

namespace {
// How long a check may wait for the server before it counts as a failed answer.
constexpr int kPrazoRespostaMs = 15000;
}

TVigiaConexao::TVigiaConexao(QWidget *janelaPrincipal) : QObject(janelaPrincipal) { setObjectName("FVigiaConexao"); }

TVigiaConexao *TVigiaConexao::de(const QObject *janelaPrincipal)
{
    return janelaPrincipal ? janelaPrincipal->findChild<TVigiaConexao *>("FVigiaConexao", Qt::FindDirectChildrenOnly)
                           : nullptr;
}

QTimer *TVigiaConexao::timer()
{
    auto *janela = parent();
    QTimer *t = janela ? janela->findChild<QTimer *>("TimerCheckClose") : nullptr;
    if (!t) {
        t = new QTimer(this);
        t->setObjectName("TimerCheckClose");
    }
    if (!m_ligado) {
        // Only an armed watchdog answers the timer: before that it stays idle.
        connect(t, &QTimer::timeout, this, &TVigiaConexao::TimerCheckCloseTimer);
        m_ligado = true;
    }
    return t;
}

void TVigiaConexao::AtivaTimerClose()
{
    QTimer *t = timer();
    t->stop();
    t->setInterval(20000);
    t->start();
}

void TVigiaConexao::TimerCheckCloseTimer()
{
    QTimer *t = timer();
    t->stop();
    if (m_consultando) return;
    m_consultando = true;
    const int rodada = ++m_rodada;
    // The server is asked on a connection of its own in another thread, so that a server
    // that no longer answers never freezes the window; the answer comes back as an event.
    QPointer<TVigiaConexao> alvo(this);
    std::thread([alvo, rodada] {
        QString erro;
        bool ok = true;
        try {
            TQTXMetodosClient::CreateConexaoPropria("VigiaConexao")->GetServerDateTime();
        } catch (const std::exception &e) {
            ok = false;
            erro = mensagemExcecao(e);
        } catch (...) {
            ok = false;
            erro = "Falha desconhecida ao consultar o servidor.";
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [alvo, rodada, ok, erro] { if (alvo) alvo->resposta(rodada, ok, erro); },
            Qt::QueuedConnection);
    }).detach();
    QTimer::singleShot(kPrazoRespostaMs, this, [this, rodada] {
        resposta(rodada, false, QStringLiteral("O servidor não respondeu em %1 segundos.").arg(kPrazoRespostaMs / 1000));
    });
}

void TVigiaConexao::resposta(int rodada, bool ok, const QString &erro)
{
    if (rodada != m_rodada || !m_consultando) return; // an answer that came too late
    m_consultando = false;
    if (!ok) TEncerraTavex::encerra(TEncerramento{12, {}, erro, true});
    timer()->start();
}
