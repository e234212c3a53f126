/*
 * Keeps a stack of toast windows in the bottom right corner of the work area and animates them in
 * and out. AddNotificacao enters a toast in the list, and ACadaUmSegundo, on a 20 ms tick, grows
 * it, stacks it, folds it once its time is over and drops it. When all toasts are at rest, repousa
 * stops the tick and arms a single wake-up for the earliest end; acorda starts the tick again
 * whenever something changes. Toasts talk back through two callbacks, one for messages and one for
 * running actions. An open popup or a running action keeps folded toasts from being removed.
 */
#include "gestornotificacoes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "favoritos.h"
#include "gravacaousuario.h"
#include "gravalog.h"
#include "logevent.h"
#include "publicas.h"
#include "travas.h"

namespace {
constexpr int kDuracaoAnimacao = 600; // ms to grow in and to fold away
constexpr int kMargem = 10;
constexpr int kMargemBase = 22;
constexpr int kEspaco = 10;

// Milliseconds since the first call, cut to 32 bits, so the count wraps after some 49 days. The
// tick subtracts in quint32 as well, which keeps the difference right: from 4294967290 to 10 is 16
// ms.
quint32 contagemPadrao()
{
    static QElapsedTimer relogio;
    if (!relogio.isValid()) relogio.start();
    return static_cast<quint32>(relogio.elapsed());
}

// Some window holds the mouse (a drag in progress): a new toast waits.
bool mouseCapturado() { return QWidget::mouseGrabber() || QGuiApplication::mouseButtons() != Qt::NoButton; }
}

// Two clocks are used: FAgora, a date and time, for when a toast ends, and FContagem, a running
// count, for how far it has grown. No timer runs yet; acorda starts the tick with the first toast.
TGestorDeNotificacoes::TGestorDeNotificacoes(QWidget *AOwner)
    : QObject(AOwner), FDono(AOwner), FTimer(new QTimer(this)), FAgora(&QDateTime::currentDateTime),
      FContagem(&contagemPadrao)
{
    setObjectName("FGestao");
    FTimer->setObjectName("FTimer");
    FTimer->setInterval(20);
    connect(FTimer, &QTimer::timeout, this, &TGestorDeNotificacoes::ACadaUmSegundo);
    FDespertar = new QTimer(this);
    FDespertar->setObjectName("FDespertar");
    FDespertar->setSingleShot(true);
    FDespertar->setTimerType(Qt::PreciseTimer);
    connect(FDespertar, &QTimer::timeout, this, &TGestorDeNotificacoes::acorda);
    // A monitor whose work area changes moves the stack.
    const auto vigiaTela = [this](QScreen *tela) {
        connect(tela, &QScreen::availableGeometryChanged, this, &TGestorDeNotificacoes::acorda);
    };
    // Covers the monitors present now; the screenAdded connection below does the same for those
    // plugged in later.
    for (QScreen *tela : QGuiApplication::screens()) vigiaTela(tela);
    connect(qApp, &QGuiApplication::screenAdded, this, vigiaTela);
    connect(qApp, &QGuiApplication::screenRemoved, this, &TGestorDeNotificacoes::acorda);
}

TGestorDeNotificacoes::~TGestorDeNotificacoes()
{
    FTimer->stop();
    // A toast may have been freed by someone else already, which its QPointer shows as null.
    for (const auto &e : std::as_const(FNotificoes))
        if (e->Notificacao) delete e->Notificacao.data();
    if (FMutexHandle) TMutexQTX::CloseHandle(FMutexHandle);
}

TGestorDeNotificacoes *TGestorDeNotificacoes::de(const QObject *janela)
{
    return janela ? janela->findChild<TGestorDeNotificacoes *>("FGestao", Qt::FindDirectChildrenOnly) : nullptr;
}

void TGestorDeNotificacoes::setRelogio(std::function<QDateTime()> agora, std::function<quint32()> contagem)
{
    FAgora = std::move(agora);
    FContagem = std::move(contagem);
}

void TGestorDeNotificacoes::setAreaTrabalho(std::function<QRect()> area) { FArea = std::move(area); }

// An area set from outside comes first, then the owner's screen, then the primary one; the fixed
// rectangle is for when there is no screen at all.
QRect TGestorDeNotificacoes::areaTrabalho() const
{
    if (FArea) return FArea();
    QScreen *tela = FDono ? FDono->screen() : nullptr;
    if (!tela) tela = QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool TGestorDeNotificacoes::TryMutexMultiTavex()
{
    // Once taken, the lock is kept until the destructor, so later toasts pass here at once.
    if (FMutexHandle) return true;
    // Held by another shell of this user's session: its toasts win; later toasts try again.
    QString erro;
    FMutexHandle = TMutexQTX::Cria("QTX_NotificacaoTavex", &erro);
    if (!FMutexHandle && !erro.isEmpty()) TGravaLogArquivoTXT::setLog("Notificações sem trava de sessão: " + erro);
    return FMutexHandle != 0;
}

// The manager disposes of a refused toast too. deleteLater keeps the object valid until control is
// back in the event loop, so the caller may still touch it after AddNotificacao returns.
void TGestorDeNotificacoes::recusa(TfrNotificacaoPadrao *toast)
{
    toast->close();
    toast->deleteLater();
}

void TGestorDeNotificacoes::AddNotificacao(const QString &prTipo, TfrNotificacaoPadrao *prNotificacao,
                                           int prTempoEmSegundos)
{
    if (!prNotificacao) return;
    // The checks run left to right, so a toast of a silenced type does not even try to take the
    // session lock.
    if (!TControlaFavoritos::Instancia()->NotificacaoHabilitada(prTipo) || !TryMutexMultiTavex() ||
        WP_USUARIO_ROBO) {
        recusa(prNotificacao);
        return;
    }
    const QDateTime termino = FAgora().addSecs(prTempoEmSegundos);
    for (const auto &e : std::as_const(FNotificoes)) {
        // A second toast of the same type only prolongs the first and is itself refused. The end
        // never moves back: with 10:00:10 standing, a new end of 10:00:05 changes nothing. A toast
        // already folding does not count, so the new one gets an entry of its own.
        if (e->Tipo == prTipo && e->Status != nsFechando) {
            if (e->DateTermino < termino) e->DateTermino = termino;
            recusa(prNotificacao);
            return;
        }
    }
    auto e = std::make_shared<TNoficacaoAtual>();
    e->Notificacao = prNotificacao;
    e->DateTermino = termino;
    e->Status = nsCriando;
    e->Tipo = prTipo;
    // Read before aplicaAltura below shrinks the window to nothing; this is the height the
    // animation grows towards.
    e->TamanhoOriginal = prNotificacao->height();
    prNotificacao->FTipo = prTipo;

    const QRect area = areaTrabalho();
    const QPoint canto(area.x() + area.width(), area.y() + area.height());
    prNotificacao->move(canto.x() - prNotificacao->width() - kMargem, canto.y() - kMargem);
    e->Altura = 0;
    aplicaAltura(*e);

    // The toast may outlive the manager, so its callbacks check a guarded pointer rather than hold
    // this.
    QPointer<TGestorDeNotificacoes> eu(this);
    prNotificacao->SendMessage = [eu](TNotificacoesMessages m, const QVariant &d) {
        if (eu) eu->ReceberMensagem(m, d);
    };
    prNotificacao->Executa = [eu](TfrNotificacaoPadrao *toast, std::function<void()> acao) {
        if (eu) eu->executa(toast, std::move(acao));
    };
    e->BottomRight = canto;
    e->ResizedCount = FResizedCount;
    e->DataComecou = FContagem();
    // A toast freed from outside wakes the tick, which then takes its entry off the list.
    connect(prNotificacao, &QObject::destroyed, this, &TGestorDeNotificacoes::acorda);
    FNotificoes.append(e);
    acorda();
}

void TGestorDeNotificacoes::acorda()
{
    FDespertar->stop();
    if (!FNotificoes.isEmpty() && !FTimer->isActive()) FTimer->start();
}

void TGestorDeNotificacoes::executa(TfrNotificacaoPadrao *toast, std::function<void()> acao)
{
    QPointer<TfrNotificacaoPadrao> alvo(toast);
    // Runs on the next turn of the event loop, after the toast's own handler has returned, and not
    // at all if the toast is gone by then.
    QTimer::singleShot(0, this, [this, alvo, acao = std::move(acao)] {
        if (!alvo || !acao) return;
        // However the handler ends, even by an exception, the toasts move on; the manager
        // itself may be gone by then (the window closed under the message).
        struct Segura {
            QPointer<TGestorDeNotificacoes> g;
            // While the count is above zero the tick removes no toast, even if the action opens a
            // dialog with its own event loop.
            explicit Segura(TGestorDeNotificacoes *g) : g(g) { ++g->FSeguras; }
            ~Segura()
            {
                if (!g) return;
                --g->FSeguras;
                g->acorda();
            }
        } segura(this);
        acao();
    });
}

void TGestorDeNotificacoes::repousa(const QDateTime &agora)
{
    if (FPopupAberto || FSeguras > 0) return;
    qint64 ate = std::numeric_limits<qint64>::max();
    for (const auto &e : std::as_const(FNotificoes)) {
        // One toast still growing or folding, or one whose window is gone, needs the tick to go
        // on.
        if (e->Status != nsParada || !e->Notificacao) return;
        ate = std::min(ate, agora.msecsTo(e->DateTermino));
    }
    // The wake-up is set 1 ms past the earliest end because the tick folds only when now is
    // strictly later: 5000 ms left gives 5001. The wait is held between 1 ms and a day; waking too
    // early does no harm, as the tick simply comes to rest again.
    FTimer->stop();
    // A wake-up at the due moment; the fold then runs on the 20 ms tick as before.
    FDespertar->start(int(std::clamp<qint64>(ate + 1, 1, 24 * 3600 * 1000)));
    // The native window may not exist when the manager is built, so the connection is made here;
    // UniqueConnection keeps repeated rests from adding it again.
    if (QWindow *janela = FDono ? FDono->windowHandle() : nullptr)
        connect(janela, &QWindow::screenChanged, this, &TGestorDeNotificacoes::acorda, Qt::UniqueConnection);
}

void TGestorDeNotificacoes::aplicaAltura(TNoficacaoAtual &e)
{
    TfrNotificacaoPadrao *w = e.Notificacao;
    if (!w) return;
    // Resized before it is shown, so the toast first appears at its animated height and not at
    // full size.
    w->resize(w->width(), std::max(e.Altura, 0));
    // A window of no height is not shown at all.
    const bool visivel = e.Mostrada && e.Altura > 0;
    if (visivel == w->isVisible()) return;
    w->setVisible(visivel);
    // It never takes the focus; should the platform give it anyway, it goes back.
    if (visivel && QApplication::activeWindow() == w && w->parentWidget()) w->parentWidget()->activateWindow();
}

void TGestorDeNotificacoes::ACadaUmSegundo()
{
    const QRect area = areaTrabalho();
    const QPoint canto(area.x() + area.width(), area.y() + area.height());
    const QDateTime agora = FAgora();
    const quint32 contagem = FContagem();
    // The line moves up from the bottom as toasts are placed, the newest lowest. With the corner
    // at y = 1000 it starts at 978; a toast 80 high sits at 898, and the next one ends at 978 - 80
    // - 10 = 888.
    int linha = canto.y() - kMargemBase;

    for (qsizetype i = FNotificoes.size() - 1; i >= 0; --i) {
        TNoficacaoAtual &e = *FNotificoes[i];
        TfrNotificacaoPadrao *w = e.Notificacao;
        if (!w) { // freed by someone else: nothing left to show
            e.Altura = 0;
            e.Status = nsFechando;
            continue;
        }
        // After 300 of the 600 ms t is 0.5 and the easing gives 0.875, so a toast of 80 stands at
        // 70.
        double t = std::min(double(quint32(contagem - e.DataComecou)) / kDuracaoAnimacao, 1.0);
        // Re-places a toast when the corner moved or Resized() was called since it was last
        // placed; one the user has dragged stays where it is.
        if ((canto != e.BottomRight || e.ResizedCount != FResizedCount) && !w->FMovidoManualmente) {
            w->move(canto.x() - kMargem - w->width(), linha - e.Altura);
            e.BottomRight = canto;
            e.ResizedCount = FResizedCount;
        }
        if (agora > e.DateTermino && e.Altura > 0) {
            t = std::min(double(e.DateTermino.msecsTo(agora)) / kDuracaoAnimacao, 1.0);
            e.Status = nsFechando;
            // Takes a share of the height left, not of the original: 20 ms past the end, 80 loses
            // 8 and becomes 72. From 600 ms on the share is the whole, so the height is sure to
            // reach 0.
            e.Altura -= int(std::lround(e.Altura * EaseOutCubic(t)));
            aplicaAltura(e);
        } else if (e.Status == nsCriando) {
            if (e.Altura == 0) {
                // A waiting toast has no height, so skipping it leaves the line for the others
                // unchanged.
                if (mouseCapturado()) continue;
                e.Mostrada = true; // shown as soon as it has a height
            }
            // Tested before the growth step, so a toast comes to rest one tick after it reaches
            // its full height.
            if (e.Altura == e.TamanhoOriginal) {
                e.Status = nsParada;
                w->WVWindowParent1->updateGeometry();
            }
            if (e.Altura < e.TamanhoOriginal) {
                e.Altura = int(std::lround(e.TamanhoOriginal * EaseOutCubic(t)));
                aplicaAltura(e);
                w->WVWindowParent1->updateGeometry();
            }
        }
        if (w->y() != linha - e.Altura && !w->FMovidoManualmente) w->move(w->x(), linha - e.Altura);
        linha -= e.Altura;
        if (e.Altura > 0) linha -= kEspaco;
    }

    // A separate pass, because the loop above holds references into the list. It goes backwards so
    // that removeAt does not shift entries still to be visited.
    for (qsizetype i = FNotificoes.size() - 1; i >= 0; --i) {
        const TNoficacaoAtual &e = *FNotificoes[i];
        if (e.Altura > 0 || e.Status != nsFechando || FPopupAberto || FSeguras > 0) continue;
        if (e.Notificacao) {
            e.Notificacao->hide();
            e.Notificacao->deleteLater();
        }
        FNotificoes.removeAt(i);
    }
    if (FNotificoes.isEmpty()) {
        FTimer->stop();
        FDespertar->stop();
    } else {
        repousa(agora);
    }
}

void TGestorDeNotificacoes::ReceberMensagem(TNotificacoesMessages prMessage, const QVariant &prDados)
{
    switch (prMessage) {
    case nmFechar: {
        // The pointer serves only for comparison. Closing just moves the end to now, and the
        // following ticks fold the toast as if its time had run out.
        const QObject *toast = prDados.value<QObject *>();
        for (const auto &e : std::as_const(FNotificoes))
            if (toast && e->Notificacao == toast) e->DateTermino = FAgora();
        acorda();
        break;
    }
    case nmNaoMostrarTipo: {
        const QString tipo = prDados.toString();
        // The event is logged only when grava reports success.
        if (TGravacaoUsuario::grava("o silêncio das notificações \"" + tipo + "\"",
                                    [&tipo] { TControlaFavoritos::Instancia()->DesabilitarNotificacao(tipo); }))
            TLogEvent::registra("TfrNotificacaoPadrao - Notificação", "Desativadas notificações para " + tipo);
        break;
    }
    case nmAbrirPopup:
        FPopupAberto = true; // the tick keeps running under the question
        acorda();
        break;
    case nmFecharPopup:
        FPopupAberto = false;
        acorda();
        break;
    }
}

void TGestorDeNotificacoes::Resized()
{
    // Only a difference from the stored count matters, not its value, so it can restart at 0
    // instead of overflowing.
    FResizedCount = FResizedCount == INT_MAX ? 0 : FResizedCount + 1;
    acorda();
}

bool TGestorDeNotificacoes::TemNotificacaoRodandoAgora() const { return !FNotificoes.isEmpty(); }

// Starts fast and slows towards the end: 0 gives 0, 0.5 gives 0.875 and 1 gives 1. Callers cap t
// at 1, as beyond it the result would pass 1 and overshoot the full height.
double EaseOutCubic(double t)
{
    const double u = 1.0 - t;
    return 1.0 - u * u * u;
}
