#pragma once
// The pieces the error dialog is built from: the reading of the failure, the texts of
// the boxes and of the report, what is known of the machine, and the hand-over of the
// report to the monitoring folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "dialogoerro.h"

namespace DialogoErro {

// What the message says about the failure.
struct Classificacao {
    QString modulo;          // the module named by the message, else the executable
    bool endereco = false;   // "at address "
    bool rede = false;       // the network under the executable failed
    bool impressora = false; // a printer driver failed
    bool simples = false;    // a plain box instead of the questionnaire
};
Classificacao classifica(const TFalhaRelatada &falha, const TContextoRelatorio &contexto, TModoMap modo);
bool ehProblemaTransacao(const QString &mensagem);

// Texts of the plain boxes.
QString textoFalhaRede(const QString &executavel, const QString &mensagem);
QString textoFalhaImpressora(const QString &mensagem);
// The "&Detalhes" text of the plain box.
QString textoDetalhes(const TFalhaRelatada &falha, const TContextoRelatorio &contexto, const QString &modulo);

// The machine, as the report names it.
struct Maquina {
    QString sistemaOperacional;
    QString processador;
    QString computador;
    QString usuarioSistemaOperacional;
    qint64 memoriaProcesso = 0;
};
Maquina maquina();
// "Nenhuma impressora padrão selecionada." when there is none.
QString GetDefaultPrinterName();
QStringList impressoras();
// The picture of the screen attached to a report, under a name of its own per user and
// process ("AV_<user>_<pid>.jpg"), so reports of two users never mix their screens.
struct Imagem {
    QString nome;
    QByteArray jpeg; // empty: no picture
};
QString nomeImagem(const TContextoRelatorio &contexto);

// The questionnaire's answers, when it was shown.
struct Respostas {
    QStringList perguntas;  // captions of the three questions
    QStringList escolhas;   // chosen items, empty when not answered
    QString observacao;
};

QString fBodyEmail(const TContextoRelatorio &contexto, const QString &modulo, const QString &mensagem);
QString listaJanelas(const TContextoRelatorio &contexto);
// The whole report: "(REV A)", the body, the machine, the answers, the start-up times and
// the call stack, accents removed.
QString montaRelatorio(const QString &corpo, const TContextoRelatorio &contexto, const Maquina &m,
                       const Respostas *respostas, const QStringList &pilha);
QString fTiraAcentos(const QString &texto);

// Writes the report now (address and network faults, a sent questionnaire).
void entregaAgora(const QString &relatorio, const Imagem &imagem, const TContextoRelatorio &contexto,
                  const QString &mensagem);
// Writes it in the background unless the same message was reported less than 5 whole
// minutes ago.
void entregaComIntervalo(const QString &relatorio, const Imagem &imagem, const TContextoRelatorio &contexto,
                         const QString &mensagem);
// Reads the monitoring account's password from the settings, publishes it for the
// plug-ins (cPasswordMonitoramento) and makes it a secret to scrub.
void publicaSenhaMonitoramento();
// The service process records the failure as a monitoring message.
void registraMonitoramentoServico(const TFalhaRelatada &falha, const TContextoRelatorio &contexto);

} // namespace DialogoErro
