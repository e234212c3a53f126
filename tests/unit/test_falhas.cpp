// Fault signals: the failure texts the error dialog classifies, the crash record the
// handler hands to the reporter (in a child process that really faults), the exit code
// when the reporter fails, and the frozen-window watchdog.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <mutex>
#include <thread>

#include "falhas.h"
#include "falhas_registro.h"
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
    const QString arq = g_pasta + "/" + nome;
    QFile f(arq);
    f.open(QIODevice::WriteOnly);
    f.write(("#!/bin/sh\n" + corpo + "\n").toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return arq;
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
    // A reporter that ran writes the line itself: the handler adds none.
    EXPECT_FALSE(QFile::exists(eventos));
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
        EXPECT_TRUE(linhas[0].contains("\tTavex.exe\tADVERTENCIA\tTAVEX.EXE foi encerrado\\r\\rExitCode 13\\rSinal 11 "))
            << linhas[0].toStdString();
    }
    qunsetenv("TAVEX_EVENTLOG");
}

TEST_F(FalhasProcesso, SegundaFalhaDuranteOTratamentoTerminaCom13SemLaco)
{
    // The reporter faults its parent again while the first fault is being handled.
    const QString relator = roteiro("de-novo", "kill -SEGV $PPID; kill -BUS $PPID; cat > /dev/null");
    EXPECT_EXIT(faltaComRelator(relator), ::testing::ExitedWithCode(13), "");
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
