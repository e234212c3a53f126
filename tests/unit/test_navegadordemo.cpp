// The browser window: its settings, the close protocol (the page is closed and its host
// destroyed before the window closes) and the refusal of new windows.
#include <QDir>
#include <QHash>
#include <QHttpServer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <csignal>

#include "instalacao_teste.h"
#include "navegadordemo.h"

#ifdef TAVEX_NAVEGADOR_EMBUTIDO
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {
// The pages come from a loopback web server of the test's own: the browser window opens only
// http and https addresses.
class NavegadorDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        paginas["inicio.html"] = "<html><body><a id='nova' href='destino.html' target='_blank'>nova</a>"
                                 "<a id='mesma' href='destino.html'>mesma</a></body></html>";
        paginas["destino.html"] = "<html><body>destino</body></html>";
        servidor.route("/<arg>", [this](const QString &nome) {
            return QHttpServerResponse("text/html", paginas.value(nome));
        });
        const quint16 porta = servidor.listen(QHostAddress::LocalHost, 0);
        ASSERT_GT(porta, 0);
        inicio = QUrl(QStringLiteral("http://127.0.0.1:%1/inicio.html").arg(porta));
        inst.grava("edicao.ini", "[Navegador]\nPaginaInicial=" + inicio.toString().toUtf8() + "\nTitulo=Navegador de teste\n");
    }

    InstalacaoTeste inst{false};
    QHttpServer servidor;
    QHash<QString, QByteArray> paginas;
    QUrl inicio;
};
}

TEST_F(NavegadorDemo, JanelaDasConfiguracoes)
{
    TfrDCEF4Demo f;
    EXPECT_EQ(f.windowTitle(), "Navegador de teste");
    EXPECT_EQ(f.Edit1->text(), inicio.toString());
    EXPECT_EQ(f.size(), QSize(708, 451));
    EXPECT_EQ(f.Button1->text(), "Go");
    EXPECT_EQ(f.Button1->width(), 31);
    EXPECT_FALSE(f.Panel1->isEnabled());
    EXPECT_EQ(f.painelStatus0->width(), 100);
    EXPECT_EQ(f.painelStatus1->width(), 500);
    EXPECT_EQ(TfrDCEF4Demo::pastaCache(), inst.modulos() + "cache");
}

#ifdef TAVEX_NAVEGADOR_EMBUTIDO
namespace {
QWebEnginePage *pagina(TfrDCEF4Demo *f) { return qobject_cast<QWebEngineView *>(f->navegador())->page(); }

void executa(TfrDCEF4Demo *f, const QString &js)
{
    bool feito = false;
    pagina(f)->runJavaScript(js, [&](const QVariant &) { feito = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return feito; }, 20000)) << js.toStdString();
}
}

TEST_F(NavegadorDemo, FecharAntesDoNavegadorExistirNaoComecaNada)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    QPointer<TfrDCEF4Demo> f = new TfrDCEF4Demo;
    f->Show();
    ASSERT_NE(f->navegador(), nullptr);
    ASSERT_FALSE(f->Panel1->isEnabled());
    EXPECT_FALSE(f->close());
    EXPECT_FALSE(f->Closing());
    QTest::qWait(200);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->CEFWindowParent1);
    EXPECT_FALSE(f->Closing());
    EXPECT_TRUE(f->Panel1->isEnabled()); // the browser came, and nothing was closing it
    delete f.data();
}

TEST_F(NavegadorDemo, ProtocoloDeFechamento)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    for (const bool naAreaDeTrabalho : {false, true}) {
        SCOPED_TRACE(naAreaDeTrabalho ? "dentro da janela principal" : "janela livre");
        QMdiArea area;
        if (naAreaDeTrabalho) {
            TForm::setAreaMDI(&area);
            area.show();
        }
        QPointer<TfrDCEF4Demo> f = new TfrDCEF4Demo;
        f->Show();
        TForm::setAreaMDI(nullptr);
        QWidget *moldura = TUtilForms_QTX::moldura(f);
        ASSERT_EQ(moldura != f.data(), naAreaDeTrabalho);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Panel1->isEnabled(); }, 20000));
        QStringList ordem;
        bool visivelAoDestruir = false, podiaFechar = true;
        QObject::connect(f->CEFWindowParent1, &QObject::destroyed, [&] {
            ordem << "hospedeiro";
            visivelAoDestruir = f->isVisible();
            podiaFechar = f->canClose();
        });
        QObject::connect(f, &QObject::destroyed, [&] { ordem << "janela"; });

        EXPECT_FALSE(f->property("fechando").toBool());
        EXPECT_FALSE(moldura->close()); // the first request only starts the protocol
        EXPECT_TRUE(f->Closing());
        EXPECT_TRUE(f->property("fechando").toBool()); // others waiting for it know it is on its way
        EXPECT_FALSE(f->Panel1->isEnabled());
        EXPECT_TRUE(f->CEFWindowParent1); // destroyed on a later turn, never inside the request
        EXPECT_FALSE(moldura->close());    // a second request while closing starts nothing new
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 20000));
        EXPECT_EQ(ordem, (QStringList{"hospedeiro", "janela"}));
        EXPECT_TRUE(visivelAoDestruir);
        EXPECT_FALSE(podiaFechar);
    }
}

TEST_F(NavegadorDemo, PaginaQueNaoRespondeNaoPrendeAJanela)
{
    // A page that never answers the close request (hung, or its process gone): the window
    // still goes, its host first.
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    for (const bool morta : {false, true}) {
        SCOPED_TRACE(morta ? "processo da pagina encerrado" : "pagina travada");
        QPointer<TfrDCEF4Demo> f = new TfrDCEF4Demo;
        f->Show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Panel1->isEnabled(); }, 20000));
        bool carregou = false;
        QObject::connect(pagina(f), &QWebEnginePage::loadFinished, [&](bool ok) { carregou = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return carregou; }, 30000));
        if (morta) {
            bool terminou = false;
            QObject::connect(pagina(f), &QWebEnginePage::renderProcessTerminated, [&] { terminou = true; });
            ::kill(pagina(f)->renderProcessPid(), SIGKILL);
            ASSERT_TRUE(QTest::qWaitFor([&] { return terminou; }, 20000));
        } else {
            pagina(f)->runJavaScript("setTimeout(function(){ for(;;){} }, 0)");
            QTest::qWait(300);
        }
        QPointer<QWidget> hospedeiro = f->CEFWindowParent1.data();
        EXPECT_FALSE(f->close());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 30000));
        EXPECT_FALSE(hospedeiro);
    }
}

TEST_F(NavegadorDemo, NovaJanelaCanceladaMesmaAbaCarrega)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    TfrDCEF4Demo f;
    QString duranteACarga;
    f.Show();
    ASSERT_NE(f.navegador(), nullptr);
    // Connected after the window's own handler: sees what it left.
    QObject::connect(pagina(&f), &QWebEnginePage::loadStarted, [&] { duranteACarga = f.painelStatus0->text(); });
    bool carregou = false;
    QObject::connect(pagina(&f), &QWebEnginePage::loadFinished, [&](bool ok) { carregou = ok; });
    f.Button1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carregou; }, 30000));
    EXPECT_EQ(duranteACarga, "Loading...");
    EXPECT_EQ(f.painelStatus0->text(), "");
    EXPECT_EQ(pagina(&f)->url(), inicio);

    executa(&f, "document.getElementById('nova').click()");
    executa(&f, "window.open('destino.html', 'outra')");
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.popupsCancelados() == 2; }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(pagina(&f)->url(), inicio);

    carregou = false;
    executa(&f, "document.getElementById('mesma').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return carregou; }, 30000));
    EXPECT_EQ(pagina(&f)->url().fileName(), "destino.html");
    EXPECT_EQ(f.popupsCancelados(), 2);
}

TEST_F(NavegadorDemo, BarraEPaginaInicialSoAbremHttpEHttps)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    {
        TfrDCEF4Demo f;
        bool carregou = false;
        f.Show();
        ASSERT_NE(f.navegador(), nullptr);
        QObject::connect(pagina(&f), &QWebEnginePage::loadFinished, [&](bool ok) { carregou = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return carregou && f.Panel1->isEnabled(); }, 30000));
        const QString titulo = pagina(&f)->title();
        for (const char *t : {"file:///etc/hostname", "smb://servidor/pasta", "javascript:document.title='x'",
                              "data:text/html,<title>x</title>", "www.exemplo.com.br/pagina", "-opcao"}) {
            SCOPED_TRACE(t);
            f.painelStatus1->clear();
            f.Edit1->setText(QString::fromUtf8(t));
            f.Button1Click();
            QTest::qWait(300);
            EXPECT_EQ(pagina(&f)->url(), inicio);
            EXPECT_EQ(pagina(&f)->title(), titulo);
            EXPECT_TRUE(f.painelStatus1->text().contains("recusado")) << f.painelStatus1->text().toStdString();
        }
    }
    // A home page of another scheme is not loaded at all.
    inst.grava("edicao.ini", "[Navegador]\nPaginaInicial=file:///etc/hostname\n");
    TfrDCEF4Demo f;
    f.Show();
    ASSERT_NE(f.navegador(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Panel1->isEnabled(); }, 30000));
    QTest::qWait(500);
    EXPECT_NE(pagina(&f)->url().scheme(), "file");
}
#else
TEST_F(NavegadorDemo, SemNavegadorAvisaEFecha)
{
    inst.roteiro("dialogo .* => OK\n");
    QPointer<TfrDCEF4Demo> f = new TfrDCEF4Demo;
    f->Show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 10000));
    EXPECT_TRUE(inst.transcricao().contains("não está disponível"));
}
#endif
