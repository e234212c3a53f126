// The crash reporter: reads the record a faulted shell wrote on the standard input,
// names its stack frames, shows the error dialog with the report and writes the
// event-log line of exit code 13 on the shell's behalf.
#include <QApplication>
#include <QFile>

#include <cstdio>

#include "aplicacao.h"
#include "dialogoerro.h"
#include "encerramento.h"
#include "falhas_registro.h"
#include "gravalog.h"
#include "logger_qtx.h"

int main(int argc, char *argv[])
{
    QFile entrada;
    if (argc > 1) entrada.setFileName(QString::fromLocal8Bit(argv[1]));
    const bool aberta = argc > 1 ? entrada.open(QIODevice::ReadOnly) : entrada.open(stdin, QIODevice::ReadOnly);
    TRegistroFalha registro;
    if (!aberta || !TRegistroFalha::le(entrada.readAll(), registro)) {
        std::fprintf(stderr, "tavex-relatorio: registro de falha ilegível\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tavex"));
    TGravaLogArquivoTXT::PastaPadrao = TApplicationUtil::CaminhoEXEComBarra() + "Temp/Logs/";

    TFalhaRelatada falha;
    falha.classe = registro.classe();
    falha.mensagem = registro.mensagem();
    falha.pilha = registro.pilha();
    TGravaLogArquivoTXT::setLog(QStringLiteral("Falha fatal do processo %1 (sinal %2): %3 - %4\n%5")
                                    .arg(registro.pid)
                                    .arg(registro.sinal)
                                    .arg(falha.classe, falha.mensagem, falha.pilha.join('\n')));
    const TContextoRelatorio contexto = TContextoRelatorio::deserializa(registro.contexto);
    TDialogoErro::mostra(falha, contexto);
    TLogger_QTX::RegisterLogMessage(QStringLiteral("Tavex.exe"), TEncerraTavex::textoLog(13, falha.mensagem),
                                    tel_WARNING);
    return 0;
}
