// Server health checks: the disk alert and its switch, the countdown dialog, the server's
// own disk check, duplicate keys of unique indexes on a real database, the daily
// duplicate-index warning, stale cache folders, the certificate notice, the push-service
// tray icon and the robot user, who gets none of it.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "alertasaudedisco.h"
#include "dmqtxconnection.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "metodosclient.h"
#include "metodosclient_saude.h"
#include "nomesistema.h"
#include "popupmigracaocertificado.h"
#include "publicas.h"
#include "saudeservidor.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "trabalhoservidor.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
void executa(const QString &sql, const QList<QVariant> &valores = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q->bind(QStringLiteral("v%1").arg(i), valores[i]);
    q->ExecSQL();
}

// DDL and statements the pooled queries do not take (each commits on its own).
void ddl(const QString &sql)
{
    QSqlQuery q(dmQTXConnection()->GetConexao());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

void parametro(const QString &nome, const QVariant &inteiro, const QVariant &texto)
{
    executa("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT, BDVALORSTR) VALUES (:v0, :v1, :v2) "
            "MATCHING (BDPARAM)",
            {nome, inteiro, texto});
}

// The first column of the first row (null when there is none).
QVariant valor(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(dmQTXConnection()->GetConexao());
    q.prepare(sql);
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
}

// Lets the questions asked off the window's thread end and their answers arrive (an
// answer may ask again).
void conclui()
{
    do {
        ASSERT_TRUE(TTrabalhoServidor::aguardaTodos(30000));
        QCoreApplication::sendPostedEvents();
    } while (TTrabalhoServidor::emCurso() > 0);
}

// Sets both time stamps of a file or folder to a moment.
void carimba(const QString &caminho, const QDateTime &quando)
{
    struct timespec t[2];
    t[0].tv_sec = t[1].tv_sec = quando.toSecsSinceEpoch();
    t[0].tv_nsec = t[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), t, 0), 0);
}
}

// ---------------------------------------------------------------- without a window

class SaudeBanco : public ::testing::Test {
protected:
    InstalacaoTeste inst;
};

TEST_F(SaudeBanco, AlertaDoDiscoSoComAChaveLigada)
{
    struct Caso { const char *nome; QVariant intDisco; QVariant rodaHD; QString alerta; };
    const QVariant nulo(QMetaType(QMetaType::QString));
    const Caso casos[] = {
        {"chave TRUE", 1, "TRUE", "HD1 com falha | HD2 com falha"},
        {"chave com brancos e minúsculas", 1, "  tRuE ", "HD1 com falha | HD2 com falha"},
        {"chave FALSE", 1, "FALSE", ""},
        {"chave com outro texto", 1, "TRUEX", ""},
        {"chave vazia", 1, "", ""},
        {"chave nula", 1, nulo, ""},
        {"sem falha gravada", 0, "TRUE", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        parametro("SAUDEDISCO", c.intDisco, "  HD1 com falha | HD2 com falha  ");
        parametro("RODASAUDEHD", QVariant(QMetaType(QMetaType::Int)), c.rodaHD);
        EXPECT_EQ(TSaudeServidor::alertaSaudeDisco(), c.alerta);
    }
    executa("DELETE FROM TPARAMETRO WHERE BDPARAM = 'RODASAUDEHD'");
    EXPECT_EQ(TSaudeServidor::alertaSaudeDisco(), "");
}

// Keys of unique indexes made inactive, then duplicated: the rows a broken index lets in.
TEST_F(SaudeBanco, IndicesUnicosComChavesRepetidas)
{
    auto cliente = TQTXMetodosClient::Create();
    EXPECT_EQ(cliente->getListaIndicesDuplicados(), "") << "the demo database has no duplicate keys";

    ddl("CREATE TABLE TDUPLA (A INTEGER, B VARCHAR(10), C INTEGER)");
    ddl("CREATE UNIQUE INDEX UQ_TDUPLA_AB ON TDUPLA (A, B)");
    ddl("CREATE UNIQUE INDEX UQ_TDUPLA_C ON TDUPLA (C)");
    ddl("ALTER INDEX UQ_TDUPLA_AB INACTIVE");
    // Quoted names with blanks, lower case and a quotation mark are read as names.
    ddl("CREATE TABLE \"Tab \"\"x\"\"\" (\"cod 1\" INTEGER)");
    ddl("CREATE UNIQUE INDEX \"uq \"\"x\"\"\" ON \"Tab \"\"x\"\"\" (\"cod 1\")");
    ddl("ALTER INDEX \"uq \"\"x\"\"\" INACTIVE");
    for (const char *sql : {"INSERT INTO TDUPLA VALUES (1, 'x', 1)", "INSERT INTO TDUPLA VALUES (1, 'x', 2)",
                            "INSERT INTO TDUPLA VALUES (2, 'y', 3)", "INSERT INTO TDUPLA VALUES (2, 'y', 4)",
                            "INSERT INTO TDUPLA VALUES (3, NULL, 5)", "INSERT INTO TDUPLA VALUES (3, NULL, 6)",
                            "INSERT INTO \"Tab \"\"x\"\"\" VALUES (7)", "INSERT INTO \"Tab \"\"x\"\"\" VALUES (7)"})
        ddl(sql);
    EXPECT_EQ(cliente->getListaIndicesDuplicados(),
              "UQ_TDUPLA_AB (tabela TDUPLA: A, B) - 2 chave(s) repetida(s)\n"
              "uq \"x\" (tabela Tab \"x\": cod 1) - 1 chave(s) repetida(s)");

    // Any failure answers nothing.
    EXPECT_EQ(TQTXMetodosClientBanco(QSqlDatabase()).getListaIndicesDuplicados(), "");
}

TEST(SaudeDisco, EspacoLivreESmartctl)
{
    QTemporaryDir pasta;
    auto programa = [&](const QByteArray &saida, int codigo) {
        const QString p = pasta.filePath("smartctl");
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/argumentos.txt\"\nprintf '" + saida + "'\nexit " +
                QByteArray::number(codigo) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    };
    struct Caso { const char *nome; QByteArray saida; int codigo; QStringList falhas; QString registro; };
    const Caso casos[] = {
        {"disco bom", "SMART overall-health self-assessment test result: PASSED\\n", 0, {}, "Saúde do disco /dev/sdz: sem falhas."},
        {"disco falhando", "SMART overall-health self-assessment test result: FAILED!\\n", 8,
         {"O disco /dev/sdz informa falha (SMART): SMART overall-health self-assessment test result: FAILED!"}, ""},
        {"atributos no limite", "ok\\n", 16, {"O disco /dev/sdz tem atributos SMART no limite de falha"}, ""},
        {"sem permissão para abrir", "Permission denied\\n", 2, {},
         "Saúde do disco /dev/sdz não verificada: o smartctl não conseguiu ler o disco (código 2)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TResultadoSaudeDisco r = TSaudeDisco::verifica(pasta.path(), 0, programa(c.saida, c.codigo), "/dev/sdz");
        EXPECT_EQ(r.falhas, c.falhas);
        if (!c.registro.isEmpty()) {
            EXPECT_TRUE(r.registro.contains(c.registro)) << r.registro.join('\n').toStdString();
        }
    }
    // The disk goes to smartctl as one argument of its own.
    QFile argumentos(pasta.filePath("argumentos.txt"));
    ASSERT_TRUE(argumentos.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(argumentos.readAll()), "-H\n-n\nstandby\n/dev/sdz\n");

    // No program, or no local disk: "not checked" in the log, no failure.
    TResultadoSaudeDisco r = TSaudeDisco::verifica(pasta.path(), 0, "", "/dev/sdz");
    EXPECT_TRUE(r.falhas.isEmpty());
    EXPECT_TRUE(r.registro.contains("Saúde do disco não verificada: smartctl não instalado."));
    r = TSaudeDisco::verifica(pasta.path(), 0, programa("", 8), "");
    EXPECT_TRUE(r.falhas.isEmpty());
    EXPECT_TRUE(r.registro.contains("Saúde do disco não verificada: a pasta do banco de dados não está num disco local."));
    // Less free space than the minimum is a failure.
    r = TSaudeDisco::verifica(pasta.path(), qint64(1) << 40, "", "");
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_TRUE(r.falhas[0].startsWith("Pouco espaço livre no disco do banco de dados")) << r.falhas[0].toStdString();
}

TEST(SaudeCache, UmaPastaVelhaFicaDuasSaem)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime velho = agora.addDays(-2), futuro = agora.addDays(2), recente = agora.addSecs(-3600);
    struct Entrada { QString nome; bool pasta; QDateTime quando; };
    struct Caso { const char *nome; QList<Entrada> entradas; QStringList removidas; };
    const Caso casos[] = {
        {"uma velha", {{"cache_a", true, velho}, {"cache_b", true, recente}, {"CACHE", true, velho}}, {}},
        {"duas velhas",
         {{"cache_a", true, velho}, {"cacheB.tmp", false, velho}, {"cache_c", true, recente}, {"Cache", true, velho}},
         {"cacheB.tmp", "cache_a"}},
        {"uma no futuro conta", {{"cache_a", true, futuro}, {"cache_b", true, velho}}, {"cache_a", "cache_b"}},
        {"outros nomes não contam", {{"cache_a", true, velho}, {"meucache", true, velho}}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir d;
        for (const Entrada &e : c.entradas) {
            const QString caminho = d.filePath(e.nome);
            if (e.pasta) {
                ASSERT_TRUE(QDir().mkpath(caminho + "/sub"));
                QFile f(caminho + "/sub/x.bin");
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            } else {
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
            carimba(caminho, e.quando);
        }
        QStringList removidas = TSaudeServidor::apagaPastasCache(d.path(), agora);
        removidas.sort();
        EXPECT_EQ(removidas, c.removidas);
        for (const Entrada &e : c.entradas)
            EXPECT_EQ(QFileInfo::exists(d.filePath(e.nome)), !c.removidas.contains(e.nome)) << e.nome.toStdString();
    }
}

TEST(SaudeDialogoDisco, ContagemERecusaDeFechar)
{
    TfrAlertaSaudeDiscoDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.FSegundosRestantes, 10);
    EXPECT_TRUE(dlg.tmContagem->isActive());
    QStringList legendas{dlg.btOK->text()};
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(dlg.btOK->isEnabled());
        // Closing (Alt+F4, the window manager) is refused while seconds are left.
        EXPECT_FALSE(dlg.close());
        EXPECT_TRUE(dlg.isVisible());
        dlg.tmContagemTimer();
        legendas << dlg.btOK->text();
    }
    EXPECT_EQ(legendas, (QStringList{"OK (10)", "OK (9)", "OK (8)", "OK (7)", "OK (6)", "OK (5)", "OK (4)", "OK (3)",
                                     "OK (2)", "OK (1)", "OK"}));
    EXPECT_TRUE(dlg.btOK->isEnabled());
    EXPECT_FALSE(dlg.tmContagem->isActive());
    dlg.tmContagemTimer(); // a late tick changes nothing
    EXPECT_EQ(dlg.btOK->text(), "OK");
    EXPECT_TRUE(dlg.close());
}

TEST(SaudeDialogoDisco, MostrarPoeCadaItemNumaLinha)
{
    EXPECT_EQ(TfrAlertaSaudeDiscoDlg::detalheEmLinhas("HD1 com falha | HD2 com falha"), "HD1 com falha\r\nHD2 com falha");
    // The modal dialog: shown, counted down, closed by its button.
    QString detalhe;
    bool recusou = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dlg = qobject_cast<TfrAlertaSaudeDiscoDlg *>(w);
            if (!dlg || !dlg->isVisible()) continue;
            detalhe = dlg->lbDetalhe->text();
            dlg->btOK->click(); // disabled: nothing
            recusou = !dlg->close() && dlg->isVisible();
            while (dlg->FSegundosRestantes > 0) dlg->tmContagemTimer();
            dlg->btOK->click();
        }
    });
    TfrAlertaSaudeDiscoDlg::Mostrar("HD1 com falha | HD2 com falha");
    EXPECT_EQ(detalhe.split('\n'), (QStringList{"HD1 com falha", "HD2 com falha"}));
    EXPECT_TRUE(recusou);
}

// ---------------------------------------------------------------- with the main window

namespace {
// A fake server that reports DEP and the banking plug-in and counts the questions.
int g_perguntasServidor = 0;
class ServidorComAlertas : public TQTXMetodosClientBanco {
public:
    ServidorComAlertas() : TQTXMetodosClientBanco(QSqlDatabase()) {}
    bool getPossuiDEPAtiva_Servidor() override { return ++g_perguntasServidor > 0; }
    bool getPossuiGBPluginInstalado_Servidor() override { return ++g_perguntasServidor > 0; }
};

class SaudeJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        entraComoMaster(inst, "dialogo .* => OK\n");
        WP_PERSONALIZACAO_CODIGO = 80001; // one of the maker's own installations
        WP_PERMISSOES_WEB = {47};
        janela = new TfrTavex;
        janela->show();
        saude = TSaudeServidor::de(janela);
        ASSERT_NE(saude, nullptr);
        saude->FMostraAlertaDisco = [this](const QString &a) { alertas << a; };
    }
    void TearDown() override
    {
        TQTXMetodosClient::defineFabrica({});
        WP_USUARIO_ROBO = false;
        WP_PERMISSOES_WEB.clear();
        if (janela) janela->FechaTelas();
        delete janela;
        saiDoMaster();
    }
    // The dialogs of the transcript that carry the text.
    int dialogosCom(const QString &texto) const
    {
        int n = 0;
        for (const QString &l : inst.transcricao().split('\n'))
            if (l.contains(texto) && !l.endsWith("(mostrado)")) ++n;
        return n;
    }
    // A main window's duplicate-index check, as a new process would run it.
    void verificaIndices()
    {
        janela->FIndicesDuplicadosVerificado = false;
        saude->checkIndicesDuplicados();
        conclui(); // the warning, once the keys are counted
    }
    void duplicaChave()
    {
        ddl("CREATE TABLE TDUPLA (A INTEGER)");
        ddl("CREATE UNIQUE INDEX UQ_TDUPLA ON TDUPLA (A)");
        ddl("ALTER INDEX UQ_TDUPLA INACTIVE");
        ddl("INSERT INTO TDUPLA VALUES (1)");
        ddl("INSERT INTO TDUPLA VALUES (1)");
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    TSaudeServidor *saude = nullptr;
    QStringList alertas;
};
}

// Whether the installation has a push server is kept as a setting: one that another
// workstation records is seen after the next sign-in; whether it runs is asked each time.
TEST_F(SaudeJanela, ServidorPushDeOutraEstacaoAposAEntrada)
{
    QSystemTrayIcon *icone = janela->findChild<QSystemTrayIcon *>("tiTavex");
    ASSERT_NE(icone, nullptr);
    saude->getPushMorto();
    conclui();
    EXPECT_FALSE(icone->isVisible()); // no push server
    executaEmOutraEstacao({"UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES ('PUSH_SERVIDOR', 'TRUE') "
                           "MATCHING (BDPARAM)",
                           "UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORSTR) VALUES ('PUSH_RODANDO', 'FALSE') "
                           "MATCHING (BDPARAM)"});
    ASSERT_TRUE(TPublicas::SetCodigoUsuario(nullptr, 1));
    saude->getPushMorto();
    conclui();
    EXPECT_TRUE(icone->isVisible());
    executaEmOutraEstacao({"UPDATE TPARAMETRO SET BDVALORSTR = 'TRUE' WHERE BDPARAM = 'PUSH_RODANDO'"});
    saude->getPushMorto();
    conclui();
    EXPECT_FALSE(icone->isVisible());
}

TEST_F(SaudeJanela, AlertaDoDiscoUmaVezPorProcesso)
{
    parametro("SAUDEDISCO", 1, "HD1 com falha | HD2 com falha");
    parametro("RODASAUDEHD", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    saude->checkSaudeDiscoServidor();
    conclui();
    EXPECT_EQ(alertas, QStringList{"HD1 com falha | HD2 com falha"});
    EXPECT_TRUE(janela->FSaudeDiscoVerificada);
    // A change of user in the same process does not show it again.
    saude->checkSaudeDiscoServidor();
    conclui();
    EXPECT_EQ(alertas.size(), 1);
}

// The server's own check runs in the background while the switch is on; what it finds is
// the alert of the next sign-in, and it runs once a day.
TEST_F(SaudeJanela, VerificacaoDoServidorGravaOAlerta)
{
    executa("DELETE FROM TPARAMETRO WHERE BDPARAM IN ('SAUDEDISCO', 'RODASAUDEHD')");
    saude->checkSaudeDiscoServidor();
    conclui();
    EXPECT_TRUE(valor("SELECT BDVALORINT FROM TPARAMETRO WHERE BDPARAM = 'SAUDEDISCO'").isNull())
        << "switched off: the server checks nothing";

    parametro("RODASAUDEHD", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    parametro("SAUDEDISCO_MINIMOMB", 2000000000, QVariant(QMetaType(QMetaType::QString)));
    janela->FSaudeDiscoVerificada = false;
    saude->checkSaudeDiscoServidor();
    conclui();
    EXPECT_EQ(alertas, QStringList());
    const QString alerta = TSaudeServidor::alertaSaudeDisco();
    EXPECT_TRUE(alerta.startsWith("Pouco espaço livre no disco do banco de dados")) << alerta.toStdString();

    // The same day the server does not check again.
    executa("UPDATE TPARAMETRO SET BDVALORINT = 0 WHERE BDPARAM = 'SAUDEDISCO'");
    EXPECT_EQ(TQTXMetodosClient::Create()->verificaSaudeDisco(), "");
    EXPECT_EQ(valor("SELECT BDVALORINT FROM TPARAMETRO WHERE BDPARAM = 'SAUDEDISCO'").toInt(), 0);
}

TEST_F(SaudeJanela, IndicesDuplicadosUmAvisoPorDia)
{
    duplicaChave();
    executa("DELETE FROM TPARAMETRO WHERE BDPARAM = 'INDICESDUPLICADOS'");
    // Conditions that keep the check away, and leave the day unmarked.
    struct Caso { const char *nome; std::function<void()> prepara, desfaz; };
    const Caso casos[] = {
        {"sem a permissão 47", [] { WP_PERMISSOES_WEB = {22}; }, [] { WP_PERMISSOES_WEB = {47}; }},
        {"personalização de cliente", [] { WP_PERSONALIZACAO_CODIGO = 1234; }, [] { WP_PERSONALIZACAO_CODIGO = 80001; }},
        {"usuário robô", [] { WP_USUARIO_ROBO = true; }, [] { WP_USUARIO_ROBO = false; }},
        {"sequência de relatórios", [] { WP_SEQUENCIARELATORIO = true; }, [] { WP_SEQUENCIARELATORIO = false; }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        verificaIndices();
        c.desfaz();
        EXPECT_EQ(dialogosCom("índices duplicados"), 0);
        EXPECT_TRUE(valor("SELECT BDVALORDAT FROM TPARAMETRO WHERE BDPARAM = 'INDICESDUPLICADOS'").isNull());
    }

    // The first qualified user of the day: the warning with the list.
    verificaIndices();
    EXPECT_EQ(dialogosCom("Foram identificados índices duplicados na base de dados."), 1);
    EXPECT_EQ(dialogosCom("Relação de índices duplicados:\\n\\nUQ_TDUPLA (tabela TDUPLA: A) - 1 chave(s) repetida(s)"), 1);
    EXPECT_EQ(valor("SELECT CAST(BDVALORDAT AS DATE) FROM TPARAMETRO WHERE BDPARAM = 'INDICESDUPLICADOS'").toDate(),
              QDate::currentDate());
    // Once per process.
    saude->checkIndicesDuplicados();
    // A second user the same day: no warning.
    verificaIndices();
    EXPECT_EQ(dialogosCom("Foram identificados índices duplicados na base de dados."), 1);
    // Checked on an earlier day: the warning again.
    executa("UPDATE TPARAMETRO SET BDVALORDAT = DATEADD(-1 DAY TO CURRENT_DATE) WHERE BDPARAM = 'INDICESDUPLICADOS'");
    verificaIndices();
    EXPECT_EQ(dialogosCom("Foram identificados índices duplicados na base de dados."), 2);
}

TEST_F(SaudeJanela, AvisoDeMigracaoDeCertificados)
{
    inst.grava("edicao.ini", "[Edicao]\nSiteCliente=https://ajuda.exemplo.com.br/\n");
    inst.navegadorGravador();
    saude->getMigracaoCertificadoPopup();
    conclui();
    EXPECT_TRUE(saude->FPopupMigracao.isNull()) << "no migration recorded";

    parametro("MIGROUCERTIFICADO", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    saude->getMigracaoCertificadoPopup();
    conclui();
    QPointer<TfrPopupMigracaoCertificado> aviso = saude->FPopupMigracao;
    ASSERT_FALSE(aviso.isNull());
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_FALSE(aviso->isModal());
    aviso->Label5Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inst.enderecosAbertos().isEmpty(); }, 5000));
    EXPECT_EQ(inst.enderecosAbertos(),
              QStringList{"https://ajuda.exemplo.com.br/modulo/faq/faq.php?faqId=2243&sistemaId=50"});
    // Esc without the box ticked: shown again at the next sign-in.
    QTest::keyClick(aviso, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return aviso.isNull(); }, 5000));
    saude->getMigracaoCertificadoPopup();
    conclui();
    aviso = saude->FPopupMigracao;
    ASSERT_FALSE(aviso.isNull());
    // Ticked: never again for this user.
    aviso->ckNAOEXIBIRMIGRACAOCERTIFICADO->setChecked(true);
    aviso->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return aviso.isNull(); }, 5000));
    EXPECT_EQ(valor("SELECT BDNAOEXIBIRMIGRACAOCERTIFICADO FROM TUSUARIO WHERE BDCODUSU = ?", {WP_CODIGOUSUARIO})
                  .toString(),
              "TRUE");
    saude->getMigracaoCertificadoPopup();
    conclui();
    EXPECT_TRUE(saude->FPopupMigracao.isNull());
}

TEST_F(SaudeJanela, IconeDoServicoPush)
{
    QSystemTrayIcon *icone = janela->findChild<QSystemTrayIcon *>("tiTavex");
    ASSERT_NE(icone, nullptr);
    const QString nome = TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#");
    // The push service runs: hidden, no animation, the plain hint.
    parametro("PUSH_SERVIDOR", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    parametro("PUSH_RODANDO", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    saude->getPushMorto();
    conclui();
    EXPECT_FALSE(icone->isVisible());
    EXPECT_FALSE(saude->animandoIcone());
    EXPECT_EQ(icone->toolTip(), nome);
    EXPECT_EQ(icone->property("BalloonHint").toString(), "");
    EXPECT_EQ(icone->property("BalloonTimeout").toInt(), 10000);
    EXPECT_EQ(icone->property("IconIndex").toInt(), 0);

    // Stopped: the next question shows the icon with the alert hint and the message.
    parametro("PUSH_RODANDO", QVariant(QMetaType(QMetaType::Int)), "FALSE");
    QTimer *timer = janela->timer("timerPushMorto");
    timer->start();
    QMetaObject::invokeMethod(timer, "timeout"); // the first tick, 5 s after sign-in
    conclui();
    EXPECT_EQ(timer->interval(), 1800000);
    EXPECT_TRUE(icone->isVisible());
    EXPECT_EQ(icone->toolTip(), nome + " - Alerta");
    EXPECT_EQ(icone->property("BalloonHint").toString(), "O serviço PuscQTX não está executando no servidor.");
    EXPECT_EQ(icone->property("BalloonTitle").toString(), TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMA#"));
    EXPECT_EQ(icone->property("BalloonTimeout").toInt(), 1800000);
    EXPECT_EQ(saude->animandoIcone(), janela->imagens("ImageList1")->Count() > 1);

    // Running again: a click on the icon asks and hides it.
    parametro("PUSH_RODANDO", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    emit icone->activated(QSystemTrayIcon::Trigger);
    conclui();
    EXPECT_FALSE(icone->isVisible());
    EXPECT_FALSE(saude->animandoIcone());
    timer->stop();
}

// The robot user gets none of the checks; stale cache folders still go.
TEST_F(SaudeJanela, UsuarioRoboNaoRodaNenhuma)
{
    TQTXMetodosClient::defineFabrica([] { return std::make_unique<ServidorComAlertas>(); });
    parametro("SAUDEDISCO", 1, "HD1 com falha");
    parametro("RODASAUDEHD", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    parametro("MIGROUCERTIFICADO", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    parametro("PUSH_SERVIDOR", QVariant(QMetaType(QMetaType::Int)), "TRUE");
    parametro("PUSH_RODANDO", QVariant(QMetaType(QMetaType::Int)), "FALSE");
    duplicaChave();
    for (const char *nome : {"cache_a", "cache_b"}) {
        ASSERT_TRUE(QDir().mkpath(inst.modulos() + nome));
        carimba(inst.modulos() + nome, QDateTime::currentDateTime().addDays(-3));
    }

    WP_USUARIO_ROBO = true;
    g_perguntasServidor = 0;
    saude->aoPrimeiroMostrar();
    conclui();
    saude->checkSaudeDiscoServidor();
    conclui();
    saude->getMigracaoCertificadoPopup();
    conclui();
    verificaIndices();
    saude->getPushMorto();
    conclui();
    QTimer *timer = janela->timer("timerPushMorto");
    timer->start();
    QMetaObject::invokeMethod(timer, "timeout");
    conclui();
    EXPECT_EQ(g_perguntasServidor, 0);
    EXPECT_EQ(alertas, QStringList());
    EXPECT_FALSE(janela->FSaudeDiscoVerificada);
    EXPECT_TRUE(saude->FPopupMigracao.isNull());
    EXPECT_EQ(dialogosCom("índices duplicados"), 0);
    EXPECT_FALSE(janela->findChild<QSystemTrayIcon *>("tiTavex")->isVisible());
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(QFileInfo::exists(inst.modulos() + "cache_a"));
    EXPECT_FALSE(QFileInfo::exists(inst.modulos() + "cache_b"));

    // A person: both server questions, each with its message, plug-in first.
    WP_USUARIO_ROBO = false;
    saude->aoPrimeiroMostrar();
    conclui();
    EXPECT_EQ(g_perguntasServidor, 2);
    const QString t = inst.transcricao();
    const qsizetype gb = t.indexOf("detectou que o programa GBPlugin está instalado no seu servidor.");
    const qsizetype dep = t.indexOf("detectou que a DEP no seu servidor está ativada para todos os programas e serviços.");
    EXPECT_GE(gb, 0);
    EXPECT_GT(dep, gb);
    EXPECT_FALSE(t.contains("#SISTEMA")) << "the product name is put in";
}

// The push question waits on the server off the window's thread: the window keeps handling
// its events, a second question is not asked while one is under way, and an answer that
// finds the window gone is dropped.
TEST_F(SaudeJanela, PerguntaDoPushNaoPrendeAJanela)
{
    static std::atomic<bool> solta{false};
    static std::atomic<int> perguntas{0};
    struct ServidorLento : TQTXMetodosClientBanco {
        ServidorLento() : TQTXMetodosClientBanco(QSqlDatabase()) {}
        QString getPushMessage() override
        {
            ++perguntas;
            while (!solta) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return QStringLiteral("O serviço PuscQTX não está executando no servidor.");
        }
    };
    solta = false;
    perguntas = 0;
    TQTXMetodosClient::defineFabrica([] { return std::make_unique<ServidorLento>(); });
    QSystemTrayIcon *icone = janela->findChild<QSystemTrayIcon *>("tiTavex");
    ASSERT_NE(icone, nullptr);
    saude->getPushMorto();
    ASSERT_TRUE(QTest::qWaitFor([] { return perguntas == 1; }, 10000));
    bool atendeu = false;
    QTimer::singleShot(0, janela, [&] { atendeu = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return atendeu; }, 10000)) << "the window's events wait for the server";
    saude->getPushMorto();
    solta = true;
    conclui();
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(icone->isVisible());

    solta = false;
    saude->getPushMorto();
    ASSERT_TRUE(QTest::qWaitFor([] { return perguntas == 2; }, 10000));
    janela->FechaTelas();
    delete janela;
    janela = nullptr;
    solta = true;
    conclui();
}
