/*
 * Writes one audit line to the text log, tagged with the signed-in user's code.
 */
#include "logevent.h"

#include "gravalog.h"
#include "publicas.h"

void TLogEvent::registra(const QString &tela, const QString &acao)
{
    TGravaLogArquivoTXT::setLog(QStringLiteral("[auditoria] usuário %1 - %2: %3").arg(WP_CODIGOUSUARIO).arg(tela, acao));
}
