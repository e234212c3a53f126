/*
 * Writes the demo's help articles, each with a link built from its own number and its web system
 * code. It runs inside the caller's transaction, and any failure is thrown so that the caller can
 * undo the seeding.
 */
#include "semente_faq.h"

#include <QSqlError>
#include <QSqlQuery>

#include "excecoes.h"

void Semente::semeiaFAQs(QSqlDatabase db)
{
    // The system codes here are those of the web help, not the ones in TSISTEMA: accounting is 54
    // here and 4 there.
    struct Artigo { int faqId, ordem, sistemaWeb; const char *pergunta; };
    // 54 accounting, 52 payroll, 53 tax books, 60 time clock, 50 every system.
    const Artigo artigos[] = {
        {4210, 1, 54, "Como encerrar o exercício e transferir o resultado para o patrimônio líquido?"},
        {4388, 2, 54, "Como importar o extrato bancário em OFX para conciliação?"},
        {3971, 0, 54, "Por que o balancete não fecha após a importação de lançamentos?"},
        {4015, 0, 54, "Como gerar o arquivo da ECD (SPED Contábil)?"},
        {5120, 1, 52, "Como calcular as férias com abono pecuniário?"},
        {5233, 0, 52, "Como lançar horas extras com adicional noturno na folha?"},
        {5307, 0, 52, "Como gerar o recibo de pagamento de 13º salário?"},
        {6102, 1, 53, "Como apurar o ICMS com substituição tributária?"},
        {6140, 0, 53, "Como importar notas fiscais eletrônicas pelo XML?"},
        {7011, 2, 60, "Como tratar marcações ímpares na apuração do ponto?"},
        {1008, 4, 50, "Como atualizar o sistema para a versão mais recente?"},
        {1012, 0, 50, "Como trocar a empresa e a competência de trabalho?"},
        {1019, 0, 50, "Como cadastrar um novo usuário e definir seus acessos?"},
    };
    // Prepared once and run again for each article; the values must be added in column order.
    QSqlQuery q(db);
    if (!q.prepare("INSERT INTO TFAQ_WEB (BDID, BDFAQID, BDNOMEFAQ, BDORDEM, BDCODSIS, BDLINK) VALUES (?, ?, ?, ?, ?, ?)"))
        throw EDatabaseError(q.lastError().text());
    int id = 0;
    for (const Artigo &a : artigos) {
        q.addBindValue(++id);
        q.addBindValue(a.faqId);
        q.addBindValue(QString::fromUtf8(a.pergunta));
        q.addBindValue(a.ordem);
        q.addBindValue(a.sistemaWeb);
        // The first article's link ends in "faqId=4210&sistemaId=54".
        q.addBindValue(QStringLiteral("%1/modulo/faq/faq.php?faqId=%2&sistemaId=%3")
                           .arg(QLatin1String(kSiteAjudaDemo))
                           .arg(a.faqId)
                           .arg(a.sistemaWeb));
        if (!q.exec()) throw EDatabaseError(q.lastError().text());
    }
    QSqlQuery sequencia(db);
    // The rows took explicit ids 1 to 13, which leave the sequence untouched, so it restarts at 14
    // to keep later ids from colliding.
    if (!sequencia.exec(QStringLiteral("ALTER SEQUENCE GEN_TFAQ_WEB RESTART WITH %1").arg(id + 1)))
        throw EDatabaseError(sequencia.lastError().text());
}
