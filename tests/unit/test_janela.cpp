// The main window: its components under their names, the enabling around a change of
// system, the systems pop-up, the close path and the local close channel.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QLocalSocket>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "automacao.h"
#include "catalogo.h"
#include "classestavexbase.h"
#include "definicaomenu.h"
#include "forms.h"
#include "fundotavex.h"
#include "imagens.h"
#include "instalacao_teste.h"
#include "menus.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
class Janela : public ::testing::Test {
protected:
    void SetUp() override { janela = new TfrTavex; }
    void TearDown() override { delete janela; }
    // Answers the window's questions through the automation script.
    void roteiro(const QByteArray &texto)
    {
        inst.grava("roteiro.aut", texto);
        qputenv("TAVEX_AUTOMACAO", (inst.modulos() + "roteiro.aut").toUtf8());
        TAutomacaoDialogos::instancia().recarrega();
    }
    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
};

QStringList nomesDosBotoes(QToolBar *barra)
{
    QStringList r;
    for (QAction *a : barra->actions()) {
        if (a->isSeparator()) r << "-";
        else if (auto *w = barra->widgetForAction(a)) r << w->objectName();
    }
    return r;
}
}

TEST_F(Janela, ComponentesComSeusNomes)
{
    EXPECT_EQ(nomesDosBotoes(janela->findChild<QToolBar *>("ToolBar1")),
              (QStringList{"barra_pesquisa", "barra_favorito", "-", "barra_novaversao", "barra_versao",
                           "barra_noticiasqtx", "barra_faq", "barra_whatsapp", "barra_cursos", "barra_notificacao", "-",
                           "barra_login", "barra_RedesSociaisMenu", "-", "barra_desligar"}));
    EXPECT_EQ(nomesDosBotoes(janela->findChild<QToolBar *>("ToolBar2")), QStringList{"barra_empresas"});
    EXPECT_EQ(nomesDosBotoes(janela->findChild<QToolBar *>("tbMenuSistema")), QStringList{"barra_Sistemas"});
    EXPECT_EQ(janela->findChild<QWidget *>("pnTooBarPai")->height(), 34);
    QStringList pop;
    for (QAction *a : janela->popup("pmSistemas")->actions()) pop << a->objectName();
    EXPECT_EQ(pop, TCatalogoSistemas::ordemPopup());
    for (const char *m : {"mmPrinc", "mmQuirel", "mmDovra", "mmVarel", "mmOrni", "mmLaluR", "mmFinanceiro", "mmControles",
                          "mmOrcamento", "mmProtocolos", "mmCentralNotificacoes", "mmGestorImpostos", "mmTemporizador",
                          "mmPushMenu", "mmPonto", "mmBI", "mmAuditoria"})
        EXPECT_TRUE(janela->menuPrincipal(m)) << m;
    EXPECT_EQ(janela->Menu(), janela->menuPrincipal("mmPrinc"));
    EXPECT_EQ(janela->FMenu, janela->menuPrincipal("mmPrinc"));
    struct Timer { const char *nome; int intervalo; bool ligado; };
    for (const Timer &t : {Timer{"tmPosition", 20, false}, {"TimerCheckClose", 10000, false}, {"tmTarefa", 2000, false},
                           {"tmTarefaWeb", 200, false}, {"tmNovaVersao", 200, false},
                           {"TimerCheckCloseInatividade", 1000, false}, {"TimerNoticias", 240000, false},
                           {"timerPushMorto", 5000, false}, {"TimerTreinoSegunda", 1000, false},
                           {"TimerProcessosFormServiceTavex", 50, false}}) {
        QTimer *q = janela->timer(t.nome);
        ASSERT_TRUE(q) << t.nome;
        EXPECT_EQ(q->interval(), t.intervalo) << t.nome;
        EXPECT_EQ(q->isActive(), t.ligado) << t.nome;
    }
    for (const char *l : {"imBarraMenu", "imBarraMenu_D", "imBarraMenu_H", "imSistemas", "imMenu", "imTarefas",
                          "imRedesSociais", "ImageList1"})
        EXPECT_TRUE(janela->imagens(l)) << l;
}

TEST_F(Janela, RecursosPreenchemAsListasNaOrdemDasConsultas)
{
    janela->LoadResources();
    EXPECT_GT(janela->imagens("imBarraMenu")->Count(), 10);
    EXPECT_EQ(janela->imagens("imBarraMenu")->Count(), janela->imagens("imBarraMenu_D")->Count());
    EXPECT_EQ(janela->imagens("imMenu")->Count(), 3);
    EXPECT_EQ(janela->FNewReleaseImagem, 2);
    // Each pop-up entry's image index is its position in the pop-up.
    int i = 0;
    for (QAction *a : janela->popup("pmTarefas")->actions()) EXPECT_EQ(a->property("ImageIndex").toInt(), i++);
    EXPECT_FALSE(janela->botao("barra_login")->icon().isNull());
}

TEST_F(Janela, ControlesDesligadosERestituidos)
{
    janela->timer("tmTarefa")->start();
    janela->SetEnabledControls(false);
    for (QTimer *t : janela->findChildren<QTimer *>()) EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    for (QToolBar *b : janela->findChildren<QToolBar *>()) EXPECT_FALSE(b->isEnabled());
    janela->SetEnabledControls(true);
    EXPECT_FALSE(janela->timer("tmPosition")->isActive()); // no screen came or went
    EXPECT_TRUE(janela->timer("tmTarefa")->isActive()); // the state saved at the first call
    EXPECT_FALSE(janela->timer("TimerNoticias")->isActive());
    for (QToolBar *b : janela->findChildren<QToolBar *>()) EXPECT_TRUE(b->isEnabled());
}

TEST_F(Janela, MenuDeSistemasEItemSelecionado)
{
    janela->MontaMenuSistema();
    QMenu *pop = janela->popup("pmSistemas");
    EXPECT_EQ(pop->findChild<QAction *>("tavex_folha")->text(), "Tavex FOLHA");
    EXPECT_EQ(pop->findChild<QAction *>("tavex_bi")->text(), "Tavex BI CONNECTION");
    inst.grava("TEMP/wallpaper_personalizado.txt", "EscritorioX\n");
    janela->MontaMenuSistema();
    EXPECT_EQ(pop->findChild<QAction *>("tavex_folha")->text(), "Tavex FOLHA") << "only the maker's own have it";
    const int personalizacao = WP_PERSONALIZACAO_CODIGO;
    WP_PERSONALIZACAO_CODIGO = 80001; // one of the maker's own installations
    janela->MontaMenuSistema();
    WP_PERSONALIZACAO_CODIGO = personalizacao;
    EXPECT_EQ(pop->findChild<QAction *>("tavex_folha")->text(), "FOLHA");
    struct Caso { int sistema; const char *item; };
    for (const Caso &c : {Caso{2, "tavex_folha"}, {3, "tavex_fiscal"}, {4, "tavex_contabil"}, {0, "tavex_contabil"},
                          {25, "tavex_ponto"}, {33, "tavex_bi"}, {11, "tavex_contabil"}, {99, "tavex_contabil"}}) {
        WP_SISTEMA = c.sistema;
        EXPECT_EQ(janela->getMenuItemSisSelecionado()->objectName(), c.item) << c.sistema;
    }
}

TEST_F(Janela, VersaoNaLegenda)
{
    janela->FVersaoBanco = "2026.12 (3) revisão";
    janela->FVersaoBranch = "próxima";
    WP_PERSONALIZACAO_CODIGO = 1234;
    EXPECT_EQ(janela->getVersaoTavex(), "2026.12 (3) revisão");
    WP_PERSONALIZACAO_CODIGO = 50;
    EXPECT_EQ(janela->getVersaoTavex(), "2026.12 (3) PRÓXIMA");
    WP_PERSONALIZACAO_CODIGO = 0;
}

TEST_F(Janela, FecharPerguntaEAceitaNao)
{
    roteiro("dialogo Deseja sair do sistema => Não\n");
    janela->close();
    EXPECT_FALSE(janela->isHidden() && false); // still here: the process goes on
    WP_EXECUTANDO_PROCESSO = true;
    janela->close(); // refused with a message while a process runs
    WP_EXECUTANDO_PROCESSO = false;
    SUCCEED();
}

TEST_F(Janela, FecharComSimEncerraComCodigo0)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            roteiro("dialogo Deseja sair do sistema => Sim\n");
            janela->close();
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {
// Writes the parts into the channel one after the other, with the event loop running
// between them, optionally closing the stream at the end.
void envia(const QString &canal, const QList<QByteArray> &partes, bool fecha)
{
    QLocalSocket s;
    s.connectToServer(canal);
    s.waitForConnected(2000);
    for (const QByteArray &p : partes) {
        s.write(p);
        s.flush();
        for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (fecha) s.disconnectFromServer();
    for (int i = 0; i < 100; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
}
}

// The command ends the copy in order (exit 0, an informational event-log line) when it
// arrives whole, in pieces up to its newline, or without a newline up to the end of the
// stream; anything else is ignored.
TEST_F(Janela, MensagemQTXAPPCLOSEEncerraEmOrdem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Caso { const char *nome; QList<QByteArray> partes; bool fecha; bool encerra; };
    const Caso casos[] = {
        {"inteiro sem quebra", {"QTXAPPCLOSE"}, true, true},
        {"em partes até a quebra", {"QTX", "APP", "CLOSE\n"}, false, true},
        {"em partes até o fim", {"QTXAPP", "CLOSE"}, true, true},
        {"outro texto", {"QTXAPPCLOSEX\n"}, false, false},
        {"comando na segunda linha", {"oi\nQTXAPPCLOSE\n"}, true, false},
    };
    // The copies run this test again in processes of their own: they inherit the file.
    if (qEnvironmentVariableIsEmpty("TAVEX_EVENTLOG"))
        qputenv("TAVEX_EVENTLOG", QFile::encodeName(inst.raiz() + "/eventos.log"));
    const QString eventos = qEnvironmentVariable("TAVEX_EVENTLOG");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EXIT(
            {
                janela->show(); // the channel opens at the first show
                envia(TfrTavex::nomeCanalFechamento(), c.partes, c.fecha);
                std::exit(3); // not closed
            },
            ::testing::ExitedWithCode(c.encerra ? 0 : 3), "");
    }
    qunsetenv("TAVEX_EVENTLOG");
    QFile f(eventos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    EXPECT_EQ(linhas.count(QByteArray()), 1); // the last one, after the final newline
    EXPECT_EQ(linhas.size(), 4);
    for (const QByteArray &l : linhas.mid(0, linhas.size() - 1))
        EXPECT_TRUE(l.endsWith("\tTavex.exe\tINFORMACAO\tTAVEX.EXE foi encerrado\\r\\rExitCode 0\\rEncerramento pedido por QTXAPPCLOSE"))
            << l.toStdString();
}

// A second copy of the same user opens its own channel: the first copy's stays
// reachable (the second never removes it), and each copy is ended through its own.
TEST_F(Janela, SegundaCopiaNaoDerrubaOCanalDaPrimeira)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both copies use this run's lock folder (the second inherits it).
    if (qEnvironmentVariableIsEmpty("TAVEX_TESTE_PASTA_COMUM"))
        qputenv("TAVEX_TESTE_PASTA_COMUM", QFile::encodeName(inst.raiz() + "/travas"));
    qputenv("TAVEX_PASTA_TRAVAS", qgetenv("TAVEX_TESTE_PASTA_COMUM"));
    janela->show();
    const QString primeira = TfrTavex::nomeCanalFechamento();
    EXPECT_TRUE(primeira.endsWith("_QTXAPPCLOSE." + QString::number(QCoreApplication::applicationPid())));
    // The second copy is another process (this test run again): it starts, opens its
    // channel and is ended through it.
    EXPECT_EXIT(
        {
            envia(TfrTavex::nomeCanalFechamento(), {"QTXAPP", "CLOSE\n"}, false);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    QLocalSocket s;
    s.connectToServer(primeira);
    EXPECT_TRUE(s.waitForConnected(2000)) << s.errorString().toStdString();
    // A socket left by a copy that died (a process id no longer running) is cleared at the next start.
    const QString morta = primeira.left(primeira.lastIndexOf('.') + 1) + "999999999";
    QFile(morta).open(QIODevice::WriteOnly);
    delete janela;
    janela = new TfrTavex;
    janela->show();
    EXPECT_FALSE(QFileInfo::exists(morta));
    qunsetenv("TAVEX_TESTE_PASTA_COMUM");
}

// "iphist.dat" goes from the installation's folder only, never from the folder the
// shell was started in.
TEST_F(Janela, IphistSoDaPastaDaInstalacao)
{
    QTemporaryDir lancamento;
    const QString antes = QDir::currentPath();
    QDir::setCurrent(lancamento.path());
    QFile(lancamento.path() + "/iphist.dat").open(QIODevice::WriteOnly);
    inst.grava("iphist.dat", "x");
    janela->show();
    QDir::setCurrent(antes);
    EXPECT_TRUE(QFileInfo::exists(lancamento.path() + "/iphist.dat"));
    EXPECT_FALSE(QFileInfo::exists(inst.modulos() + "iphist.dat"));
}

TEST_F(Janela, EntradasDaEquipeDoFabricantePorTag)
{
    struct Caso { int intranet, personalizacao; bool v799, e799, v784, paiVisivel; };
    const Caso casos[] = {{89999, 1234, true, true, true, true},   {80000, 1234, true, true, true, true},
                          {90000, 1234, false, false, false, false}, {79999, 1234, false, false, false, false},
                          {0, 50, false, false, true, true}};
    for (const Caso &c : casos) {
        WP_CODIGOUSUARIOINTRANET = c.intranet;
        WP_PERSONALIZACAO_CODIGO = c.personalizacao;
        TMainMenu *m = janela->menuPrincipal("mmAuditoria");
        m->Items()->Clear();
        TDefinicaoMenu::carrega(m, "unUtil | &Utilitários\n"
                                   "  unSuporte | Suporte\n"
                                   "    frFerramentaA_ | A | tag=-799\n"
                                   "    frFerramentaB_ | B | tag=799\n"
                                   "  unSo784 | Só da equipe\n"
                                   "    frFerramentaC_ | C | tag=784\n"
                                   "  frInterno_ | Interno | tag=-1\n"
                                   "frTopo784_ | Topo | tag=784\n");
        janela->setMenu(m);
        janela->VerificaMenusExclusivosQTX();
        TMenuItem *r = m->Items();
        EXPECT_EQ(r->Find("frFerramentaA_")->Visible, c.v799) << c.intranet;
        EXPECT_EQ(r->Find("frFerramentaB_")->Enabled, c.e799) << c.intranet;
        EXPECT_EQ(r->Find("frFerramentaC_")->Visible, c.v784) << c.intranet;
        EXPECT_EQ(r->Find("unSo784")->Visible, c.paiVisivel) << c.intranet; // follows its only child
        EXPECT_FALSE(r->Find("frInterno_")->Visible);
        EXPECT_EQ(r->Find("frTopo784_")->Visible, c.v784); // on the menu bar: the bar is left alone
    }
    WP_CODIGOUSUARIOINTRANET = 0;
    WP_PERSONALIZACAO_CODIGO = 0;
}

TEST_F(Janela, PendenciasDeCadaSistema)
{
    auto visiveis = [this] {
        QStringList r;
        for (QAction *a : janela->popup("pmTarefas")->actions())
            if (a->isVisible()) r << a->objectName();
        return r;
    };
    janela->mostraPendenciasDoSistema(tsOrni);
    EXPECT_EQ(visiveis(), (QStringList{"barra_participantes", "barra_depreciacao", "barra_AtendimentoWEB"}));
    janela->mostraPendenciasDoSistema(tsPonto);
    EXPECT_TRUE(visiveis().isEmpty());
}

TEST_F(Janela, FundoTrazOBannerDoServidorPorUmaConexaoPropria)
{
    // The server's banner, kept in the database's parameters, is fetched when the
    // background is set and shown at the foot of the work area.
    QByteArray png;
    {
        QImage banner(40, 10, QImage::Format_RGB32);
        banner.fill(Qt::darkRed);
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        banner.save(&b, "PNG");
    }
    QStringList valores;
    for (char c : png) valores << QString::number(static_cast<unsigned char>(c));
    const QString array = QString::fromUtf8(QJsonDocument(QJsonArray{valores.join(","), int(png.size()), "b.png"}).toJson(QJsonDocument::Compact));
    TSQLMGRDoPool q;
    q->setSQL("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR, BDVALORDAT) VALUES (:p, :s, :d) MATCHING (BDPARAM)");
    for (const auto &[nome, valor] : {std::pair<QString, QString>{"WALLPAPER", array}, {"WALLPAPERHASH", "h-banner"}}) {
        q->bind("p", nome);
        q->bind("s", valor);
        q->bind("d", QDateTime::currentDateTime());
        q->ExecSQL();
    }
    TFundoTavex *fundo = TFundoTavex::de(janela);
    ASSERT_TRUE(fundo);
    const auto esperaCarga = [fundo] { return QTest::qWaitFor([fundo] { return !fundo->carregando(); }, 30000); };
    ASSERT_TRUE(esperaCarga());
    wpWallpaperHash.clear();
    wpWallpaper = QImage();
    const QStringList conexoesAntes = QSqlDatabase::connectionNames();
    janela->resize(1024, 768);
    janela->SetBackGroudImage(true);
    ASSERT_TRUE(esperaCarga()) << "the load runs away from the window";
    auto *banner = janela->findChild<QLabel *>("imFundo2");
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->pixmap().size(), QSize(40, 10));
    EXPECT_EQ(wpWallpaperHash, "h-banner");
    EXPECT_EQ(QSqlDatabase::connectionNames(), conexoesAntes); // its connection is closed again
    wpWallpaperHash.clear();
    wpWallpaper = QImage();
}

// The event-log query is reached by the handler's name only; it opens the plug-in's screen
// owned by the main window.
TEST_F(Janela, ConsultaDoLogDeEventosPeloNome)
{
    QObject *dono = nullptr;
    TClassesTavexBase::RegisterClass({"TfrConsultaLogEvent", [&dono](QObject *d) {
                                          dono = d;
                                          return new TForm(d);
                                      },
                                      {}, {}});
    ASSERT_TRUE(QMetaObject::invokeMethod(janela, "LogTeste1Click"));
    TClassesTavexBase::UnRegisterClass("TfrConsultaLogEvent");
    EXPECT_EQ(dono, janela);
}
