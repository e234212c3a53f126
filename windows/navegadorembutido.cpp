/*
 * Asks the database on each call whether the embedded browser is switched off.
 */
#include "navegadorembutido.h"

#include "gravalog.h"
#include "sqlmgr.h"

bool navegadorEmbutidoDesativado(bool seIlegivel)
{
    try {
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDVALORINT FROM TPARAMETRO WHERE BDPARAM = :p");
        q->bind("p", QStringLiteral("DesativarWebBrowser"));
        q->Open();
        // No row, or a value other than 1, leaves the browser on.
        return !q->IsEmpty() && q->FN("BDVALORINT").toInt() == 1;
    } catch (const std::exception &e) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Parâmetro DesativarWebBrowser não lido: %1").arg(e.what()));
        return seIlegivel;
    }
}
