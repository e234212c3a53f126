// The browser window: its settings, the close protocol (the page is closed and its host
// destroyed before the window closes), the refusal of new windows, the profile kept in the
// OS user's own folder and downloads saved there after a question.
#include <QDir>
#include <QHash>
#include <QHttpServer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <csignal>

#include "downloadnavegador.h"
#include "gravalog.h"
#include "instalacao_teste.h"
#include "navegadordemo.h"

#ifdef TAVEX_NAVEGADOR_EMBUTIDO
#include <QWebEnginePage>
#include <QWebEngineProfile>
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
        // The page is looked up when the request arrives, so a test may replace an entry of
        // paginas after SetUp and the next load gets the new text. A name not in the table gets an
        // empty body. The server answers from the event loop, so a test has to wait with QTest
        // functions that keep it running.
        servidor.route("/<arg>", [this](const QString &nome) {
            return QHttpServerResponse("text/html", paginas.value(nome));
        });
        // Port 0 lets the system pick a free one; listen returns the port chosen, or 0 when it
        // fails.
        const quint16 porta = servidor.listen(QHostAddress::LocalHost, 0);
        ASSERT_GT(porta, 0);
        inicio = QUrl(QStringLiteral("http://127.0.0.1:%1/inicio.html").arg(porta));
        // The OS user's folders of this test: data (the profile) and downloads.
        qputenv("XDG_DATA_HOME", QFile::encodeName(usuario.path() + "/dados"));
        QDir().mkpath(usuario.path() + "/baixados");
        // Qt takes the download folder from this file on Linux, so downloads land in the temporary
        // folder and not in that of whoever runs the tests.
        QFile dirs(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs");
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(usuario.path()) + "/baixados\"\n");
        // Written last because the home page's address holds the port, known only after listen. A
        // window has to be created after this to find these settings.
        inst.grava("edicao.ini", "[Navegador]\nPaginaInicial=" + inicio.toString().toUtf8() + "\nTitulo=Navegador de teste\n");
    }

    void TearDown() override
    {
        // The configuration folder outlives this test, while the download folder named in the file
        // goes away with the fixture.
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs");
        qunsetenv("XDG_DATA_HOME");
    }

    QTemporaryDir usuario;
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
    // The window was created but not shown: the panel stays disabled until the browser exists.
    EXPECT_FALSE(f.Panel1->isEnabled());
    EXPECT_EQ(f.painelStatus0->width(), 100);
    EXPECT_EQ(f.painelStatus1->width(), 500);
    // The profile is the OS user's, never one folder of the installation for everybody.
    EXPECT_EQ(TfrDCEF4Demo::pastaPerfil(), usuario.path() + "/dados/Quarvel/tavex/navegador");
}

TEST_F(NavegadorDemo, NomeDoDownloadSoOBaseENuncaSobrescreve)
{
    EXPECT_EQ(TDownloadNavegador::pasta(), usuario.path() + "/baixados");
    struct Caso { const char *sugerido; const char *nome; };
    // Only what follows the last slash or backslash is kept, then leading dots and spaces go:
    // "../../.bashrc" gives ".bashrc" and then "bashrc". Control characters vanish, while
    // characters such as < : | ? * each become an underscore. When nothing is left, as with
    // "sub/pasta/" or "..", the name is "download".
    const Caso casos[] = {
        {"relatorio.pdf", "relatorio.pdf"},
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"C:\\Windows\\win.ini", "win.ini"},
        {"sub/pasta/", "download"},
        {"..", "download"},
        {"", "download"},
        {"  . oculto.txt ", "oculto.txt"},
        {"a\nb\r\tc\x01.txt", "abc.txt"},
        {"<b>negrito<b>.html", "_b_negrito_b_.html"},
        {"x:y|z?*\".txt", "x_y_z___.txt"},
        {"nota fiscal (2).xml", "nota fiscal (2).xml"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TDownloadNavegador::nomeSeguro(QString::fromUtf8(c.sugerido)), QString::fromUtf8(c.nome)) << c.sugerido;
    const QString longo = TDownloadNavegador::nomeSeguro(QString(400, 'a') + ".pdf");
    // The cut falls on the stem and spares the extension: of 404 characters, 146 letters and
    // ".pdf" remain.
    EXPECT_EQ(longo.size(), 150);
    EXPECT_TRUE(longo.endsWith(".pdf"));

    // A file already there, and a link planted in the next name, are never written through.
    const QString pasta = usuario.path() + "/baixados";
    {
        // The inner block closes the file, so its text is on disk before the link to it is made.
        QFile alvo(inst.raiz() + "/alvo.txt");
        ASSERT_TRUE(alvo.open(QIODevice::WriteOnly));
        alvo.write("intocado");
    }
    ASSERT_TRUE(QFile(pasta + "/a.txt").open(QIODevice::WriteOnly));
    // The link takes the very name that would come next after a.txt; opening it for writing would
    // reach alvo.txt, outside the download folder.
    ASSERT_TRUE(QFile::link(inst.raiz() + "/alvo.txt", pasta + "/a (1).txt"));
    // a.txt and a (1).txt are both taken, the latter by the link, so 2 is the first free number.
    EXPECT_EQ(TDownloadNavegador::reserva(pasta, "a.txt"), pasta + "/a (2).txt");
    // Nothing was written between the two calls: the name returned by the first already counts as
    // taken, so two downloads cannot be given the same one.
    EXPECT_EQ(TDownloadNavegador::reserva(pasta, "a.txt"), pasta + "/a (3).txt");
    EXPECT_EQ(TDownloadNavegador::reserva(pasta, "pacote.tar.gz"), pasta + "/pacote.tar.gz");
    // The number goes before the last extension only, and at the end when there is none, as with
    // LEIAME below.
    EXPECT_EQ(TDownloadNavegador::reserva(pasta, "pacote.tar.gz"), pasta + "/pacote.tar (1).gz");
    EXPECT_EQ(TDownloadNavegador::reserva(pasta, "LEIAME"), pasta + "/LEIAME");
    EXPECT_EQ(TDownloadNavegador::reserva(pasta, "LEIAME"), pasta + "/LEIAME (1)");
    QFile alvo(inst.raiz() + "/alvo.txt");
    ASSERT_TRUE(alvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(alvo.readAll(), "intocado");
}

#ifdef TAVEX_NAVEGADOR_EMBUTIDO
namespace {
// Valid only once navegador() returns the web view: before that the cast gives null and there is
// no page to ask for. Callers check navegador() or wait for the panel first.
QWebEnginePage *pagina(TfrDCEF4Demo *f) { return qobject_cast<QWebEngineView *>(f->navegador())->page(); }

// Shows the window and loads its home page; whether it loaded.
bool mostraECarrega(TfrDCEF4Demo *f)
{
    f->Show();
    if (!f->navegador()) return false;
    bool carregou = false;
    // The handler writes to a local variable, hence the disconnect before returning: a later load
    // would otherwise write to a variable that no longer exists.
    const QMetaObject::Connection c =
        QObject::connect(pagina(f), &QWebEnginePage::loadFinished, [&](bool ok) { carregou = ok; });
    f->Button1Click();
    // A failed load leaves the flag false and the wait goes on, so false means that no load
    // succeeded within 30 seconds.
    const bool ok = QTest::qWaitFor([&] { return carregou; }, 30000);
    QObject::disconnect(c);
    return ok;
}

// runJavaScript returns at once and its callback comes through the event loop. The callback tells
// only that the script ran; a navigation or download it started may still be under way, so callers
// wait for that separately.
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
    // No event has been processed since the browser was asked for, so it cannot be ready. The
    // request is refused outright, and Closing stays false because the protocol has not begun.
    EXPECT_FALSE(f->close());
    EXPECT_FALSE(f->Closing());
    // Gives the event loop time to finish creating the browser, and time for any closing wrongly
    // begun above to show itself.
    QTest::qWait(200);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->CEFWindowParent1);
    EXPECT_FALSE(f->Closing());
    EXPECT_TRUE(f->Panel1->isEnabled()); // the browser came, and nothing was closing it
    // The refused request left the window alive, so the test has to delete it.
    delete f.data();
}

TEST_F(NavegadorDemo, ProtocoloDeFechamento)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    // Inside the main window the form sits in a frame, and the close request reaches the frame
    // first; both paths have to follow the same order.
    for (const bool naAreaDeTrabalho : {false, true}) {
        SCOPED_TRACE(naAreaDeTrabalho ? "dentro da janela principal" : "janela livre");
        QMdiArea area;
        if (naAreaDeTrabalho) {
            TForm::setAreaMDI(&area);
            area.show();
        }
        QPointer<TfrDCEF4Demo> f = new TfrDCEF4Demo;
        f->Show();
        // The area is a static setting and points to a local of this loop, so it is cleared as
        // soon as the window has taken its place.
        TForm::setAreaMDI(nullptr);
        QWidget *moldura = TUtilForms_QTX::moldura(f);
        // A free window is its own frame; inside the area the frame is another widget.
        ASSERT_EQ(moldura != f.data(), naAreaDeTrabalho);
        // A request made before the browser is ready would be refused without starting the
        // protocol.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Panel1->isEnabled(); }, 20000));
        QStringList ordem;
        // The starting values are the opposite of those expected, so the test also fails if the
        // host's handler never runs.
        bool visivelAoDestruir = false, podiaFechar = true;
        // The handler may still use the form because the host goes first. At that moment the
        // window must be visible and not yet allowed to close.
        QObject::connect(f->CEFWindowParent1, &QObject::destroyed, [&] {
            ordem << "hospedeiro";
            visivelAoDestruir = f->isVisible();
            podiaFechar = f->canClose();
        });
        // By the time this signal comes the derived parts of the form are gone, so the handler
        // touches nothing but the list.
        QObject::connect(f, &QObject::destroyed, [&] { ordem << "janela"; });

        EXPECT_FALSE(f->property("fechando").toBool());
        EXPECT_FALSE(moldura->close()); // the first request only starts the protocol
        EXPECT_TRUE(f->Closing());
        EXPECT_TRUE(f->property("fechando").toBool()); // others waiting for it know it is on its way
        EXPECT_FALSE(f->Panel1->isEnabled());
        EXPECT_TRUE(f->CEFWindowParent1); // destroyed on a later turn, never inside the request
        EXPECT_FALSE(moldura->close());    // a second request while closing starts nothing new
        // The window deletes itself at the end of the protocol, which clears the QPointer; the
        // wait runs the event loop that the later steps depend on.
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
        // There is no click on the button here: the load awaited is the one the window starts by
        // itself with the home page.
        QObject::connect(pagina(f), &QWebEnginePage::loadFinished, [&](bool ok) { carregou = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return carregou; }, 30000));
        if (morta) {
            bool terminou = false;
            // The close request is made only after the engine has reported the end of the process,
            // so the window faces a page already known to be dead.
            QObject::connect(pagina(f), &QWebEnginePage::renderProcessTerminated, [&] { terminou = true; });
            ::kill(pagina(f)->renderProcessPid(), SIGKILL);
            ASSERT_TRUE(QTest::qWaitFor([&] { return terminou; }, 20000));
        } else {
            // The timer lets runJavaScript return before the endless loop starts; the pause after
            // it gives the loop time to take hold, leaving the page unable to answer.
            pagina(f)->runJavaScript("setTimeout(function(){ for(;;){} }, 0)");
            QTest::qWait(300);
        }
        // Watches the host itself, to show that it was destroyed along with the window and not
        // left behind.
        QPointer<QWidget> hospedeiro = f->CEFWindowParent1.data();
        EXPECT_FALSE(f->close());
        // The 30 seconds are only the test's limit; the window has to give up on the page by
        // itself before that.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 30000));
        EXPECT_FALSE(hospedeiro);
    }
}

TEST_F(NavegadorDemo, PerfilNaPastaDoUsuario)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    TfrDCEF4Demo f;
    f.Show();
    ASSERT_NE(f.navegador(), nullptr);
    QWebEngineProfile *perfil = pagina(&f)->profile();
    const QString pasta = usuario.path() + "/dados/Quarvel/tavex/navegador";
    // An off-the-record profile would keep its data in memory, and the folder checks below would
    // say nothing about where a session is stored.
    EXPECT_FALSE(perfil->isOffTheRecord());
    EXPECT_TRUE(perfil->cachePath().startsWith(pasta)) << perfil->cachePath().toStdString();
    EXPECT_TRUE(perfil->persistentStoragePath().startsWith(pasta)) << perfil->persistentStoragePath().toStdString();
    // Qt's permission flags use one hexadecimal digit each for owner, user, group and others, so
    // the mask covers the last two: a folder open to its owner alone gives 0x7700, and the result
    // is 0.
    EXPECT_EQ(QFileInfo(pasta).permissions() & 0x0077, 0) << "the profile is readable by others";
    bool carregou = false;
    QObject::connect(pagina(&f), &QWebEnginePage::loadFinished, [&](bool ok) { carregou = ok; });
    f.Button1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carregou; }, 30000));
    // Makes the engine store something, so that a profile in the wrong place would have left its
    // traces in the modules folder.
    executa(&f, "localStorage.setItem('chave', 'valor')");
    EXPECT_FALSE(QFileInfo::exists(inst.modulos() + "cache"));
    EXPECT_TRUE(QDir(inst.modulos()).entryList({"cache*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(NavegadorDemo, DownloadDepoisDaPerguntaNaPastaDoUsuario)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    const QString pasta = usuario.path() + "/baixados";
    {
        // Takes the name the first download will suggest, so saving has to move on to "a (1).txt".
        QFile antigo(pasta + "/a.txt");
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    // Replaced before the window loads it. The download attribute makes each click a download and
    // suggests the file name, path parts included in the third.
    paginas["inicio.html"] = "<html><body>"
                             "<a id='a' href='data:text/plain,novo' download='a.txt'>a</a>"
                             "<a id='b' href='data:text/plain,recusado' download='b.txt'>b</a>"
                             "<a id='c' href='data:text/plain,fora' download='../../fora.txt'>c</a>"
                             "</body></html>";
    // The question about b.txt fits both lines and has to get the No of the first; the others fit
    // only the general one.
    inst.roteiro("dialogo Deseja salvar o arquivo \"b.txt\" => Não\n"
                 "dialogo Deseja salvar o arquivo => Sim\n");
    TfrDCEF4Demo f;
    ASSERT_TRUE(mostraECarrega(&f));
    // A file that does not exist yet reads as empty, so this can be polled while the download
    // runs.
    const auto conteudo = [](const QString &caminho) {
        QFile a(caminho);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    };

    executa(&f, "document.getElementById('a').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return conteudo(pasta + "/a (1).txt") == "novo"; }, 20000))
        << inst.transcricao().toStdString();
    EXPECT_EQ(conteudo(pasta + "/a.txt"), "antigo") << "an existing file was overwritten";
    // The question shows the suggested name, a.txt, although the file is saved as "a (1).txt". The
    // transcript holds the text, the buttons and the answer, separated by tabs.
    EXPECT_TRUE(inst.transcricao().contains(
        QStringLiteral("Deseja salvar o arquivo \"a.txt\" na pasta %1?\t&Sim|&Não\t&Sim").arg(pasta)))
        << inst.transcricao().toStdString();

    executa(&f, "document.getElementById('b').click()");
    // The refusal has to be on record first: before the question is answered, a missing file would
    // prove nothing. The pause then gives a wrong save time to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inst.transcricao().contains("\"b.txt\" na pasta " + pasta + "?\t&Sim|&Não\t&Não"); }, 20000));
    QTest::qWait(500);
    EXPECT_FALSE(QFileInfo::exists(pasta + "/b.txt")) << "saved without the user's yes";

    // A name with path parts lands in the download folder all the same.
    executa(&f, "document.getElementById('c').click()");
    // Waits for the text and also for the last *.download file to go, because the count at the end
    // needs a folder that has settled.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return conteudo(pasta + "/fora.txt") == "fora" && QDir(pasta).entryList({"*.download"}, QDir::Files).isEmpty();
    }, 20000)) << QDir(pasta).entryList().join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(usuario.path() + "/fora.txt"));
    EXPECT_FALSE(QFileInfo::exists(inst.raiz() + "/fora.txt"));
    // The three are the old a.txt, "a (1).txt" and fora.txt; hidden files are counted so that no
    // remnant goes unnoticed.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden).size(), 3) << QDir(pasta).entryList().join(' ').toStdString();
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
    // One for the link with target _blank and one for window.open: each refusal is counted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.popupsCancelados() == 2; }, 20000));
    // A refused window must not turn into a navigation of this page either, and that would take a
    // moment to show.
    QTest::qWait(300);
    EXPECT_EQ(pagina(&f)->url(), inicio);

    // Still true from the first load; without the reset the wait below would end at once.
    carregou = false;
    executa(&f, "document.getElementById('mesma').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return carregou; }, 30000));
    EXPECT_EQ(pagina(&f)->url().fileName(), "destino.html");
    EXPECT_EQ(f.popupsCancelados(), 2);
}

// Links, forms and redirects of a page go through the link policy: only http and https lead
// anywhere, and each refusal leaves a log line; a jump inside the page is no navigation.
TEST_F(NavegadorDemo, LinksDaPaginaSoLevamAHttpEHttps)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
    QTemporaryDir logs;
    // The log folder is a static setting shared by the whole program, so the old value is kept and
    // put back at the end.
    const QString pastaLog = TGravaLogArquivoTXT::PastaPadrao;
    TGravaLogArquivoTXT::PastaPadrao = logs.path();
    paginas["inicio.html"] = "<html><body><a id='ancora' href='#fim'>fim</a>"
                             "<a id='file' href='file:///etc/hostname'>f</a>"
                             "<a id='smb' href='smb://servidor/pasta'>s</a>"
                             "<a id='data' href='data:text/html,<title>x</title>'>d</a>"
                             "<form id='form' action='file:///etc/hostname'></form>"
                             "<a id='mesma' href='destino.html'>mesma</a><p id='fim'>fim</p></body></html>";
    TfrDCEF4Demo f;
    ASSERT_TRUE(mostraECarrega(&f));
    // Read anew on each call; before the first line is logged the file may not exist, and the
    // result is an empty text.
    const auto log = [&] {
        QFile a(logs.filePath("tavex.log"));
        return a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString();
    };
    // A real click of the mouse (a page's own script may not start another program at all).
    const auto clica = [&](const char *id) {
        // The script returns the centre of the element as a list of two numbers, relative to the
        // visible page, which serve as widget coordinates for the click.
        QVariant centro;
        bool pronto = false;
        pagina(&f)->runJavaScript(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                                 "return [r.left+r.width/2, r.top+r.height/2];})()").arg(QLatin1String(id)),
                                  [&](const QVariant &v) { centro = v; pronto = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return pronto; }, 10000));
        const QVariantList xy = centro.toList();
        ASSERT_EQ(xy.size(), 2);
        // The view hands its input to an inner widget, its focus proxy, and the click has to go
        // there; the view itself serves when there is none.
        QWidget *alvo = f.navegador()->focusProxy() ? f.navegador()->focusProxy() : f.navegador();
        QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(int(xy[0].toDouble()), int(xy[1].toDouble())));
    };
    clica("ancora");
    // Counted after the click on the anchor, so only a refusal that comes later ends the wait
    // below.
    const qsizetype antes = log().count("Endereço recusado");
    clica("smb");
    EXPECT_TRUE(QTest::qWaitFor([&] { return log().count("Endereço recusado") > antes; }, 10000)) << log().toStdString();
    EXPECT_TRUE(log().contains("smb://servidor/pasta")) << log().toStdString();
    // The jump to the anchor may have left #fim in the address, so the fragment is dropped before
    // comparing.
    EXPECT_EQ(pagina(&f)->url().adjusted(QUrl::RemoveFragment), inicio);
    // The engine itself never leaves an http page for a local file or a data page.
    for (const char *id : {"file", "data"}) {
        clica(id);
        // Nothing signals a navigation that does not happen, so the test allows it some time and
        // then compares the address.
        QTest::qWait(300);
        EXPECT_EQ(pagina(&f)->url().adjusted(QUrl::RemoveFragment), inicio) << id;
    }
    EXPECT_FALSE(log().contains("#fim")) << "a jump inside the page was taken for a link";
    bool carregou = false;
    QObject::connect(pagina(&f), &QWebEnginePage::loadFinished, [&](bool ok) { carregou = ok; });
    // An ordinary link still has to work after all the refusals.
    executa(&f, "document.getElementById('mesma').click()");
    ASSERT_TRUE(QTest::qWaitFor([&] { return carregou; }, 30000));
    EXPECT_EQ(pagina(&f)->url().fileName(), "destino.html");
    TGravaLogArquivoTXT::PastaPadrao = pastaLog;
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
        // Two of the addresses below would set the title to x, so a title that stays the same
        // shows that neither took effect.
        const QString titulo = pagina(&f)->title();
        // An address without a scheme is refused too, not completed with http, as is text that
        // looks like a command-line option.
        for (const char *t : {"file:///etc/hostname", "smb://servidor/pasta", "javascript:document.title='x'",
                              "data:text/html,<title>x</title>", "www.exemplo.com.br/pagina", "-opcao"}) {
            SCOPED_TRACE(t);
            // Cleared each time, so that the refusal read below belongs to this address and not to
            // the one before.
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
    // Created after the settings were rewritten, and after the inner block has destroyed the first
    // window, so this one starts with the file address.
    TfrDCEF4Demo f;
    f.Show();
    ASSERT_NE(f.navegador(), nullptr);
    // The browser still has to become ready: a refused home page must not leave the window with
    // its panel disabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Panel1->isEnabled(); }, 30000));
    QTest::qWait(500);
    EXPECT_NE(pagina(&f)->url().scheme(), "file");
}
#else
TEST_F(NavegadorDemo, SemNavegadorAvisaEFecha)
{
    // Any dialog is answered with OK, so the warning cannot hold up the test.
    inst.roteiro("dialogo .* => OK\n");
    QPointer<TfrDCEF4Demo> f = new TfrDCEF4Demo;
    f->Show();
    // The window has to go away by itself after the warning: nothing here asks it to close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 10000));
    EXPECT_TRUE(inst.transcricao().contains("não está disponível"));
}
#endif
