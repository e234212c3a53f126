// Fatal faults: the failure texts the error dialog classifies, the crash record the handler
// hands to the reporter (in a child process that really faults, aborts or meets an
// exception nobody handles), its contents (last actions, memory, nobody at the keyboard, a
// worker thread's fault), the time limits on the reporter, the real reporter program, and
// the frozen-window watchdog.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "extrainfomonitor.h"
#include "falhas.h"
#include "falhas_registro.h"
#include "instalacao_teste.h"
#include "mime_teste.h"
#include "publicas.h"
#include "rastreio.h"
#include "segredos.h"
#include "tratadoraplicacao.h"
#include "vigiatravamento.h"

namespace {
// A small module map: the launcher and a library of an installation under /opt/tavex,
// a file of the installation mapped into memory, a file elsewhere, anonymous memory.
const char *kMapas =
    "555500000000-555500001000 r--p 00000000 08:01 123 /opt/tavex/modulos/tavex\n"
    "555500001000-555500005000 r-xp 00001000 08:01 123 /opt/tavex/modulos/tavex\n"
    "7f0000000000-7f0000010000 r-xp 00000000 08:01 456 /opt/tavex/modulos/libModulosComum.so\n"
    "7f0000100000-7f0000200000 r--s 00000000 08:01 789 /opt/tavex/servidor/dados compartilhados.dat\n"
    "7f0000300000-7f0000400000 r--s 00000000 08:01 790 /mnt/outro/arquivo.dat\n"
    "7f0000500000-7f0000600000 rw-p 00000000 00:00 0 \n"
    "7ffe00000000-7ffe00021000 rw-p 00000000 00:00 0                          [stack]\n";

TRegistroFalha registro(int sinal, int codigo, quintptr pc, quintptr endereco, bool escrita = false)
{
    TRegistroFalha r;
    r.sinal = sinal;
    r.codigo = codigo;
    r.pc = pc;
    r.endereco = endereco;
    r.escrita = escrita;
    r.pastaInstalacao = "/opt/tavex/";
    r.mapas = kMapas;
    return r;
}

struct CasoMensagem {
    const char *nome;
    TRegistroFalha r;
    const char *mensagem;
    const char *classe;
};
} // namespace

TEST(Falhas, MensagemDeCadaFalhaComoAClassificacaoLe)
{
    const CasoMensagem casos[] = {
        {"leitura nula numa biblioteca", registro(SIGSEGV, SEGV_MAPERR, 0x7f0000000123, 0),
         "Access violation at address 00007F0000000123 in module 'libModulosComum.so'. "
         "Read of address 0000000000000000",
         "EAccessViolation"},
        {"escrita no executável", registro(SIGSEGV, SEGV_ACCERR, 0x555500001abc, 0x10, true),
         "Access violation at address 0000555500001ABC in module 'tavex'. Write of address 0000000000000010",
         "EAccessViolation"},
        {"código em memória anônima", registro(SIGSEGV, SEGV_MAPERR, 0x7f0000500010, 0x8),
         "Access violation at address 00007F0000500010 in module 'desconhecido'. Read of address 0000000000000008",
         "EAccessViolation"},
        {"divisão inteira por zero", registro(SIGFPE, FPE_INTDIV, 0x555500001000, 0x555500001000),
         "Division by zero at address 0000555500001000 in module 'tavex'", "EDivByZero"},
        {"instrução privilegiada", registro(SIGILL, ILL_PRVOPC, 0x7f0000000010, 0x7f0000000010),
         "Privileged instruction at address 00007F0000000010 in module 'libModulosComum.so'", "EPrivilege"},
        {"instrução inválida", registro(SIGILL, ILL_ILLOPN, 0x7f0000000010, 0x7f0000000010),
         "Illegal instruction at address 00007F0000000010 in module 'libModulosComum.so'", "EExternalException"},
        {"arquivo da instalação mapeado perdido", registro(SIGBUS, BUS_ADRERR, 0x7f0000000200, 0x7f0000100040),
         "External exception C0000006 at address 00007F0000000200 in module 'libModulosComum.so'. "
         "In-page error reading 'dados compartilhados.dat' at address 00007F0000100040",
         "EExternalException"},
        {"arquivo de fora da instalação", registro(SIGBUS, BUS_ADRERR, 0x7f0000000200, 0x7f0000300040),
         "Access violation at address 00007F0000000200 in module 'libModulosComum.so'. "
         "Read of address 00007F0000300040",
         "EAccessViolation"},
    };
    for (const CasoMensagem &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.r.mensagem().toStdString(), c.mensagem);
        EXPECT_EQ(c.r.classe().toStdString(), c.classe);
    }
}

TEST(Falhas, TextosCaemNasLinhasCertasDaClassificacao)
{
    // The handler of unhandled failures reads "ACCESS VIOLATION" in capitals and the lost-network
    // fault as "EXTERNAL EXCEPTION" with "C0000006"; the error dialog's address fault reads
    // "at address ", its network fault "external exception " in lower case.
    const QString av = registro(SIGSEGV, SEGV_MAPERR, 0x7f0000000123, 0).mensagem();
    EXPECT_TRUE(av.toUpper().contains("ACCESS VIOLATION"));
    for (const TRegistroFalha &r : {registro(SIGFPE, FPE_INTDIV, 0x7f0000000010, 0),
                                    registro(SIGILL, ILL_PRVOPC, 0x7f0000000010, 0)}) {
        EXPECT_TRUE(r.mensagem().contains("at address ")) << r.mensagem().toStdString();
        EXPECT_FALSE(r.mensagem().toUpper().contains("ACCESS VIOLATION"));
    }
    const QString rede = registro(SIGBUS, BUS_ADRERR, 0x7f0000000200, 0x7f0000100040).mensagem();
    EXPECT_TRUE(rede.toLower().contains("external exception "));
    EXPECT_TRUE(rede.toUpper().contains("EXTERNAL EXCEPTION") && rede.contains("C0000006"));
}

TEST(Falhas, RegistroTruncadoOuAlheioNaoELido)
{
    TRegistroFalha r;
    EXPECT_FALSE(TRegistroFalha::le("qualquer coisa\n", r));
    EXPECT_FALSE(TRegistroFalha::le("TAVEX-FALHA 1\nsinal 0xb\nmapas 0x999\nabc\n", r));
    EXPECT_FALSE(TRegistroFalha::le("TAVEX-FALHA 1\nsinal 0xb\n", r)); // no end mark
    ASSERT_TRUE(TRegistroFalha::le("TAVEX-FALHA 1\nsinal 0xb\nmapas 0x3\na\nb\ncontexto 0x0\n\nfim\n", r));
    EXPECT_EQ(r.sinal, SIGSEGV);
    EXPECT_EQ(r.mapas, QByteArray("a\nb"));
}

// ---- the handler in a child process that really faults ----

namespace {
QString g_pasta; // scratch folder of this test run

QString roteiro(const QString &nome, const QString &corpo)
{
    // In a folder of their own: the event log written into the scratch folder opens that
    // folder to the group, and a reporter there would no longer be started.
    QDir().mkpath(g_pasta + "/relatores");
    const QString arq = g_pasta + "/relatores/" + nome;
    QFile f(arq);
    f.open(QIODevice::WriteOnly);
    f.write(("#!/bin/sh\n" + corpo + "\n").toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return arq;
}

// A copy of the real reporter beside the installation (it writes where it lives), the
// event log of the case named for the handler and the reporter.
bool poeRelatorReal(const QString &relator, const QString &eventos)
{
    qputenv("TAVEX_EVENTLOG", eventos.toUtf8());
    return QFile::copy(InstalacaoTeste::pastaModulosBuild() + "/tavex-relatorio", relator);
}

// The read of address zero is the point: the undefined-behaviour check must not stop it first.
[[gnu::noinline, gnu::no_sanitize("undefined")]] int leEnderecoNulo(const volatile int *p) { return *p; }
const volatile int *volatile g_nulo = nullptr;

[[noreturn]] void faltaComRelator(const QString &relator)
{
    TFalhasSinal::instala(relator);
    leEnderecoNulo(g_nulo);
    std::_Exit(0); // not reached
}

class FalhasProcesso : public ::testing::Test {
protected:
    // The child is a fork of this process: it shares this run's scratch folder.
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "fast"); }
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        g_pasta = m_dir.path();
    }
    QTemporaryDir m_dir;
};
} // namespace

TEST_F(FalhasProcesso, FalhaEntregaORegistroAoRelatorETerminaCom13)
{
    const QString saida = g_pasta + "/registro.txt";
    const QString relator = roteiro("relator", "cat > '" + saida + "'");
    const QString eventos = g_pasta + "/eventos.log";
    qputenv("TAVEX_EVENTLOG", eventos.toUtf8());
    EXPECT_EXIT(faltaComRelator(relator), ::testing::ExitedWithCode(13), "");
    qunsetenv("TAVEX_EVENTLOG");
    // The shell writes its own event-log line, in the words of the reporter's classification,
    // whatever the reporter does: one line, nothing said against a reporter that finished.
    {
        QFile f(eventos);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = f.readAll().split('\n');
        ASSERT_EQ(linhas.size(), 2); // one line and its end
        EXPECT_TRUE(linhas[0].contains("\tTavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\rAccess violation "
                                       "at address "))
            << linhas[0].toStdString();
        EXPECT_TRUE(linhas[0].endsWith("in module 'test_falhas'. Read of address 0000000000000000"))
            << linhas[0].toStdString();
    }
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TRegistroFalha r;
    ASSERT_TRUE(TRegistroFalha::le(f.readAll(), r));
    EXPECT_EQ(r.sinal, SIGSEGV);
    EXPECT_EQ(r.endereco, quintptr(0));
    EXPECT_FALSE(r.escrita);
    const QString msg = r.mensagem();
    EXPECT_TRUE(msg.startsWith("Access violation at address ")) << msg.toStdString();
    EXPECT_TRUE(msg.endsWith("in module 'test_falhas'. Read of address 0000000000000000")) << msg.toStdString();
    // The faulting function is the first frame, named from the crashed binary's debug information.
    const QStringList pilha = r.pilha();
    ASSERT_FALSE(pilha.isEmpty());
    EXPECT_TRUE(pilha.first().contains("leEnderecoNulo")) << pilha.join('\n').toStdString();
    EXPECT_TRUE(pilha.first().contains("test_falhas+0x")) << pilha.first().toStdString();
    EXPECT_TRUE(pilha.join('\n').contains("faltaComRelator")) << pilha.join('\n').toStdString();
    EXPECT_TRUE(r.mapas.contains("test_falhas"));
}

namespace {
volatile bool g_desce = true;

[[gnu::noinline]] int desce(int n)
{
    volatile char bloco[512];
    bloco[0] = char(n);
    return g_desce ? desce(n + 1) + bloco[0] : 0;
}
} // namespace

TEST_F(FalhasProcesso, PilhaEsgotadaAindaChegaAoRelator)
{
    // The handler runs on its own stack: the exhausted one cannot carry it.
    const QString saida = g_pasta + "/registro.txt";
    const QString relator = roteiro("relator", "cat > '" + saida + "'");
    EXPECT_EXIT(
        {
            TFalhasSinal::instala(relator);
            desce(0);
        },
        ::testing::ExitedWithCode(13), "");
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TRegistroFalha r;
    ASSERT_TRUE(TRegistroFalha::le(f.readAll(), r));
    EXPECT_EQ(r.sinal, SIGSEGV);
    EXPECT_TRUE(r.mensagem().contains("in module 'test_falhas'")) << r.mensagem().toStdString();
}

TEST_F(FalhasProcesso, RelatorQueNaoIniciaOuQueCaiAindaTerminaCom13)
{
    // The event-log line the reporter did not write comes from the handler, once per end.
    const QString eventos = g_pasta + "/eventos.log";
    qputenv("TAVEX_EVENTLOG", eventos.toUtf8());
    const QString relatores[] = {g_pasta + "/nao-existe", roteiro("cai", "kill -SEGV $$"),
                                 roteiro("sai", "cat > /dev/null; exit 3")};
    for (const QString &relator : relatores) {
        SCOPED_TRACE(relator.toStdString());
        QFile::remove(eventos);
        EXPECT_EXIT(faltaComRelator(relator), ::testing::ExitedWithCode(13), "");
        QFile f(eventos);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = f.readAll().split('\n');
        ASSERT_EQ(linhas.size(), 2); // one line and its end
        EXPECT_TRUE(linhas[0].contains("\tTavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\rAccess violation "
                                       "at address "))
            << linhas[0].toStdString();
        EXPECT_TRUE(linhas[0].contains(" (o relator de falhas ")) << linhas[0].toStdString();
    }
    qunsetenv("TAVEX_EVENTLOG");
}

TEST_F(FalhasProcesso, RelatorQueOGrupoPodeAlterarNaoEIniciado)
{
    // A member of the office could have put their own program there: it is never run, and
    // the handler writes the end's line itself.
    const QString marca = g_pasta + "/relator-rodou";
    const QString relator = roteiro("grupo", "touch '" + marca + "'; cat > /dev/null");
    ASSERT_TRUE(QFile::setPermissions(relator, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ExeGroup));
    const QString eventos = g_pasta + "/eventos.log";
    qputenv("TAVEX_EVENTLOG", eventos.toUtf8());
    EXPECT_EXIT(faltaComRelator(relator), ::testing::ExitedWithCode(13), "");
    qunsetenv("TAVEX_EVENTLOG");
    EXPECT_FALSE(QFile::exists(marca));
    QFile f(eventos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray linha = f.readAll();
    EXPECT_TRUE(linha.contains("\tTavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\rAccess violation at address "))
        << linha.toStdString();
}

TEST_F(FalhasProcesso, SegundaFalhaDuranteOTratamentoTerminaCom13SemLaco)
{
    // The reporter faults its parent again while the first fault is being handled.
    const QString relator = roteiro("de-novo", "kill -SEGV $PPID; kill -BUS $PPID; cat > /dev/null");
    EXPECT_EXIT(faltaComRelator(relator), ::testing::ExitedWithCode(13), "");
}

namespace {
bool leRegistro(const QString &arquivo, TRegistroFalha &r)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) && TRegistroFalha::le(f.readAll(), r);
}

QString leTexto(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// An exception that reaches a noexcept frame ends in std::terminate without unwinding.
[[gnu::noinline]] void lancaNaoTratada() { throw std::runtime_error("saldo negativo"); }
[[gnu::noinline]] void semExcecoes(void (*f)()) noexcept { f(); }
struct ExcecaoEstranha {
    int codigo;
};
[[gnu::noinline]] void lancaEstranha() { throw ExcecaoEstranha{7}; }
} // namespace

// Every way the process aborts reaches the reporter with its cause and ends with 13; an
// exception of unknown type at the event loop also brings the stack it was thrown from.
TEST_F(FalhasProcesso, AbortTerminateQFatalEExcecaoDesconhecidaChegamAoRelator)
{
    const QString saida = g_pasta + "/registro.txt";
    const QString relator = roteiro("relator", "cat > '" + saida + "'");
    struct Caso {
        const char *nome;
        void (*provoca)();
        const char *classe;
        const char *mensagem;
        const char *lancadaEm; // a function of the raise-time stack, when the record carries it
    };
    const Caso casos[] = {
        {"abort", [] { std::abort(); }, "SIGABRT", "Término anormal do processo (SIGABRT) no endereço ", nullptr},
        {"exceção que ninguém captura", [] { semExcecoes(lancaNaoTratada); }, "std::runtime_error",
         "Exceção não tratada do tipo 'std::runtime_error': saldo negativo", nullptr},
        {"objeto que não é exceção", [] { semExcecoes([] { throw 42; }); }, "int", "Exceção não tratada do tipo 'int'",
         nullptr},
        {"terminate sem exceção", [] { std::terminate(); }, "std::terminate", "std::terminate chamado sem exceção ativa",
         nullptr},
        {"qFatal", [] { qFatal("banco corrompido na página %d", 7); }, "qFatal", "Erro fatal: banco corrompido na página 7",
         nullptr},
        {"tipo desconhecido no laço de eventos",
         [] {
             try {
                 lancaEstranha();
             } catch (...) {
                 TavexExcecaoDesconhecidaLacoEventos();
             }
         },
         "(anonymous namespace)::ExcecaoEstranha",
         "Exceção de tipo desconhecido ((anonymous namespace)::ExcecaoEstranha) chegou ao laço de eventos", "lancaEstranha"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(saida);
        EXPECT_EXIT(
            {
                TCapturaPilhas::inicia();
                TFalhasSinal::instala(relator);
                c.provoca();
            },
            ::testing::ExitedWithCode(13), "");
        TRegistroFalha r;
        ASSERT_TRUE(leRegistro(saida, r));
        EXPECT_EQ(r.sinal, SIGABRT);
        EXPECT_EQ(r.classe().toStdString(), c.classe);
        EXPECT_TRUE(r.mensagem().startsWith(QString::fromUtf8(c.mensagem))) << r.mensagem().toStdString();
        EXPECT_TRUE(r.linhaPrincipal);
#if !defined(__SANITIZE_ADDRESS__) // the address sanitizer replaces the raise-time stack capture
        if (c.lancadaEm)
            EXPECT_TRUE(r.pilhaLancamento().join('\n').contains(c.lancadaEm)) << r.pilhaLancamento().join('\n').toStdString();
#endif
    }
}

// The record carries what the reporter cannot know by itself: the user's last actions
// (prepared as they were recorded, secrets taken out), the shell's own memory and whether
// anybody is at the keyboard.
TEST_F(FalhasProcesso, RegistroLevaAsUltimasAcoesAMemoriaDoShellEQuemEstaNoTeclado)
{
    const QString saida = g_pasta + "/registro.txt";
    const QString relator = roteiro("relator", "cat > '" + saida + "'");
    struct Caso {
        const char *nome;
        bool *marca; // the flag that says nobody is at the keyboard (none: a person is)
    };
    const Caso casos[] = {{"uma pessoa", nullptr}, {"usuário robô", &WP_USUARIO_ROBO},
                          {"sequência de relatórios", &WP_SEQUENCIARELATORIO}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(saida);
        EXPECT_EXIT(
            {
                TSegredos::registra("SenhaSecreta#9");
                TFalhasSinal::instala(relator);
                TExtraInfoMonitor::limpa();
                TExtraInfoMonitor::registra("Tela aberta: TfrLancamentos");
                TExtraInfoMonitor::registra("Conexão com a senha SenhaSecreta#9");
                // Memory the shell really holds, far more than any reporter's own.
                static std::vector<char> ocupada(size_t(96) << 20, 1);
                if (c.marca) *c.marca = true;
                leEnderecoNulo(g_nulo);
            },
            ::testing::ExitedWithCode(13), "");
        TRegistroFalha r;
        ASSERT_TRUE(leRegistro(saida, r));
        EXPECT_TRUE(r.acoes.contains("Tela aberta: TfrLancamentos")) << r.acoes.toStdString();
        EXPECT_TRUE(r.acoes.contains("Conexão com a senha ********")) << r.acoes.toStdString();
        EXPECT_FALSE(r.acoes.contains("SenhaSecreta#9"));
        EXPECT_GE(r.memoria, qint64(96) << 20);
        EXPECT_EQ(r.semDialogos, c.marca != nullptr);
    }
}

// A worker thread's fault stops the main thread (the window does not go on behind the
// reporter) and ends the process the same way.
TEST_F(FalhasProcesso, FalhaEmOutraLinhaParaALinhaPrincipal)
{
    const QString saida = g_pasta + "/registro.txt";
    const QString relator = roteiro("relator", "cat > '" + saida + "'");
    EXPECT_EXIT(
        {
            TFalhasSinal::instala(relator);
            std::thread([] { leEnderecoNulo(g_nulo); }).detach();
            for (;;) QTest::qWait(10); // the window's event loop
        },
        ::testing::ExitedWithCode(13), "");
    TRegistroFalha r;
    ASSERT_TRUE(leRegistro(saida, r));
    EXPECT_FALSE(r.linhaPrincipal);
    EXPECT_NE(r.thread, r.pid);
    EXPECT_TRUE(r.principalParada);
    EXPECT_TRUE(r.mensagem().startsWith("Access violation at address ")) << r.mensagem().toStdString();
}

// A reporter that does not read, never shows a sign of life, falls silent or never ends is
// ended within the limits; the handler writes the event-log line and ends with 13.
TEST_F(FalhasProcesso, RelatorQueParaDeResponderEEncerradoETerminaCom13)
{
    const QString eventos = g_pasta + "/eventos.log";
    const QString pid = g_pasta + "/pid";
    qputenv("TAVEX_EVENTLOG", eventos.toUtf8());
    struct Caso {
        const char *nome;
        QString corpo;
        TPrazosRelator prazos;
    };
    const QString anota = "echo $$ > '" + pid + "'; ";
    const Caso casos[] = {
        {"não lê o registro", anota + "exec sleep 600", {1000, 1000, 60000}},
        {"lê e não dá sinal de vida", anota + "cat > /dev/null; exec sleep 600", {1000, 1000, 60000}},
        {"dá um sinal e se cala", anota + "cat > /dev/null; printf p >&3; exec sleep 600", {1000, 1000, 60000}},
        {"responde sem nunca terminar", anota + "cat > /dev/null; while :; do printf p >&3; sleep 0.2; done",
         {1000, 1000, 2500}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(eventos);
        QFile::remove(pid);
        const QString relator = roteiro("relator", c.corpo);
        const TPrazosRelator prazos = c.prazos;
        EXPECT_EXIT(
            {
                TFalhasSinal::instala(relator, prazos);
                leEnderecoNulo(g_nulo);
            },
            ::testing::ExitedWithCode(13), "");
        EXPECT_TRUE(leTexto(eventos).contains(
            "ExitCode 13\\rAccess violation at address ")) << leTexto(eventos).toStdString();
        EXPECT_TRUE(leTexto(eventos).endsWith(" (o relator de falhas parou de responder)\n"))
            << leTexto(eventos).toStdString();
        // The reporter was ended, not left behind.
        const QString reporter = leTexto(pid).trimmed();
        ASSERT_FALSE(reporter.isEmpty());
        const QString estado = leTexto("/proc/" + reporter + "/stat");
        EXPECT_TRUE(estado.isEmpty() || estado.section(' ', 2, 2) == "Z") << estado.toStdString();
    }
    qunsetenv("TAVEX_EVENTLOG");
}

// The real reporter: for the robot user it shows nothing (no person would answer) and still
// writes the report, with the shell's last actions and a picture named for the user and the
// shell's process, and the event-log line.
TEST_F(FalhasProcesso, RelatorSemPessoaNoTecladoSoGravaORelatorio)
{
    InstalacaoTeste inst{false};
    const QString relator = inst.modulos() + "tavex-relatorio";
    const QString eventos = inst.modulos() + "eventos.log";
    ASSERT_TRUE(poeRelatorReal(relator, eventos));
    EXPECT_EXIT(
        {
            TFalhasSinal::instala(relator);
            TExtraInfoMonitor::registra("Tela aberta: TfrFolhaPagamento");
            WP_USUARIO_ROBO = true;
            leEnderecoNulo(g_nulo);
        },
        ::testing::ExitedWithCode(13), "");
    qunsetenv("TAVEX_EVENTLOG");
    const QString linha = leTexto(eventos);
    EXPECT_TRUE(linha.contains("\tTavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\rAccess violation at "
                               "address "))
        << linha.toStdString();
    EXPECT_FALSE(linha.contains("relator de falhas")) << linha.toStdString();
    EXPECT_EQ(linha.count("ExitCode 13"), 1) << linha.toStdString(); // the shell's line alone
    const QStringList mon = QDir(inst.modulos() + "mon").entryList({"*.tmp"}, QDir::Files);
    ASSERT_EQ(mon.size(), 1);
    const Relatorio r = leRelatorio(inst.modulos() + "mon/" + mon[0]);
    EXPECT_TRUE(r.anexos.value("LogAções.json").contains("Tela aberta: TfrFolhaPagamento"));
    QString imagem;
    for (const QString &n : r.anexos.keys())
        if (n.startsWith("AV_")) imagem = n;
    const auto nome = QRegularExpression("^AV_.+_(\\d+)\\.jpg$").match(imagem);
    ASSERT_TRUE(nome.hasMatch()) << r.anexos.keys().join(' ').toStdString();
    EXPECT_NE(nome.captured(1).toLongLong(), QCoreApplication::applicationPid()); // the crashed child's
    EXPECT_TRUE(r.corpo.contains("Erro: Access violation at address ")) << r.corpo.toStdString();
}

namespace {
// A crash record as the shell writes it, of the process pid; nobody at the keyboard.
QByteArray registroDe(qint64 pid)
{
    return "TAVEX-FALHA 1\nsinal 0xb\ncodigo 0x1\npc 0x0\nendereco 0x0\npid 0x" + QByteArray::number(pid, 16) +
           "\nsemdialogos 0x1\nmapas 0x0\n\ncontexto 0x0\n\nacoes 0x0\n\nfim\n";
}

enum class Entrega { PeloPai, PeloAvo, PorPipe, ArquivoNaEntrada, ArquivoAMao };

void escreveTudo(int fd, const QByteArray &dados)
{
    for (qsizetype feito = 0; feito < dados.size();) {
        const ssize_t w = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
        if (w <= 0) return;
        feito += w;
    }
}

int codigoDe(pid_t filho)
{
    int estado = 0;
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// Starts the reporter as the case says, with the record of process `pid`; its exit code.
int rodaRelator(const QString &relator, Entrega entrega, qint64 pid, const QString &arquivo)
{
    const QByteArray programa = QFile::encodeName(relator);
    const QByteArray nomeArquivo = QFile::encodeName(arquivo);
    const auto executa = [&](int entrada, bool comArquivo) {
        if (entrada >= 0) ::dup2(entrada, STDIN_FILENO);
        if (comArquivo) ::execl(programa.constData(), programa.constData(), nomeArquivo.constData(), nullptr);
        else ::execl(programa.constData(), programa.constData(), nullptr);
        ::_exit(127);
    };
    int par[2];
    switch (entrega) {
    case Entrega::PeloPai:
    case Entrega::PeloAvo: {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) return -1;
        const pid_t filho = ::fork();
        if (filho == 0) {
            if (entrega == Entrega::PeloPai) executa(par[0], false);
            // Made by the test, handed on by a child: the reporter's parent is not the maker.
            const pid_t neto = ::fork();
            if (neto == 0) executa(par[0], false);
            ::close(par[0]);
            ::close(par[1]);
            ::_exit(codigoDe(neto));
        }
        ::close(par[0]);
        escreveTudo(par[1], registroDe(pid ? pid : filho));
        ::close(par[1]);
        return codigoDe(filho);
    }
    case Entrega::PorPipe: {
        if (::pipe2(par, O_CLOEXEC) != 0) return -1;
        const pid_t filho = ::fork();
        if (filho == 0) executa(par[0], false);
        ::close(par[0]);
        escreveTudo(par[1], registroDe(pid));
        ::close(par[1]);
        return codigoDe(filho);
    }
    case Entrega::ArquivoNaEntrada:
    case Entrega::ArquivoAMao: {
        const pid_t filho = ::fork();
        if (filho == 0) {
            const int fd = ::open(entrega == Entrega::ArquivoNaEntrada ? nomeArquivo.constData() : "/dev/null", O_RDONLY);
            executa(fd, entrega == Entrega::ArquivoAMao);
        }
        return codigoDe(filho);
    }
    }
    return -1;
}
} // namespace

// The reporter takes its record only from the process that started it, on the socket that
// process made: a record from anybody else, on a pipe, from a file on its input, or naming
// another process is refused and nothing is reported. A record file named by hand is
// reported, and the report says so from its first line. The reporter never writes the event
// log's ExitCode 13 line: that is the shell's.
TEST_F(FalhasProcesso, RelatorSoAceitaORegistroDoPai)
{
    InstalacaoTeste inst{false};
    const QString relator = inst.modulos() + "tavex-relatorio";
    const QString eventos = inst.modulos() + "eventos.log";
    ASSERT_TRUE(poeRelatorReal(relator, eventos));
    const QString arquivo = g_pasta + "/registro.txt";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(registroDe(QCoreApplication::applicationPid()));
    }
    const qint64 eu = QCoreApplication::applicationPid();
    struct Caso {
        const char *nome;
        Entrega entrega;
        qint64 pid; // the process the record names (0: the reporter's parent)
        int codigo;
        bool aMao;  // the report says it was made by hand
    };
    const Caso casos[] = {
        {"do pai, pelo canal que ele criou", Entrega::PeloPai, eu, 0, false},
        {"do pai, mas descrevendo outro processo", Entrega::PeloPai, 1, 2, false},
        {"canal criado por quem não é o pai", Entrega::PeloAvo, 0, 2, false},
        {"um pipe no lugar do canal", Entrega::PorPipe, eu, 2, false},
        {"um arquivo na entrada padrão", Entrega::ArquivoNaEntrada, eu, 2, false},
        {"um arquivo nomeado à mão", Entrega::ArquivoAMao, eu, 0, true},
    };
    const auto ignora = std::signal(SIGPIPE, SIG_IGN);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(inst.modulos() + "mon").removeRecursively();
        QFile::remove(eventos);
        EXPECT_EQ(rodaRelator(relator, c.entrega, c.pid, arquivo), c.codigo);
        const QStringList mon = QDir(inst.modulos() + "mon").entryList({"*.tmp"}, QDir::Files);
        EXPECT_FALSE(QFile::exists(eventos)) << leTexto(eventos).toStdString();
        if (c.codigo != 0) {
            EXPECT_TRUE(mon.isEmpty());
            continue;
        }
        ASSERT_EQ(mon.size(), 1);
        const Relatorio r = leRelatorio(inst.modulos() + "mon/" + mon[0]);
        EXPECT_EQ(r.corpo.contains("Relatorio feito a mao a partir do arquivo de registro registro.txt"), c.aMao)
            << r.corpo.toStdString();
        EXPECT_TRUE(r.corpo.contains("Access violation at address ")) << r.corpo.toStdString();
    }
    std::signal(SIGPIPE, ignora);
    qunsetenv("TAVEX_EVENTLOG");
}

// ---- the frozen-window watchdog ----

namespace {
[[gnu::noinline]] void travaJanelaPrincipal(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    asm volatile(""); // not a tail call: this frame stays on the stack
}
} // namespace

TEST(VigiaTravamento, CadaParadaDaLinhaPrincipalDeixaUmaLinhaComAPilha)
{
    std::mutex m;
    QStringList linhas;
    TVigiaTravamento::inicia(2000, [&](const QString &l) {
        std::lock_guard<std::mutex> g(m);
        linhas << l;
    });
    auto total = [&] {
        std::lock_guard<std::mutex> g(m);
        return linhas.size();
    };
    // A short busy spell is no stall.
    QTimer::singleShot(0, [] { travaJanelaPrincipal(300); });
    QTest::qWait(500);
    EXPECT_EQ(total(), 0);

    QTimer::singleShot(0, [] { travaJanelaPrincipal(3000); });
    QTRY_COMPARE_WITH_TIMEOUT(total(), 1, 10000);
    QTest::qWait(300); // back in the loop: still one line for that stall
    EXPECT_EQ(total(), 1);

    QTimer::singleShot(0, [] { travaJanelaPrincipal(3000); });
    QTRY_COMPARE_WITH_TIMEOUT(total(), 2, 10000);
    TVigiaTravamento::para();
    std::lock_guard<std::mutex> g(m);
    for (const QString &l : linhas) {
        EXPECT_TRUE(l.contains("travaJanelaPrincipal")) << l.toStdString();
        EXPECT_TRUE(l.startsWith("Janela principal sem resposta")) << l.toStdString();
    }
}
