// Toasts: where the manager stacks them, how they grow, stand, fold and go, which ones
// it refuses, the user's drag and silence, the caption strip, the action button's colour
// and the body when the browser is switched off or runs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMouseEvent>
#include <QProcess>
#include <QResizeEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

#include "favoritos.h"
#include "gravalog.h"
#include "gestornotificacoes.h"
#include "instalacao_teste.h"
#include "notificacaopadrao.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "travas.h"

#ifdef TAVEX_NAVEGADOR_EMBUTIDO
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

// Drives the notification manager with a clock and a work area held by the fixture, so growth,
// folding and stacking can be checked to the pixel without waiting. A test makes toasts with nova,
// hands them over with a kind and a duration in seconds, and then moves time with tique, which
// advances both clocks and runs one manager tick. The manager deletes toasts later, through the
// event loop, so tests hold guarded pointers and flush the pending deletes before looking at them.
// The lock file, current user, silenced kinds and browser switch lie outside the manager and are
// set up for each test that needs them.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QPoint &p, std::ostream *os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << '(' << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')';
}

namespace {
// The margins are 10 pixels on the right and 22 at the bottom, so a lone toast of 310 by 101 rests
// at x 960, y 677.
const QRect kArea(0, 0, 1280, 800); // toasts stand against x 1270 and bottom 778

void executa(const QString &sql, const QVariant &valor = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    // An invalid QVariant means the statement has no parameter; a zero is valid and is still
    // bound, which switching the browser on relies on.
    if (valor.isValid()) q->bind("v", valor);
    q->ExecSQL();
}

void navegadorDesativado(int valor)
{
    executa("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT) VALUES ('DesativarWebBrowser', :v) "
            "MATCHING (BDPARAM)",
            valor);
}

// deleteLater waits for a return to the event loop that a test body never makes; sending those
// events by hand destroys the toasts, so guarded pointers turn null.
void apagaAdiados() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A manager beside a plain owner window, with a clock and a work area the test moves.
class Notificacoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        WP_CODIGOUSUARIO = 1;
        WP_USUARIO_ROBO = false;
        navegadorDesativado(1);
        gestor = new TGestorDeNotificacoes(&principal);
        // The functions read the fixture's members when called, so changing a member is enough for
        // the manager to see a new time at its next tick.
        gestor->setRelogio([this] { return agora; }, [this] { return contagem; });
        gestor->setAreaTrabalho([this] { return area; });
    }
    void TearDown() override
    {
        // The manager goes first, while the clock and area members its functions read still exist.
        delete gestor;
        apagaAdiados();
        WP_USUARIO_ROBO = false;
    }
    // Returned as a plain pointer, but the manager may delete the toast even while adding it, so
    // callers keep it in a QPointer.
    TfrNotificacaoPadrao *nova(int altura = 101)
    {
        auto *t = new TfrNotificacaoPadrao(&principal);
        t->resize(310, altura);
        return t;
    }
    // Moves the clock on and lets the manager tick once.
    void tique(int ms = 20)
    {
        // Date clock and tick counter move by the same step. Despite the method's name, the tests
        // call it for steps from 20 ms up to many seconds.
        agora = agora.addMSecs(ms);
        contagem += quint32(ms);
        gestor->ACadaUmSegundo();
    }
    QString caminhoTrava() const { return QDir(TMutexQTX::pastaTravas()).filePath("QTX_NotificacaoTavex.lock"); }

    // Declared before the owner window, so it is destroyed after it and the database and folders
    // outlast the widgets.
    InstalacaoTeste inst;
    QWidget principal;
    TGestorDeNotificacoes *gestor = nullptr;
    QDateTime agora{QDate(2026, 3, 2), QTime(9, 0)};
    // 256 below the wrap: with steps of 20 ms the counter passes zero at the thirteenth tick, so
    // elapsed time must be taken with unsigned subtraction.
    quint32 contagem = 0xFFFFFF00u; // the tick counter wraps during the tests
    QRect area = kArea;
};
}

TEST_F(Notificacoes, TresEmPilhaAMaisNovaEmbaixo)
{
    struct Caso { const char *tipo; int altura; int topo; };
    // Newest lowest at 778 - its height; each older one 10 pixels above the one below.
    const Caso casos[] = {{"Mais antiga", 101, 778 - 80 - 10 - 134 - 10 - 101},
                          {"Do meio", 134, 778 - 80 - 10 - 134},
                          {"Mais nova", 80, 778 - 80}};
    QList<QPointer<TfrNotificacaoPadrao>> toasts;
    for (const Caso &c : casos) {
        toasts << nova(c.altura);
        gestor->AddNotificacao(c.tipo, toasts.last(), 30);
    }
    // 35 ticks of 20 ms make 700 ms, past the 600 ms that a toast needs to reach its full height.
    for (int i = 0; i < 35; ++i) tique();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].tipo);
        ASSERT_TRUE(toasts[i]);
        EXPECT_TRUE(toasts[i]->isVisible());
        // The tops work out as 698 for the newest, 554 for the middle one and 443 for the oldest.
        EXPECT_EQ(toasts[i]->geometry(), QRect(1280 - 10 - 310, casos[i].topo, 310, casos[i].altura));
        EXPECT_EQ(toasts[i]->FTipo, casos[i].tipo);
    }
}

TEST_F(Notificacoes, CresceEDobraEmSeiscentosMilissegundos)
{
    QPointer<TfrNotificacaoPadrao> t = nova(101);
    EXPECT_FALSE(gestor->timer()->isActive());
    gestor->AddNotificacao("Atendimento WEB", t, 2);
    EXPECT_TRUE(gestor->timer()->isActive());
    EXPECT_TRUE(gestor->TemNotificacaoRodandoAgora());
    // {ms since the previous tick, height after it}: 0.1 s of 0.6 s is 43 of 101 pixels.
    const std::pair<int, int> passos[] = {{100, 43}, {200, 88}, {300, 101}, {1000, 101},
                                          {400, 101}, {100, 58}, {200, 7}};
    int desde = 0;
    for (auto [ms, altura] : passos) {
        tique(ms);
        desde += ms;
        SCOPED_TRACE(desde);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->height(), altura);
        // The bottom edge stays at 778 while the height changes, so a toast grows upwards and
        // folds downwards.
        EXPECT_EQ(t->y(), 778 - altura);
        EXPECT_TRUE(t->isVisible());
    }
    tique(300); // 0.6 s after the end: folded and gone
    apagaAdiados();
    EXPECT_FALSE(t);
    EXPECT_FALSE(gestor->TemNotificacaoRodandoAgora());
    // With nothing left to show the tick stops by itself; adding a toast is what starts it.
    EXPECT_FALSE(gestor->timer()->isActive());
}

// Toasts standing at full height cost nothing: the 20 ms tick sleeps until the first
// one is due, and anything that changes the stack wakes it at once.
TEST_F(Notificacoes, DeTamanhoCheioOTiqueDorme)
{
    QPointer<TfrNotificacaoPadrao> t = nova(101);
    gestor->AddNotificacao("Atendimento WEB", t, 5);
    for (int i = 0; i < 3; ++i) tique(300); // grown at 0.6 s, standing on the next tick
    // A second timer, found by its object name, takes over while the short tick sleeps.
    auto *despertar = gestor->findChild<QTimer *>("FDespertar");
    ASSERT_TRUE(despertar);
    EXPECT_FALSE(gestor->timer()->isActive());
    ASSERT_TRUE(despertar->isActive());
    // The toast is due at 5 s and the test clock stands at 0.9 s, which leaves 4100 ms. The
    // wake-up timer itself runs in real time, hence the tolerance.
    EXPECT_NEAR(despertar->remainingTime(), 5000 - 900, 100);

    gestor->Resized(); // the main window changed: the stack is placed again
    EXPECT_TRUE(gestor->timer()->isActive());
    EXPECT_FALSE(despertar->isActive());
    area = QRect(0, 0, 1024, 700);
    tique();
    // The corner follows the smaller area to x 704, y 577 in one tick, after which the short tick
    // sleeps again.
    EXPECT_EQ(t->geometry(), QRect(1024 - 10 - 310, 700 - 22 - 101, 310, 101));
    EXPECT_FALSE(gestor->timer()->isActive());

    // The close request names the toast it is about, passed as a QObject pointer inside the
    // variant.
    t->SendMessage(nmFechar, QVariant::fromValue<QObject *>(t.data())); // the close button
    EXPECT_TRUE(gestor->timer()->isActive());
    tique(300);
    EXPECT_LT(t->height(), 101);
    EXPECT_TRUE(gestor->timer()->isActive());
}

TEST_F(Notificacoes, ZeroSegundosApareceEDobraLogo)
{
    QPointer<TfrNotificacaoPadrao> t = nova(101);
    gestor->AddNotificacao("Curso", t, 0);
    tique();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());
    // After 20 ms of 600 the curve gives 1 - (29/30)^3, about 0.097, and 0.097 of 101 rounds to
    // 10.
    EXPECT_EQ(t->height(), 10);
    // Now 40 ms past an end that lay at zero, the factor is (28/30)^3, about 0.81, and 10 becomes
    // 8.
    tique();
    EXPECT_EQ(t->height(), 8); // folding already
    // Deletes are flushed after each tick, so the guarded pointer ends the loop as soon as the
    // toast is gone.
    for (int i = 0; i < 30 && t; ++i) tique(), apagaAdiados();
    EXPECT_FALSE(t);
    EXPECT_FALSE(gestor->TemNotificacaoRodandoAgora());
}

TEST_F(Notificacoes, FecharComecaADobrarNoTiqueSeguinte)
{
    struct Caso { const char *nome; std::function<void(TfrNotificacaoPadrao *)> fecha; };
    const Caso casos[] = {{"botão X", [](TfrNotificacaoPadrao *t) { t->btFechar->click(); }},
                          {"fim do vídeo", [](TfrNotificacaoPadrao *t) {
                               t->FFecharAutomaticoConformeTempoVideo = true;
                               // Stands for the page reporting the end of the video; with the flag
                               // set above, it starts the closing timer instead of closing at
                               // once.
                               t->WVBrowser1WebMessageReceived("TerminouVideo");
                               ASSERT_TRUE(t->ttimerFechaNotificacao->isActive());
                               t->ttimerFechaNotificacao->setInterval(0); // not 6 s in a test
                               t->ttimerFechaNotificacao->start();
                               // The closing timer runs in real time, not on the test's clock, so
                               // the event loop has to run for it to fire.
                               ASSERT_TRUE(QTest::qWaitFor([t] { return !t->ttimerFechaNotificacao->isActive(); }));
                           }}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QPointer<TfrNotificacaoPadrao> t = nova(101);
        gestor->AddNotificacao("Atendimento WEB", t, 60);
        for (int i = 0; i < 35; ++i) tique();
        ASSERT_EQ(t->height(), 101);
        c.fecha(t);
        tique(100);
        // 100 ms into the fold, (5/6)^3 = 0.579 of 101 leaves 58, the same for both ways of
        // closing.
        EXPECT_EQ(t->height(), 58);
        // Completes the 600 ms fold. The kind must be free again before the next case adds a toast
        // of the same one.
        tique(500);
        apagaAdiados();
        EXPECT_FALSE(t);
    }
}

TEST_F(Notificacoes, MesmoTipoSoProlongaAPrimeira)
{
    QPointer<TfrNotificacaoPadrao> primeira = nova(), segunda = nova(), terceira = nova();
    // Ends at 10 s. The second toast, added at 3 s for 20 s, moves that to 23 s; the third would
    // end at 4 s and is ignored.
    gestor->AddNotificacao("Atendimento WEB", primeira, 10);
    tique(3000);
    gestor->AddNotificacao("Atendimento WEB", segunda, 20); // ends at 23 s
    gestor->AddNotificacao("Atendimento WEB", terceira, 1); // earlier: changes nothing
    // The manager takes ownership of a refused toast too and deletes it, so the caller must not
    // keep using the pointer.
    apagaAdiados();
    EXPECT_FALSE(segunda);
    EXPECT_FALSE(terceira);
    tique(19990); // 22.99 s: still standing
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->height(), 101);
    tique(110); // 23.1 s: folding
    EXPECT_LT(primeira->height(), 101);

    // A kind whose toast is folding takes a new one.
    QPointer<TfrNotificacaoPadrao> quarta = nova();
    gestor->AddNotificacao("Atendimento WEB", quarta, 5);
    apagaAdiados();
    ASSERT_TRUE(quarta);
    tique(700);
    apagaAdiados();
    EXPECT_FALSE(primeira);
    EXPECT_TRUE(quarta && quarta->isVisible());
}

TEST_F(Notificacoes, RecusasNaOrdem)
{
    // Silenced for the current user through the favourites object that the manager consults.
    TControlaFavoritos::Instancia()->DesabilitarNotificacao("Silenciada");
    // A second lock object in the same process stands for another instance, since QLockFile treats
    // each object as a separate holder.
    QLockFile outra(caminhoTrava());
    // Zero turns off expiry by age, so a held lock does not count as abandoned just because time
    // has passed.
    outra.setStaleLockTime(0);
    struct Caso { const char *nome; const char *tipo; bool travaAlheia, robo, aceita, travaDoGestor; };
    // The kind is tested before the lock, the lock before the robot user.
    const Caso casos[] = {{"tipo silenciado não chega a pedir a trava", "Silenciada", false, false, false, false},
                          {"outra instância com a trava", "Curso", true, false, false, false},
                          {"usuário robô, depois de tomada a trava", "Curso", false, true, false, true},
                          {"outro tipo aparece", "Curso", false, false, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.travaAlheia) ASSERT_TRUE(outra.tryLock(0));
        WP_USUARIO_ROBO = c.robo;
        QPointer<TfrNotificacaoPadrao> t = nova();
        gestor->AddNotificacao(c.tipo, t, 5);
        tique();
        tique();
        apagaAdiados();
        EXPECT_EQ(bool(t), c.aceita);
        EXPECT_EQ(gestor->TemNotificacaoRodandoAgora(), c.aceita);
        // Released before the probe below, which must report the manager's hold and not this one.
        if (c.travaAlheia) outra.unlock();
        // Whether the manager holds the session's lock now.
        QLockFile sonda(caminhoTrava());
        sonda.setStaleLockTime(0);
        // The probe succeeds when nobody holds the lock; it is then released, or the manager would
        // be refused in the next row.
        const bool livre = sonda.tryLock(0);
        EXPECT_EQ(!livre, c.travaDoGestor);
        if (livre) sonda.unlock();
    }
}

TEST_F(Notificacoes, TravaDeUmaInstanciaQueMorreuERecuperada)
{
    QProcess morto;
    morto.start("true", {});
    ASSERT_TRUE(morto.waitForStarted(10000));
    // Read while the process is still known to QProcess, because processId() gives 0 once it has
    // ended.
    const qint64 pidMorto = morto.processId();
    ASSERT_TRUE(morto.waitForFinished(10000));
    // The lock as its owner wrote it, with the owner gone.
    QByteArray conteudo;
    {
        // Writes a real lock file to copy. Leaving the block releases the lock and removes the
        // file, which is why it is written back below.
        QLockFile viva(caminhoTrava());
        ASSERT_TRUE(viva.tryLock(0));
        QFile f(caminhoTrava());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        conteudo = f.readAll();
    }
    // The first line of a QLockFile is its owner's process id; the remaining lines stay as a real
    // owner on this machine would have written them.
    conteudo.replace(0, conteudo.indexOf('\n'), QByteArray::number(pidMorto));
    QFile trava(caminhoTrava());
    ASSERT_TRUE(trava.open(QIODevice::WriteOnly));
    trava.write(conteudo);
    trava.close();
    QPointer<TfrNotificacaoPadrao> t = nova();
    gestor->AddNotificacao("Curso", t, 5);
    tique();
    apagaAdiados();
    // The dead owner's lock must be taken over although it is only moments old, since what counts
    // is that its process is gone.
    EXPECT_TRUE(t && t->isVisible());
}

TEST_F(Notificacoes, ArrastadaFicaOndeFoiSolta)
{
    QPointer<TfrNotificacaoPadrao> arrastada = nova(), fixa = nova(), outra = nova();
    // Dragging has to be allowed toast by toast; the other one gets the same mouse events without
    // this flag.
    arrastada->FPodeMoverNotificacao = true;
    gestor->AddNotificacao("Arrastada", arrastada, 60);
    gestor->AddNotificacao("Fixa", fixa, 60);
    for (int i = 0; i < 35; ++i) tique();
    // Added first, so it stands above the other, at y 566.
    ASSERT_EQ(arrastada->pos(), QPoint(960, 778 - 101 - 10 - 101));

    auto mouse = [](QWidget *w, QEvent::Type tipo, QPoint p, Qt::MouseButton b) {
        // A move carries the button held; a release no longer holds it.
        QMouseEvent e(tipo, p, w->mapToGlobal(p), tipo == QEvent::MouseMove ? Qt::NoButton : b,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : b, {});
        QApplication::sendEvent(w, &e);
    };
    for (TfrNotificacaoPadrao *t : {arrastada.data(), fixa.data()}) {
        mouse(t->lbTituloBarra, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
        mouse(t->lbTituloBarra, QEvent::MouseMove, {20 - 300, 10 - 200}, Qt::LeftButton);
        // The label has moved with the toast by now, so this point maps to a place further off on
        // the screen; the release must not move the toast again.
        mouse(t->lbTituloBarra, QEvent::MouseButtonRelease, {20 - 300, 10 - 200}, Qt::LeftButton);
    }
    // From (960, 566) the drag of 300 left and 200 up ends at (660, 366).
    EXPECT_EQ(arrastada->pos(), QPoint(660, 778 - 101 - 10 - 101 - 200));
    EXPECT_TRUE(arrastada->FMovidoManualmente);
    EXPECT_EQ(fixa->pos(), QPoint(960, 778 - 101)); // it may not be dragged
    EXPECT_FALSE(fixa->FMovidoManualmente);

    // A right-button drag moves nothing.
    mouse(arrastada->lbTituloBarra, QEvent::MouseButtonPress, {20, 10}, Qt::RightButton);
    mouse(arrastada->lbTituloBarra, QEvent::MouseMove, {80, 10}, Qt::RightButton);
    EXPECT_EQ(arrastada->pos(), QPoint(660, 778 - 101 - 10 - 101 - 200));

    // The window resized and the work area shrunk: only the others follow.
    area = QRect(0, 0, 1024, 700);
    gestor->Resized();
    gestor->AddNotificacao("Outra", outra, 60);
    for (int i = 0; i < 35; ++i) tique();
    EXPECT_EQ(arrastada->pos(), QPoint(660, 778 - 101 - 10 - 101 - 200));
    EXPECT_EQ(outra->pos(), QPoint(1024 - 10 - 310, 678 - 101));
    // The undraggable toast still belongs to the stack and now stands above the new one, at y 466;
    // the dragged one no longer takes a place in it.
    EXPECT_EQ(fixa->pos(), QPoint(1024 - 10 - 310, 678 - 101 - 10 - 101));
}

TEST_F(Notificacoes, MouseCapturadoAdiaANova)
{
    QPointer<TfrNotificacaoPadrao> antiga = nova(), nova_ = nova(80);
    gestor->AddNotificacao("Antiga", antiga, 60);
    for (int i = 0; i < 35; ++i) tique();
    QWidget alvo;
    alvo.show();
    // While a widget holds the mouse, the manager leaves a new toast hidden with no height.
    alvo.grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), &alvo);
    gestor->AddNotificacao("Nova", nova_, 60);
    // 400 ms pass on the toast's own growth clock although it stays hidden.
    for (int i = 0; i < 10; ++i) tique(40);
    EXPECT_FALSE(nova_->isVisible());
    EXPECT_EQ(nova_->height(), 0);
    EXPECT_EQ(antiga->y(), 778 - 101); // the waiting toast takes no room
    alvo.releaseMouse();
    tique(); // 420 ms of its grow-in have gone by
    EXPECT_TRUE(nova_->isVisible());
    // At 420 ms the curve gives 1 - 0.3^3 = 0.973 of 80, so it appears at 78 pixels instead of
    // starting from nothing.
    EXPECT_EQ(nova_->height(), 78);
    EXPECT_EQ(antiga->y(), 778 - 78 - 10 - 101);
}

TEST_F(Notificacoes, PerguntaDeSilenciarSeguraADobrada)
{
    inst.roteiro("dialogo silenciar todas => Não\n");
    QPointer<TfrNotificacaoPadrao> t = nova();
    gestor->AddNotificacao("Atendimento WEB", t, 1);
    for (int i = 0; i < 35; ++i) tique();
    // Moves the date clock without a tick. At 2.7 s the toast is past both its end and its fold,
    // and the next tick comes from the manager's own timer while the question is open.
    agora = agora.addSecs(2); // past its end while the question is open
    bool abertaDuranteAPergunta = false, existiaDobrada = false;
    // Fires in real time inside the question's own event loop, the one moment when the state
    // during the question can be seen.
    QTimer::singleShot(120, [&] {
        abertaDuranteAPergunta = gestor->popupAberto();
        // Folded to no height but not freed: the question was opened from this toast, so it has to
        // live until the answer is in.
        existiaDobrada = t && t->height() == 0 && gestor->TemNotificacaoRodandoAgora();
    });
    t->btMais->click();
    // The question comes on the next turn, through the manager; its own timer ticks under it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(abertaDuranteAPergunta);
    EXPECT_TRUE(existiaDobrada);
    EXPECT_FALSE(gestor->popupAberto());
    EXPECT_TRUE(inst.transcricao().contains(
        "Deseja silenciar todas as notificações para \"~Atendimento WEB\" pelos próximos 3 meses?"));
    // The first tick after the question frees the toast that had been held; its kind stays enabled
    // because the answer was no.
    gestor->ACadaUmSegundo();
    apagaAdiados();
    EXPECT_FALSE(t);
    EXPECT_TRUE(TControlaFavoritos::Instancia()->NotificacaoHabilitada("Atendimento WEB"));
}

TEST_F(Notificacoes, SilenciarPeloBotaoRecusaSoAqueleTipo)
{
    inst.roteiro("dialogo silenciar todas => Sim\n");
    TGravaLogArquivoTXT::PastaPadrao = inst.raiz() + "/logs/";
    QPointer<TfrNotificacaoPadrao> t = nova();
    gestor->AddNotificacao("Liberações", t, 60);
    for (int i = 0; i < 35; ++i) tique();
    t->btMais->click();
    QCoreApplication::processEvents(); // the question comes on the next turn
    tique(100);
    EXPECT_EQ(t->height(), 58); // answered yes: it closes too
    EXPECT_FALSE(TControlaFavoritos::Instancia()->NotificacaoHabilitada("Liberações"));
    QFile log(inst.raiz() + "/logs/tavex.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Desativadas notificações para Liberações"));
    TGravaLogArquivoTXT::PastaPadrao.clear();
    // The silence belongs to this user alone.
    WP_CODIGOUSUARIO = 2;
    // The same kind is still enabled for user 2; user 1 is put back before more toasts are added,
    // since the silence is looked up for the current user.
    EXPECT_TRUE(TControlaFavoritos::Instancia()->NotificacaoHabilitada("Liberações"));
    WP_CODIGOUSUARIO = 1;
    // Finishes the fold, so what refuses the next toast of this kind is the silence and not a
    // toast still standing.
    tique(600);
    QPointer<TfrNotificacaoPadrao> mesma = nova(), outra = nova();
    gestor->AddNotificacao("Liberações", mesma, 60);
    gestor->AddNotificacao("Cursos", outra, 60);
    tique();
    apagaAdiados();
    EXPECT_FALSE(mesma);
    EXPECT_TRUE(outra && outra->isVisible());
}

TEST(NotificacaoPadrao, FaixaDeLegenda)
{
    const QString letras = QString("abcdefghij").repeated(11);
    struct Caso { QString texto; bool visivel; int faixa; QString mostrado; };
    // Up to 52 characters give a strip of 22 pixels and from 53 on one of 35. Text of 102
    // characters is shown whole, while 103 is cut to 102 plus three dots.
    const Caso casos[] = {{"", false, 0, ""},
                          {letras.left(52), true, 22, letras.left(52)},
                          {letras.left(53), true, 35, letras.left(53)},
                          {letras.left(102), true, 35, letras.left(102)},
                          {letras.left(103), true, 35, letras.left(102) + "..."}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.size());
        TfrNotificacaoPadrao t(nullptr);
        ASSERT_EQ(t.height(), 101);
        t.ConfiguraPanelInfomacoesAdicional(c.texto, "ignorado");
        // The toast itself is not shown, so isVisible() would be false for any child; this asks
        // whether the strip would show together with it.
        EXPECT_EQ(t.pnTituloVideo->isVisibleTo(&t), c.visivel);
        EXPECT_EQ(t.height(), 101 + c.faixa);
        if (c.visivel) {
            EXPECT_EQ(t.pnTituloVideo->height(), c.faixa);
            EXPECT_EQ(t.lbTituloVideo->text(), c.mostrado);
        }
    }
    // Changing the caption again counts the strip once.
    TfrNotificacaoPadrao t(nullptr);
    // The strip's height has to be replaced, not added: 136 with two lines, then 123 with one,
    // then 101 with none.
    t.ConfiguraPanelInfomacoesAdicional(letras.left(60), {});
    t.ConfiguraPanelInfomacoesAdicional(letras.left(10), {});
    EXPECT_EQ(t.height(), 101 + 22);
    t.ConfiguraPanelInfomacoesAdicional({}, {});
    EXPECT_EQ(t.height(), 101);
}

TEST(NotificacaoPadrao, ClarearCorArredondaComoMulDiv)
{
    struct Caso { QColor cor; int percentual; QColor esperada; };
    // Each channel moves the given percentage of its distance to 255, with halves rounded up: 100
    // + 155 x 0.30 = 146.5 gives 147.
    const Caso casos[] = {{QColor(0, 0, 0), 30, QColor(77, 77, 77)},            // 76.5 rounds up
                          {QColor(100, 150, 200), 30, QColor(147, 182, 217)},   // 46.5, 31.5, 16.5
                          {QColor(75, 141, 181), 30, QColor(129, 175, 203)},    // 54, 34.2, 22.2
                          {QColor(255, 255, 255), 50, QColor(255, 255, 255)},
                          {QColor(10, 20, 30), 0, QColor(10, 20, 30)},
                          {QColor(10, 20, 30), 100, QColor(255, 255, 255)}};
    for (const Caso &c : casos)
        EXPECT_EQ(TfrNotificacaoPadrao::ClarearCor(c.cor, c.percentual), c.esperada) << c.cor.name().toStdString();
}

TEST_F(Notificacoes, BotaoDeAcaoClareiaEChamaOProdutor)
{
    QPointer<TfrNotificacaoPadrao> t = nova();
    QPalette p = t->btAcao->palette();
    p.setColor(QPalette::Window, QColor(100, 150, 200));
    t->btAcao->setPalette(p);
    t->btAcao->show();
    // The colour is copied inside the handler because the button has already changed back when the
    // test looks again.
    QColor corDuranteOClique;
    int cliques = 0;
    t->OnClickBotaoAcao = [&](QObject *quem) {
        ++cliques;
        EXPECT_EQ(quem, t->btAcao);
        corDuranteOClique = t->btAcao->palette().color(QPalette::Window);
    };
    gestor->AddNotificacao("Cursos", t, 60);
    for (int i = 0; i < 35; ++i) tique();
    auto cor = [&] { return t->btAcao->palette().color(QPalette::Window); };
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(t->btAcao, &entra);
    // Hovering lightens the button's own colour by 30 percent, the same figures as in the table
    // for ClarearCor.
    EXPECT_EQ(cor(), QColor(147, 182, 217));
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), t->btAcao->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(t->btAcao, &solta);
    EXPECT_EQ(cliques, 0); // the producer's handler runs on the next turn, never inside the click
    QCoreApplication::processEvents();
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(corDuranteOClique, QColor(75, 141, 181));
    // The pointer has not left the button, so after the handler it returns to the hover colour and
    // not to the original one.
    EXPECT_EQ(cor(), QColor(147, 182, 217));
    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(t->btAcao, &sai);
    EXPECT_EQ(cor(), QColor(100, 150, 200));
}

TEST_F(Notificacoes, NavegadorDesativadoMostraOCorpo)
{
    QPointer<TfrNotificacaoPadrao> t = nova();
    // Starts in the layout of a video toast, body hidden and browser area shown, so the tick has
    // to swap the two.
    t->lbCorpo->hide();
    t->WVWindowParent1->show();
    t->FURLLoadVideoVimeoSemControles = "https://videos.exemplo.com.br/curso.mp4";
    gestor->AddNotificacao("Vídeo", t, 60);
    tique();
    ASSERT_TRUE(t && t->isVisible());
    EXPECT_TRUE(t->lbCorpo->isVisible());
    EXPECT_FALSE(t->WVWindowParent1->isVisible());
    EXPECT_EQ(t->WVBrowser1, nullptr);
}

// Uses a real main window, whose manager runs on its own clock and timers, so this test waits in
// real time.
TEST(NotificacaoJanela, RedimensionarAvisaOGestorEFecharLiberaOsToasts)
{
    InstalacaoTeste inst;
    WP_CODIGOUSUARIO = 1;
    navegadorDesativado(1);
    QPointer<TfrNotificacaoPadrao> t;
    {
        TfrTavex janela;
        TGestorDeNotificacoes *gestor = TGestorDeNotificacoes::de(&janela);
        ASSERT_NE(gestor, nullptr);
        const int antes = gestor->resizedCount();
        // The event is sent by hand, which gives one resize whatever the window system does.
        QResizeEvent e(QSize(900, 700), janela.size());
        QApplication::sendEvent(&janela, &e);
        EXPECT_EQ(gestor->resizedCount(), antes + 1);

        t = new TfrNotificacaoPadrao(&janela);
        gestor->AddNotificacao("Atendimento WEB", t, 60);
        EXPECT_TRUE(QTest::qWaitFor([&] { return t && t->isVisible(); }, 20000));
    }
    // The toast was still due to stand for a minute; destroying the main window must take it
    // along.
    EXPECT_FALSE(t);
}

#ifdef TAVEX_NAVEGADOR_EMBUTIDO
namespace {
// The script's result arrives in a callback, so the event loop runs until it has come; on a
// timeout the result stays an invalid QVariant and the test carries on with a failure noted.
QVariant avalia(QWebEngineView *view, const QString &js)
{
    QVariant r;
    bool pronto = false;
    view->page()->runJavaScript(js, [&](const QVariant &v) { r = v, pronto = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return pronto; }, 20000)) << js.toStdString();
    return r;
}
}

TEST_F(Notificacoes, VideoNoNavegadorEmbutido)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    // SetUp switched the browser off; it is switched back on before the tick that builds the view.
    navegadorDesativado(0);
    inst.navegadorGravador();
    QPointer<TfrNotificacaoPadrao> t = nova();
    t->lbCorpo->hide();
    t->WVWindowParent1->show();
    // The ampersand and the quotes would end or alter an HTML attribute if written unescaped; the
    // address read back from the page must be identical.
    t->FURLLoadVideoVimeoSemControles = "https://videos.exemplo.com.br/curso.mp4?a=1&b=\"2\"";
    t->FFecharAutomaticoConformeTempoVideo = true;
    int avisos = 0;
    // Adds 1 for the right toast and 100 for any other object, so a total of 1 proves one call
    // with the right argument.
    t->FOnFirstClickVideo = [&](QObject *quem) { avisos += quem == t ? 1 : 100; };
    gestor->AddNotificacao("Vídeo", t, 60);
    tique();
    ASSERT_TRUE(t);
    auto *view = qobject_cast<QWebEngineView *>(t->WVBrowser1);
    ASSERT_NE(view, nullptr);
    // Asks the page again and again until it has finished loading and holds the video element.
    EXPECT_TRUE(QTest::qWaitFor([&] { return avalia(view, "document.readyState == 'complete' && !!document.getElementById('video')").toBool(); }, 30000));
    EXPECT_EQ(avalia(view, "var v = document.getElementById('video'); [v.autoplay, v.muted, v.controls, "
                           "v.getAttribute('controlsList'), v.hasAttribute('disablePictureInPicture'), "
                           "v.querySelector('source').getAttribute('src'), "
                           "v.querySelector('source').getAttribute('type')].join('|')")
                  .toString(),
              "true|true|true|nodownload nofullscreen noplaybackrate|true|"
              "https://videos.exemplo.com.br/curso.mp4?a=1&b=\"2\"|video/mp4");
    // The page's own call reaches the toast: the end of the video closes it 6 s later.
    avalia(view, "window.chrome.webview.postMessage('TerminouVideo')");
    EXPECT_TRUE(QTest::qWaitFor([&] { return t->ttimerFechaNotificacao->isActive(); }, 20000));
    EXPECT_EQ(t->ttimerFechaNotificacao->interval(), 6000);
    EXPECT_EQ(avisos, 1);
    // The first click's layer is over the page.
    EXPECT_EQ(avalia(view, "document.body.lastElementChild.style.zIndex").toString(), "999999");

    // A page that opens a window: the user's browser gets the address and the toast folds.
    avalia(view, "window.open('https://www.exemplo.com.br/curso'); 1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !inst.enderecosAbertos().isEmpty(); }, 20000));
    EXPECT_EQ(inst.enderecosAbertos().value(0), "https://www.exemplo.com.br/curso");
    tique(100);
    EXPECT_LT(t->height(), 101);
}

TEST_F(Notificacoes, PaginaOuVideoDeOutroEsquemaNaoSaoAbertos)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    navegadorDesativado(0);
    // Each address is tried as a page and as a video, because the two arrive through different
    // fields of the toast.
    for (const char *t : {"file:///etc/hostname", "javascript:alert(1)", "data:text/html,<b>x</b>", "smb://servidor/x"}) {
        for (const bool video : {false, true}) {
            SCOPED_TRACE(std::string(t) + (video ? " (vídeo)" : " (página)"));
            QPointer<TfrNotificacaoPadrao> n = nova();
            n->lbCorpo->hide();
            n->WVWindowParent1->show();
            if (video) n->FURLLoadVideoVimeoSemControles = QString::fromUtf8(t);
            else n->EnderecoPadrao = QUrl(QString::fromUtf8(t));
            gestor->AddNotificacao("Página", n, 60);
            tique();
            ASSERT_TRUE(n);
            EXPECT_EQ(n->WVBrowser1, nullptr) << "nothing is loaded";
            EXPECT_TRUE(n->lbCorpo->isVisibleTo(n)) << "the plain body stands in";
            // Starts the fold so that the kind is free again; a toast still standing would swallow
            // the next one of the same kind.
            n->btXClick();
            tique(100);
        }
    }
}

TEST_F(Notificacoes, NavegacaoQueFalhaMostraOCorpo)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    navegadorDesativado(0);
    QPointer<TfrNotificacaoPadrao> t = nova();
    t->lbCorpo->hide();
    t->WVWindowParent1->show();
    // Nothing is expected to listen on this local port, so the connection fails without needing a
    // network.
    t->EnderecoPadrao = QUrl("http://127.0.0.1:9/nada");
    gestor->AddNotificacao("Página", t, 60);
    tique();
    // Here the view is created, unlike with a refused address; the body comes back later, when the
    // failed load is reported.
    ASSERT_NE(t->WVBrowser1, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t->lbCorpo->isVisible(); }, 30000));
    EXPECT_FALSE(t->WVWindowParent1->isVisible());
}
#endif

// A toast's handler that raises still lets the stack move on: nothing stays held.
TEST_F(Notificacoes, TratadorQueLevantaNaoSeguraOsToasts)
{
    QPointer<TfrNotificacaoPadrao> t = nova();
    gestor->AddNotificacao("Cursos", t, 1);
    for (int i = 0; i < 35; ++i) tique();
    bool seguravaDurante = false;
    // The manager runs the handler on the next turn of the event loop and holds the toasts while
    // it runs.
    gestor->executa(t, [&] {
        seguravaDurante = gestor->segurando();
        throw std::runtime_error("falha no tratador");
    });
    // The exception passes through the event loop to the caller, so the hold has to be released on
    // the way out and not after a normal return.
    EXPECT_THROW(QCoreApplication::processEvents(), std::runtime_error);
    EXPECT_TRUE(seguravaDurante);
    EXPECT_FALSE(gestor->segurando());
    agora = agora.addSecs(2);
    // 800 ms of ticks, more than the fold needs; with the hold left on, the toast would still be
    // there.
    for (int i = 0; i < 40; ++i) tique();
    apagaAdiados();
    EXPECT_FALSE(t); // folded and freed as usual
}
