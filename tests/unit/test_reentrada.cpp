// Whoever asks the outside world for something may be gone before the answer: a window
// closed by the user, by a change of user or by a theme pass, a toast whose time runs out
// or that the user closes. Each row frees the asker while its call is on its way to a
// service that answers only then, and the answer must find nothing to write to. A second
// press while a call travels starts nothing.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "aplicacao.h"
#include "avisosweb.h"
#include "destacafaqsweb.h"
#include "forms.h"
#include "gestornotificacoes.h"
#include "instalacao_teste.h"
#include "mensagemtimer.h"
#include "notificacaopadrao.h"
#include "packagesutil.h"
#include "selecionatema.h"
#include "servicolento_teste.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "temas.h"
#include "util_qtx.h"
#include "webgetsqlproxy.h"

namespace {
class Reentrada : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraComoMaster(inst, "dialogo Para aplicar o novo tema => Sim\ndialogo .* => OK\n");
        inst.grava("edicao.ini", QStringLiteral("[Web]\nServicoSQL=%1\nTempoLimiteMs=20000\n").arg(servico.endereco()).toUtf8());
        TWebGetSqlComProxyTavex::instala();
        janela = new TfrTavex;
        janela->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        servico.libera();
        QTest::qWait(50);
        delete janela;
        TWebGetSqlQTX::defineTransporte(nullptr);
        TfrSelecionaTema::defineAgendaPasso({});
        Detoursvcl::SetTema("Windows");
        saiDoMaster();
    }
    // Once the service has the request (the call is on its way, whether or not its caller
    // waits inside it), `liberta` frees the asker and the service answers.
    void quandoChegar(std::function<void()> liberta)
    {
        const qsizetype antes = servico.quantos();
        auto *vigia = new QTimer(qApp);
        QObject::connect(vigia, &QTimer::timeout, qApp, [this, vigia, antes, liberta] {
            if (servico.quantos() <= antes) return;
            vigia->deleteLater();
            vigia->stop();
            liberta();
            servico.libera();
        });
        vigia->start(5);
    }
    TfrDestacaFAQsWeb *abreEditor()
    {
        auto *f = qobject_cast<TfrDestacaFAQsWeb *>(TPackagesUtil::CarregaFormParamsObj("TfrDestacaFAQsWeb", janela, {}));
        EXPECT_NE(f, nullptr);
        QApplication::processEvents();
        return f;
    }
    // A toast of the kind given, in the manager's hands.
    TfrNotificacaoPadrao *toast(const QString &tipo, int segundos)
    {
        auto *t = new TfrNotificacaoPadrao(janela);
        t->lbTitulo->setText(tipo);
        t->MostraCorpoSemNavegador();
        TGestorDeNotificacoes::de(janela)->AddNotificacao(tipo, t, segundos);
        return t;
    }

    InstalacaoTeste inst;
    ServicoLento servico;
    TfrTavex *janela = nullptr;
};

// Every way the shell frees a screen while it waits on the web.
TEST_F(Reentrada, EditorDeDestaquesLiberadoComAInstrucaoACaminho)
{
    struct Caso {
        const char *como;
        std::function<void(TfrTavex *, TfrDestacaFAQsWeb *)> liberta;
    };
    const Caso casos[] = {
        {"o usuário fecha", [](TfrTavex *, TfrDestacaFAQsWeb *f) { TUtilForms_QTX::moldura(f)->close(); }},
        {"troca de usuário", [](TfrTavex *j, TfrDestacaFAQsWeb *) { j->FechaTelas(); }},
        {"passo do tema",
         [](TfrTavex *j, TfrDestacaFAQsWeb *) {
             TfrSelecionaTema::defineAgendaPasso([](int) {}); // passes run here, by hand
             auto *d = new TfrSelecionaTema(j);
             d->show();
             auto *lista = d->findChild<QListWidget *>("lbTemas");
             lista->setCurrentItem(lista->findItems("Escuro", Qt::MatchExactly).value(0));
             d->Button1Click();
             QueueMatandoTela(); // the first open screen closes
         }},
        {"apagado adiante", [](TfrTavex *, TfrDestacaFAQsWeb *f) { f->deleteLater(); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        QPointer<TfrDestacaFAQsWeb> f = abreEditor();
        ASSERT_TRUE(f);
        quandoChegar([this, f, &c] { if (f) c.liberta(janela, f); });
        f->findChild<QLineEdit *>("edCODSIS")->setText("2");
        emit f->findChild<QLineEdit *>("edCODSIS")->editingFinished(); // reads the highlights
        // Nothing waited inside the handler: the window is still there when it returns.
        EXPECT_TRUE(f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 20000));
        QTest::qWait(100); // the answer comes and finds nobody
        EXPECT_EQ(janela->findChildren<TfrDestacaFAQsWeb *>().size(), 0);
    }
}

// "Destacar" pressed again while its first question travels starts nothing.
TEST_F(Reentrada, SegundoDestacarNaoComeca)
{
    QPointer<TfrDestacaFAQsWeb> f = abreEditor();
    ASSERT_TRUE(f);
    f->findChild<QLineEdit *>("edFAQID")->setText("101");
    auto *botao = f->findChild<QPushButton *>("btIncluir");
    botao->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.quantos() == 1; }, 10000));
    EXPECT_TRUE(f->ocupado());
    EXPECT_FALSE(botao->isEnabled());
    f->btIncluirClick();
    QTest::qWait(100);
    EXPECT_EQ(servico.quantos(), 1) << servico.pedidos().join("\n").toStdString();
    servico.libera();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->ocupado(); }, 10000));
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_TRUE(inst.transcricao().contains("FAQ 101 não encontrado")) << inst.transcricao().toStdString();
    delete f.data();
}

// A course toast freed while its enrolment travels: the enrolment arrives, nothing breaks.
TEST_F(Reentrada, ToastDoCursoLiberadoComAInscricaoACaminho)
{
    struct Caso {
        const char *como;
        int segundos;
        bool fecha;
    };
    for (const Caso &c : {Caso{"o tempo do toast acaba", 0, false}, Caso{"o usuário fecha", 60, true}}) {
        SCOPED_TRACE(c.como);
        janela->FJaSeIncreveuCurso = false;
        janela->FCursoIdRodando = 7;
        QPointer<TfrNotificacaoPadrao> t = toast(QStringLiteral("Curso %1").arg(c.segundos), c.segundos);
        TAvisosWeb *avisos = TAvisosWeb::de(janela);
        t->FOnFirstClickVideo = [avisos](QObject *) { avisos->OnClickCursoInscricao(); };
        const qsizetype antes = servico.quantos();
        quandoChegar([t, c] { if (t && c.fecha) t->btXClick(); });
        t->WVBrowser1WebMessageReceived("PrimeiroClique");
        EXPECT_EQ(servico.quantos(), antes); // nothing waited for inside the toast's handler
        EXPECT_TRUE(QTest::qWaitFor([&] { return !t && servico.quantos() == antes + 1; }, 20000));
        EXPECT_TRUE(servico.pedidos().last().contains("loginInscricao"));
    }
}

// A toast whose handler opens a message stays until the message returns, however its end
// comes meanwhile; then it goes as it would have.
TEST_F(Reentrada, ToastComMensagemAbertaFicaAteElaVoltar)
{
    struct Caso {
        const char *como;
        bool fecha;
    };
    for (const Caso &c : {Caso{"o tempo do toast acaba", false}, Caso{"o usuário fecha", true}}) {
        SCOPED_TRACE(c.como);
        QPointer<TfrNotificacaoPadrao> t = toast(QStringLiteral("Informativos %1").arg(c.fecha), c.fecha ? 60 : 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return t && t->isVisible(); }, 5000));
        bool vivoAoVoltar = false;
        t->OnClickBotaoAcao = [&, t](QObject *) {
            if (c.fecha) t->btXClick();
            QDialog mensagem; // the message the handler shows, answered after the toast's end
            QTimer::singleShot(1800, &mensagem, &QDialog::accept);
            mensagem.exec();
            vivoAoVoltar = !t.isNull();
        };
        t->btAcao->show();
        QTest::mouseClick(t->btAcao, Qt::LeftButton, {}, t->btAcao->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !t; }, 20000));
        EXPECT_TRUE(vivoAoVoltar);
    }
}

// "Novo Servidor" freed while its report travels; a second press starts nothing.
TEST_F(Reentrada, NovoServidorLiberadoComORelatoACaminhoEPressionadoDuasVezes)
{
    auto base = [] {
        TSQLMGRDoPool q;
        q->setSQL("INSERT INTO TBASES (BDCODIGO, BDSERVIDOR, BDNUMEROHD) VALUES (4321, 'SRV', :hd)");
        q->bind("hd", Uutilunificado::fNumeroHD());
        q->ExecSQL();
    };
    base();
    QPointer<TfrMensagemTimerMultiplasBases> m = new TfrMensagemTimerMultiplasBases(nullptr, "x", 0);
    m->NovoServidor();
    EXPECT_EQ(servico.quantos(), 0); // the report travels after the press has returned
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.quantos() == 1; }, 10000));
    m->NovoServidor();
    QTest::qWait(100);
    EXPECT_EQ(servico.quantos(), 1);
    delete m.data();
    servico.libera();
    QTest::qWait(200); // the answer finds nobody

    m = new TfrMensagemTimerMultiplasBases(nullptr, "x", 0);
    quandoChegar([m] { delete m.data(); });
    m->NovoServidor();
    EXPECT_TRUE(m); // freed only after the press returned
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m; }, 20000));
    QTest::qWait(200);
}
} // namespace
