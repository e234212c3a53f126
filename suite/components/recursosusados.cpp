#include "recursosusados.h"

#include <QObject>
#include <exception>

#include "excecoes.h"
#include "gravalog.h"
#include "sqlmgr.h"

namespace {
// Adds one to the option's row; false when it has none yet.
bool soma(int recurso, int sistema)
{
    TSQLMGRDoPool q;
    q->setSQL("UPDATE TRECURSOS_UTILIZADOS SET BDQUANTIDADE = BDQUANTIDADE + 1, BDULTIMOUSO = CURRENT_TIMESTAMP "
              "WHERE BDRECURSO = :recurso AND BDCODSIS = :sistema");
    q->bind("recurso", recurso);
    q->bind("sistema", sistema);
    return q->ExecSQL() > 0;
}
}

void TResourceCountQTX::Increment(QObject *tela, int recurso, int sistema)
{
    try {
        if (soma(recurso, sistema)) return;
        try {
            TSQLMGRDoPool q;
            q->setSQL("INSERT INTO TRECURSOS_UTILIZADOS (BDRECURSO, BDCODSIS, BDQUANTIDADE, BDULTIMOUSO) "
                      "VALUES (:recurso, :sistema, 1, CURRENT_TIMESTAMP)");
            q->bind("recurso", recurso);
            q->bind("sistema", sistema);
            q->ExecSQL();
        } catch (const EDatabaseError &) {
            // Another shell of the office inserted the row meanwhile.
            if (!soma(recurso, sistema)) throw;
        }
    } catch (const Exception &e) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Uso do recurso %1 (tela %2) não contado: %3")
                                        .arg(recurso)
                                        .arg(tela ? tela->objectName() : QString(), e.Message()));
    } catch (const std::exception &e) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Uso do recurso %1 não contado: %2").arg(recurso).arg(QString::fromUtf8(e.what())));
    } catch (...) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Uso do recurso %1 não contado.").arg(recurso));
    }
}
