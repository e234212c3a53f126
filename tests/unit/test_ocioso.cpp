// A signed-in shell left alone does not wake up for nothing: its repeating timers run
// only when something answers them, and at most once a second.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "agendatimers.h"
#include "automacao.h"
#include "classestavexbase.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "publicas.h"
#include "sessao_teste.h"
#include "tavex.h"

namespace {
class Ocioso : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraPeloDialogo(inst);
        janela = new TfrTavex;
        janela->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        janela->FechaTelas();
        delete janela;
        ExternalUtils::defineHandleQTX(0);
    }
    QStringList timersRepetindo() const
    {
        QStringList r;
        for (QTimer *t : janela->findChildren<QTimer *>())
            if (t->isActive() && !t->isSingleShot()) r << t->objectName();
        return r;
    }
    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
};
}

TEST_F(Ocioso, JanelaEntradaSemTimerAcordandoAToa)
{
    janela->LoadSenhaUsuario();
    QApplication::processEvents();
    ASSERT_EQ(WP_NOMEUSUARIO, "demo");
    EXPECT_FALSE(janela->timer("tmPosition")->isActive());
    for (QTimer *t : janela->findChildren<QTimer *>()) {
        if (!t->isActive() || t->isSingleShot()) continue;
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_TRUE(TAgendaTimers::temTratador(t)); // a tick nobody answers is a wasted wake-up
        EXPECT_GE(t->interval(), 1000);
    }
    // After sign-in only the pending-work poll (every 2 s), the push-service watch and the
    // news timer (every four minutes) repeat; the web-task and new-version countdowns and
    // the inactivity watchdog sleep until their next check.
    QStringList repetindo = timersRepetindo();
    repetindo.sort();
    EXPECT_EQ(repetindo, (QStringList{"TimerNoticias", "timerPushMorto", "tmTarefa"}));
    EXPECT_FALSE(janela->timer("tmTarefaWeb")->isActive());
    EXPECT_FALSE(janela->timer("tmNovaVersao")->isActive());
}
