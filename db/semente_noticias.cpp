/*
 * Seeds four news items and two courses into the demo database through one query object. Each
 * table's INSERT is prepared once and then run per array entry by the local helper, which binds
 * the values in column order. News is dated back from today and courses forward, so the demo looks
 * current whenever it is seeded. A prepare or insert that fails raises EDatabaseError and ends the
 * seeding there.
 */
#include "semente_noticias.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "excecoes.h"

namespace {
// Values must come in the order of the question marks. After an exec, Qt starts positional binding
// again from the first one, so the prepared statement can be reused.
void executa(QSqlQuery &q, const QVariantList &valores)
{
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
}
}

void Semente::semeiaNoticias(QSqlDatabase db)
{
    // Read once, so that all dates count from the same day even if midnight passes meanwhile.
    const QDate hoje = QDate::currentDate();
    struct Noticia { int dias; const char *titulo, *complemento, *texto; };
    const Noticia noticias[] = {
        {0, "eSocial: nova versão do leiaute", "Folha de pagamento",
         "<b>A nova versão do leiaute do eSocial já está disponível.</b>\nAtualize o sistema antes de enviar os "
         "eventos periódicos da próxima competência.\nConsulte a central de ajuda para o passo a passo."},
        {3, "Prazo da ECD", "",
         "O prazo de entrega da Escrituração Contábil Digital termina no último dia útil de junho.\n"
         "Gere o arquivo pela Contabilidade e valide-o no programa da Receita."},
        {7, "Apuração do ICMS com substituição tributária", "Escrita fiscal",
         "A apuração do ICMS-ST ganhou um relatório de conferência por produto."},
        {15, "Novos vídeos na central de ajuda", "", "Mais de 40 vídeos novos sobre folha, ponto e contabilidade."},
    };
    QSqlQuery q(db);
    if (!q.prepare("INSERT INTO TNOTICIAS_WEB (BDIDWEB, BDTITULO, BDCOMPLEMENTO, BDTEXTO, BDDATA) VALUES (?, ?, ?, ?, ?)"))
        throw EDatabaseError(q.lastError().text());
    // Incremented before use: the news rows get 101 to 104, the courses below 201 and 202.
    int id = 100;
    for (const Noticia &n : noticias)
        executa(q, {++id, QString::fromUtf8(n.titulo), QString::fromUtf8(n.complemento), QString::fromUtf8(n.texto),
                    hoje.addDays(-n.dias)});

    struct Curso { int dias; const char *nome, *inicio, *fim, *local, *cidade, *uf, *texto; };
    const Curso cursos[] = {
        {10, "Folha de pagamento - módulo avançado", "08:30", "17:30", "Auditório do Centro Empresarial Norte",
         "Campinas", "SP", "Traga seu notebook com o sistema instalado."},
        {24, "Contabilidade: encerramento do exercício", "09:00", "12:00", "Sala 3 da Associação Comercial",
         "Ribeirão Preto", "SP", "Vagas limitadas."},
    };
    // Replaces the news statement in the same query object, so the news loop must be finished by
    // now.
    if (!q.prepare("INSERT INTO TCURSOS_REGIAO (BDIDWEB, BDCODSIS, BDNOME, BDDATA, BDHORAINI, BDHORAFIN, BDLOCAL, "
                   "BDCIDADE, BDUF, BDTEXTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        throw EDatabaseError(q.lastError().text());
    id = 200;
    // Here the days are added: 10 means a course ten days from today.
    for (const Curso &c : cursos)
        executa(q, {++id, 50, QString::fromUtf8(c.nome), hoje.addDays(c.dias), c.inicio, c.fim,
                    QString::fromUtf8(c.local), QString::fromUtf8(c.cidade), c.uf, QString::fromUtf8(c.texto)});
}
