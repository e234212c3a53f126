// The handler of exceptions that reach the event loop: which row answers which failure,
// the real end of the fatal rows, and the connection watchdog over a fake server.
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <memory>
#include <gtest/gtest.h>

#include "conexaoperdida.h"
#include "constsqtxglobal.h"
#include "dialogos.h"
#include "encerramento.h"
#include "esperaservidor.h"
#include "excecoes.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "publicas.h"
#include "rastreio.h"
#include "sentinelaconexao.h"
#include "tratadoraplicacao.h"
#include "vigiaconexao.h"

namespace {
QString sis(const char *t) { return TControleNomeSistema::getTextoSubstituindoSistema(QString::fromUtf8(t)); }

TExcecaoClassificada entrada(const QString &mensagem)
{
    TExcecaoClassificada x;
    x.classe = "Exception";
    x.mensagem = mensagem;
    x.personalizacao = 1234;
    return x;
}

// The event-log file of the test, read back. The copies that run a death test inherit it.
class LogEventos {
public:
    LogEventos()
    {
        m_arquivo = qEnvironmentVariable("TAVEX_EVENTLOG");
        m_herdado = !m_arquivo.isEmpty();
        if (m_herdado) return;
        m_dir = std::make_unique<QTemporaryDir>();
        m_arquivo = m_dir->path() + "/eventos.log";
        qputenv("TAVEX_EVENTLOG", m_arquivo.toUtf8());
    }
    ~LogEventos()
    {
        if (!m_herdado) qunsetenv("TAVEX_EVENTLOG");
    }
    QString texto() const
    {
        QFile f(m_arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_arquivo;
    bool m_herdado = false;
};

// A server that answers its clock while told to, and fails otherwise.
struct ServidorFalso : TQTXMetodosClient {
    static inline std::atomic<bool> responde{true};
    static inline std::atomic<bool> mudo{false};
    static inline std::atomic<int> chamadas{0};
    int GetTipoPersonalizacao() override { return 0; }
    int GetBrasaoPersonalizacao() override { return 0; }
    bool IsNovoVisual() override { return false; }
    QString GetCodigoPersonalizacao() override { return {}; }
    std::optional<QJsonArray> SplashScreen() override { return std::nullopt; }
    QDateTime GetServerDateTime() override
    {
        ++chamadas;
        while (mudo) std::this_thread::sleep_for(std::chrono::seconds(1));
        if (!responde) throw EConexaoPerdida("servidor falso fora do ar");
        return QDateTime::currentDateTime();
    }
    QString checkMensagensInicializacaoTavex() override { return {}; }
    void MeuLogMessage(const QString &, bool) override {}
    QDateTime WallpaperUpdate() override { return {}; }
    QString WallpaperHash(int, int) override { return {}; }
    QString SeloHash(int, int) override { return {}; }
    int WallpaperPos(int, int) override { return 0; }
    std::optional<QJsonArray> Wallpaper(int, int, bool) override { return std::nullopt; }
};

// A main window with its watchdog timer (designed disabled, 10 s) and handler.
struct JanelaFalsa {
    JanelaFalsa()
    {
        auto *t = new QTimer(&janela);
        t->setObjectName("TimerCheckClose");
        t->setInterval(10000);
        vigia = new TVigiaConexao(&janela);
        tratador = new TTratadorAplicacao(&janela);
    }
    QTimer *timer() { return janela.findChild<QTimer *>("TimerCheckClose"); }
    QWidget janela;
    TVigiaConexao *vigia;
    TTratadorAplicacao *tratador;
};
}

// One case per row, plus the cases where an earlier row wins over a later one.
TEST(Classificacao, CadaLinhaDaTabela)
{
    using C = TExcecaoClassificada::Conexao;
    const QString c10060 = QString::fromUtf8(Uconstsqtxglobal::c_msg__SocketErro_10060);
    const QString cWeb = QString::fromUtf8(Uconstsqtxglobal::c_msg__SocketErro_configuraWEB);
    const QString perdeu = sis("O #SISTEMA# perdeu conexão com o servidor de aplicação e será encerrado.");
    const QString gerenciador = sis("O GerenciadorQTX não está aberto no servidor de aplicação. Você deve mantê-lo "
                                    "aberto para poder entrar no #SISTEMA#.");
    const QString rede =
        sis("Houve um problema na rede e o #SISTEMA# perdeu a conexão com o servidor, o sistema será encerrado.");
    const QString nil = "Connection cannot be nil.  Make sure the connection has been opened.";
    struct Caso {
        const char *nome;
        QString mensagem;
        C conexao;
        int personalizacao;
        bool janela;
        int linha;
        QString dialogo; // checked when not null
        QString log;
        int codigo;
        bool vigia;
    };
    const Caso casos[] = {
        {"violação de acesso", "Access violation at address 0040", C::Nenhuma, 1, true, 1, {}, {}, -1, false},
        {"violação antes da web", "ACCESS VIOLATION CONFIGURAWEB x", C::Nenhuma, 1, true, 1, {}, {}, -1, false},
        {"serviço web", "CONFIGURAWEB Falha ao conectar", C::Nenhuma, 1, true, 2, cWeb + "\r\rFalha ao conectar", {},
         -1, false},
        {"fechada pelo servidor", "Connection Closed Gracefully.", C::Nenhuma, 1, true, 3, perdeu, perdeu, 1, true},
        {"fechada vence rede do terminal", "Connection Closed Gracefully / Invalid stream format", C::Nenhuma, 1, true,
         3, perdeu, perdeu, 1, true},
        {"banco encerrado", "A conexão com o servidor de banco de dados foi perdida.", C::Encerrada, 1, true, 3,
         perdeu, perdeu, 1, true},
        {"conexão nula", "Erro: " + nil, C::Nenhuma, 1, true, 4, c10060 + "\r\nErro: " + nil, c10060, 2, true},
        {"nula com um só espaço", "Connection cannot be nil. Make sure the connection has been opened.", C::Nenhuma, 1,
         true, 10, {}, {}, -1, false},
        {"servidor inalcançável", "sem rota", C::Recusada, 1, true, 4, c10060 + "\r\nsem rota", c10060, 2, true},
        {"gerenciador", "Authentication manager rejected user credentials", C::Nenhuma, 1, true, 5, gerenciador,
         gerenciador, 3, true},
        {"usuário recusado pelo banco", "recusado", C::Credenciais, 1, true, 5, gerenciador, gerenciador, 3, true},
        {"certificado a3", "Certificado A3: erro 80090020", C::Nenhuma, 1, true, 6, {}, {}, -1, false},
        {"certificado sem código", "Certificado A3 ausente", C::Nenhuma, 1, true, 10, {}, {}, -1, false},
        {"rede do terminal", "Invalid stream format", C::Nenhuma, 1, true, 7,
         "Existe algum problema com a rede deste terminal (Invalid stream format). Tente rodar essa rotina no "
         "servidor, se funcionar é algum problema na rede do terminal, verifique a rede do terminal",
         {}, -1, false},
        {"impressora", "Canvas does not allow drawing", C::Nenhuma, 1, true, 8, {}, {}, -1, false},
        {"impressora na instalação 50", "Canvas does not allow drawing", C::Nenhuma, 50, true, 10, {}, {}, -1, false},
        {"rede caiu", "External exception C0000006", C::Nenhuma, 1, true, 9, rede, rede, 13, false},
        {"exceção externa de outro código", "External exception C0000005", C::Nenhuma, 1, true, 10, {}, {}, -1, false},
        {"qualquer outra", "Valor inválido", C::Nenhuma, 1, true, 10, "Valor inválido", {}, -1, false},
        {"antes da janela", "Valor inválido", C::Nenhuma, 1, false, 11, "Valor inválido", {}, -1, false},
        {"fatal antes da janela", "Connection Closed Gracefully", C::Nenhuma, 1, false, 3, perdeu, perdeu, 1, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TExcecaoClassificada x = entrada(c.mensagem);
        x.conexao = c.conexao;
        x.personalizacao = c.personalizacao;
        x.janelaPrincipal = c.janela;
        const TDecisaoExcecao d = TTratadorAplicacao::decide(x);
        EXPECT_EQ(d.linha, c.linha);
        if (!c.dialogo.isNull()) {
            EXPECT_EQ(d.mensagem, c.dialogo);
        }
        EXPECT_EQ(d.log, c.log);
        EXPECT_EQ(d.codigo, c.codigo);
        EXPECT_EQ(d.armaVigia, c.vigia);
    }
}

TEST(Classificacao, TextosDeLinhas)
{
    TExcecaoClassificada x = entrada("Canvas does not allow drawing");
    const QString impressora = TTratadorAplicacao::decide(x).mensagem;
    EXPECT_TRUE(impressora.startsWith(sis("Existe algum problema com sua impressora que está impedindo que o "
                                          "#SISTEMA# funcione corretamente.\rPara resolver siga as orientações "
                                          "abaixo:\r\r 1) No Windows")));
    EXPECT_TRUE(impressora.endsWith("então será necessário desinstalar e instalar a impressora."));
    EXPECT_FALSE(impressora.contains("#SISTEMA#"));
    x = entrada("Certificado A3 erro 80090020");
    EXPECT_EQ(TTratadorAplicacao::decide(x).mensagem,
              "Não foi possível acessar o certificado a3, certifique-se que o certificado está acessível para a "
              "máquina e usuário local (o certificado a3 não pode ser compartilhado em wts).");
    // Row 4's details: the class and message, then the call stack line by line.
    x = entrada("Connection cannot be nil.  Make sure the connection has been opened.");
    x.classe = "EDatabaseError";
    x.pilha = QStringList{"#0 a", "#1 b"};
    EXPECT_EQ(TTratadorAplicacao::decide(x).detalhes,
              "Erro original: EDatabaseError - " + x.mensagem + "\r\nDetalhes: \r\r#0 a\r#1 b");
}

// The data layer's lost connections are told apart by their kind, whatever their text.
TEST(Classificacao, ConexaoPerdidaPorTipo)
{
    struct Caso { const char *nome; std::function<void()> lanca; int linha; };
    const Caso casos[] = {
        {"encerrada", [] { throw EConexaoPerdida("x"); }, 3},
        {"recusada", [] { TConexaoPerdida::lancaRecusa(TConexaoPerdida::Motivo::Recusada, "x"); }, 4},
        {"credenciais", [] { TConexaoPerdida::lancaRecusa(TConexaoPerdida::Motivo::Credenciais, "x"); }, 5},
        {"desligamento", [] { TConexaoPerdida::lancaRecusa(TConexaoPerdida::Motivo::Encerrada, "x"); }, 3},
        {"outro erro de banco", [] { throw EDatabaseError("x"); }, 10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.lanca();
            FAIL();
        } catch (const std::exception &e) {
            EXPECT_EQ(TTratadorAplicacao::decide(TExcecaoClassificada::de(e, true)).linha, c.linha);
            EXPECT_EQ(TTratadorAplicacao::SocketErroDerivadoDoServidor(e), c.linha == 4);
        }
    }
}

// The Firebird status vectors behind the kinds.
TEST(Classificacao, MotivoDoStatusDoFirebird)
{
    using M = TConexaoPerdida::Motivo;
    struct Caso { const char *nome; long codigo; M motivo; };
    const Caso casos[] = {
        {"recusada", 335544721L /* network_error */, M::Recusada},
        {"login", 335544472L /* login */, M::Credenciais},
        {"desligado", 335544528L /* shutdown */, M::Encerrada},
        {"tabela ausente", 335544580L /* relation unknown */, M::Nenhum},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const long v[] = {1, c.codigo, 0};
        EXPECT_EQ(TConexaoPerdida::motivo(v), c.motivo);
    }
}

// The fatal rows really end: the message, the event-log line, the exit code.
TEST(Encerramento, LinhaFatalEncerraComCodigoELinhaNoLog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Caso { const char *nome; const char *mensagem; int codigo; QString log; };
    const Caso casos[] = {
        {"fechada", "Connection Closed Gracefully", 1,
         sis("O #SISTEMA# perdeu conexão com o servidor de aplicação e será encerrado.")},
        {"rede", "External exception C0000006", 13,
         sis("Houve um problema na rede e o #SISTEMA# perdeu a conexão com o servidor, o sistema será encerrado.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LogEventos log;
        EXPECT_EXIT(
            {
                Dialogos::setSuprimidos(true);
                JanelaFalsa j;
                TApplicationOnException::dispara(nullptr, Exception(QString::fromUtf8(c.mensagem)));
            },
            ::testing::ExitedWithCode(c.codigo), "");
        const QString esperado = QStringLiteral("Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode %1\\r%2\n")
                                     .arg(c.codigo)
                                     .arg(c.log);
        EXPECT_TRUE(log.texto().endsWith(esperado)) << log.texto().toStdString();
    }
}

// An unattended run (the robot user, a report sequence) that meets a fatal row ends with its
// code and its event-log line at once: the message that would wait for a person is not shown.
TEST(Encerramento, SemPessoaNoTecladoEncerraSemEsperar)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Caso { const char *nome; bool *marca; };
    const Caso casos[] = {{"usuário robô", &WP_USUARIO_ROBO}, {"sequência de relatórios", &WP_SEQUENCIARELATORIO}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LogEventos log;
        EXPECT_EXIT(
            {
                // A message shown all the same waits for nobody: the run then ends from here.
                QTimer::singleShot(10000, [] { std::_Exit(99); });
                *c.marca = true;
                JanelaFalsa j;
                TApplicationOnException::dispara(nullptr, Exception(QStringLiteral("Connection Closed Gracefully")));
            },
            ::testing::ExitedWithCode(1), "");
        EXPECT_TRUE(log.texto().endsWith(
            QStringLiteral("TAVEX.EXE foi encerrado\\r\\rExitCode 1\\r%1\n")
                .arg(sis("O #SISTEMA# perdeu conexão com o servidor de aplicação e será encerrado."))))
            << log.texto().toStdString();
    }
}

class Vigia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServidorFalso::responde = true;
        ServidorFalso::mudo = false;
        ServidorFalso::chamadas = 0;
        TQTXMetodosClient::defineFabrica([] { return std::make_unique<ServidorFalso>(); });
    }
    void TearDown() override { TQTXMetodosClient::defineFabrica(nullptr); }
};

namespace {
// Short rounds, so that the tests do not wait the real 20 s.
void rapido(TVigiaConexao *v, int limiteEsperaMs = 100, int prazoMs = 2000)
{
    v->defineTempos({20, prazoMs, limiteEsperaMs});
}
}

// Not armed, the watchdog asks nothing; armed, a server that answers keeps it running.
TEST_F(Vigia, OciosaAteSerArmadaERespostaMantem)
{
    JanelaFalsa j;
    rapido(j.vigia);
    QTest::qWait(200);
    EXPECT_EQ(ServidorFalso::chamadas, 0);
    EXPECT_FALSE(j.vigia->armado());

    j.vigia->AtivaTimerClose();
    EXPECT_TRUE(j.vigia->armado());
    EXPECT_TRUE(QTest::qWaitFor([] { return ServidorFalso::chamadas >= 3; }, 10000));
}

// The first failed answer ends the shell with exit 12, also under an open message box, and
// also while the window's thread is stuck (a statement to a server that went silent): the
// watchdog keeps its own time and ends the process from its own thread.
TEST_F(Vigia, PrimeiraFalhaEncerraCom12)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LogEventos log;
    enum class Janela { MensagemAberta, LinhaPresa };
    struct Caso {
        const char *nome;
        Janela janela;
        bool mudo; // the server never answers, instead of failing
        QString detalhe;
    };
    const Caso casos[] = {
        {"mensagem aberta, servidor falha", Janela::MensagemAberta, false, "servidor falso fora do ar"},
        {"linha da janela presa, servidor falha", Janela::LinhaPresa, false, "servidor falso fora do ar"},
        {"linha da janela presa, servidor mudo", Janela::LinhaPresa, true, "O servidor não respondeu em 2 segundos."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EXIT(
            {
                JanelaFalsa j;
                rapido(j.vigia);
                ServidorFalso::responde = false;
                ServidorFalso::mudo = c.mudo;
                j.vigia->AtivaTimerClose();
                if (c.janela == Janela::MensagemAberta) MsgOK("Mensagem que ninguém responde"); // a modal loop of its own
                else std::this_thread::sleep_for(std::chrono::minutes(5)); // never back to its events
                std::exit(0);
            },
            ::testing::ExitedWithCode(12), "");
        const QString esperado = "Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 12\\r" + c.detalhe + "\n";
        EXPECT_TRUE(log.texto().endsWith(esperado)) << log.texto().toStdString();
        EXPECT_EQ(log.texto().count("ExitCode"), qsizetype(&c - casos + 1)) << "one line per end";
    }
}

// A long wait on the server arms the watchdog by itself: a call marked as waiting on any
// thread, or the window's thread away from its events; a short one, or an installation
// whose waits are not watched (the embedded engine), does not.
TEST_F(Vigia, EsperaLongaArma)
{
    enum class Espera { Marcada, LinhaDaJanela };
    struct Caso {
        const char *nome;
        Espera espera;
        int duracaoMs;
        bool vigiada;
        bool arma;
    };
    const Caso casos[] = {
        {"chamada marcada num trabalhador, longa", Espera::Marcada, 1500, true, true},
        {"chamada marcada num trabalhador, curta", Espera::Marcada, 5, true, false},
        {"linha da janela longe dos eventos", Espera::LinhaDaJanela, 1500, true, true},
        {"banco embutido: esperas não vigiadas", Espera::Marcada, 1500, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        JanelaFalsa j;
        j.vigia->defineTempos({600000, 15000, 300});
        j.vigia->vigiaEsperas(c.vigiada);
        QTest::qWait(50); // the window's thread back at its events
        if (c.espera == Espera::Marcada) {
            // The window's thread keeps handling its events meanwhile: only the mark counts.
            std::atomic<bool> fim{false};
            std::thread t([d = c.duracaoMs, &fim] {
                const TEsperaServidor espera;
                std::this_thread::sleep_for(std::chrono::milliseconds(d));
                fim = true;
            });
            QTest::qWaitFor([&] { return fim.load(); }, 10000);
            t.join();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.duracaoMs));
        }
        QTest::qWait(c.arma ? 0 : 800); // a short wait gets its chance to arm, in vain
        EXPECT_EQ(j.vigia->armado(), c.arma);
        EXPECT_EQ(ServidorFalso::chamadas, 0) << "the first check comes an interval after arming";
    }
}

// The one end of the process called from another thread: no message (that thread never
// waits on the window's), the event-log line and the code.
TEST(Encerramento, DeOutraLinhaSemMensagem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LogEventos log;
    EXPECT_EXIT(
        {
            Dialogos::setSuprimidos(false);
            std::thread([] { TEncerraTavex::encerra(TEncerramento{12, "Mensagem da outra linha", "detalhe", true}); })
                .join();
            std::exit(0);
        },
        ::testing::ExitedWithCode(12), "");
    EXPECT_TRUE(log.texto().endsWith("Tavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 12\\rdetalhe\n"))
        << log.texto().toStdString();
}

// A lost connection found by the poll or the sentinel goes to the event loop once.
TEST(Sentinela, PerdaVaiAoLacoUmaVez)
{
    TSentinelaConexao::relata(std::make_exception_ptr(EConexaoPerdida("perdida 1")));
    TSentinelaConexao::relata(std::make_exception_ptr(EConexaoPerdida("perdida 2")));
    int lancadas = 0;
    QString mensagem;
    for (int i = 0; i < 5; ++i) {
        try {
            QCoreApplication::processEvents();
        } catch (const EConexaoPerdida &e) {
            ++lancadas;
            mensagem = e.Message();
        }
    }
    EXPECT_EQ(lancadas, 1);
    EXPECT_EQ(mensagem, "perdida 1");
}
