#include "semente_links.h"

#include <QDateTime>

#include "semente.h"

void Semente::semeiaLinks(QSqlDatabase db)
{
    // Numbers written as people type them; the shell keeps their digits only. The new
    // visual identity's support line is the one the demo shows; the ombudsman has none.
    executa(db, "INSERT INTO TATENDIMENTO_WHATSAPP (BDID, BDATENDIMENTOTAVEX, BDATENDIMENTONOVOVISUAL, "
                "BDATENDIMENTOQTXWEB, BDATENDIMENTOTI, BDCOMERCIAL, BDFINANCEIRO, BDOUVIDORIA) "
                "VALUES (1, ?, ?, ?, ?, ?, ?, NULL)",
            {"(11) 99999-0001", "(11) 99999-0002", "11 99999-0003", "(11)99999-0004", "(11) 99999-0005",
             "(11) 99999-0006"});
    executa(db, "INSERT INTO TPARAMETRO (BDPARAM, BDVALORDAT) VALUES ('BDULTRECWSQTX', ?)",
            {QDateTime::currentDateTime().addDays(-30)});
}
