// The web-task and new-version countdowns: they count 200-ms ticks (an hour is 18000),
// but sleep as single shots until their next tick that does something.
#include <QTimerEvent>
#include <QToolButton>
#include <utility>

#include "forms.h"
#include "nomesistema.h"
#include "tarefas.h"
#include "tavex.h"

namespace {
// One 200-ms tick of the countdowns lasts this long.
constexpr int kTick200 = 200;
}

void TTarefas::tmTarefaWebTimer()
{
    TfrTavex &j = *m_janela;
    if (j.FExecutaTarefaWeb != 0) {
        --j.FExecutaTarefaWeb;
    } else {
        // Armed for the next hour whatever the answer: a failing check is asked again then.
        j.FExecutaTarefaWeb = 18000;
        passo(QStringLiteral("tarefas da web"), [&] { j.FPiscaTarefaWeb = fontes.getTarefasWeb() ? 1500 : 0; });
    }
    if (j.FPiscaTarefaWeb > 0) --j.FPiscaTarefaWeb;
}

void TTarefas::tmNovaVersaoTimer()
{
    TfrTavex &j = *m_janela;
    if (j.FExecutaNovaVersao != 0) {
        --j.FExecutaNovaVersao;
    } else {
        j.FExecutaNovaVersao = 18000; // as above
        passo(QStringLiteral("nova versão"), [&] {
            if (fontes.GetTemNovaVersao()) {
                j.FPiscaNovaVersao = 300;
                if (QToolButton *b = j.botao("barra_novaversao"))
                    b->setToolTip("Nova versão disponível do " +
                                  TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#") + ".");
            } else {
                j.FPiscaNovaVersao = 0;
            }
        });
    }
    if (j.FPiscaNovaVersao < 1) {
        imagem("barra_novaversao", "barra_novaversao_1", j.FIndex_NovaVersao);
    } else {
        const QToolButton *b = j.botao("barra_novaversao");
        if (b && b->property("Imagem").toString() == QLatin1String("barra_novaversao_1"))
            imagem("barra_novaversao", "barra_novaversaoalerta_1", j.FIndex_NovaVersaoAlerta);
        else
            imagem("barra_novaversao", "barra_novaversao_1", j.FIndex_NovaVersao);
        --j.FPiscaNovaVersao;
    }
}

// Each countdown sleeps until its next tick that does something: a check, the end of
// the web-task counter, or a blink step of the new-version button.
void TTarefas::armaContagens(bool web, bool novaVersao)
{
    if (!m_ativo) return;
    const TfrTavex &j = *m_janela;
    if (web) {
        m_ticksWeb = j.FExecutaTarefaWeb + 1;
        if (j.FPiscaTarefaWeb > 0) m_ticksWeb = qMin(m_ticksWeb, j.FPiscaTarefaWeb);
        m_web.start(m_ticksWeb * kTick200, this);
    }
    if (novaVersao) {
        const QToolButton *b = j.botao("barra_novaversao");
        const bool alerta = b && b->property("Imagem").toString() == QLatin1String("barra_novaversaoalerta_1");
        m_ticksNovaVersao = (j.FPiscaNovaVersao >= 1 || alerta) ? 1 : j.FExecutaNovaVersao + 1;
        m_novaVersao.start(m_ticksNovaVersao * kTick200, this);
    }
}

void TTarefas::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_web.timerId()) {
        m_web.stop();
        for (int i = 0; i < m_ticksWeb; ++i) tmTarefaWebTimer();
        armaContagens(true, false);
    } else if (e->timerId() == m_novaVersao.timerId()) {
        m_novaVersao.stop();
        for (int i = 0; i < m_ticksNovaVersao; ++i) tmNovaVersaoTimer();
        armaContagens(false, true);
    } else {
        QObject::timerEvent(e);
    }
}

int TTarefas::esperaTarefaWeb() const { return m_web.isActive() ? m_ticksWeb * kTick200 : -1; }
int TTarefas::esperaNovaVersao() const { return m_novaVersao.isActive() ? m_ticksNovaVersao * kTick200 : -1; }

void TTarefas::aposEntrada()
{
    m_ativo = true;
    if (!m_linha) {
        ++m_geracao;
        m_linha = new TLinhaTarefas(this);
        // Queued: an answer runs on this thread, and never once this object is gone.
        connect(m_linha, &TLinhaTarefas::respondeu, this, [](const TLinhaTarefas::Aplica &a) { a(); },
                Qt::QueuedConnection);
        m_linha->start();
    }
    armaContagens(true, true);
    assinaEventos();
}

void TTarefas::para()
{
    m_ativo = false;
    m_web.stop();
    m_novaVersao.stop();
    largaEventos();
    // Never waited for: the line ends once its running question returns, and goes then.
    ++m_geracao;
    m_emCurso.clear();
    m_deNovo.clear();
    if (TLinhaTarefas *l = std::exchange(m_linha, nullptr)) {
        connect(l, &QThread::finished, l, &QObject::deleteLater);
        l->encerra();
    }
}
