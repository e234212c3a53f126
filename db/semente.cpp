/*
 * Fills a new database with the demo data inside one transaction, so a failure at any step leaves
 * none of the rows behind. The menu definitions are read first and flattened into catalogue rows;
 * users, groups, privileges, companies, employees and parameters follow, and the notices, articles
 * and favourites come from sibling functions on the same connection. Errors travel as exceptions
 * up to the one place that rolls back, so helpers called from there must neither commit nor
 * swallow them. Codes are mostly given by position or written out, and later rows refer back to
 * them.
 */
#include "semente.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include "definicaomenu.h"
#include "excecoes.h"
#include "menus.h"
#include "semente_avisos.h"
#include "semente_links.h"
#include "semente_faq.h"
#include "semente_noticias.h"
#include "senha.h"

// Failure to prepare and failure to run both throw, with the database's message followed by the
// statement, so the caller can see which of the many inserts failed. Values are bound by position
// and must follow the order of the question marks.
void Semente::executa(QSqlDatabase db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text() + "\n" + sql);
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec()) throw EDatabaseError(q.lastError().text() + "\n" + sql);
}

namespace {
using Semente::executa;

struct Sistema { int codsis; const char *descricao; const char *formMenu; };
// The position in this table gives the display order, not the code: system 13 is eleventh and gets
// order 11. The last column is also the name of the menu file, without its extension.
const Sistema kSistemas[] = {
    {2, "Folha de pagamento", "TfrFolha"}, {3, "Escrita fiscal", "TfrEscritaFiscal"},
    {4, "Contabilidade", "TfrContabilidade"}, {5, "Financeiro", "TfrFinanceiroContabilidade"},
    {6, "Patrimônio", "TfrOrniTavex"}, {7, "LALUR", "TfrLaluRTavex"}, {8, "Tarefas", "TfrControlesTavex"},
    {9, "Orçamento", "TfrOrcamentoTavex"}, {10, "Protocolos", "TfrProtocolosTavex"},
    {11, "Push", "TfrMenuTavex"}, {13, "Temporizador", "TfrTemporizadorTavex"},
    {14, "Central de notificações", "TfrCentralNotificacoesTavex"}, {15, "Gestor de impostos", "TfrGestorImpostos"},
    {17, "Apuração de ponto", "TfrPonto"}, {18, "BI Connection", "TfrBI"}};

// Writes one row per system and one per menu entry. Each definition is loaded into a temporary
// menu and walked, and the callback inserts an entry as it is met. The answer counts entries only,
// not systems.
int semeiaMenus(QSqlDatabase db, const QString &pasta)
{
    int total = 0;
    int ordem = 0;
    for (const Sistema &s : kSistemas) {
        // The system is registered before its file is looked for, so a system without a menu
        // definition still exists in the database, just with no entries.
        executa(db, "INSERT INTO TSISTEMA (BDCODSIS, BDDESCSIS, BDORDEMQTX) VALUES (?, ?, ?)",
                {s.codsis, QString::fromUtf8(s.descricao), ++ordem});
        const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(s.formMenu) + ".menu");
        if (!QFileInfo::exists(arquivo)) continue;
        TMainMenu menu;
        TDefinicaoMenu::carregaArquivo(&menu, arquivo);
        QSqlQuery q(db);
        q.prepare("INSERT INTO TMENU (BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS, BDTAG) VALUES (?, ?, ?, ?, ?)");
        TDefinicaoMenu::percorre(&menu, [&](const TMenuItem *i, const QString &caminho) {
            // Separators carry nothing to search for; they are neither stored nor counted.
            if (i->IsLine()) return;
            // The caption is copied because remove changes the string in place. Without the
            // shortcut mark, "&Arquivo" is stored as "Arquivo" and can be found as typed.
            q.addBindValue(QString(i->Caption).remove('&'));
            q.addBindValue(caminho);
            q.addBindValue(i->Name());
            q.addBindValue(s.codsis);
            q.addBindValue(i->Tag);
            if (!q.exec()) throw EDatabaseError(q.lastError().text());
            ++total;
        });
    }
    return total;
}
}

namespace {
// The demo passwords' hashes, made once per process: hashing at today's cost is slow
// on purpose, and a process may seed many databases.
QString hashDemo(const char *senha)
{
    static QHash<QString, QString> feitos;
    // Asking for a missing key inserts an empty string, and that emptiness marks a hash still to
    // be made. The reference writes the result straight into the cache, so a second database
    // seeded by the process receives the same hash.
    QString &h = feitos[QString::fromLatin1(senha)];
    if (h.isEmpty()) h = TSenhaQTX::gera(QString::fromLatin1(senha));
    return h;
}
}

int Semente::semeia(QSqlDatabase db, const QString &pastaMenus)
{
    // Everything up to the commit belongs to this transaction, including the work of the sibling
    // functions, which use the same connection.
    db.transaction();
    try {
        const int total = semeiaMenus(db, pastaMenus);
        executa(db, "INSERT INTO TGRUPOUSUARIO (BDCODGRUPO, BDDESCGRUPO, BDMASTER) VALUES (1, 'Master', 'TRUE')");
        executa(db, "INSERT INTO TGRUPOUSUARIO (BDCODGRUPO, BDDESCGRUPO, BDCODSIS, BDMASTER) "
                    "VALUES (2, 'Departamento pessoal', 2, 'FALSE')");
        struct Usuario { int codigo; const char *nome, *completo, *senha; int codsis, grupo; };
        // The last number is the group: user 1 joins the master group, and user 2 joins group 2,
        // which is tied to system 2. It also selects the description, "Administrador" for group 1
        // and "Operador" otherwise.
        const Usuario usuarios[] = {{1, "demo", "Usuário de demonstração", "demo", 4, 1},
                                    {2, "restrito", "Auxiliar do departamento pessoal", "restrito123", 2, 2}};
        for (const Usuario &u : usuarios) {
            executa(db, "INSERT INTO TUSUARIO (BDCODUSU, BDNOMUSU, BDNOMCOMPLUSU, BDSENUSU, BDCODSIS, "
                        "BDCONTDESATIVOUSU, BDDESCUSU) VALUES (?, ?, ?, ?, ?, 'FALSE', ?)",
                    {u.codigo, u.nome, QString::fromUtf8(u.completo), hashDemo(u.senha), u.codsis,
                     u.grupo == 1 ? "Administrador" : "Operador"});
            executa(db, "INSERT INTO TGRUPOUSUARIO_USUARIO (BDCODGRUPO, BDCODUSU) VALUES (?, ?)", {u.grupo, u.codigo});
        }
        // Users 1 and 2 were inserted with explicit codes, which do not move the sequence.
        // Restarting it higher keeps generated codes clear of them.
        executa(db, "ALTER SEQUENCE GEN_TUSUARIO RESTART WITH 10");
        semeiaFAQs(db);
        // The payroll clerk: employees (register and search) and their dependants, the payroll
        // report, choosing the company and the period, and the own password; no company register.
        const char *privilegios[] = {"CADFUNCIONARIO_",   "CONSULTAFUNCIONARIO_", "CADDEPENDENTE_", "RELFOLHAPAGAMENTO_",
                                     "CONSULTAEMPRESAPADRAO_", "REFERENCIASISTEMA_", "ALTERARSENHA_",
                                     "barra_empresas",    "barra_calendario"};
        int p = 0;
        for (const char *nome : privilegios) {
            // The counter is raised here and reused in the grant below, so both rows carry the
            // same privilege code, 1 to 9. Keep the two statements in this order.
            executa(db, "INSERT INTO TPRIVILEGIO (BDCODPRIV, BDNOMEPRIV, BDCODSIS) VALUES (?, ?, 2)", {++p, nome});
            executa(db, "INSERT INTO TPRIVILEGIO_GRUPOUSUARIO (BDCODGRUPO, BDCODPRIV) VALUES (2, ?)", {p});
        }
        const char *empresas[][2] = {{"Padaria Pão Quente Ltda", "12.345.678/0001-90"},
                                     {"Oficina Mecânica São Jorge ME", "23.456.789/0001-01"},
                                     {"Comércio de Tecidos Aurora Ltda", "34.567.890/0001-12"},
                                     {"Clínica Odontológica Sorriso S/S", "45.678.901/0001-23"},
                                     {"Transportadora Rota Sul Ltda", "56.789.012/0001-34"}};
        // Company codes follow the order of the list, from 1 to 5. The employees below refer to
        // them by number, so reordering the companies would move employees to another one.
        int e = 0;
        for (const auto &emp : empresas)
            executa(db, "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEEMP, BDCNPJ) VALUES (?, ?, ?)",
                    {++e, QString::fromUtf8(emp[0]), emp[1]});
        struct Funcionario { int empresa, matricula; const char *nome, *cpf, *pis, *admissao, *cargo; double salario; };
        // The second number starts again at 1 in each company, so an employee is identified by
        // company and number together. Company 5 has none.
        const Funcionario funcionarios[] = {
            {1, 1, "Maria Aparecida dos Santos", "123.456.789-09", "120.45678.90-1", "2015-03-02", "Padeira", 2350.00},
            {1, 2, "João Carlos Pereira", "234.567.890-12", "121.56789.01-2", "2018-07-16", "Balconista", 1780.50},
            {1, 3, "Ana Beatriz Lima", "345.678.901-23", "122.67890.12-3", "2021-01-11", "Confeiteira", 2100.00},
            {2, 1, "José Roberto Almeida", "456.789.012-34", "123.78901.23-4", "2012-05-07", "Mecânico", 3200.00},
            {2, 2, "Paulo Henrique Souza", "567.890.123-45", "124.89012.34-5", "2019-09-02", "Auxiliar de mecânico", 1650.00},
            {3, 1, "Fernanda Ribeiro Costa", "678.901.234-56", "125.90123.45-6", "2017-02-13", "Vendedora", 1900.00},
            {3, 2, "Luciana Martins Rocha", "789.012.345-67", "126.01234.56-7", "2020-10-05", "Caixa", 1720.00},
            {4, 1, "Ricardo Gomes Ferreira", "890.123.456-78", "127.12345.67-8", "2016-08-01", "Auxiliar de saúde bucal", 2050.00}};
        for (const Funcionario &f : funcionarios)
            executa(db, "INSERT INTO TFUNCIONARIOS (BDCODEMP, BDMATRICULA, BDNOMEFUNC, BDCPF, BDPIS, BDADMISSAO, BDCARGO, "
                        "BDSALARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {f.empresa, f.matricula, QString::fromUtf8(f.nome), f.cpf, f.pis,
                     QDate::fromString(f.admissao, Qt::ISODate), QString::fromUtf8(f.cargo), f.salario});
        const QDateTime agora = QDateTime::currentDateTime();
        // Each parameter uses one of the three value columns, integer, text or date, and an empty
        // pair of braces leaves the others null.
        const QList<std::tuple<const char *, QVariant, QVariant, QVariant>> parametros{
            {"PERSONALIZACAO_CODIGO", {}, "1234", {}},
            {"PERSONALIZACAO_NOME", {}, QString::fromUtf8("1234 - Escritório Modelo de Contabilidade"), {}},
            {"CLIENTE_SITUACAO", {}, "A", {}},
            {"VERSAOBANCO", {}, "2026.12 (1)", {}},
            {"VERSAOTAVEX", {}, "2026.12", {}},
            {"NOVOVISUAL", {}, "TRUE", {}},
            // Screens released recently: marked "Novo" in the menus until each user opens them.
            {"MENUSNOVOS", {}, "frBeneficioEmergencial_,frConfigEmailHolerite_,frPlanoContas_", {}},
            {"PERSONALIZACAO_TIPO", 1, {}, {}},
            {"PERSONALIZACAO_BRASAO", 0, {}, {}},
            {"ULTIMOBACKUP", {}, {}, agora},
            {"ULTIMAMANUTENCAO", {}, {}, agora},
            {"HEALTHCHECKCONEXOES", {}, "FALSE", {}}};
        for (const auto &[nome, inteiro, texto, data] : parametros)
            executa(db, "INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT, BDVALORSTR, BDVALORDAT) VALUES (?, ?, ?, ?)",
                    {nome, inteiro, texto, data});
        // This copies caption and path out of TMENU for user 1, so it must come after the menus
        // and users. An entry absent from the catalogue adds no row and raises no error.
        semeiaFavoritos(db);
        semeiaNoticias(db);
        semeiaAvisos(db);
        semeiaTarefas(db);
        semeiaLinks(db);
        db.commit();
        return total;
    } catch (...) {
        // Any exception type undoes the whole seeding, and the bare throw passes the original
        // exception on unchanged.
        db.rollback();
        throw;
    }
}
