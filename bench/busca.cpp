// The screen search per key typed, on a generated catalogue of many entries over the
// fifteen systems: the catalogue in memory, the database's two queries, and a bare
// case-insensitive scan of the same captions and paths, all in the same run; plus the
// one-time cost of reading the catalogue.
//   busca [entradas] [repetições]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <random>

#include "buscamenusql.h"
#include "catalogobusca.h"
#include "dmqtxconnection.h"
#include "instalacao_teste.h"

namespace {
struct Medida {
    double p50, p95;
};

Medida resume(QList<double> ms)
{
    // The list comes by value, so sorting leaves the caller's samples in measuring order. It needs
    // at least one sample, which the lower limits on the arguments in main guarantee.
    std::sort(ms.begin(), ms.end());
    // The index is size times f, cut to a whole number and held to the last sample. The 132
    // samples of a default run give index 66 for 0.5 and 125 for 0.95; the three loads give 1 and
    // 2.
    const auto em = [&](double f) { return ms[qMin(ms.size() - 1, qsizetype(ms.size() * f))]; };
    return {em(0.5), em(0.95)};
}

const QStringList palavras{
    "Cadastro", "Empresa", "Funcionário", "Nota", "Fiscal", "Entrada", "Saída", "Contábil", "Contabilidade",
    "Lançamento", "Balanço", "Relatório", "Apuração", "Imposto", "Folha", "Pagamento", "Férias", "Rescisão",
    "Décimo", "Terceiro", "Orçamento", "Patrimônio", "Depreciação", "Tarefa", "Protocolo", "Ponto", "Ajuste",
    "Configuração", "Parâmetros", "Exportação", "Importação", "Guia", "Recolhimento", "Livro", "Razão", "Diário",
    "Conciliação", "Banco", "Cliente", "Fornecedor", "Serviço", "Produto", "Estoque", "Inventário", "Consulta",
    "Movimento", "Mensal", "Anual", "Certidão", "Obrigação", "Acessória", "Escrituração", "Digital", "Geral",
    "Plano", "Contas", "Centro", "Custo", "Histórico", "Contador"};

// The length of this list is tied to the remainder by 15 taken when the entries are generated;
// change both together.
const int sistemas[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 17, 18};

void gera(QSqlDatabase db, int total)
{
    // A fixed seed makes each run draw the same number sequence, so timings of separate runs
    // compare over the same catalogue.
    std::mt19937 rnd(42);
    const auto palavra = [&] { return palavras[int(rnd() % palavras.size())]; };
    // One transaction spans all the inserts, which spares a commit per row on catalogues of tens
    // of thousands of entries.
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO TSISTEMA (BDCODSIS, BDDESCSIS, BDORDEMQTX) VALUES (?, ?, ?)");
    int ordem = 0;
    for (int s : sistemas) {
        q.addBindValue(s);
        q.addBindValue(QStringLiteral("SISTEMA %1").arg(s));
        q.addBindValue(++ordem);
        q.exec();
    }
    q.prepare("INSERT INTO TMENU (BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS, BDTAG) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < total; ++i) {
        QStringList item;
        // The remainder is 0 to 2, so a caption has two to four words.
        for (int n = 2 + int(rnd() % 3); n > 0; --n) item << palavra();
        const QString dir = palavra() + " > " + palavra() + " " + palavra() + " > " + item.join(' ');
        q.addBindValue(item.join(' '));
        q.addBindValue(dir);
        // The running number keeps names distinct when captions repeat: a first word "Cadastro" at
        // entry 7 gives "mmCadast_7".
        q.addBindValue(QStringLiteral("mm%1_%2").arg(item.first().left(6)).arg(i));
        // Every twentieth entry has no system; the others rotate through the fifteen codes, so
        // entry 16 takes index 1, system 3.
        q.addBindValue(i % 20 == 0 ? QVariant() : QVariant(sistemas[i % 15]));
        q.addBindValue(i % 50 == 0 ? QVariant(-799) : QVariant());
        if (!q.exec()) std::fprintf(stderr, "falha ao gerar: %s\n", qPrintable(q.lastError().text()));
    }
    db.commit();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 through atoi and is raised to 100 entries; the
    // repetitions are likewise raised to 1.
    const int total = argc > 1 ? qMax(100, atoi(argv[1])) : 50000;
    const int repeticoes = argc > 2 ? qMax(1, atoi(argv[2])) : 3;
    InstalacaoTeste inst(true, false);
    QSqlDatabase db = dmQTXConnection()->GetConexao();
    gera(db, total);

    QList<double> carga;
    TCatalogoBusca catalogo;
    // The same object is loaded three times and the median is reported, so one slow load does not
    // decide the figure.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        catalogo.carrega(db);
        carga << t.nsecsElapsed() / 1e6;
    }

    const QStringList digitadas{"contabilidade", "nota fiscal de entrada", "relatorio"};
    const TBuscaMenuSQL sql(db);
    QList<double> rapida, consultas, varredura;
    qsizetype conferencia = 0;
    for (int r = 0; r < repeticoes; ++r) {
        for (const QString &palavra : digitadas) {
            // Each prefix stands for one key typed: 13, 22 and 9 letters make 44 samples per
            // repetition, 132 by default.
            for (int k = 1; k <= palavra.size(); ++k) {
                const TCriterioBusca c{palavra.left(k), -1};
                QElapsedTimer t;
                t.start();
                const TResultadoBusca res = catalogo.busca(c);
                rapida << t.nsecsElapsed() / 1e6;
                // The result sizes feed a total printed at the end, which keeps the measured work
                // in use. The clock has already been read here.
                conferencia += res.itens.size() + res.filtro.size();

                t.restart();
                // Both queries count as a single sample, since one key needs the two answers.
                conferencia += sql.filtro(c).size() + sql.itens(c).size();
                consultas << t.nsecsElapsed() / 1e6;

                t.restart();
                qsizetype achadas = 0;
                // The scan ignores case but not accents: "relat" finds "Relatório", while "relato"
                // does not. Its row counts can therefore differ from the other searches.
                for (const TMenuLinha &l : catalogo.linhas())
                    if (l.MenuItem.contains(c.texto, Qt::CaseInsensitive) || l.MenuDir.contains(c.texto, Qt::CaseInsensitive))
                        ++achadas;
                varredura << t.nsecsElapsed() / 1e6;
                conferencia += achadas;
            }
        }
    }
    const Medida mc = resume(carga), mr = resume(rapida), ms = resume(consultas), mv = resume(varredura);
    std::printf("entradas=%d teclas=%lld (palavras: %s; %d vezes)\n", total, qlonglong(rapida.size()),
                qPrintable(digitadas.join(", ")), repeticoes);
    std::printf("carga_catalogo_ms p50=%.1f\n", mc.p50);
    std::printf("busca_memoria_ms p50=%.2f p95=%.2f\n", mr.p50, mr.p95);
    std::printf("consultas_sql_ms p50=%.1f p95=%.1f\n", ms.p50, ms.p95);
    std::printf("varredura_simples_ms p50=%.2f p95=%.2f\n", mv.p50, mv.p95);
    std::printf("(conferencia %lld)\n", qlonglong(conferencia));
    return 0;
}
