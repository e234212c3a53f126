// Exception tracking: raise-time call stacks, the exceptions folder of debug mode and its
// pruning, the handler object plug-ins install, monitoring messages, out of memory.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "mime_teste.h"
#include "aplicacao.h"
#include "gravalog.h"
#include "instalacao_teste.h"
#include "logger_qtx.h"
#include "rastreio.h"
#include "tratador_excecoes.h"

// Subclasses used further down to tell an exact class match from one that also covers descendants.
TAVEX_DECLARA_EXCECAO(EScriptFilha, EScript)
TAVEX_DECLARA_EXCECAO(EConvertErrorFilha, EConvertError)

namespace {
// Raised to check that the text from retornaDetalheExcecao() ends up in the dump. ClassName() is
// overridden because the dump's file name and its text carry the class name.
class ExcecaoComDetalhe : public Exception, public IExceptionTratadaParaLoggerExcecao {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ExcecaoComDetalhe"); }
    QString retornaDetalheExcecao() const override { return QStringLiteral("Retorno do servidor: recusado"); }
};

// Kept out of line so that each function has a frame of its own. The tests look for these names in
// the call stacks, and an inlined function would not show there.
[[gnu::noinline]] void lancaEScriptNoTeste() { throw EScript(QStringLiteral("falha no roteiro")); }
[[gnu::noinline]] void lancaEmOutraThread() { throw std::runtime_error("falha na outra thread"); }
[[gnu::noinline]] void lancaDaBibliotecaPadrao()
{
    // at() on an empty vector throws from inside the standard library, so the throw statement is
    // not in this program's code.
    std::vector<int> v;
    (void)v.at(3);
}
[[gnu::noinline]] void lancaComDetalhe() { throw ExcecaoComDetalhe(QStringLiteral("requisição recusada")); }
[[gnu::noinline]] void lancaDentroDoNotificador() { throw std::logic_error("dentro do notificador"); }

// Raises through f and swallows it, as code that handles its failures silently does;
// answers the message seen.
QString lancaECaptura(const std::function<void()> &f, bool outraThread = false)
{
    QString mensagem;
    auto corpo = [&] {
        try {
            f();
        } catch (const std::exception &e) {
            mensagem = QString::fromUtf8(e.what());
        }
    };
    // join() comes before mensagem is read, so the reference shared with the thread needs no lock.
    if (outraThread) {
        std::thread t(corpo);
        t.join();
    } else {
        corpo();
    }
    return mensagem;
}

bool algumaContem(const QStringList &linhas, const QString &texto)
{
    for (const QString &l : linhas)
        if (l.contains(texto)) return true;
    return false;
}

QStringList arquivos(const QString &pasta, const QString &filtro)
{
    // A folder that does not exist gives an empty list, which the tests use to check that nothing
    // was written.
    return QDir(pasta).entryList({filtro}, QDir::Files, QDir::Name);
}

// Handler that records what it is told and can misbehave on request. The tests change logaNaPasta
// and reacao after creating it and read vistos and tratadas afterwards.
class TratadorTeste : public TTratadorExcecoesDeriva {
public:
    enum class Reacao { nada, lancaECaptura, deixaEscapar };
    struct Visto {
        QString classe;
        QStringList pilha;
    };
    std::vector<Visto> vistos;
    QStringList tratadas;
    bool logaNaPasta = false;
    Reacao reacao = Reacao::nada;

    // Records before it reacts, so vistos holds the reported exception even when the method then
    // throws. A second entry would mean that the inner throw was reported too.
    void GerouExcessao(const std::exception &e, void *, bool, void *, const QStringList &pilha) override
    {
        vistos.push_back({nomeClasseRastreio(e), pilha});
        if (reacao == Reacao::lancaECaptura) {
            try {
                lancaDentroDoNotificador();
            } catch (const std::exception &) {
            }
        } else if (reacao == Reacao::deixaEscapar) {
            // This exception leaves the notifier while another is being raised, so the caller has
            // to stop it for the original to reach its own catch.
            lancaDentroDoNotificador();
        }
    }
    bool PrecisaLogarErroPastaExcecao(const std::exception &) override { return logaNaPasta; }
    void tratadorExcecoesHandleException(QObject *, const std::exception &e) override { tratadas << mensagemExcecao(e); }
};

// Out of line because the message body is searched for this function's name.
[[gnu::noinline]] void monitoraNoTeste(TratadorTeste *t, const TComplementaMonitoramentoProc &complemento)
{
    t->LogExcessao(QStringLiteral("falha monitorada"), QString(), true, complemento);
}

// Cuts the message at each "--" plus boundary and drops those markers. With boundary X,
// "P--XA--XB--X--" gives "P", "A", "B" and "--": the last piece starts with the two dashes of the
// closing marker.
QList<QByteArray> partesMime(const QByteArray &m, const QByteArray &limite)
{
    QList<QByteArray> r;
    qsizetype inicio = 0;
    for (qsizetype i; (i = m.indexOf("--" + limite, inicio)) >= 0; inicio = i + limite.size() + 2) r << m.mid(inicio, i - inicio);
    r << m.mid(inicio);
    return r;
}

// Volatile, so the compiler cannot drop the allocation and its release as having no effect.
char *volatile g_sumidouro = nullptr;

// Clears DEBUGQTX on entry and on exit, so neither the caller's environment nor one test's setting
// reaches the next test.
struct SemDebugQtx {
    SemDebugQtx() { qunsetenv("DEBUGQTX"); }
    ~SemDebugQtx() { qunsetenv("DEBUGQTX"); }
};
} // namespace

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer puts its own __cxa_throw first: throws never reach the raise-time hook.
#define PULA_SOB_SANITIZADOR() GTEST_SKIP() << "the address sanitizer replaces __cxa_throw"
#else
// Does nothing, but still takes the semicolon. The other form returns from the enclosing function,
// so the macro belongs directly at the start of a test body.
#define PULA_SOB_SANITIZADOR() (void)0
#endif

// With debug mode off and no handler, exceptions leave no file, yet the thread's last stack
// remains available.
TEST(RastreioExcecoes, SemModoDebugNemTratadorNenhumArquivoEPilhaDoUltimoLancamento)
{
    PULA_SOB_SANITIZADOR();
    ASSERT_TRUE(TCapturaPilhas::disponivel()) << "throws do not reach the hook";
    SemDebugQtx env;
    InstalacaoTeste inst(false);
    TJCLExceptLogger_QTX::instalaTratador(nullptr);
    TJCLExceptLogger_QTX::startCustomExceptTracking();
    ASSERT_TRUE(TCapturaPilhas::ativa());
    ASSERT_FALSE(TJCLExceptLogger_QTX::modoDebug());

    // 150 exceptions from three sources, one of them in another thread: a single dump would create
    // the folder checked below.
    for (int i = 0; i < 50; ++i) {
        lancaECaptura(lancaEScriptNoTeste);
        lancaECaptura(lancaDaBibliotecaPadrao);
        lancaECaptura(lancaEmOutraThread, true);
    }
    EXPECT_FALSE(QDir(inst.modulos() + "excecoes").exists());

    // The stack of the thread's last throw while the capture runs, with or without notifier.
    struct Caso {
        const char *nome;
        bool notificador;
        bool captura;
        std::function<void()> lanca;
        const char *funcao; // expected in the last stack: with the capture stopped, the previous throw's
    };
    // The order of the cases matters. The third runs with the capture stopped and expects the
    // function of the second, because its own throw must leave the remembered stack as it was.
    for (const Caso &c : {Caso{"com notificador", true, true, lancaEScriptNoTeste, "lancaEScriptNoTeste"},
                          Caso{"sem notificador", false, true, lancaDaBibliotecaPadrao, "lancaDaBibliotecaPadrao"},
                          Caso{"captura parada", true, false, lancaComDetalhe, "lancaDaBibliotecaPadrao"}}) {
        SCOPED_TRACE(c.nome);
        c.notificador ? TJCLExceptLogger_QTX::startCustomExceptTracking() : TJCLExceptLogger_QTX::stopCustomExceptTracking();
        // Comes after the tracking call above, which could start the capture again.
        if (!c.captura) TCapturaPilhas::para();
        lancaECaptura(c.lanca);
        const QString pilha = TJCLExceptLogger_QTX::callStackLocalAtual();
        EXPECT_TRUE(pilha.contains(c.funcao)) << pilha.toStdString();
        EXPECT_GT(pilha.split("\r\n").size(), 2);
    }
    // Starts tracking again after the last case stopped the capture, so later tests find it
    // running.
    TJCLExceptLogger_QTX::startCustomExceptTracking();
    EXPECT_TRUE(TCapturaPilhas::ativa());
    EXPECT_TRUE(TJCLExceptLogger_QTX::Active());
}

TEST(RastreioExcecoes, ModoDebugDeixaUmArquivoPorExcecaoTratadaEmSilencio)
{
    PULA_SOB_SANITIZADOR();
    SemDebugQtx env;
    TJCLExceptLogger_QTX::instalaTratador(nullptr);
    // classeNoNome differs from classe where the name has "::", which becomes "__" in the file
    // name: std::out_of_range is written as std__out_of_range.
    struct Caso {
        const char *nome;
        bool viaVariavel; // DEBUGQTX instead of "debug.qtx"
        bool outraThread;
        std::function<void()> lanca;
        QString classe;
        QString classeNoNome;
        const char *funcao;
        QString detalhe;
    };
    const Caso casos[] = {
        {"debug.qtx", false, false, lancaEScriptNoTeste, "EScript", "EScript", "lancaEScriptNoTeste", {}},
        {"outra thread", false, true, lancaEmOutraThread, "std::runtime_error", "std__runtime_error", "lancaEmOutraThread", {}},
        {"biblioteca padrão", false, false, lancaDaBibliotecaPadrao, "std::out_of_range", "std__out_of_range",
         "lancaDaBibliotecaPadrao", {}},
        {"DEBUGQTX", true, false, lancaEScriptNoTeste, "EScript", "EScript", "lancaEScriptNoTeste", {}},
        {"detalhe", false, false, lancaComDetalhe, "ExcecaoComDetalhe", "ExcecaoComDetalhe", "lancaComDetalhe",
         "Retorno do servidor: recusado"},
    };
    // The kernel's id for this thread, the same number the first line of the dump is compared
    // with.
    const QString minhaThread = QString::number(::gettid());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new installation for each case, so the folder can hold only the file of that case.
        InstalacaoTeste inst(false);
        if (c.viaVariavel)
            qputenv("DEBUGQTX", "1");
        else
            inst.grava("debug.qtx", "");
        // The debug marker or the variable is in place before tracking starts, so the exception
        // below is raised with debug mode on.
        TJCLExceptLogger_QTX::startCustomExceptTracking();
        const QString mensagem = lancaECaptura(c.lanca, c.outraThread);
        qunsetenv("DEBUGQTX");

        const QString pasta = inst.modulos() + "excecoes";
        const QStringList nomes = arquivos(pasta, "*");
        ASSERT_EQ(nomes.size(), 1) << nomes.join(' ').toStdString();
        // The name is the program, the class, 14 digits, the process id and a counter, as in
        // test_rastreioEScript followed by the digits, then "_4321_1.txt". The class is escaped
        // because it goes into a pattern.
        const QRegularExpression padrao("^test_rastreio" + QRegularExpression::escape(c.classeNoNome) + "\\d{14}_" +
                                        QString::number(QCoreApplication::applicationPid()) + "_\\d+\\.txt$");
        EXPECT_TRUE(padrao.match(nomes[0]).hasMatch()) << nomes[0].toStdString();

        QFile f(pasta + "/" + nomes[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bruto = f.readAll();
        EXPECT_TRUE(bruto.endsWith("\r\n"));
        // With every CR LF pair removed, a line feed that remains was written without its carriage
        // return.
        EXPECT_FALSE(QByteArray(bruto).replace("\r\n", "").contains('\n'));
        QStringList linhas = QString::fromUtf8(bruto).split("\r\n");
        // The text ends with a line break, so split() leaves an empty last item that is not a
        // line.
        linhas.removeLast();
        ASSERT_GT(linhas.size(), 6);
        EXPECT_EQ(linhas[0].section(' ', 0, 0), "Thread:");
        // Compares two truth values: the ids must match when the exception was raised here and
        // must differ when it came from the other thread.
        EXPECT_EQ(linhas[0].section(' ', 1) == minhaThread, !c.outraThread) << linhas[0].toStdString();
        EXPECT_EQ(linhas[1], "Detalhes: ");
        EXPECT_EQ(linhas[2], c.classe + " - " + mensagem);
        EXPECT_EQ(linhas[3], "");
        EXPECT_EQ(linhas[4], "Call Stack:");
        QStringList pilha = linhas.mid(5);
        // The detail adds two lines at the end, an empty one and the text itself. They are cut off
        // so that the pattern below sees stack lines only.
        if (!c.detalhe.isEmpty()) {
            EXPECT_EQ(linhas.last(), c.detalhe);
            EXPECT_EQ(linhas[linhas.size() - 2], "");
            pilha = pilha.mid(0, pilha.size() - 2);
        }
        EXPECT_TRUE(algumaContem(pilha, c.funcao)) << pilha.join('\n').toStdString();
        // Each stack line starts with an address of 16 hexadecimal digits in brackets, followed by
        // text.
        for (const QString &q : pilha) EXPECT_TRUE(QRegularExpression("^\\[[0-9a-f]{16}\\] \\S").match(q).hasMatch()) << q.toStdString();
    }
}

// Files 7 days away go, files 6 days and some hours away stay; exits 0 when so.
[[noreturn]] void podaNaPrimeiraExcecao()
{
    SemDebugQtx env;
    InstalacaoTeste inst(false);
    const QString pasta = inst.modulos() + "excecoes/";
    QDir().mkpath(pasta);
    struct Arquivo {
        const char *nome;
        qint64 segundos; // from now
        bool fica;
    };
    constexpr qint64 dia = 24 * 3600;
    // Age counts in whole days, in either direction. Six days and 5 hours are 149 hours, still 6
    // days, so the file stays; exactly 168 hours are 7 days and it goes. The old .log file stays
    // because only .txt files are pruned.
    const Arquivo lista[] = {
        {"sete_dias_atras.txt", -7 * dia, false},
        {"sete_dias_e_horas_adiante.txt", 7 * dia + 5 * 3600, false},
        {"seis_dias_e_horas_atras.txt", -(6 * dia + 5 * 3600), true},
        {"seis_dias_e_horas_adiante.txt", 6 * dia + 5 * 3600, true},
        {"sete_dias_atras.log", -7 * dia, true},
    };
    const QDateTime agora = QDateTime::currentDateTime();
    for (const Arquivo &a : lista) {
        QFile f(pasta + a.nome);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        f.flush(); // before the time is set, or closing sets it again
        f.setFileTime(agora.addSecs(a.segundos), QFileDevice::FileModificationTime);
    }
    // Debug mode is turned on only after the old files are in place, so the first exception finds
    // all of them.
    inst.grava("debug.qtx", "");
    TJCLExceptLogger_QTX::startCustomExceptTracking();
    // This one throw both prunes the folder and writes its own dump, which is looked for below.
    lancaECaptura(lancaEScriptNoTeste);
    QStringList errados;
    // Collects each name whose presence is not the expected one, so both a wrong deletion and a
    // file left behind are reported.
    for (const Arquivo &a : lista)
        if (QFile::exists(pasta + a.nome) != a.fica) errados << a.nome;
    if (arquivos(pasta, "test_rastreioEScript*.txt").size() != 1) errados << "arquivo da exceção";
    std::fprintf(stderr, "%s\n", qPrintable(errados.join(", ")));
    // _Exit() does not flush the streams, so the list of names is pushed out first.
    std::fflush(stderr);
    std::_Exit(errados.isEmpty() ? 0 : 3);
}

TEST(RastreioExcecoes, PrimeiraExcecaoDoProcessoApagaArquivosDeMaisDeSeisDias)
{
    PULA_SOB_SANITIZADOR();
    // This style starts the test program again for the child. A plain fork would copy the state of
    // this process, where an earlier test may already have used up the one pruning.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, since the folder is pruned once per process.
    EXPECT_EXIT(podaNaPrimeiraExcecao(), testing::ExitedWithCode(0), "");
}

// The handler sees each exception once, with its stack, whatever it does itself: stays quiet,
// throws and catches, or lets an exception out.
TEST(TratadorExcecoes, VeCadaExcecaoComPilhaESemReentrar)
{
    PULA_SOB_SANITIZADOR();
    SemDebugQtx env;
    struct Caso {
        const char *nome;
        bool logaNaPasta;
        TratadorTeste::Reacao reacao;
    };
    for (const Caso &c : {Caso{"sem pasta", false, TratadorTeste::Reacao::nada},
                          Caso{"pede a pasta", true, TratadorTeste::Reacao::nada},
                          Caso{"lança e captura dentro", false, TratadorTeste::Reacao::lancaECaptura},
                          Caso{"deixa escapar", false, TratadorTeste::Reacao::deixaEscapar}}) {
        SCOPED_TRACE(c.nome);
        InstalacaoTeste inst(false);
        auto *t = new TratadorTeste;
        t->logaNaPasta = c.logaNaPasta;
        t->reacao = c.reacao;
        TJCLExceptLogger_QTX::instalaTratador(t);
        ASSERT_EQ(TJCLExceptLogger_QTX::TratadorExcessoes(), t);

        bool pegouAOriginal = false;
        // Catching EScript by type shows that the original exception arrives and is not replaced
        // by the std::logic_error raised inside the notifier.
        try {
            lancaEScriptNoTeste();
        } catch (const EScript &) {
            pegouAOriginal = true;
        }
        EXPECT_TRUE(pegouAOriginal);
        ASSERT_EQ(t->vistos.size(), 1u); // the notifier's own throws are not reported
        EXPECT_EQ(t->vistos[0].classe, "EScript");
        EXPECT_TRUE(algumaContem(t->vistos[0].pilha, "lancaEScriptNoTeste"));
        // The thread's remembered stack is still the original's: throws made inside the notifier
        // do not overwrite it.
        const QString ultima = TJCLExceptLogger_QTX::callStackLocalAtual();
        EXPECT_TRUE(ultima.contains("lancaEScriptNoTeste"));
        EXPECT_FALSE(ultima.contains("lancaDentroDoNotificador"));
        // Debug mode is off here, so the file depends only on what PrecisaLogarErroPastaExcecao()
        // answers.
        EXPECT_EQ(arquivos(inst.modulos() + "excecoes", "*.txt").size(), c.logaNaPasta ? 1 : 0);

        TJCLExceptLogger_QTX::instalaTratador(nullptr);
        EXPECT_EQ(TJCLExceptLogger_QTX::TratadorExcessoes(), nullptr);
        EXPECT_FALSE(TJCLExceptLogger_QTX::Active());
    }
}

// startCustomExceptTracking() makes the handler the application's exception hook only if it finds
// the capture stopped and no other hook set.
TEST(TratadorExcecoes, ViraGanchoDaAplicacaoQuandoOLoggerIniciaACaptura)
{
    PULA_SOB_SANITIZADOR();
    SemDebugQtx env;
    struct Caso {
        const char *nome;
        bool capturaLigada;
        bool ganchoExistente;
        bool viraGancho;
    };
    for (const Caso &c : {Caso{"captura parada, sem gancho", false, false, true},
                          Caso{"captura parada, com gancho", false, true, false},
                          Caso{"captura já ligada", true, false, false}}) {
        SCOPED_TRACE(c.nome);
        InstalacaoTeste inst(false);
        QStringList doOutro;
        // Starts from no hook, since one left by an earlier test would change the result.
        TApplicationOnException::define(nullptr);
        if (c.ganchoExistente)
            TApplicationOnException::define([&](QObject *, const std::exception &e) { doOutro << mensagemExcecao(e); });
        auto *t = new TratadorTeste;
        TJCLExceptLogger_QTX::instalaTratador(t);
        // Stopped after the handler is installed and just before tracking starts, so that the next
        // call is the one that finds the capture off.
        if (!c.capturaLigada) TCapturaPilhas::para();
        TJCLExceptLogger_QTX::startCustomExceptTracking();
        EXPECT_TRUE(TCapturaPilhas::ativa());
        // True only in the cases where the call above started the capture; a capture already
        // running does not make the logger active.
        EXPECT_EQ(TJCLExceptLogger_QTX::Active(), !c.capturaLigada);

        // Returns whether there was a hook to call. tratadas and doOutro then show which of the
        // two received the exception.
        const bool houveGancho = TApplicationOnException::dispara(nullptr, EScript(QStringLiteral("no laço")));
        EXPECT_EQ(houveGancho, c.viraGancho || c.ganchoExistente);
        EXPECT_EQ(t->tratadas, c.viraGancho ? QStringList{"no laço"} : QStringList{});
        EXPECT_EQ(doOutro, c.ganchoExistente ? QStringList{"no laço"} : QStringList{});

        TJCLExceptLogger_QTX::instalaTratador(nullptr);
        EXPECT_EQ(TApplicationOnException::Assigned(), c.ganchoExistente); // the handler takes its own hook along
        // The other hook captures doOutro, which ends with this round of the loop, so it must be
        // removed before that.
        TApplicationOnException::define(nullptr);
    }
}

// Writes a monitoring message only for the last combination, then takes it apart as MIME to check
// text and attachment.
TEST(TratadorExcecoes, MonitoramentoConformeSituacaoDoCliente)
{
    PULA_SOB_SANITIZADOR();
    SemDebugQtx env;
    struct Caso {
        QString situacao;
        int personalizacao;
        bool gravaMensagem;
    };
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. Three raw bytes and the 10 UTF-8 bytes of the word make 13.
    const QByteArray anexo("\x00\x01\xffrelatório", 13);
    for (const Caso &c : {Caso{"C", 1, false}, Caso{"9", 1, false}, Caso{"A", 50, false}, Caso{"A", 1, true}}) {
        SCOPED_TRACE(c.situacao.toStdString() + " " + std::to_string(c.personalizacao));
        InstalacaoTeste inst(false);
        auto *t = new TratadorTeste;
        t->FSituacaoCliente = c.situacao;
        t->FPersonalizacao = c.personalizacao;
        t->FPersonalizacaoNome = "Escritório Modelo";
        t->FSistema = "FOLHA";
        t->FVersao = "1.0.0";
        TJCLExceptLogger_QTX::instalaTratador(t);
        EXPECT_EQ(t->FPasta, inst.modulos() + "mon/");

        // The closure receives the message before it is written, which is how a caller adds
        // attachments.
        monitoraNoTeste(t, [&](TMensagemMonitoramento &m) { m.adicionaAnexo("dados.bin", anexo); });
        const QStringList tmp = arquivos(t->FPasta, "*.tmp");
        // t is not read after this call; the folder is put together again below instead of taken
        // from FPasta.
        TJCLExceptLogger_QTX::instalaTratador(nullptr);
        ASSERT_EQ(tmp.size(), c.gravaMensagem ? 1 : 0);
        if (!c.gravaMensagem) continue;

        QFile f(inst.modulos() + "mon/" + tmp[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray m = f.readAll();
        EXPECT_TRUE(m.contains("\r\nMIME-Version: 1.0\r\n"));
        // The boundary is chosen by the writer, so it is read from the header before the message
        // can be cut into parts.
        const QRegularExpressionMatch limite =
            QRegularExpression("Content-Type: multipart/mixed; boundary=\"([^\"]+)\"").match(QString::fromLatin1(m));
        ASSERT_TRUE(limite.hasMatch());
        const QList<QByteArray> partes = partesMime(m, limite.captured(1).toLatin1());
        ASSERT_EQ(partes.size(), 4); // preamble, text, attachment, closing
        EXPECT_TRUE(partes[3].startsWith("--"));
        const QByteArray texto = partes[1];
        EXPECT_TRUE(texto.contains("Content-Type: text/plain; charset=\"utf-8\""));
        // The headers of a part end at the first empty line; + 4 skips its two CR LF pairs. The
        // text is quoted-printable and has to be decoded before accented words can be found.
        const QString corpo = QString::fromUtf8(decodificaQuotedPrintable(texto.mid(texto.indexOf("\r\n\r\n") + 4)));
        EXPECT_TRUE(corpo.contains("falha monitorada"));
        EXPECT_TRUE(corpo.contains("Escritório Modelo"));
        EXPECT_TRUE(corpo.contains("monitoraNoTeste")) << corpo.toStdString(); // the stack made on the spot
        const QByteArray arquivoAnexo = partes[2];
        EXPECT_TRUE(arquivoAnexo.contains("Content-Transfer-Encoding: base64\r\n"));
        EXPECT_TRUE(arquivoAnexo.contains("filename=\"dados.bin\""));
        // The comparison covers all 13 bytes, the zero and 0xff included. Line breaks in the
        // encoded part do no harm, as fromBase64() skips characters outside its alphabet.
        EXPECT_EQ(QByteArray::fromBase64(arquivoAnexo.mid(arquivoAnexo.indexOf("\r\n\r\n") + 4)), anexo);
    }
}

// Two separate questions about a class: whether it was excluded from monitoring, and whether it is
// monitored in any case.
TEST(TratadorExcecoes, ClassesSemMonitoramentoESempreMonitoradas)
{
    PULA_SOB_SANITIZADOR();
    InstalacaoTeste inst(false);
    // The program sits outside "modulos" here, yet the monitoring folder must still be the one
    // under "modulos".
    TApplicationUtil::definePastaExecutavel(inst.raiz() + "/servidor");
    auto *t = new TratadorTeste;
    TJCLExceptLogger_QTX::instalaTratador(t);
    EXPECT_EQ(t->FPasta, inst.raiz() + "/modulos/mon/");
    EXPECT_TRUE(t->FExcecoesNaoGerarMonitoramento.empty());
    t->FExcecoesNaoGerarMonitoramento.include<EConvertError>();
    t->FExcecoesNaoGerarMonitoramento.include<EConvertError>();
    t->FExcecoesNaoGerarMonitoramento.include<std::runtime_error>();
    // EConvertError was included twice and counts once, so the list behaves as a set.
    EXPECT_EQ(t->FExcecoesNaoGerarMonitoramento.size(), 2u);

    struct Caso {
        // A reference keeps the real class of the exception. A std::exception held by value would
        // be sliced, and the class could no longer be recognised.
        const std::exception &e;
        bool naoMonitora;
        bool sempreMonitora;
    };
    const EConvertError conversao(QStringLiteral("a"));
    const EConvertErrorFilha conversaoFilha(QStringLiteral("b"));
    const std::runtime_error execucao("c");
    const EAccessViolation violacao(QStringLiteral("d"));
    const EInvalidPointer ponteiro(QStringLiteral("e"));
    const EScript script(QStringLiteral("f"));
    const EScriptFilha scriptFilha(QStringLiteral("g"));
    // The two lists match differently. Excluding EConvertError leaves its subclass monitored,
    // since that match is on the exact class. The always monitored classes cover descendants:
    // EScriptFilha counts as EScript.
    for (const Caso &c : {Caso{conversao, true, false}, Caso{conversaoFilha, false, false},
                          Caso{execucao, true, false}, Caso{violacao, false, true}, Caso{ponteiro, false, true},
                          Caso{script, false, true}, Caso{scriptFilha, false, true}}) {
        SCOPED_TRACE(nomeClasseRastreio(c.e).toStdString());
        EXPECT_EQ(t->ehExcecaoQueNaoDeveGerarMonitoramento(c.e), c.naoMonitora);
        EXPECT_EQ(t->excecaoQueSempreDeveGerarMonitoramento(c.e), c.sempreMonitora);
    }

    t->FExcecoesNaoGerarMonitoramento.exclude<EConvertError>();
    // Removing a class that is no longer in the list does nothing, and the other entry stays.
    t->FExcecoesNaoGerarMonitoramento.exclude<EConvertError>();
    EXPECT_FALSE(t->ehExcecaoQueNaoDeveGerarMonitoramento(conversao));
    EXPECT_TRUE(t->ehExcecaoQueNaoDeveGerarMonitoramento(execucao));
    TJCLExceptLogger_QTX::instalaTratador(nullptr);
}

// Raises with a handler installed; exits 7 when the process goes on.
[[noreturn]] void lancaComTratador(bool fecharEmFaltaDeMemoria, const std::function<void()> &lanca)
{
    SemDebugQtx env;
    InstalacaoTeste inst(false);
    auto *t = new TratadorTeste;
    // Set before the handler is installed, so it already applies to the first exception.
    t->FFecharEmCasoDeOutOfMemory = fecharEmFaltaDeMemoria;
    TJCLExceptLogger_QTX::instalaTratador(t);
    // If the process is to close, it ends within this call and the exit below is not reached. The
    // catch inside would otherwise swallow the exception, and code 7 reports that.
    lancaECaptura(lanca);
    std::_Exit(7);
}

// Runs each case in a child process and tells the outcomes apart by exit code: 1 for closing on
// lack of memory, 7 for going on.
TEST(TratadorExcecoes, FaltaDeMemoriaEncerraComCodigo1)
{
    PULA_SOB_SANITIZADOR();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Caso {
        const char *nome;
        bool fechar;
        std::function<void()> lanca;
        int codigo; // 7: the process went on
    };
    // Lack of memory is known by type or by message. The text counts whatever the class, as with
    // the std::runtime_error, but "Out of memory!" with its extra mark is not taken for "Out of
    // memory". Without the option even std::bad_alloc lets the process go on.
    const Caso casos[] = {
        {"alocação impossível", true,
         [] {
             // Half the address range cannot be allocated, so new throws and the delete below is
             // not reached. Volatile keeps the compiler from working out the size in advance.
             volatile size_t n = std::numeric_limits<size_t>::max() / 2;
             g_sumidouro = new char[n];
             delete[] g_sumidouro;
         },
         1},
        {"mensagem Out of memory", true, [] { throw Exception(QStringLiteral("Out of memory")); }, 1},
        {"mensagem Insufficient memory", true,
         [] { throw std::runtime_error("Insufficient memory for this operation."); }, 1},
        {"sem a opção", false, [] { throw std::bad_alloc(); }, 7},
        {"outra mensagem", true, [] { throw Exception(QStringLiteral("Out of memory!")); }, 7},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EXIT(lancaComTratador(c.fechar, c.lanca), testing::ExitedWithCode(c.codigo), "");
    }
}

// Dumps of one second never overwrite each other: the process id and a counter in the
// name, each file created new; the office's group may write them, nobody else.
TEST(PastaExcecoes, DumpsDoMesmoSegundoNaoSeSobrescrevem)
{
    SemDebugQtx env;
    InstalacaoTeste inst(false);
    // Three dumps in a row, most likely within one second, written directly without raising
    // anything and with an empty stack.
    for (int i = 0; i < 3; ++i) jogaExcecaoParaPastaExcecoes(std::runtime_error("falha " + std::to_string(i)), {});
    const QString pasta = inst.modulos() + "excecoes";
    const QStringList nomes = arquivos(pasta, "*.txt");
    ASSERT_EQ(nomes.size(), 3) << nomes.join(' ').toStdString();
    QStringList mensagens;
    for (const QString &n : nomes) {
        SCOPED_TRACE(n.toStdString());
        EXPECT_TRUE(n.contains("_" + QString::number(QCoreApplication::applicationPid()) + "_"));
        QFile f(pasta + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Section 2 is the third line of the dump, the one with class and message.
        mensagens << QString::fromUtf8(f.readAll()).section("\r\n", 2, 2);
        EXPECT_TRUE(f.permissions() & QFileDevice::WriteGroup);
        EXPECT_FALSE(f.permissions() & QFileDevice::WriteOther);
    }
    // Sorted so that the check does not depend on the order of the file names. Three different
    // messages prove that no dump replaced another.
    mensagens.sort();
    EXPECT_EQ(mensagens, (QStringList{"std::runtime_error - falha 0", "std::runtime_error - falha 1",
                                      "std::runtime_error - falha 2"}));
    // The folder follows the same rule as its files: other members of the group must be able to
    // create dumps in it.
    EXPECT_FALSE(QFileInfo(pasta).permissions() & QFileDevice::WriteOther);
    EXPECT_TRUE(QFileInfo(pasta).permissions() & QFileDevice::WriteGroup);
}

// The text log and the event-log file live in folders the office shares: created writable
// by the group, never by everybody.
TEST(PastaExcecoes, LogsCriadosGravaveisPeloGrupo)
{
    QTemporaryDir dir;
    // PastaPadrao is shared by the whole process, so its value is kept and put back right after
    // the one line is logged.
    const QString antes = TGravaLogArquivoTXT::PastaPadrao;
    TGravaLogArquivoTXT::PastaPadrao = dir.path() + "/Logs";
    TGravaLogArquivoTXT::setLog("linha de teste");
    TGravaLogArquivoTXT::PastaPadrao = antes;
    // Sends the event log to a file in the temporary folder, only for the call below; the variable
    // is removed again straight afterwards.
    qputenv("TAVEX_EVENTLOG", QFile::encodeName(dir.path() + "/Eventos/eventos.log"));
    TLogger_QTX::RegisterLogMessage("Tavex.exe", "linha de teste", tel_INFORMATION);
    qunsetenv("TAVEX_EVENTLOG");
    // Neither "Logs" nor "Eventos" exists beforehand, so finding the files also shows that the
    // writers create their folders.
    for (const QString &arq : {dir.path() + "/Logs/tavex.log", dir.path() + "/Eventos/eventos.log"}) {
        SCOPED_TRACE(arq.toStdString());
        const QFileInfo f(arq);
        ASSERT_TRUE(f.exists());
        EXPECT_TRUE(f.permissions() & QFileDevice::WriteGroup);
        EXPECT_FALSE(f.permissions() & QFileDevice::WriteOther);
        // The folders are checked as well, because their permissions are set apart from those of
        // the files.
        const QFileInfo pasta(f.absolutePath());
        EXPECT_TRUE(pasta.permissions() & QFileDevice::WriteGroup);
        EXPECT_FALSE(pasta.permissions() & QFileDevice::WriteOther);
    }
}
