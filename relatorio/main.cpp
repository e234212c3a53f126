// The crash reporter: reads the record a faulted shell wrote on the standard input (or a
// record file named on the command line), takes the picture of the screen, names the stack
// frames, shows the error dialog with the report (nothing when nobody is at the keyboard)
// and writes the event-log line of exit code 13 on the shell's behalf. It sends the shell
// signs of life on the descriptor given with "--pulso <fd>".
#include <QApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aplicacao.h"
#include "dialogoerro.h"
#include "dialogos.h"
#include "encerramento.h"
#include "falhas_registro.h"
#include "gravalog.h"
#include "logger_qtx.h"
#include "pulso.h"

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
    QFile entrada;
    if (!arquivo.isEmpty()) entrada.setFileName(arquivo);
    const bool aberta = !arquivo.isEmpty() ? entrada.open(QIODevice::ReadOnly) : entrada.open(stdin, QIODevice::ReadOnly);
    TRegistroFalha registro;
    if (!aberta || !TRegistroFalha::le(entrada.readAll(), registro)) {
        std::fprintf(stderr, "tavex-relatorio: registro de falha ilegível\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tavex"));
    TGravaLogArquivoTXT::PastaPadrao = TApplicationUtil::CaminhoEXEComBarra() + "Temp/Logs/";

    TFalhaRelatada falha;
    falha.fatal = true;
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
    TGravaLogArquivoTXT::setLog(QStringLiteral("Falha fatal do processo %1 (sinal %2, %3): %4 - %5\n%6")
                                    .arg(registro.pid)
                                    .arg(registro.sinal)
                                    .arg(linha, falha.classe, falha.mensagem, falha.pilha.join('\n')));
    TContextoRelatorio contexto = TContextoRelatorio::deserializa(registro.contexto);
    contexto.acoes = registro.acoes;
    contexto.memoria = registro.memoria;
    contexto.processo = registro.pid;
    TDialogoErro::mostra(falha, contexto);
    TLogger_QTX::RegisterLogMessage(QStringLiteral("Tavex.exe"), TEncerraTavex::textoLog(13, falha.mensagem),
                                    tel_WARNING);
    return 0;
}
