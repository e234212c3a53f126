// The push-service watch: the tray icon "tiTavex" shows while the server reports the
// push service stopped, animated and with its balloon; hidden, it costs nothing. The
// server is asked on a connection of its own, off the window's thread.
#include "saudeservidor.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include "forms.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "publicas.h"
#include "tavex.h"
#include "trabalhoservidor.h"

QSystemTrayIcon *TSaudeServidor::tiTavex() const
{
    // Looked up on each use and not kept, so callers must handle null when the window has no such
    // icon.
    return m_janela->findChild<QSystemTrayIcon *>("tiTavex", Qt::FindDirectChildrenOnly);
}

bool TSaudeServidor::animandoIcone() const { return m_animacao->isActive(); }

void TSaudeServidor::timerPushMortoTimer()
{
    QTimer *t = m_janela->timer("timerPushMorto");
    // The first tick comes at whatever interval the timer was given before; from then on it is
    // 1800000 ms, half an hour.
    if (t) t->setInterval(1800000);
    if (WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO) {
        if (t) t->stop();
        return;
    }
    getPushMorto();
}

void TSaudeServidor::getPushMorto()
{
    if (WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO) return;
    if (!tiTavex() || m_perguntandoPush) return;
    // Timer ticks and clicks share this flag. Both answering lambdas must clear it, or no later
    // question would be asked.
    m_perguntandoPush = true;
    // The question is not guarded: a failure reaches the application's handler.
    TTrabalhoServidor::roda<QString>(
        this, [] { return TQTXMetodosClient::CreateConexaoPropria("PushMorto")->getPushMessage(); },
        [this](QString mensagem) {
            // Cleared before the icon is updated, so an exception from there cannot leave the
            // watch blocked.
            m_perguntandoPush = false;
            mostraPushMorto(mensagem);
        },
        [this](std::exception_ptr falha) {
            // Has to come before the rethrow, which leaves the lambda at once.
            m_perguntandoPush = false;
            std::rethrow_exception(falha);
        });
}

void TSaudeServidor::mostraPushMorto(const QString &mensagem)
{
    QSystemTrayIcon *icone = tiTavex();
    if (!icone) return;
    QIcon aplicacao = QApplication::windowIcon();
    // A tray icon needs a picture before it is made visible, so a standard warning sign stands in
    // when the application has none.
    if (aplicacao.isNull()) aplicacao = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    icone->setIcon(aplicacao);
    const bool visivel = !mensagem.isEmpty();
    icone->setVisible(visivel);
    // The title is built each time from the untouched "BalloonTitleDesign" and stored under
    // another property, so the placeholder is still there for the next call.
    const QString titulo = TControleNomeSistema::getTextoSubstituindoSistema(icone->property("BalloonTitleDesign").toString());
    const QString nome = TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#");
    int tempo;
    if (visivel) {
        m_quadro = 0;
        // With fewer than two pictures there is nothing to alternate, and the application's icon
        // set above stays.
        if (TImageList *quadros = m_janela->imagens("ImageList1"); quadros && quadros->Count() > 1) m_animacao->start();
        icone->setProperty("BalloonHint", mensagem);
        icone->setToolTip(nome + " - Alerta");
        tempo = 1800000;
    } else {
        m_animacao->stop();
        m_quadro = 0;
        icone->setProperty("IconIndex", 0);
        icone->setProperty("BalloonHint", QString());
        icone->setToolTip(nome);
        tempo = 10000;
    }
    icone->setProperty("BalloonTitle", titulo);
    icone->setProperty("BalloonTimeout", tempo);
    // The icon's visibility was set above, so an empty message clears the properties but shows no
    // balloon.
    if (icone->isVisible() && QSystemTrayIcon::supportsMessages())
        icone->showMessage(titulo, icone->property("BalloonHint").toString(), QSystemTrayIcon::Information, tempo);
}

// One frame of the animation, from the tray pictures of "ImageList1".
void TSaudeServidor::proximoQuadro()
{
    QSystemTrayIcon *icone = tiTavex();
    TImageList *quadros = m_janela->imagens("ImageList1");
    // The timer stops itself once there is nothing to animate; the next non-empty message starts
    // it again.
    if (!icone || !icone->isVisible() || !quadros || quadros->Count() < 2) {
        m_animacao->stop();
        return;
    }
    // The counter wraps around: with 4 pictures it goes 0, 1, 2, 3, 0. As it is reset to 0 before
    // the start, the first tick shows picture 1.
    m_quadro = (m_quadro + 1) % quadros->Count();
    icone->setProperty("IconIndex", m_quadro);
    icone->setIcon(QIcon(quadros->Imagem(m_quadro)));
}
