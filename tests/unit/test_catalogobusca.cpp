// The screen search's catalogue: the in-memory matching gives the same filter rows and
// entries as the database's own queries, the typed text is only ever searched as itself,
// and the catalogue's captions and paths compare without accents, also after an upgrade.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "buscamenusql.h"
#include "catalogobusca.h"
#include "dmqtxconnection.h"
#include "esquema.h"
#include "excecoes.h"
#include "instalacao_teste.h"

namespace {
struct Entrada {
    const char *item, *dir, *nome;
    QVariant codsis, tag;
};

const QVariant N; // null

// The search's own examples of captions and paths, accents, quotes, LIKE wildcards, null systems and
// columns, every tag, payroll "NS" names, a system outside the general list (12) and one
// without display order (9), and rows that the collation ties on caption, path and system.
const QList<Entrada> &entradas()
{
    static const QList<Entrada> e{
        {"Escrita Fiscal", "Movimentos", "mmEscrita_1", 3, N},
        {"Confisco", "Movimentos", "mmConfisco_1", 3, 0},
        {"Cad Empresa", "Arquivos", "mmCadEmpresa_1", 4, N},
        {"Empresas - Cadastro", "Arquivos", "mmEmpresas_1", 4, N},
        {"Nota de entrada", "Movimentos", "mmNota_1", 3, N},
        {"Notas", "Movimentos", "mmNotas_1", 3, N},
        {"Livros", "Relatórios > Escrita Fiscal", "mmLivros_1", 3, N},
        {"Plano Contábil", "Arquivos", "mmPlano_1", 4, N},
        {"contabil sem acento", "Arquivos", "mmPlano_2", 4, N},
        {"Orçamento Anual", "Cadastros", "mmOrc_1", 9, N},
        {"Ação Trabalhista", "Processos", "mmAcao_1", 2, N},
        {"D'Ávila \"Relatório\"", "Aspas 'simples'", "mmAspas_1", N, N},
        {"Desconto 10% folha", "Folha > 100%", "mmPct_1", 2, N},
        {"Campo_A", "Dir_B", "mmSub_1", 5, N},
        {"Ajuste", nullptr, "mmSemDir_1", 5, N},
        {nullptr, "Caminho Fiscal", "mmSemItem_1", 5, N},
        {"Folha NS", "Folha", "NSFolha_1", 2, N},
        {"Folha ns", "Folha", "nsFolha_2", 2, N},
        {"NS sem sistema", "Geral", "NSGeral_1", N, N},
        {"NS contábil", "Contábil", "NSContabil_1", 4, N},
        {"Intranet A", "Especiais", "mmIntra_1", 4, -7991},
        {"Intranet B", "Especiais", "mmIntra_2", 3, -799},
        {"Intranet C", "Especiais", "mmIntra_3", N, 799},
        {"Personalizado", "Especiais", "mmPers_1", 2, -1},
        {"Tag comum", "Especiais", "mmTag_1", 4, 784},
        {"Sistema Doze", "Outros", "mmDoze_1", 12, N},
        {"Sistema Doze B", "Outros", "mmDoze_2", 12, N},
        {"Auditor", "Outros", "mmAuditor_1", 16, N},
        {"Cadastro", "Arquivos", "mmCadastro_1", 4, N},
        {"CADASTRO", "arquivos", "mmCadastro_2", 4, N},
        {"Cadástro", "Arquivos", "mmCadastro_3", 4, N},
        {"  Espaço inicial", "Geral", "mmEspaco_1", N, N},
        {"Final ", "Geral", "mmEspaco_2", N, N},
        {"Linha\tcom tab", "Geral", "mmTab_1", 5, N},
        {"Straße", "Geral", "mmRua_1", 5, N},
        {"ﬁscal ligadura", "Geral", "mmLiga_1", 5, N},
        {"Café", "Geral", "mmCafe_1", 5, N},
    };
    return e;
}

void executa(QSqlDatabase db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
    for (const QVariant &v : valores) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

QVariant texto(const char *s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType(QMetaType::QString)); }

void preenche(QSqlDatabase db)
{
    executa(db, "DELETE FROM TMENU", {});
    executa(db, "DELETE FROM TSISTEMA", {});
    const QList<QVariantList> sistemas{{2, "FOLHA", 1}, {3, "ESCRITA FISCAL", 2}, {4, "CONTÁBIL", 3},
                                       {5, "FINANCEIRO", 4}, {9, "ORÇAMENTO", N}, {16, "AUDITOR FOLHA", 12}};
    for (const QVariantList &s : sistemas)
        executa(db, "INSERT INTO TSISTEMA (BDCODSIS, BDDESCSIS, BDORDEMQTX) VALUES (?, ?, ?)", s);
    for (const Entrada &e : entradas())
        executa(db, "INSERT INTO TMENU (BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS, BDTAG) VALUES (?, ?, ?, ?, ?)",
                {texto(e.item), texto(e.dir), QString::fromUtf8(e.nome), e.codsis, e.tag});
}

QString chave(const TMenuLinha &l) { return l.MenuName + '/' + (l.SemSistema ? QString("-") : QString::number(l.CodSis)); }

class CatalogoBusca : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dmQTXConnection()->GetConexao();
        preenche(db);
        catalogo.carrega(db);
        // The database's ties: rows equal on caption, path and system under the collation.
        QSqlQuery q(db);
        q.exec("SELECT BDMENUNAME, BDCODSIS, DENSE_RANK() OVER (ORDER BY BDMENUITEM, BDMENUDIR, BDCODSIS) FROM TMENU");
        while (q.next())
            grupo.insert(q.value(0).toString() + '/' + (q.value(1).isNull() ? QString("-") : q.value(1).toString()),
                         q.value(2).toInt());
    }
    QList<TMenuLinha> itensRapidos(const TCriterioBusca &c) const
    {
        QList<TMenuLinha> r;
        for (int i : catalogo.busca(c).itens) r << catalogo.linhas()[i];
        return r;
    }
    // The order of rows the collation ties is not defined: such groups compare as sets.
    std::string comoLista(const QList<TMenuLinha> &linhas) const
    {
        QList<QPair<int, QString>> r;
        int anterior = 0;
        for (const TMenuLinha &l : linhas) {
            const int g = grupo.value(chave(l), -1);
            EXPECT_GE(g, anterior) << "fora da ordem do banco: " << chave(l).toStdString();
            anterior = g;
            r.append({g, chave(l) + '|' + l.MenuItem + '|' + l.MenuDir + '|' + QString::number(l.Tag)});
        }
        std::sort(r.begin(), r.end());
        QStringList s;
        for (const auto &p : r) s << p.second;
        return s.join('\n').toStdString();
    }
    InstalacaoTeste inst{true, false};
    QSqlDatabase db;
    TCatalogoBusca catalogo;
    QMap<QString, int> grupo;
};

// Filter rows of equal display order (systems without one, which sort first) may come in
// any order from the database: compare each group of equal order as a set.
std::string filtroComparavel(QList<TFiltroLinha> f)
{
    const auto ordemNula = [](const TFiltroLinha &l) { return l.CodSis == 9 || l.CodSis == 12; };
    QStringList r;
    for (const TFiltroLinha &l : f)
        r << QString("%1:%2|%3|%4|%5|%6").arg(ordemNula(l) ? 0 : 1).arg(l.Ordem + 1000, 5, 10, QChar('0'))
                 .arg(l.CodSis).arg(l.Modulo).arg(l.Total).arg(l.Ordem);
    QStringList ordenada = r;
    std::stable_sort(ordenada.begin(), ordenada.end(), [](const QString &a, const QString &b) {
        return a.section('|', 0, 0) < b.section('|', 0, 0);
    });
    EXPECT_EQ(ordenada, r) << "filtro fora da ordem de exibição";
    std::sort(r.begin(), r.end());
    return r.join('\n').toStdString();
}

const QStringList &textos()
{
    static const QStringList t = [] {
        QStringList l{"", "   ", "fis", "FIS", "cad emp", "nota ", " fis", "nota", "  fis  ", "contabil", "CONTÁBIL",
                      "orcamento", "acao", "'", "D'Á", "\"", "%", "10%", "_", "campo_a", "o_a", " ", "\t", "x\x01y",
                      "\x01", "\x7f", "tab", "\tcom", "e\u0301", "\u0301", "é", "cafe", "ss", "ß", "fi", "12", "ns",
                      "a", "intranet", "doze", "cadastro", "espaço", "final ", "final", "' OR '1'='1", ";--"};
        l << QString(10000, 'a') << QString(10000, QChar(0x2019)) << "fis" + QString(9997, ' ');
        return l;
    }();
    return t;
}
} // namespace

TEST_F(CatalogoBusca, FormaRapidaDaOsMesmosFiltrosEItensQueAsConsultas)
{
    const TBuscaMenuSQL sql(db);
    const QList<QPair<int, int>> marcas{{0, 0}, {80000, 89999}, {90000, 79999}};
    for (const QString &t : textos()) {
        for (int codsis : {-1, 0, 2, 4, 12}) {
            for (bool apenas : {false, true}) {
                for (const auto &m : marcas) {
                    const TCriterioBusca c{t, codsis, apenas, m.first, m.second};
                    const std::string caso = QString("texto [%1] (%2 caracteres) codsis %3 apenasModulo %4 marcas %5/%6")
                                                 .arg(t.left(20)).arg(t.size()).arg(codsis).arg(apenas)
                                                 .arg(m.first).arg(m.second).toStdString();
                    EXPECT_EQ(filtroComparavel(catalogo.busca(c).filtro), filtroComparavel(sql.filtro(c))) << caso;
                    EXPECT_EQ(comoLista(itensRapidos(c)), comoLista(sql.itens(c))) << caso;
                }
            }
        }
    }
}

TEST_F(CatalogoBusca, ExemplosDaPesquisa)
{
    const auto itens = [&](const QString &t, int codsis = -1, bool apenasModulo = false) {
        QStringList r;
        for (const TMenuLinha &l : itensRapidos({t, codsis, apenasModulo})) r << l.MenuItem;
        return r;
    };
    // Captions match at the start of a word; letters compare without case or accents.
    EXPECT_TRUE(itens("fis").contains("Escrita Fiscal"));
    EXPECT_FALSE(itens("fis").contains("Confisco"));
    EXPECT_EQ(itens("FIS"), itens("fis"));
    EXPECT_TRUE(itens("cad emp").contains("Cad Empresa"));
    EXPECT_FALSE(itens("cad emp").contains("Empresas - Cadastro"));
    EXPECT_TRUE(itens("nota ").contains("Nota de entrada"));
    EXPECT_FALSE(itens("nota ").contains("Notas"));
    EXPECT_FALSE(itens(" fis").contains("Escrita Fiscal"));
    EXPECT_TRUE(itens("contabil").contains("Plano Contábil"));
    EXPECT_TRUE(itens("ACAO", 2).contains("Ação Trabalhista"));
    // The path matches anywhere, whatever the caption.
    EXPECT_TRUE(itens("fis").contains("Livros"));
    EXPECT_TRUE(itens("fis", 5).contains(QString()));
    // Wildcards and quotes are plain characters.
    EXPECT_EQ(itens("10%", 2), QStringList{"Desconto 10% folha"});
    EXPECT_EQ(itens("o_a", 5), QStringList{});
    EXPECT_EQ(itens("campo_a", 5), QStringList{"Campo_A"});
    EXPECT_EQ(itens("d'á", 0), QStringList{"D'Ávila \"Relatório\""});
    // Spaces only: no text condition, every entry in scope in caption order.
    EXPECT_EQ(itens("   ", 12, true), (QStringList{"Sistema Doze", "Sistema Doze B"}));
    EXPECT_EQ(itens("   "), itens(""));

    // Code 12 is outside the general list: counted, but listed only when selected.
    const TResultadoBusca todos = catalogo.busca({"doze", -1});
    EXPECT_TRUE(todos.itens.isEmpty());
    EXPECT_EQ(todos.filtro, (QList<TFiltroLinha>{{12, 0, "", 2}}));
    // The tags hide entries from the list but not from the counts; the back row leads
    // while a system is filtered.
    const TResultadoBusca intranet = catalogo.busca({"intranet", 4});
    EXPECT_EQ(intranet.filtro, (QList<TFiltroLinha>{{-1, -1, "voltar", -1}, {0, 0, "Padrão", 1}, {4, 3, "CONTÁBIL", 1}}));
    EXPECT_TRUE(intranet.itens.isEmpty());
    EXPECT_EQ(catalogo.busca({"intranet", 4, false, 80000}).itens.size(), 2);
    // Payroll's "NS" entries are left out of payroll only, in either case of the name.
    EXPECT_EQ(itens("folha n", 2), QStringList{});
    EXPECT_EQ(itens("ns", -1), (QStringList{"NS contábil", "NS sem sistema"}));
    EXPECT_EQ(catalogo.busca({"folha n", -1}).filtro, (QList<TFiltroLinha>{{2, 1, "FOLHA", 2}}));
    EXPECT_EQ(catalogo.busca({"folha n", 2}).filtro, (QList<TFiltroLinha>{{-1, -1, "voltar", -1}}));
}

TEST_F(CatalogoBusca, TextoLongoOuNaoDigitadoEhProcuradoComoEle)
{
    // Typed one key at a time, narrowing from the last answer, and then shortened again.
    const QString palavra = "escrita fiscal";
    for (int i = 1; i <= palavra.size(); ++i) {
        const TCriterioBusca c{palavra.left(i), -1};
        EXPECT_EQ(comoLista(itensRapidos(c)), comoLista(TBuscaMenuSQL(db).itens(c))) << palavra.left(i).toStdString();
    }
    EXPECT_EQ(itensRapidos({"es", -1}).size(), TBuscaMenuSQL(db).itens({"es", -1}).size());
    for (const QString &t : {QString(10000, QChar(0)), QString(10000, '%'), QString("\x01\x02\x1b[0m")})
        EXPECT_TRUE(catalogo.busca({t, -1}).itens.isEmpty());
    EXPECT_EQ(catalogo.codSisDaDescricao("contábil"), 4);
    EXPECT_EQ(catalogo.codSisDaDescricao("ESCRITA FISCAL  "), 3);
    EXPECT_EQ(catalogo.codSisDaDescricao("Padrão"), -1);
    EXPECT_EQ(catalogo.codSisDaDescricao("' OR '1'='1"), -1);
}

TEST(CatalogoAcentos, AtualizacaoMantemDadosEChaveUnica)
{
    InstalacaoTeste inst(false);
    TEsquemaBanco::criaBanco(inst.banco());
    // A database of the previous version, with its catalogue filled, is then upgraded.
    QTemporaryDir anteriores;
    int posteriores = 0;
    for (const QString &s : QDir(":/esquema").entryList({"*.sql"}))
        if (s.left(4).toInt() < 4) QFile::copy(":/esquema/" + s, anteriores.filePath(s));
        else ++posteriores;
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "anterior");
    {
        db.setDatabaseName(inst.banco());
        db.setUserName("SYSDBA");
        ASSERT_TRUE(db.open());
        TEsquemaBanco::atualiza(db, anteriores.path());
        executa(db, "INSERT INTO TMENU (BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS) VALUES (?, ?, ?, ?)",
                {"Balanço Contábil", "Relatórios > Balanço", "mmBalanco_1", 4});
        QSqlQuery velho(db);
        velho.exec("SELECT COUNT(*) FROM TMENU WHERE BDMENUITEM CONTAINING 'balanco'");
        ASSERT_TRUE(velho.next());
        EXPECT_EQ(velho.value(0).toInt(), 0);
        EXPECT_EQ(TEsquemaBanco::atualiza(db), posteriores);
        TCatalogoBusca c;
        c.carrega(db);
        ASSERT_EQ(c.linhas().size(), 1);
        EXPECT_EQ(c.linhas()[0].MenuItem, "Balanço Contábil");
        for (const QString t : {"balanco", "CONTABIL", "relatorios > bal"}) {
            EXPECT_EQ(c.busca({t, -1}).itens.size(), 1) << t.toStdString();
            EXPECT_EQ(TBuscaMenuSQL(db).itens({t, -1}).size(), 1) << t.toStdString();
        }
        EXPECT_FALSE(falhaDe([&] {
                         QSqlQuery q(db);
                         q.prepare("INSERT INTO TMENU (BDMENUITEM, BDMENUNAME, BDCODSIS) VALUES ('x', 'mmBalanco_1', 4)");
                         if (!q.exec()) throw EDatabaseError(q.lastError().text());
                     }).isEmpty());
        db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("anterior");
}
