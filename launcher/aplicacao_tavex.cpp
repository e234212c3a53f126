/*
 * Delivers events inside a try block: a std::exception is logged first, then shown, and the loop
 * goes on.
 */
#include "aplicacao_tavex.h"

#include "dialogos.h"
#include "excecoes.h"
#include "gravalog.h"

bool TAplicacaoTavex::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &e) {
        const QString texto = nomeClasseExcecao(e) + " - " + mensagemExcecao(e);
        TGravaLogArquivoTXT::setLog("Erro não tratado: " + texto);
        MsgOK("O sistema encontrou uma inconsistência: " + mensagemExcecao(e));
    }
    // Reached only after an exception; the event counts as unhandled.
    return false;
}
