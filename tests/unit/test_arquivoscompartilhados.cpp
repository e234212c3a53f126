// The shared folders and the installation's files: what a member plants under a name the
// shell writes (a link, a second name of a file, a FIFO, a file of another user) never gets
// the write; new files and folders get the group's modes whatever the umask; a value from
// outside never breaks its log line; and a configuration or news file that is not a regular
// file of a sane size reads as damaged at once, without waiting.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "aplicacao.h"
#include "arquivocompartilhado.h"
#include "classestavexbase.h"
#include "configuracaoservidor.h"
#include "dialogoerro.h"
#include "gravalog.h"
#include "ini.h"
#include "inicompartilhado.h"
#include "instalacao_teste.h"
#include "leituraarquivo.h"
#include "logger_qtx.h"
#include "noticiasarquivo.h"
#include "rastreio.h"
#include "threadwallpaper.h"

namespace {
QByteArray leArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreve(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

unsigned modo(const QString &caminho)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0;
}

bool ehFifo(const QString &caminho)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The logs of this test live in a folder of its own, the office's way: 2770.
struct PastaDeLogs {
    QTemporaryDir dir;
    QString antes = TGravaLogArquivoTXT::PastaPadrao;
    QString pasta() const { return dir.path() + "/Logs"; }
    PastaDeLogs()
    {
        TArquivoCompartilhado::preparaPasta(pasta());
        TGravaLogArquivoTXT::PastaPadrao = pasta() + "/";
        qputenv("TAVEX_EVENTLOG", QFile::encodeName(pasta() + "/eventos.log"));
    }
    ~PastaDeLogs()
    {
        TGravaLogArquivoTXT::PastaPadrao = antes;
        qunsetenv("TAVEX_EVENTLOG");
    }
};

struct Umask {
    mode_t antes;
    explicit Umask(mode_t m) : antes(::umask(m)) {}
    ~Umask() { ::umask(antes); }
};
} // namespace

// What a member plants under a log's name: the write never reaches the file behind it, the
// planted entry stays as it was, and the writer returns at once (a FIFO does not hold it).
// Another member's log of the office's group is the ordinary case and is appended to.
TEST(ArquivosCompartilhados, OQueEPlantadoNoNomeDeUmLogNaoRecebeAEscrita)
{
    struct Escritor {
        const char *nome;
        const char *arquivo;
        std::function<void()> escreve;
    };
    const Escritor escritores[] = {
        {"log do sistema", "tavex.log", [] { TGravaLogArquivoTXT::setLog("linha do shell"); }},
        {"log nomeado", "TimerInatividade_ana.log",
         [] { TGravaLogArquivoTXT::setLogNomeado("TimerInatividade_ana", "linha do shell"); }},
        {"log de eventos", "eventos.log",
         [] { TLogger_QTX::RegisterLogMessage("Tavex.exe", "linha do shell", tel_WARNING); }},
    };
    enum Plantio { Simbolica, Fisica, Fifo, DeOutroUsuario, DoGrupo };
    struct Tipo {
        const char *nome;
        Plantio plantio;
        bool recebe; // the shell's line is appended to the planted file
    };
    const Tipo tipos[] = {{"ligação simbólica para um arquivo alheio", Simbolica, false},
                          {"segundo nome (ligação física) de um arquivo alheio", Fisica, false},
                          {"FIFO", Fifo, false},
                          {"arquivo de outro usuário fora do grupo", DeOutroUsuario, false},
                          {"arquivo de outro membro, do grupo da pasta", DoGrupo, true}};
    for (const Escritor &e : escritores) {
        for (const Tipo &t : tipos) {
            SCOPED_TRACE(std::string(e.nome) + " / " + t.nome);
            if ((t.plantio == DeOutroUsuario || t.plantio == DoGrupo) && ::geteuid() != 0) continue; // needs chown
            PastaDeLogs logs;
            const QString nome = logs.pasta() + "/" + e.arquivo;
            const QString alvo = logs.dir.path() + "/.profile";
            escreve(alvo, "conteúdo da vítima\n");
            ::chmod(QFile::encodeName(alvo).constData(), 0600);
            int leitor = -1;
            switch (t.plantio) {
            case Simbolica: ASSERT_TRUE(QFile::link(alvo, nome)); break;
            case Fisica: ASSERT_EQ(::link(QFile::encodeName(alvo).constData(), QFile::encodeName(nome).constData()), 0); break;
            case Fifo:
                ASSERT_EQ(::mkfifo(QFile::encodeName(nome).constData(), 0666), 0);
                leitor = ::open(QFile::encodeName(nome).constData(), O_RDONLY | O_NONBLOCK);
                ASSERT_GE(leitor, 0);
                break;
            case DeOutroUsuario:
            case DoGrupo: {
                escreve(nome, "do outro\n");
                struct stat pasta {};
                ASSERT_EQ(::stat(QFile::encodeName(logs.pasta()).constData(), &pasta), 0);
                ASSERT_EQ(::chown(QFile::encodeName(nome).constData(), 4242, t.plantio == DoGrupo ? pasta.st_gid : 4242), 0);
                ::chmod(QFile::encodeName(nome).constData(), 0660);
                break;
            }
            }
            e.escreve();
            EXPECT_EQ(leArquivo(alvo), QByteArray("conteúdo da vítima\n"));
            EXPECT_EQ(modo(alvo), 0600u);
            if (t.plantio == Fifo) {
                char b[64];
                EXPECT_LE(::read(leitor, b, sizeof b), 0); // nothing came through the FIFO
                ::close(leitor);
                EXPECT_TRUE(ehFifo(nome));
            }
            if (t.plantio == Simbolica) {
                EXPECT_TRUE(QFileInfo(nome).isSymLink());
            }
            if (t.plantio == DeOutroUsuario || t.plantio == DoGrupo) {
                const QByteArray conteudo = leArquivo(nome);
                EXPECT_TRUE(conteudo.startsWith("do outro\n"));
                EXPECT_EQ(conteudo.contains("linha do shell"), t.recebe) << conteudo.toStdString();
            }
        }
    }
}

// Exception dumps are new files and reports replace their name: a link at the name is never
// followed; a report written into "mon" leaves the links planted there (the old fixed picture
// name, the new one) as they were, and is itself a regular file of the group.
TEST(ArquivosCompartilhados, DespejosERelatoriosNuncaSeguemLigacoes)
{
    QTemporaryDir dir;
    TArquivoCompartilhado::preparaPasta(dir.path() + "/mon");
    const QString alvo = dir.path() + "/alheio";
    escreve(alvo, "alheio");
    const QString nome = dir.path() + "/mon/relatorio.tmp";
    ASSERT_TRUE(QFile::link(alvo, nome));
    QFile f;
    EXPECT_FALSE(TArquivoCompartilhado::criaExclusivo(f, nome));
    EXPECT_TRUE(TArquivoCompartilhado::substitui(nome, "relatório"));
    EXPECT_EQ(leArquivo(alvo), QByteArray("alheio"));
    EXPECT_FALSE(QFileInfo(nome).isSymLink());
    EXPECT_EQ(leArquivo(nome), QByteArray("relatório"));
    EXPECT_EQ(modo(nome), 0660u);

    InstalacaoTeste inst(false);
    QDir().mkpath(inst.modulos() + "mon");
    const QString usuario = TWindowsFunctions_QTX::getWinUser();
    const QStringList plantados{"AV.jpg", QStringLiteral("AV_%1_%2.jpg").arg(usuario).arg(QCoreApplication::applicationPid()),
                                QStringLiteral("AV_%1_%2_1.jpg").arg(usuario).arg(QCoreApplication::applicationPid())};
    for (const QString &p : plantados) ASSERT_TRUE(QFile::link(alvo, inst.modulos() + "mon/" + p));
    TContextoRelatorio c;
    c.pastaExe = inst.modulos();
    c.codCliente = 7;
    ASSERT_TRUE(pEnviaEmailErrosQTX("relatório de teste", {}, c));
    EXPECT_EQ(leArquivo(alvo), QByteArray("alheio"));
    const QStringList relatorios = QDir(inst.modulos() + "mon").entryList({"*.tmp"}, QDir::Files | QDir::NoSymLinks);
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_EQ(modo(inst.modulos() + "mon/" + relatorios[0]), 0660u);
    for (const QString &p : plantados) EXPECT_TRUE(QFileInfo(inst.modulos() + "mon/" + p).isSymLink()) << p.toStdString();
}

// The diagnostic settings kept in the shared TEMP folder: a link planted at the name is
// replaced, never written through, and a FIFO neither holds the writer nor survives it.
TEST(ArquivosCompartilhados, AjustesNaPastaCompartilhadaNuncaSeguemOQueFoiPlantado)
{
    QTemporaryDir dir;
    TArquivoCompartilhado::preparaPasta(dir.path() + "/TEMP");
    const QString alvo = dir.path() + "/alheio";
    escreve(alvo, "alheio");
    const QString nome = dir.path() + "/TEMP/wallpaper.log";
    for (const char *plantado : {"ligação", "fifo", "comum"}) {
        SCOPED_TRACE(plantado);
        QFile::remove(nome);
        if (QByteArray(plantado) == "ligação") ASSERT_TRUE(QFile::link(alvo, nome));
        if (QByteArray(plantado) == "fifo") ASSERT_EQ(::mkfifo(QFile::encodeName(nome).constData(), 0666), 0);
        if (QByteArray(plantado) == "comum") escreve(nome, "[Antes]\nValor=1\n");
        {
            TIniCompartilhado ini(nome);
            ini.settings().setValue("LoadWallpaper/Width", 800);
        }
        EXPECT_EQ(leArquivo(alvo), QByteArray("alheio"));
        EXPECT_FALSE(QFileInfo(nome).isSymLink());
        EXPECT_TRUE(QFileInfo(nome).isFile());
        const QByteArray agora = leArquivo(nome);
        EXPECT_TRUE(agora.contains("Width=800")) << agora.toStdString();
        EXPECT_EQ(agora.contains("Valor=1"), QByteArray(plantado) == "comum") << agora.toStdString();
        EXPECT_EQ(modo(nome), 0660u);
    }
}

// Every file and folder the shell makes in a shared folder is the group's, also under the
// most restrictive umask: folders 2770, files 0660, nothing for other accounts.
TEST(ArquivosCompartilhados, ModosDoGrupoComQualquerUmask)
{
    InstalacaoTeste inst(false);
    const Umask restritiva(077);
    const QString antes = TGravaLogArquivoTXT::PastaPadrao;
    TGravaLogArquivoTXT::PastaPadrao = inst.modulos() + "Temp/Logs/";
    qputenv("TAVEX_EVENTLOG", QFile::encodeName(inst.modulos() + "Temp/Eventos/eventos.log"));
    qunsetenv("DEBUGQTX");
    TGravaLogArquivoTXT::setLog("linha");
    TLogger_QTX::RegisterLogMessage("Tavex.exe", "linha", tel_INFORMATION);
    jogaExcecaoParaPastaExcecoes(std::runtime_error("falha"), {});
    TContextoRelatorio c;
    c.pastaExe = inst.modulos();
    c.codCliente = 7;
    ASSERT_TRUE(pEnviaEmailErrosQTX("relatório", {}, c));
    TGravaLogArquivoTXT::PastaPadrao = antes;
    qunsetenv("TAVEX_EVENTLOG");
    for (const char *pasta : {"Temp", "Temp/Logs", "Temp/Eventos", "excecoes", "mon"}) {
        SCOPED_TRACE(pasta);
        EXPECT_EQ(modo(inst.modulos() + pasta), 02770u);
        for (const QFileInfo &f : QDir(inst.modulos() + pasta).entryInfoList(QDir::Files))
            EXPECT_EQ(modo(f.filePath()), 0660u) << f.fileName().toStdString();
    }
    EXPECT_EQ(QDir(inst.modulos() + "excecoes").entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(inst.modulos() + "mon").entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(QFile::exists(inst.modulos() + "Temp/Logs/tavex.log"));
    EXPECT_TRUE(QFile::exists(inst.modulos() + "Temp/Eventos/eventos.log"));
}

// A value from outside (a web answer, a database text, a file's contents) never makes a log
// line of its own, a field of its own or a terminal escape: control characters are written
// as escapes and the entry is cut at its limit.
TEST(ArquivosCompartilhados, ValorDeForaNaoQuebraALinhaDoLog)
{
    struct Caso {
        const char *nome;
        QString valor;
        QString escrito;
    };
    const Caso casos[] = {
        {"quebra de linha", "erro\n01/01/2030 00:00:00 linha forjada", "erro\\n01/01/2030 00:00:00 linha forjada"},
        {"CR LF", "a\r\nb", "a\\r\\nb"},
        {"tabulação", "a\tERRO\tb", "a\\tERRO\\tb"},
        {"escape de terminal", QStringLiteral("\x1b[2Jlimpa"), "\\x1b[2Jlimpa"},
        {"apagar e nulo", QString::fromUtf8("a\x7f" "b") + QChar(0) + "c", "a\\x7fb\\x00c"},
        {"controle C1", QString("a") + QChar(0x85) + "b", "a\\x85b"},
        {"separador de linha", QString("a") + QChar(0x2028) + "b", "a\\u2028b"},
        {"inversão de direção", QString("nome") + QChar(0x202e) + "txt.exe", "nome\\u202etxt.exe"},
        {"acentos ficam", "Configuração inválida", "Configuração inválida"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TGravaLogArquivoTXT::umaLinha(c.valor).toStdString(), c.escrito.toStdString());
    }
    const QString enorme(100000, QLatin1Char('x'));
    const QString cortado = TGravaLogArquivoTXT::umaLinha(enorme);
    EXPECT_LT(cortado.size(), TGravaLogArquivoTXT::kLimiteLinha + 64);
    EXPECT_TRUE(cortado.endsWith(QStringLiteral(" [... %1 caracteres omitidos]").arg(100000 - TGravaLogArquivoTXT::kLimiteLinha)));

    // In the files: one entry, one line; the event log keeps its four fields.
    PastaDeLogs logs;
    const QString daWeb = "Serviço web: resposta inválida: erro\n01/01/2030 00:00:00 Tavex.exe\tERRO\tlinha forjada";
    TGravaLogArquivoTXT::setLog(daWeb);
    TLogger_QTX::RegisterLogMessage("Tavex.exe", daWeb, tel_WARNING);
    const QList<QByteArray> texto = leArquivo(logs.pasta() + "/tavex.log").split('\n');
    ASSERT_EQ(texto.size(), 2) << leArquivo(logs.pasta() + "/tavex.log").toStdString(); // one line and its end
    EXPECT_TRUE(texto[0].endsWith("erro\\n01/01/2030 00:00:00 Tavex.exe\\tERRO\\tlinha forjada"));
    const QList<QByteArray> eventos = leArquivo(logs.pasta() + "/eventos.log").split('\n');
    ASSERT_EQ(eventos.size(), 2);
    EXPECT_EQ(eventos[0].split('\t').size(), 4) << eventos[0].toStdString();
}

// Each configuration and news file, replaced by a FIFO, a folder, a device or a file too
// large, reads as damaged at once: the INI readers give their defaults (edicao.ini,
// tavex.ver, pacotes.ini, WALLPAPER.INI, which is also not rewritten), the server
// configuration is "damaged" (the dialog's unreadable case), a news file is dropped so the
// server writes it again. None of them opens a FIFO, so none can wait on one.
TEST(ArquivosDaInstalacao, ArquivoQueNaoEComumLeComoDanificadoNaHora)
{
    enum Tipo { Fifo, Pasta, Dispositivo, Grande };
    struct Plantio {
        const char *nome;
        Tipo tipo;
    };
    const Plantio plantios[] = {{"FIFO", Fifo}, {"pasta", Pasta}, {"dispositivo", Dispositivo}, {"grande demais", Grande}};
    struct Leitor {
        const char *arquivo;
        std::function<void(const QString &)> confere; // the file is damaged: what the shell does
    };
    const Leitor leitores[] = {
        {"edicao.ini", [](const QString &a) { EXPECT_EQ(TIniQTX::le(a, "Edicao", "Nome", "padrão"), "padrão"); }},
        {"tavex.ver", [](const QString &a) { EXPECT_EQ(TIniQTX::le(a, "Version", "Version"), ""); }},
        {"pacotes.ini", [](const QString &) { EXPECT_EQ(TClassesTavexBase::arquivoPacote("HFolha"), "libFolha.so"); }},
        {"ServerConfiguration.con",
         [](const QString &) {
             EXPECT_EQ(TConfiguracaoServidor::estado(), TConfiguracaoServidor::Estado::Danificado);
             EXPECT_EQ(TConfiguracaoServidor::enderecoServidor(), "");
         }},
        {"WALLPAPER.INI",
         [](const QString &a) {
             const QDateTime agora(QDate(2027, 1, 4), QTime(9, 0));
             EXPECT_EQ(TThreadWallpaper::proximaPeloIni(a, agora, agora), agora);
             EXPECT_FALSE(TIniQTX::grava(a, "CONFIG", "REFRESH", "30"));
         }},
        {"atunews.qtx",
         [](const QString &a) {
             EXPECT_FALSE(TArquivoNoticias::le(a).has_value());
             EXPECT_FALSE(QFileInfo::exists(a) || QFileInfo(a).isSymLink()); // dropped: the server writes it again
         }},
    };
    for (const Leitor &l : leitores) {
        for (const Plantio &p : plantios) {
            SCOPED_TRACE(std::string(l.arquivo) + " / " + p.nome);
            // The news reader cuts a large file instead (its own limit); it is not damage there.
            if (p.tipo == Grande && QByteArray(l.arquivo) == "atunews.qtx") continue;
            InstalacaoTeste inst(false);
            const QString a = inst.modulos() + l.arquivo;
            QFile::remove(a);
            switch (p.tipo) {
            case Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(a).constData(), 0666), 0); break;
            case Pasta: ASSERT_TRUE(QDir().mkpath(a)); break;
            case Dispositivo: ASSERT_TRUE(QFile::link("/dev/zero", a)); break;
            case Grande:
                escreve(a, "[Edicao]\nNome=Grande\n[Version]\nVersion=2027.01\n[Pacotes]\nHFolha=libOutra.so\n"
                           "[CONFIG]\nREFRESH=5\n" +
                               QByteArray(TLeituraArquivo::kLimitePadrao, '#'));
                break;
            }
            if (p.tipo == Grande && QByteArray(l.arquivo) == "ServerConfiguration.con")
                escreve(a, "HOST=local\n" + QByteArray(TLeituraArquivo::kLimitePadrao, '#'));
            l.confere(a);
            if (p.tipo == Fifo && QByteArray(l.arquivo) != "atunews.qtx") {
                EXPECT_TRUE(ehFifo(a));
            }
        }
    }
}

// The reading routine itself: missing and damaged apart, links refused where the file lies
// in a shared folder, a cut at the limit only when asked for.
TEST(ArquivosDaInstalacao, RotinaDeLeitura)
{
    QTemporaryDir dir;
    const QString comum = dir.path() + "/comum.ini";
    escreve(comum, "0123456789");
    const QString ligacao = dir.path() + "/ligacao.ini";
    ASSERT_TRUE(QFile::link(comum, ligacao));
    struct Caso {
        const char *nome;
        QString arquivo;
        TLeituraArquivo::Opcoes opcoes;
        TLeituraArquivo::Resultado resultado;
        QByteArray dados;
        bool cortado;
    };
    const Caso casos[] = {
        {"arquivo comum", comum, {}, TLeituraArquivo::Lido, "0123456789", false},
        {"ausente", dir.path() + "/nao_existe.ini", {}, TLeituraArquivo::Ausente, "", false},
        {"ligação seguida", ligacao, {}, TLeituraArquivo::Lido, "0123456789", false},
        {"ligação numa pasta compartilhada", ligacao, {1024, TLeituraArquivo::SemLigacoes}, TLeituraArquivo::Danificado, "",
         false},
        {"acima do limite", comum, {4}, TLeituraArquivo::Danificado, "", false},
        {"cortado no limite", comum, {4, TLeituraArquivo::SegueLigacoes, true}, TLeituraArquivo::Lido, "0123", true},
        {"exatamente no limite", comum, {10}, TLeituraArquivo::Lido, "0123456789", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray dados;
        bool cortado = false;
        EXPECT_EQ(TLeituraArquivo::le(c.arquivo, &dados, c.opcoes, nullptr, &cortado), c.resultado);
        EXPECT_EQ(dados, c.dados);
        EXPECT_EQ(cortado, c.cortado);
    }
}
