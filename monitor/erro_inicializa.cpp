/*
 * Shows the start-up failure box, which ends the process, and the low-resolution advice, whose
 * opt-out is kept in QSettings.
 */
#include "erro_inicializa.h"

#include <QSettings>

#include "dialogos.h"
#include "encerramento.h"
#include "gravalog.h"
#include "rastreio.h"

void ShowErroInicializa(const QString &prMessage, const QString &prRotina)
{
    const QString texto = "Houve um erro ao inicializar o sistema (" + prRotina +
                          ") e portanto este será finalizado.\rErro: " + prMessage;
    QString detalhes;
    // The answer is the button's index: 1 is "&Detalhes", and 0 skips the stack.
    if (Dialogos::mostra(TMsgDlgType::mtInformation, "Informação", texto, {"&OK", "&Detalhes"}) == 1) {
        detalhes = "Detalhes: \r";
        for (const QString &linha : TJCLExceptLogger_QTX::pilhaLocalAtual()) detalhes += linha + "\r";
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação", detalhes, {"OK"});
    }
    // The empty message avoids a second box. The detail is present even when detalhes is empty, so
    // the event-log line is still written.
    TEncerraTavex::encerra(TEncerramento{10, QString(), detalhes, true});
}

void MensagemResolucaoBaixa(int larguraTela)
{
    // A width of exactly 1366 gets no advice.
    if (larguraTela >= 1366) return;
    QSettings config("Quarvel", "tavex");
    const QString chave = QStringLiteral("Parâmetros/naoMostrarMsgResolucaoBaixa");
    if (config.contains(chave)) {
        if (config.value(chave).toBool()) return;
    } else {
        // Writes the default so that the key exists in the settings; the advice is still shown.
        config.setValue(chave, false);
    }
    const int r = Dialogos::mostra(TMsgDlgType::mtInformation, "Informação",
                                   "Para uma melhor experiência no sistema, a QTX recomenda que a resolução de tela "
                                   "seja 1366x768 ou superior.",
                                   {"Ok", "Configurar resolução do monitor", "Não exibir mensagem novamente"});
    if (r == 1) TGravaLogArquivoTXT::setLog("Configuração de vídeo do sistema não aberta: não disponível nesta plataforma.");
    else if (r == 2) config.setValue(chave, true);
}
