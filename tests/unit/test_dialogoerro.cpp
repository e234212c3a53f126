// The error dialog and its report: the plain boxes and the questionnaire under automation,
// the report file (subject, body, attachments), the 5-minute throttle, the installations
// that write nothing, an unwritable monitoring folder, secrets kept out of every file, a
// nested or failing dialog, the context handed to the crash reporter, start-up timings.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "mime_teste.h"
#include "aplicacao.h"
#include "dialogoerro.h"
#include "dialogos.h"
#include "excecoes.h"
#include "extrainfomonitor.h"
#include "gravalog.h"
#include "instalacao_teste.h"
#include "monitoraerros.h"
#include "publicas.h"
#include "rastreio.h"
#include "segredos.h"
#include "senhausuario.h"
#include "configuracaoservidor.h"
#include "tavex.h"
#include "temposinicio.h"
#include "tratador_excecoes.h"

namespace {
[[gnu::noinline]] void lancaNoCadastro() { throw Exception(QStringLiteral("Tabela inexistente")); }

// The failure as the shell would hand it over, with its raise-time stack.
TFalhaRelatada falhaLancada(const std::function<void()> &lanca)
{
    try {
        lanca();
    } catch (const std::exception &e) {
        return TFalhaRelatada::de(e);
    }
    return {};
}

TFalhaRelatada falha(const QString &mensagem, const QString &classe = QStringLiteral("Exception"))
{
    TFalhaRelatada f;
    f.classe = classe;
    f.mensagem = mensagem;
    f.pilha = {QStringLiteral("#0 TfrCadastro::salva()"), QStringLiteral("#1 QWidget::event()")};
    return f;
}

// Answers the questionnaire once it is up: the callback sees the form, then it is closed
// by the send button (envia) or like the Esc key.
void respondeQuestionario(std::function<void(TfrMonitoraErros *)> resposta, bool envia)
{
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, resposta, envia] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *f = qobject_cast<TfrMonitoraErros *>(w);
            if (!f || !f->isVisible()) continue;
            t->stop();
            t->deleteLater();
            if (resposta) resposta(f);
            if (envia) f->btEnviar->click();
            else f->close();
            return;
        }
    });
    t->start();
}
} // namespace

class DialogoErro : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        QSettings s(QStringLiteral("Quarvel"), QStringLiteral("tavex"));
        s.clear();
        s.setValue(QStringLiteral("Monitoramento/Caixa"), QStringLiteral("monitor@exemplo.com.br"));
        s.setValue(QStringLiteral("Monitoramento/CaixaPar"), QStringLiteral("monitor-par@exemplo.com.br"));
        s.sync();
        // The copies of a death test log where the test that started them reads.
        const QString logs = qEnvironmentVariableIsSet("TESTE_DIALOGOERRO_LOGS") ? qEnvironmentVariable("TESTE_DIALOGOERRO_LOGS")
                                                                               : inst.modulos();
        qputenv("TAVEX_EVENTLOG", QFile::encodeName(logs + "eventos.log"));
        TGravaLogArquivoTXT::PastaPadrao = logs + "Temp/Logs";
        inst.roteiro("dialogo Detalhes => OK\n");
        UltimoErroMonitorado.clear();
        DataUltErroMonitorado = QDateTime();
        InsideAccessViolation = false;
        ModoMAP = mmNormal;
        TDialogoErro::defineRelogio({});
        TSegredos::esquece();
    }
    void TearDown() override
    {
        TDialogoErro::aguardaEnvios();
        TDialogoErro::defineRelogio({});
        ModoMAP = mmNormal;
        qunsetenv("TAVEX_EVENTLOG");
        TGravaLogArquivoTXT::PastaPadrao.clear();
    }

    TContextoRelatorio contexto() const
    {
        TContextoRelatorio c;
        c.codCliente = 1235;
        c.nomeCliente = QStringLiteral("Escritório Modelo");
        c.versaoSis = QStringLiteral("2026.12.1");
        c.usuario = QStringLiteral("MARIA");
        c.sistema = QStringLiteral("CONTÁBIL");
        c.codsis = 4;
        c.pastaExe = inst.modulos();
        c.executavel = inst.modulos() + "tavex";
        c.janelas = {QStringLiteral("frLancamentos: Lançamentos")};
        c.temposInicio = {QStringLiteral("Conexão: 120 ms"), QStringLiteral("Entrada: 900 ms")};
        c.telaJanela = QRect(0, 0, 1280, 1000);
        return c;
    }
    QStringList arquivosMon() const
    {
        QStringList r;
        for (const QString &n : QDir(inst.modulos() + "mon").entryList(QDir::Files | QDir::Hidden))
            r << inst.modulos() + "mon/" + n;
        return r;
    }
    QString leArquivo(const QString &caminho) const
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool mostra(const TFalhaRelatada &f, const TContextoRelatorio &c)
    {
        const bool r = TDialogoErro::mostra(f, c);
        TDialogoErro::aguardaEnvios();
        return r;
    }

    QTemporaryDir m_config;
    InstalacaoTeste inst{false};
};

// Each plain case: the box shown (or none), the answer whether the process must end, and
// one report in "mon" whatever was shown.
TEST_F(DialogoErro, CaixasSimplesPorTipoDeFalha)
{
    struct Caso {
        const char *nome;
        QString mensagem;
        bool silenciosa;
        QString caixa;  // expected in the transcript; empty: no box at all
        bool fatal;
        bool fiscal = false; // tax books in use with the fiscal monitoring switch file
    };
    const Caso casos[] = {
        {"rede", "External exception C0000006", false,
         "Ocorreu um problema no sistema devido a SUA REDE. Informe ao seu técnico de TI as possíveis causas:", true},
        {"impressora", "Access violation at address 0A1B2C3D in module 'ZIMFDRV.DLL'. Read of address 00000000", false,
         "Existe um erro com seu driver de impressora! Atualize os drivers de impressora e/ou reinstale-a para conseguir "
         "imprimir.\\r\\rMensagem original: Access violation at address 0A1B2C3D in module 'ZIMFDRV.DLL'.",
         true},
        {"comum", "Tabela inexistente", false, "O sistema encontrou uma inconsistência: \\rTabela inexistente", false},
        {"foco", "Cannot focus a disabled or invisible window", false, "", false},
        {"foco com monitoramento fiscal", "Cannot focus a disabled or invisible window", false,
         "O sistema encontrou uma inconsistência: \\rCannot focus a disabled or invisible window", false, true},
        {"silenciosa", "Falha registrada em silêncio", true, "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(inst.modulos() + "mon").removeRecursively();
        QFile::remove(inst.modulos() + "transcricao.txt");
        UltimoErroMonitorado.clear();
        TFalhaRelatada f = falha(c.mensagem);
        f.silenciosa = c.silenciosa;
        TContextoRelatorio ctx = contexto();
        if (c.fiscal) {
            ctx.codsis = 3;
            inst.grava("AtivaMonitoramentosFiscal.qtx", "");
        }
        EXPECT_EQ(mostra(f, ctx), c.fatal);
        QFile::remove(inst.modulos() + "AtivaMonitoramentosFiscal.qtx");
        const QString transcricao = inst.transcricao();
        if (c.caixa.isEmpty()) EXPECT_EQ(transcricao, QString());
        else EXPECT_TRUE(transcricao.contains(c.caixa)) << transcricao.toStdString();
        EXPECT_EQ(arquivosMon().size(), 1);
        EXPECT_FALSE(InsideAccessViolation);
    }
}

TEST_F(DialogoErro, CaixaDeRedeCompleta)
{
    mostra(falha("Operating system network error"), contexto());
    const QString t = inst.transcricao();
    for (const char *linha : {"\\r- O servidor foi reiniciado enquanto você estava dentro do sistema; ou",
                              "\\r- O Windows está sinalizando \"Falha na gravação atrasada\" no canto inferior direito",
                              "\\r\\rATENÇÃO! O sistema será encerrado!\\r\\rMensagem original: Operating system network error"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_TRUE(t.contains("\tOK\tOK")) << t.toStdString();
}

// "&Detalhes" shows the original error, the installation, the module's version and the stack.
TEST_F(DialogoErro, DetalhesDaCaixaSimples)
{
    inst.roteiro("dialogo inconsistência => &Detalhes\ndialogo Erro original => OK\n");
    mostra(falha("Tabela inexistente"), contexto());
    const QString t = inst.transcricao();
    EXPECT_TRUE(t.contains("Erro original: Exception - Tabela inexistente\\r\\nDetalhes: \\r\\rPersonalização: 1235 - "
                           "Escritório Modelo\\rMódulo: " +
                           inst.modulos() + "tavex versão: "))
        << t.toStdString();
    EXPECT_TRUE(t.contains("\\rVersão banco: 2026.12.1\\r#0 TfrCadastro::salva()\\r#1 QWidget::event()"));
}

// Transaction trouble with automatic transactions on: the fixed text, the message replaced,
// and the switch taken out of the server configuration (the rest of the file kept).
TEST_F(DialogoErro, TransacaoComTransacoesAutomaticas)
{
    inst.grava("ServerConfiguration.con", "HOST=local\nDATABASE=/Dados/TAVEX.FDB\nTransacoesAutomaticas\n");
    FTransacoesAutomaticasLigadoMsg = true;
    mostra(falha("invalid transaction handle (expecting explicit transaction start)"), contexto());
    FTransacoesAutomaticasLigadoMsg = false;
    EXPECT_TRUE(inst.transcricao().contains("O sistema detectou uma inconsistência transacional, para corrigi-la feche "
                                            "e abra o sistema novamente!\\r[PROG] TRANSACOESAUTOMATICAS"));
    EXPECT_EQ(leArquivo(inst.modulos() + "ServerConfiguration.con"), "HOST=local\nDATABASE=/Dados/TAVEX.FDB\n\n");
    ASSERT_EQ(arquivosMon().size(), 1);
    EXPECT_TRUE(leRelatorio(arquivosMon()[0]).corpo.contains("Erro: [PROG] TRANSACOESAUTOMATICAS\r\n"));
    EXPECT_EQ(UltimoErroMonitorado, "[PROG] TRANSACOESAUTOMATICAS");
}

// The report as the collector reads it: addresses, subject, every body line, no accents,
// the picture of the screen and the user's recent actions.
TEST_F(DialogoErro, ConteudoDoRelatorio)
{
    const QDateTime quando(QDate(2026, 12, 15), QTime(14, 3, 7));
    TDialogoErro::defineRelogio([quando] { return quando; });
    TContextoRelatorio c = contexto();
    mostra(falhaLancada(lancaNoCadastro), c);
    ASSERT_EQ(arquivosMon().size(), 1);
    EXPECT_TRUE(arquivosMon()[0].endsWith(".tmp"));
    const Relatorio r = leRelatorio(arquivosMon()[0]);
    EXPECT_EQ(r.de, "monitor@exemplo.com.br");
    EXPECT_EQ(r.para, "monitor@exemplo.com.br");
    EXPECT_EQ(r.assunto, "1235 AV TAVEX_CONTÁBIL.EXE 15/12/2026 14:03:07 Escritório Modelo");
    const QString esperado = "\r\n (REV A) O sistema encontrou uma inconsistencia e sera encerrado! \r\n"
                             "Personalizacao: 1235 - Escritorio Modelo\r\nModulo: " +
                             inst.modulos() + "tavex\r\nVersao: 2026.12.1\r\nErro: Tabela inexistente\r\n\r\n"
                                              "Sistema operacional: ";
    EXPECT_TRUE(r.corpo.startsWith(esperado)) << r.corpo.toStdString();
    for (const char *linha : {"\r\nProcessador: ", "\r\nNome do micro: ", "\r\nNome do usuario do Windows: ",
                              "\r\nNome do usuario no sistema: MARIA\r\n",
                              "\r\nTempos de inicio:\r\n     - Conexao: 120 ms\r\n     - Entrada: 900 ms",
                              "\r\nCall Stack:\r\n"})
        EXPECT_TRUE(r.corpo.contains(QString::fromUtf8(linha))) << linha;
#if !defined(__SANITIZE_ADDRESS__) // the address sanitizer replaces the raise-time stack capture
    EXPECT_TRUE(r.corpo.contains("lancaNoCadastro")) << r.corpo.toStdString();
#endif
    if (QFile::exists("/proc/cpuinfo")) {
        EXPECT_FALSE(r.corpo.contains("Processador: Desconhecido"));
    }
    EXPECT_FALSE(r.corpo.contains("Janelas abertas"));
    EXPECT_FALSE(r.corpo.contains("Questionario") || r.corpo.contains("Observacao digitada"));
    for (QChar ch : r.corpo) EXPECT_LT(ch.unicode(), 128) << QString(ch).toStdString();

    // The picture is named for this user and process, and nothing of it stays on disk.
    const QString nomeTela = QStringLiteral("AV_%1_%2.jpg").arg(TWindowsFunctions_QTX::getWinUser()).arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(r.anexos.contains(nomeTela)) << r.anexos.keys().join(' ').toStdString();
    const QImage tela = QImage::fromData(r.anexos[nomeTela], "JPG");
    EXPECT_FALSE(tela.isNull());
    EXPECT_FALSE(QFile::exists(inst.modulos() + "AV.jpg"));
    EXPECT_EQ(r.anexos.value("LogAções.json"), TExtraInfoMonitor::GetJSONStream());

    // Even personalisation codes go to the second mailbox.
    QDir(inst.modulos() + "mon").removeRecursively();
    UltimoErroMonitorado.clear();
    c.codCliente = 1236;
    c.sistema.clear(); // before the first system: a name is still given
    mostra(falha("Outra falha"), c);
    ASSERT_EQ(arquivosMon().size(), 1);
    const Relatorio par = leRelatorio(arquivosMon()[0]);
    EXPECT_EQ(par.para, "monitor-par@exemplo.com.br");
    EXPECT_EQ(par.assunto, "1236 AV TAVEX_TAVEX.EXE 15/12/2026 14:03:07 Escritório Modelo");
}

// The list of open windows only with more than one child window; without printers the
// report says so and lists none.
TEST_F(DialogoErro, JanelasAbertasEImpressoras)
{
    TContextoRelatorio c = contexto();
    c.janelas = {QStringLiteral("frLancamentos: Lançamentos"), QStringLiteral("frPlanoContas: Plano de contas")};
    mostra(falha("Tabela inexistente"), c);
    ASSERT_EQ(arquivosMon().size(), 1);
    const QString corpo = leRelatorio(arquivosMon()[0]).corpo;
    EXPECT_TRUE(corpo.contains("Erro: Tabela inexistente\r\n\r\nJanelas abertas no momento do erro:\r\n"
                               " - frLancamentos: Lancamentos\r\n - frPlanoContas: Plano de contas\r\n"))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("\r\nImpressora padrao: Nenhuma impressora padrao selecionada.\r\n"));
    EXPECT_FALSE(corpo.contains("Lista de impressoras"));
}

// The same error twice within 5 whole minutes gives one report; at 5 minutes, another.
TEST_F(DialogoErro, IntervaloDeCincoMinutos)
{
    QDateTime agora(QDate(2026, 12, 15), QTime(9, 0, 0));
    TDialogoErro::defineRelogio([&agora] { return agora; });
    mostra(falha("Tabela inexistente"), contexto());
    agora = agora.addSecs(4 * 60 + 59);
    mostra(falha("Tabela inexistente"), contexto());
    EXPECT_EQ(arquivosMon().size(), 1);
    mostra(falha("Outra tabela inexistente"), contexto()); // another message is not held back
    EXPECT_EQ(arquivosMon().size(), 2);
    agora = agora.addSecs(5 * 60);
    mostra(falha("Outra tabela inexistente"), contexto());
    EXPECT_EQ(arquivosMon().size(), 3);
    // Network faults are written at once, every time.
    mostra(falha("External exception C0000006"), contexto());
    mostra(falha("External exception C0000006"), contexto());
    EXPECT_EQ(arquivosMon().size(), 5);
}

// The questionnaire: every field's text, the answers and remarks in the report, written at
// once when sent; the module named by the message.
TEST_F(DialogoErro, QuestionarioEnviado)
{
    ModoMAP = mmDetalhado;
    QString detalhes;
    QSize tamanho;
    QString titulo;
    respondeQuestionario(
        [&](TfrMonitoraErros *f) {
            detalhes = f->mmDetalhes->toPlainText();
            tamanho = f->size();
            titulo = f->windowTitle();
            f->findChild<QRadioButton *>("rgQdo_1")->setChecked(true);
            f->findChild<QRadioButton *>("rgEmpresas_0")->setChecked(true);
            f->mmObs->setPlainText("Travou ao salvar o lançamento");
        },
        true);
    const bool fatal = TDialogoErro::mostra(
        falha("Access violation at address 00401A2B in module 'libFolha.so'. Read of address 00000000", "EAccessViolation"),
        contexto());
    EXPECT_TRUE(fatal);
    // Written at once: no background thread to wait for.
    ASSERT_EQ(arquivosMon().size(), 1);
    EXPECT_EQ(tamanho, QSize(550, 686));
    EXPECT_EQ(titulo, "Monitoramento QTX");
    EXPECT_TRUE(detalhes.startsWith("Prezado cliente,\nO preenchimento deste formulário NÃO é obrigatório"));
    EXPECT_TRUE(detalhes.contains("Detalhes:\nPersonalização: 1235 - Escritório Modelo\nVersão: 2026.12.1\nErro: Access "
                                  "violation at address 00401A2B in module 'libFolha.so'. Read of address 00000000\n"
                                  "Sistema operacional: "))
        << detalhes.toStdString();
    EXPECT_TRUE(detalhes.contains(" (bytes): ") && detalhes.endsWith("Call Stack:\n#0 TfrCadastro::salva()\n#1 QWidget::event()"));
    const QString corpo = leRelatorio(arquivosMon()[0]).corpo;
    EXPECT_TRUE(corpo.contains("Modulo: " + inst.modulos() + "libFolha.so\r\n"));
    EXPECT_TRUE(corpo.contains("\r\nEsta situacao acontece neste processo/relatorio em qual periodicidade? 1 vez por dia\r\n"
                               "\r\nEsta situacao acontece em todos os terminais? Nao respondido\r\n"
                               "\r\nEsta situacao acontece em todas as empresas? Sim \r\n"
                               "\r\nObservacao digitada: Travou ao salvar o lancamento\r\n"))
        << corpo.toStdString();
    EXPECT_EQ(UltimoErroMonitorado, "Access violation at address 00401A2B in module 'libFolha.so'. Read of address 00000000");
}

// Left unanswered (closed like Esc): each question " Nao respondido", an empty remark, and
// the report goes through the throttle like an ordinary error.
TEST_F(DialogoErro, QuestionarioSemResposta)
{
    ModoMAP = mmDetalhado;
    respondeQuestionario({}, false);
    EXPECT_FALSE(mostra(falha("Tabela inexistente"), contexto()));
    ASSERT_EQ(arquivosMon().size(), 1);
    const QString corpo = leRelatorio(arquivosMon()[0]).corpo;
    EXPECT_EQ(corpo.count(" Nao respondido\r\n"), 3) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("\r\nObservacao digitada: \r\nCall Stack:") ||
                corpo.contains("\r\nObservacao digitada: \r\nTempos de inicio:"));
    // A conversion error is never asked about.
    QDir(inst.modulos() + "mon").removeRecursively();
    UltimoErroMonitorado.clear();
    TFalhaRelatada conversao = falha("'abc' is not a valid integer value", "EConvertError");
    conversao.conversao = true;
    mostra(conversao, contexto());
    EXPECT_TRUE(inst.transcricao().contains("O sistema encontrou uma inconsistência: \\r'abc' is not a valid integer"));
}

// A nested call while the dialog is up does nothing: no second box, no second report.
TEST_F(DialogoErro, ChamadaAninhadaIgnorada)
{
    ModoMAP = mmDetalhado;
    respondeQuestionario(
        [](TfrMonitoraErros *) {
            pShowMessageDlgAccessViolation(Exception("Segunda falha durante o diálogo"));
            EXPECT_TRUE(InsideAccessViolation);
        },
        true);
    mostra(falha("Primeira falha"), contexto());
    EXPECT_FALSE(InsideAccessViolation);
    ASSERT_EQ(arquivosMon().size(), 1);
    EXPECT_FALSE(leRelatorio(arquivosMon()[0]).corpo.contains("Segunda falha"));
    EXPECT_FALSE(inst.transcricao().contains("Segunda falha"));
}

// An address fault ends the process with exit code 13 and its event-log line; so does a
// failure of the dialog itself, instead of showing it again.
TEST_F(DialogoErro, EncerraComCodigo13)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    inst.roteiro("form TfrMonitoraErros clica btEnviar\n");
    qputenv("TESTE_DIALOGOERRO_LOGS", QFile::encodeName(inst.modulos()));
    EXPECT_EXIT(pShowMessageDlgAccessViolation(EAccessViolation("Access violation at address 00000000. Write of address 0")),
                ::testing::ExitedWithCode(13), "");
    EXPECT_TRUE(leArquivo(inst.modulos() + "eventos.log")
                    .contains("Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\rAccess violation at "
                              "address 00000000. Write of address 0\n"));

    QFile::remove(inst.modulos() + "eventos.log");
    EXPECT_EXIT(
        {
            TDialogoErro::defineRelogio([]() -> QDateTime { throw std::runtime_error("relógio quebrado"); });
            pShowMessageDlgAccessViolation(Exception("Tabela inexistente"));
        },
        ::testing::ExitedWithCode(13), "");
    EXPECT_TRUE(leArquivo(inst.modulos() + "eventos.log").contains("ExitCode 13\\rTabela inexistente\n"));
    EXPECT_TRUE(leArquivo(inst.modulos() + "Temp/Logs/tavex.log").contains("Falha no diálogo de erro: relógio quebrado"));
    qunsetenv("TESTE_DIALOGOERRO_LOGS");
}

// For the robot user and during a report sequence nothing is shown, neither a box nor the
// questionnaire (nobody would answer it), and every report is still written.
TEST_F(DialogoErro, SemPessoaNoTecladoNadaEMostrado)
{
    struct Caso {
        const char *nome;
        bool *marca;
    };
    const Caso casos[] = {{"usuário robô", &WP_USUARIO_ROBO}, {"sequência de relatórios", &WP_SEQUENCIARELATORIO}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(inst.modulos() + "mon").removeRecursively();
        QFile::remove(inst.modulos() + "transcricao.txt");
        UltimoErroMonitorado.clear();
        // A questionnaire that shows up anyway is closed after a while, so the test ends.
        bool questionario = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&questionario] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TfrMonitoraErros *>(w); f && f->isVisible()) {
                    questionario = true;
                    f->close();
                }
        });
        vigia.start(3000);
        *c.marca = true;
        EXPECT_FALSE(mostra(falha("Tabela inexistente"), contexto()));
        EXPECT_TRUE(mostra(falha("Access violation at address 00401A2B in module 'libFolha.so'. Read of address 00000000",
                                 "EAccessViolation"),
                           contexto()));
        EXPECT_TRUE(mostra(falha("External exception C0000006"), contexto()));
        *c.marca = false;
        EXPECT_FALSE(questionario);
        EXPECT_FALSE(inst.transcricao().contains("(mostrado)")) << inst.transcricao().toStdString();
        EXPECT_TRUE(inst.transcricao().contains("suprimido")) << inst.transcricao().toStdString();
        EXPECT_FALSE(Dialogos::suprimidos()); // restored afterwards
        EXPECT_EQ(arquivosMon().size(), 3);
    }
}

// The crash reporter's report describes the shell that faulted: its last actions, its
// memory, its picture of the screen under the shell's process id, and the questionnaire
// centred on the screen of the shell's main window. A fault it reports is written at once
// whatever its message.
TEST_F(DialogoErro, RelatorioDoShellQueFalhou)
{
    TContextoRelatorio c = contexto();
    c.acoes = R"([{"acao":"Tela aberta: TfrLancamentos","dataHora":"2026-12-15T14:03:00.000"}])";
    c.memoria = 987654321;
    c.processo = 4242;
    c.telaJanela = QRect(1920, 40, 1280, 984); // the second monitor
    TFalhaRelatada f = falha("Exceção de tipo desconhecido (int) chegou ao laço de eventos", "int");
    f.fatal = true;
    QImage tela(64, 48, QImage::Format_RGB32);
    tela.fill(Qt::darkGreen);
    QBuffer b(&f.imagemTela);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly) && tela.save(&b, "JPG"));
    QString detalhes;
    QRect onde;
    respondeQuestionario(
        [&](TfrMonitoraErros *q) {
            detalhes = q->mmDetalhes->toPlainText();
            onde = q->frameGeometry();
        },
        true);
    EXPECT_TRUE(TDialogoErro::mostra(f, c));
    ASSERT_EQ(arquivosMon().size(), 1); // written at once
    EXPECT_TRUE(detalhes.contains(" (bytes): 987654321\n")) << detalhes.toStdString();
    EXPECT_LE((onde.center() - c.telaJanela.center()).manhattanLength(), 1)
        << onde.x() << "," << onde.y() << " " << onde.width() << "x" << onde.height();
    const Relatorio r = leRelatorio(arquivosMon()[0]);
    const QString nomeTela = QStringLiteral("AV_%1_4242.jpg").arg(TWindowsFunctions_QTX::getWinUser());
    EXPECT_EQ(r.anexos.value(nomeTela), f.imagemTela) << r.anexos.keys().join(' ').toStdString();
    EXPECT_EQ(r.anexos.value("LogAções.json"), c.acoes);
}

// The maker's own installations and the marker file write nothing; the dialog is the same.
TEST_F(DialogoErro, InstalacoesSemRelatorio)
{
    for (int codigo : {50, 80000, 89999}) {
        TContextoRelatorio c = contexto();
        c.codCliente = codigo;
        EXPECT_FALSE(pEnviaEmailErrosQTX("relatorio", {}, c)) << codigo;
    }
    inst.grava("rapida.qtx", "");
    EXPECT_FALSE(pEnviaEmailErrosQTX("relatorio", {}, contexto()));
    EXPECT_TRUE(arquivosMon().isEmpty());
    QFile::remove(inst.modulos() + "rapida.qtx");
    EXPECT_TRUE(pEnviaEmailErrosQTX("relatorio", {}, contexto()));
}

// A monitoring folder that cannot be written gives a line in the text log, not a second
// failure; nothing half-written is left behind.
TEST_F(DialogoErro, PastaMonSemEscrita)
{
    inst.grava("mon", "um arquivo no lugar da pasta");
    EXPECT_FALSE(pEnviaEmailErrosQTX("relatorio", {}, contexto()));
    EXPECT_NO_THROW(mostra(falha("Tabela inexistente"), contexto()));
    EXPECT_TRUE(leArquivo(inst.modulos() + "Temp/Logs/tavex.log").contains("Relatório de erro não gravado em " +
                                                                          inst.modulos() + "mon/"));
}

// Known passwords (database server, proxy, monitoring account, the user's sign-in) never
// reach a report, an exception file, a monitoring message or the dialog's transcript.
TEST_F(DialogoErro, SegredosForaDeTodoArquivo)
{
    const QStringList segredos{"SenhaBanco#77", "ProxyUsuario9", "ProxySenha!55", "SenhaMonitor%31", "SenhaDoUsuario&9"};
    {
        QSettings s(QStringLiteral("Quarvel"), QStringLiteral("tavex"));
        s.setValue("Servidor/Senha", segredos[0]);
        s.setValue("Monitoramento/Senha", segredos[3]);
    }
    inst.grava("ServerConfiguration.con", "HOST=servidor.escritorio\nUSER=app\n");
    (void)TConfiguracaoServidor::le();
    inst.grava("ServerConfiguration.con", "HOST=local\n");
    TSegredos::registra(segredos[1]); // the proxy row is read from the database
    TSegredos::registra(segredos[2]);
    QString erro;
    try {
        TfrSenhaUsuario::autentica("demo", segredos[4], &erro);
    } catch (...) {
        // no database here: the password was seen all the same
    }
    const QString mensagem = "Falha de conexão user=app password=" + segredos[0] + " proxy " + segredos[1] + ":" +
                             segredos[2] + " monitor " + segredos[3] + " entrada " + segredos[4] +
                             " url http://x/?s=" + QUrl::toPercentEncoding(segredos[4]);

    TFalhaRelatada f = falha(mensagem);
    f.pilha << "#2 conecta(" + segredos[0] + ")";
    mostra(f, contexto());
    pEnviaEmailErrosQTX("SELECT * FROM TUSUARIO WHERE BDSENUSU = '" + segredos[4] + "'", {}, contexto());
    jogaExcecaoParaPastaExcecoes(EDatabaseError(mensagem), {"#0 " + segredos[2]});
    struct Tratador : TTratadorExcecoesDeriva {
        void GerouExcessao(const std::exception &, void *, bool, void *, const QStringList &) override {}
    } tratador;
    tratador.FPersonalizacao = 1235;
    tratador.LogExcessao(mensagem, "#0 " + segredos[3]);

    int arquivos = 0;
    for (QDirIterator it(inst.raiz(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString caminho = it.next();
        if (caminho.contains("/dll/") || caminho.endsWith(".so") || QFileInfo(caminho).isSymLink()) continue;
        ++arquivos;
        QFile a(caminho);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        const QByteArray bruto = a.readAll();
        const QString texto = QString::fromUtf8(bruto) + QString::fromUtf8(decodificaQuotedPrintable(bruto));
        for (const QString &s : segredos) EXPECT_FALSE(texto.contains(s)) << s.toStdString() << " in " << caminho.toStdString();
    }
    EXPECT_GE(QDir(inst.modulos() + "mon").entryList(QDir::Files).size(), 3);
    EXPECT_EQ(QDir(inst.modulos() + "excecoes").entryList(QDir::Files).size(), 1);
    EXPECT_GE(arquivos, 5);
    EXPECT_EQ(cPasswordMonitoramento.isEmpty(), false); // published for the plug-ins
}

// The context the crash reporter receives comes back whole.
TEST_F(DialogoErro, ContextoIdaEVolta)
{
    const TContextoRelatorio c = contexto();
    const TContextoRelatorio d = TContextoRelatorio::deserializa(c.serializa());
    EXPECT_EQ(d.codCliente, c.codCliente);
    EXPECT_EQ(d.nomeCliente, c.nomeCliente);
    EXPECT_EQ(d.versaoSis, c.versaoSis);
    EXPECT_EQ(d.usuario, c.usuario);
    EXPECT_EQ(d.sistema, c.sistema);
    EXPECT_EQ(d.codsis, c.codsis);
    EXPECT_EQ(d.pastaExe, c.pastaExe);
    EXPECT_EQ(d.executavel, c.executavel);
    EXPECT_EQ(d.janelas, c.janelas);
    EXPECT_EQ(d.temposInicio, c.temposInicio);
    EXPECT_EQ(d.telaJanela, c.telaJanela);
    EXPECT_EQ(TContextoRelatorio::deserializa("lixo").codCliente, 0);
}

// Each start-up mark is a line of the text log and a line of the next report's context.
TEST_F(DialogoErro, TemposDeInicio)
{
    TTemposInicio::limpa();
    TTemposInicio::comeca();
    TTemposInicio::marca("Conexão");
    TTemposInicio::marca("Pacotes base");
    const QStringList t = TTemposInicio::tempos();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(QRegularExpression("^Conexão: \\d+ ms$").match(t[0]).hasMatch()) << t[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^Pacotes base: \\d+ ms$").match(t[1]).hasMatch());
    EXPECT_TRUE(leArquivo(inst.modulos() + "Temp/Logs/tavex.log").contains("Tempo de início - Conexão: "));
    EXPECT_EQ(TContextoRelatorio::coleta().temposInicio, t);
    TTemposInicio::limpa();
}
