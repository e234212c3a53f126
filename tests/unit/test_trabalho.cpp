// Jobs: one result to a context that lives, none to one that is gone or after a cancel,
// never inside the call that started them; a question asked off the window's thread comes
// back on the context's thread; an HTTP answer is cut while it streams once it passes its
// size.
#include <QCoreApplication>
#include <QPointer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "pedidohttp.h"
#include "trabalho.h"
#include "excecoes.h"
#include "trabalhoservidor.h"

namespace {
// A job that ends by itself after a while; counts how often it was stopped.
class TrabalhoDeTeste : public TTrabalho {
public:
    TrabalhoDeTeste(QObject *contexto, int *interrompidos) : TTrabalho(contexto), m_interrompidos(interrompidos) {}

protected:
    void comeca() override { QTimer::singleShot(30, this, [this] { entregaResultado(); }); }
    void interrompe() override { ++*m_interrompidos; }

private:
    int *m_interrompidos;
};

void gira(int ms = 150) { QTest::qWait(ms); }
} // namespace

TEST(Trabalho, UmResultadoSoParaQuemAindaEsta)
{
    enum Quando { Nunca, AntesDeComecar, EmCurso, Cancelado };
    struct Caso {
        const char *nome;
        Quando quando;
        int entregas, interrupcoes;
    };
    const Caso casos[] = {{"contexto vivo", Nunca, 1, 0},
                          {"contexto sai antes de começar", AntesDeComecar, 0, 0},
                          {"contexto sai com o trabalho em curso", EmCurso, 0, 1},
                          {"cancelado em curso", Cancelado, 0, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto *contexto = new QObject;
        int interrompidos = 0, entregas = 0;
        QPointer<TTrabalho> t = new TrabalhoDeTeste(contexto, &interrompidos);
        QObject::connect(t, &TTrabalho::resultado, contexto, [&] { ++entregas; });
        t->inicia();
        EXPECT_TRUE(t->emCurso());
        if (c.quando == AntesDeComecar) delete contexto;
        QCoreApplication::processEvents(); // started on this turn
        EXPECT_EQ(entregas, 0);            // never inside the call that started it
        if (c.quando == EmCurso) delete contexto;
        if (c.quando == Cancelado) EXPECT_TRUE(t->cancela());
        gira();
        EXPECT_EQ(entregas, c.entregas);
        EXPECT_EQ(interrompidos, c.interrupcoes);
        EXPECT_FALSE(t) << "the job deletes itself however it ends";
        if (c.quando == Nunca || c.quando == Cancelado) delete contexto;
    }
}

TEST(TrabalhoServidor, RespostaVoltaNaLinhaDoContexto)
{
    QObject contexto;
    QThread *linhaDaPergunta = nullptr, *linhaDaResposta = nullptr;
    int valor = 0;
    TTrabalhoServidor::roda<int>(
        &contexto,
        [&] {
            linhaDaPergunta = QThread::currentThread();
            return 42;
        },
        [&](int v) {
            linhaDaResposta = QThread::currentThread();
            valor = v;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhaDaResposta != nullptr; }, 5000));
    EXPECT_NE(linhaDaPergunta, QThread::currentThread());
    EXPECT_EQ(linhaDaResposta, QThread::currentThread());
    EXPECT_EQ(valor, 42);

    // What the question raises comes back as the failure, with its text; without a handler
    // of its own it goes into the event loop.
    QString erro;
    TTrabalhoServidor::roda<int>(
        &contexto, []() -> int { throw std::runtime_error("o servidor não respondeu"); }, [](int) {},
        [&](std::exception_ptr e) { erro = mensagemExcecao(e); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.isEmpty(); }, 5000));
    EXPECT_EQ(erro, "o servidor não respondeu");
    TTrabalhoServidor::roda(&contexto, [] { throw 7; }, [] {});
    ASSERT_TRUE(TTrabalhoServidor::aguardaTodos(5000));
    EXPECT_THROW(QCoreApplication::processEvents(), int);
}

TEST(TrabalhoServidor, ContextoQueSaiNaoRecebeAResposta)
{
    QSemaphore solta;
    std::atomic<bool> terminou{false};
    bool chegou = false;
    auto *contexto = new QObject;
    TTrabalhoServidor::roda<int>(
        contexto,
        [&] {
            solta.acquire(); // the question is still on its way when its asker goes
            terminou = true;
            return 1;
        },
        [&](int) { chegou = true; });
    delete contexto;
    solta.release();
    ASSERT_TRUE(TTrabalhoServidor::aguardaTodos(5000));
    EXPECT_TRUE(terminou);
    gira();
    EXPECT_FALSE(chegou);
}

// A service that streams a body far larger than the caller accepts, without announcing
// its size: the request is cut by what has arrived.
TEST(PedidoHttp, RespostaGrandeCortadaEnquantoChega)
{
    std::atomic<int> porta{0};
    std::atomic<qint64> enviados{0};
    std::atomic<bool> parar{false};
    std::thread servidor([&] {
        QTcpServer s;
        if (!s.listen(QHostAddress::LocalHost)) return;
        porta = s.serverPort();
        if (!s.waitForNewConnection(10000)) return;
        std::unique_ptr<QTcpSocket> c(s.nextPendingConnection());
        c->waitForReadyRead(5000);
        c->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
        const QByteArray bloco(64 * 1024, 'x');
        while (!parar && enviados < 64 * 1024 * 1024 && c->state() == QAbstractSocket::ConnectedState) {
            c->write(bloco);
            c->waitForBytesWritten(1000);
            enviados += bloco.size();
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return porta > 0; }, 5000));
    TRequisicaoHttp req;
    req.endereco = QUrl(QStringLiteral("http://127.0.0.1:%1/sql").arg(porta.load()));
    req.corpo = "{}";
    req.bytesMaximos = 1024 * 1024;
    QObject contexto;
    std::optional<TRespostaHttp> r;
    auto *p = new TPedidoHttp(req, &contexto);
    QObject::connect(p, &TTrabalho::resultado, &contexto, [&](TTrabalho *t) { r = static_cast<TPedidoHttp *>(t)->resposta(); });
    p->inicia();
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 20000));
    parar = true;
    servidor.join();
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->erro.contains("tamanho máximo")) << r->erro.toStdString();
    EXPECT_TRUE(r->corpo.isEmpty());
}

TEST(PedidoHttp, EsperarNaLinhaDaJanelaRecusado)
{
    TRequisicaoHttp req;
    req.endereco = QUrl("http://127.0.0.1:1/sql");
    const TRespostaHttp r = TPedidoHttp::bloqueando(req);
    EXPECT_TRUE(r.erro.contains("não pode esperar na linha da janela")) << r.erro.toStdString();
}
