// The crash reporter: takes the record a faulted shell hands it on its standard input, a
// socket pair the shell made before starting it (the socket itself tells which process made
// it: it must be this program's parent and the process the record describes), or a record
// file named on the command line by hand, whose report then says so. It takes the picture of
// the screen, names the stack frames, shows the error dialog with the report (nothing when
// nobody is at the keyboard) and writes the report. The ExitCode 13 event-log line is the
// shell's own: the reporter never writes it. It sends the shell signs of life on the
// descriptor given with "--pulso <fd>".
#include <QApplication>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "aplicacao.h"
#include "dialogoerro.h"
#include "dialogos.h"
#include "falhas_registro.h"
#include "gravalog.h"
#include "leituraarquivo.h"
#include "pulso.h"

namespace {
constexpr qint64 kLimiteRegistro = 16 * 1024 * 1024;

// The record on the standard input, when that is a socket made by the parent process;
// *criador is that process.
bool leDoPai(QByteArray &dados, qint64 &criador, QString &motivo)
{
    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) != 0 || !S_ISSOCK(st.st_mode)) {
        motivo = QStringLiteral("a entrada não é o canal do processo que falhou");
        return false;
    }
    ucred cred{};
    socklen_t n = sizeof cred;
    if (::getsockopt(STDIN_FILENO, SOL_SOCKET, SO_PEERCRED, &cred, &n) != 0 || cred.pid <= 0 ||
        cred.pid != ::getppid() || cred.uid != ::geteuid()) {
        motivo = QStringLiteral("o canal não foi criado pelo processo que iniciou o relator");
        return false;
    }
    criador = cred.pid;
    char bloco[64 * 1024];
    for (;;) {
        const ssize_t r = ::read(STDIN_FILENO, bloco, sizeof bloco);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            motivo = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (r == 0) return true;
        if (dados.size() + r > kLimiteRegistro) {
            motivo = QStringLiteral("o registro é grande demais");
            return false;
        }
        dados.append(bloco, r);
    }
}

int recusa(const QString &motivo)
{
    std::fprintf(stderr, "tavex-relatorio: registro de falha recusado: %s\n", motivo.toLocal8Bit().constData());
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    int pulso = -1;
    QString arquivo;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pulso") == 0 && i + 1 < argc) pulso = std::atoi(argv[++i]);
        else arquivo = QString::fromLocal8Bit(argv[i]);
    }
    // The shell may go before its reporter: a write to it is then lost, not fatal.
    std::signal(SIGPIPE, SIG_IGN);
    QByteArray dados;
    QString motivo;
    qint64 criador = 0;
    if (!arquivo.isEmpty()) {
        if (TLeituraArquivo::le(arquivo, &dados, {kLimiteRegistro}, &motivo) != TLeituraArquivo::Lido)
            return recusa(QStringLiteral("o arquivo %1 não pôde ser lido (%2)").arg(arquivo, motivo));
    } else if (!leDoPai(dados, criador, motivo)) {
        return recusa(motivo);
    }
    TRegistroFalha registro;
    if (!TRegistroFalha::le(dados, registro)) return recusa(QStringLiteral("o registro é ilegível"));
    if (arquivo.isEmpty() && registro.pid != criador)
        return recusa(QStringLiteral("o registro descreve o processo %1, não o processo %2 que o entregou")
                          .arg(registro.pid)
                          .arg(criador));

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tavex"));
    TGravaLogArquivoTXT::PastaPadrao = TApplicationUtil::CaminhoEXEComBarra() + "Temp/Logs/";

    TFalhaRelatada falha;
    falha.fatal = true;
    // A record read from a file was not handed over by the process that faulted: the report
    // says so from its first line.
    if (!arquivo.isEmpty())
        falha.origem = QStringLiteral("Relatório feito à mão a partir do arquivo de registro %1: não foi entregue "
                                      "pelo processo que falhou.")
                           .arg(QFileInfo(arquivo).fileName());
    // The screen as the user saw it: the shell lets go of the display (and of the grabs of
    // an open pop-up) only after the first sign of life below.
    falha.imagemTela = TDialogoErro::capturaTela();
    TPulsoRelator pulsos(pulso);
    if (registro.semDialogos) Dialogos::setSuprimidos(true);

    falha.classe = registro.classe();
    falha.mensagem = registro.mensagem();
    falha.pilha = registro.pilha();
    if (!registro.lancamento.isEmpty())
        falha.pilha << QStringLiteral("Pilha do lançamento da exceção:") << registro.pilhaLancamento();
    const QString linha = registro.linhaPrincipal ? QStringLiteral("linha principal")
                                                  : QStringLiteral("linha de execução %1").arg(registro.thread);
    TGravaLogArquivoTXT::setLog((falha.origem.isEmpty() ? QString() : falha.origem + QLatin1Char(' ')) +
                                QStringLiteral("Falha fatal do processo %1 (sinal %2, %3): %4 - %5\n%6")
                                    .arg(registro.pid)
                                    .arg(registro.sinal)
                                    .arg(linha, falha.classe, falha.mensagem, falha.pilha.join('\n')));
    TContextoRelatorio contexto = TContextoRelatorio::deserializa(registro.contexto);
    // The report goes to this installation's folder, whatever folder the record names.
    contexto.pastaExe = TApplicationUtil::CaminhoEXEComBarra();
    contexto.acoes = registro.acoes;
    contexto.memoria = registro.memoria;
    contexto.processo = registro.pid;
    TDialogoErro::mostra(falha, contexto);
    return 0;
}
