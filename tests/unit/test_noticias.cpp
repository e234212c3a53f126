// The news and course windows: splitting and reading their files (encodings, size caps),
// the list and the page, the courses' text, the news timer's conditions and buttons, and
// the server writing the files from the database.
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "aplicacao.h"
#include "cursostreinamentos.h"
#include "explode.h"
#include "externalutils.h"
#include "importacaoconcorrentes.h"
#include "instalacao_teste.h"
#include "metodosclient.h"
#include "gravalog.h"
#include "noticias.h"
#include "visaonoticias.h"
#include "noticiasarquivo.h"
#include "noticiascursos.h"
#include "trabalhoservidor.h"
#include "publicas.h"
#include "sessao_teste.h"
#include "sqlmgr.h"
#include "tavex.h"

// Follows news and course data from bytes to screen: bytes are decoded and cut into lines, lines
// are split into fields, the windows turn the fields into a list row plus a body, and the body
// becomes an HTML page. Table-driven cases check the parsing steps alone, while the window tests
// write files into a fresh installation and read the widgets back. NoticiasTimer adds a main
// window and calls the timer's slot directly, so its tests need not wait for the timer to fire.
// The palette, log folder, personalisation code, import flag and stored day are process-wide, so
// the order of setting and resetting them matters.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// In Latin-1 this character is the single byte EC, in UTF-8 the pair C3 AC; the encoding cases
// below are built on that difference.
const QString S = QStringLiteral("\u00EC"); // the separator "ì"

// Values are bound by position under generated names, so the SQL must call them :v0, :v1 and so on
// in the order of the list.
void executa(const QString &sql, const QList<QVariant> &valores = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q->bind(QStringLiteral("v%1").arg(i), valores[i]);
    q->ExecSQL();
}

// A news line: id, title, complement, body, unused, date.
QString noticia(const QString &titulo, const QString &complemento, const QString &corpo, const QString &data)
{
    // Fields are joined as they are, with no quoting, so a title holding the separator must be
    // quoted by the caller or it shifts the fields after it.
    return QStringList{"1", titulo, complemento, corpo, "", data}.join(S);
}

// A course line of 17 fields.
QString curso(const QString &nome, const QString &data)
{
    // The list starts with 17 empty strings and only indexes 8 to 16 are filled; a line with fewer
    // fields is what the courses test uses as a malformed one.
    QStringList f(17);
    f[8] = nome;
    f[9] = data;
    f[10] = data;
    f[11] = "08:30";
    f[12] = "17:30";
    // The bare ampersand here and the tags in the last field take different paths: the place must
    // come out escaped in the page, the free text unchanged.
    f[13] = "Auditório & sala 2";
    f[14] = "SP";
    f[15] = "Campinas";
    f[16] = "Traga o <b>notebook</b>.";
    return f.join(S);
}

// Reduces the widget to date and title pairs in display order, so a whole list can be compared
// with one expected value.
QList<QStringList> linhasDaLista(const QTreeWidget *lista)
{
    QList<QStringList> r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        r.append({lista->topLevelItem(i)->text(0), lista->topLevelItem(i)->text(1)});
    return r;
}

// QSettings of this process go to a folder of its own (the "News" day).
void isolaConfiguracoes()
{
    // Static, so the folder lives until the process ends; a plain local would be removed on return
    // and leave the settings pointing at a missing path.
    static QTemporaryDir pasta;
    // QSettings applies a new path only to objects created afterwards, so this has to run before
    // anything opens the settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
}
}

// A quote opens a quoted field only at the field's start. Inside it the separator is plain text
// and a doubled quote gives one quote; a quote in mid-field is literal, and an unclosed one takes
// the rest of the line.
TEST(NoticiasExplode, CamposComAspasESeparador)
{
    struct Caso { QString linha; QStringList campos; };
    // Empty input still gives one empty field, and a trailing separator gives an empty last one:
    // a, nothing, c, nothing makes four fields, not three.
    const Caso casos[] = {
        {"a" + S + "b" + S + "c", {"a", "b", "c"}},
        {"", {""}},
        {"a" + S + S + "c" + S, {"a", "", "c", ""}},
        {"\"x" + S + "y\"" + S + "z", {"x" + S + "y", "z"}},
        {"\"diz \"\"oi\"\"\"" + S + "2", {"diz \"oi\"", "2"}},
        {"meio\"aspas" + S + "2", {"meio\"aspas", "2"}},
        {"\"sem fim" + S + "resto", {"sem fim" + S + "resto"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha.toStdString());
        EXPECT_EQ(Uutilglobal::fExplode(c.linha, S), c.campos);
    }
    // What the server writes reads back field by field.
    const QStringList campos{"1", "título com " + S, "\"citação\"", "", "x]_y"};
    // The awkward fields are one holding the separator, one wrapped in quotes, an empty one and
    // one with the line-break mark; joining must quote enough for splitting to restore them.
    EXPECT_EQ(Uutilglobal::fExplode(Uutilglobal::fImplode(campos, S), S), campos);
}

// Bytes that are not valid UTF-8 are read as Latin-1, but a file merely cut inside its last
// character must stay UTF-8, or its earlier separators would turn into two wrong characters.
TEST(NoticiasArquivo, CodificacoesELimites)
{
    struct Caso { const char *nome; QByteArray dados; QStringList linhas; };
    // Three lines each ended by a break must give three entries; the final break does not open an
    // empty fourth.
    const QByteArray utf8 = QString("01/02/2027\r\nCabeçalho\r\nx" + S + "y\r\n").toUtf8();
    // In the cut case the text ends with the separator's bytes C3 AC and loses the AC; the lone C3
    // is dropped and the earlier separator still reads correctly. No bytes give no lines, while a
    // lone break gives one empty line.
    const Caso casos[] = {
        {"UTF-8", utf8, {"01/02/2027", "Cabeçalho", "x" + S + "y"}},
        {"Latin-1", QByteArray("x\xECy\r\nS\xE3o Paulo"), {"x" + S + "y", "São Paulo"}},
        {"UTF-8 com BOM", "\xEF\xBB\xBF" + QString("a" + S + "b").toUtf8(), {"a" + S + "b"}},
        {"UTF-8 cortado no meio de um caractere", QString("a" + S + "b" + S).toUtf8().chopped(1), {"a" + S + "b"}},
        {"vazio", QByteArray(), {}},
        {"só uma quebra", QByteArray("\n"), {""}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TArquivoNoticias::linhas(TArquivoNoticias::decodifica(c.dados)), c.linhas);
    }

    QTemporaryDir pasta;
    // A missing file gives no value at all, which callers can tell apart from an empty file's
    // empty list.
    EXPECT_FALSE(TArquivoNoticias::le(pasta.path() + "/nao_existe.qtx").has_value());
    // A huge file: cut at the byte limit on a whole line, and at the line limit.
    QFile grande(pasta.path() + "/grande.qtx");
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // The lone EC byte before the line break makes the content invalid as UTF-8, so this file also
    // takes the Latin-1 path.
    const QByteArray linha = QByteArray(997, 'a') + "\xEC\r\n"; // 1000 bytes
    for (int i = 0; i < 5000; ++i) grande.write(linha); // 5 MB
    grande.close();
    const std::optional<QStringList> lidas = TArquivoNoticias::le(grande.fileName());
    ASSERT_TRUE(lidas.has_value());
    // Whichever limit is reached first decides. The integer division counts whole lines of 1000
    // bytes, so a line straddling the byte limit must be left out.
    EXPECT_EQ(lidas->size(), std::min<qsizetype>(TArquivoNoticias::kLimiteBytes / 1000, TArquivoNoticias::kLimiteLinhas));
    // 997 letters plus one decoded separator make 998 characters; a line cut short by the limit
    // would be smaller. ASSERT stops at the first bad line instead of reporting thousands.
    for (const QString &l : *lidas) ASSERT_EQ(l.size(), 998);
}

TEST(NoticiasPagina, EstiloECores)
{
    // Each channel is two lower-case hex digits with a leading zero: 10 gives 0a, 171 gives ab and
    // 255 gives ff.
    EXPECT_EQ(TfrNoticiasBase::ColorToHtmlHex(QColor(10, 171, 255)), "#0aabff");
    // The four roles get different greys so that a result shows which role was read: Window and
    // WindowText for the page, Base and Shadow for the rows.
    QPalette escura;
    escura.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    escura.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    escura.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    escura.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    // Each "]_" in a stored body becomes a <br>, the trailing one included, since a news item has
    // to fit on one line of its file.
    EXPECT_EQ(TfrNoticiasBase::montaPagina("linha 1]_linha 2]_", escura),
              "<HTML><style>  body {    background-color: #202020;    color: #f0f0f0;    font-family: Verdana;"
              "    font-size: 10pt;  }</style><font face=\"verdana\" size=\"2\">linha 1<br>linha 2<br></font></HTML>");

    struct Caso { int linha; bool selecionada, personalizado; QColor texto, fundo; };
    // Even rows are shaded and odd ones are not, except that the custom style gives odd rows the
    // palette's Base. A selected row gets black text and an invalid QColor, meaning no background,
    // in either style.
    const Caso casos[] = {
        {0, false, false, Qt::black, QColor(0xEE, 0xEE, 0xEE)},
        {1, false, false, Qt::black, QColor()},
        {2, true, false, Qt::black, QColor()},
        {0, false, true, QColor(0xf0, 0xf0, 0xf0), QColor(0x10, 0x10, 0x10)},
        {1, false, true, QColor(0xf0, 0xf0, 0xf0), QColor(0x30, 0x30, 0x30)},
        {1, true, true, Qt::black, QColor()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(::testing::Message() << c.linha << c.selecionada << c.personalizado);
        const auto [texto, fundo] = TfrNoticiasBase::coresDaLinha(c.linha, c.selecionada, c.personalizado, escura);
        EXPECT_EQ(texto, c.texto);
        EXPECT_EQ(fundo, c.fundo);
    }

    // The application's own dark style reaches the page.
    const QPalette anterior = QApplication::palette();
    EXPECT_FALSE(TfrNoticiasBase::estiloPersonalizado());
    QApplication::setPalette(escura);
    EXPECT_TRUE(TfrNoticiasBase::estiloPersonalizado());
    EXPECT_TRUE(TfrNoticiasBase::montaPagina("x", QApplication::palette()).contains("background-color: #202020;"));
    QApplication::setPalette(anterior);
}

namespace {
// A throw-away installation with the browser switched off (plain page), unless a case
// asks for the real one.
class NoticiasJanelas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The statement creates the row or changes the existing one, so it works whatever the
        // database starts with. It has to run before a window is built, as the tests look at the
        // chosen view right after construction.
        executa("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT) VALUES ('DesativarWebBrowser', 1) "
                "MATCHING (BDPARAM)");
    }
    // Takes raw bytes so that a case can choose the encoding or cut the file short; the other
    // overload writes well-formed UTF-8 with CRLF line ends.
    void gravaNoticias(const QByteArray &dados) const { inst.grava("TEMP/atunews.qtx", dados); }
    void gravaNoticias(const QStringList &linhas) const { gravaNoticias((linhas.join("\r\n") + "\r\n").toUtf8()); }
    bool existeNoticias() const { return QFile::exists(inst.modulos() + "TEMP/atunews.qtx"); }

    // The test framework builds a new fixture object for each test, so files deleted or tables
    // emptied by one test do not reach the next.
    InstalacaoTeste inst;
};
}

TEST_F(NoticiasJanelas, ListaDasNoticias)
{
    struct Caso {
        const char *nome;
        QByteArray arquivo;
        QList<QStringList> linhas;
        // Whether reading must have removed the file. Lines with too few fields cause that; a file
        // that is empty or has only its headers stays.
        bool apagado;
    };
    const auto utf8 = [](const QStringList &l) { return (l.join("\r\n") + "\r\n").toUtf8(); };
    // Literals are split after some hex escapes because an escape swallows every hex digit that
    // follows: without the split, the c of "cias" would join the ED before it.
    const Caso casos[] = {
        {"só as duas linhas de cabeçalho", utf8({"02/03/2027", "Notícias"}), {}, false},
        {"complemento vazio depois de um com complemento",
         utf8({"02/03/2027", "Notícias", noticia("Título A", "Folha", "a", "01/03/2027"),
               noticia("Título B", "", "b", "28/02/2027")}),
         {{"01/03/2027", "Título A - Folha"}, {"28/02/2027", "Título B"}},
         false},
        {"linha malformada apaga o arquivo e as outras são lidas",
         utf8({"02/03/2027", "Notícias", noticia("A", "", "a", "01/03/2027"), "x" + S + "y" + S + "z",
               noticia("C", "", "c", "27/02/2027")}),
         {{"01/03/2027", "A"}, {"27/02/2027", "C"}},
         true},
        {"arquivo vazio", QByteArray(), {}, false},
        {"última linha cortada", utf8({"02/03/2027", "Notícias", noticia("A", "", "a", "01/03/2027")}) + "9" + S.toUtf8() +
                                     "Cort",
         {{"01/03/2027", "A"}},
         true},
        {"em Latin-1",
         QByteArray("02/03/2027\r\nNot\xED" "cias\r\n1\xEC" "S\xE3o Paulo\xEC\xEC" "corpo\xEC\xEC" "01/03/2027\r\n"),
         {{"01/03/2027", "São Paulo"}},
         false},
        {"título entre aspas com o separador",
         utf8({"02/03/2027", "Notícias", QStringList{"1", "\"A" + S + "B\"", "", "a", "", "01/03/2027"}.join(S)}),
         {{"01/03/2027", "A" + S + "B"}},
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Written anew for each case, because an earlier case may have made the window delete the
        // file.
        gravaNoticias(c.arquivo);
        TfrNoticias janela(nullptr);
        // True straight after construction, so the first read happens in the constructor when the
        // file is there.
        EXPECT_TRUE(janela.carregado());
        EXPECT_EQ(linhasDaLista(janela.Lista), c.linhas);
        // Bodies are kept in a list beside the rows, one for each row; skipped lines must leave no
        // gap, or a row would show another item's text.
        EXPECT_EQ(janela.wListaComplete.size(), c.linhas.size());
        EXPECT_EQ(existeNoticias(), !c.apagado);
        EXPECT_EQ(janela.Lista->headerItem()->text(0), "Data");
        EXPECT_EQ(janela.Lista->headerItem()->text(1), "Título");
    }
}

TEST_F(NoticiasJanelas, PaginaDaEntradaSelecionada)
{
    // The first body mixes markup with the line-break mark, showing that its tags reach the page
    // unescaped while the mark is translated.
    gravaNoticias(QStringList{"02/03/2027", "Notícias", noticia("A", "", "<b>um</b>]_dois", "01/03/2027"),
                              noticia("B", "", "três", "28/02/2027")});
    TfrNoticias janela(nullptr);
    ASSERT_FALSE(janela.navegadorEmbutido());
    // The first row is shown at once; the page file holds it.
    EXPECT_TRUE(janela.paginaAtual().contains("<b>um</b><br>dois"));
    EXPECT_TRUE(janela.FArq.endsWith(".html"));
    QFile pagina(janela.FArq);
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(pagina.readAll()), janela.paginaAtual());
    pagina.close();
    // WB is held as a general widget; the cast gives null unless the plain view was chosen, and
    // the ASSERT stops before it is used.
    auto *texto = qobject_cast<QTextBrowser *>(janela.WB);
    ASSERT_NE(texto, nullptr);
    EXPECT_TRUE(texto->toPlainText().contains("um\ndois")) << texto->toPlainText().toStdString();

    // Changing the current row is all it takes: page text and view are both updated before the
    // call returns.
    janela.Lista->setCurrentItem(janela.Lista->topLevelItem(1));
    EXPECT_TRUE(janela.paginaAtual().contains("três"));
    EXPECT_TRUE(texto->toPlainText().contains("três"));

    // A second window must pick another file name, and closing it must not remove the file the
    // first one is still showing.
    const QString arquivo = janela.FArq;
    {
        TfrNoticias outra(nullptr);
        EXPECT_NE(outra.FArq, arquivo);
    }
    EXPECT_TRUE(QFile::exists(arquivo));
}

TEST_F(NoticiasJanelas, PaginaSimplesNaoCarregaRecursoNenhumELimitaAPagina)
{
    QTemporaryDir logs;
    // The log goes to a folder of this test's own, so the final count of messages is not mixed
    // with those of other tests.
    TGravaLogArquivoTXT::PastaPadrao = logs.path() + "/";
    // The file really exists, so an empty answer below shows that loading was refused and not that
    // there was nothing to load.
    inst.grava("segredo.txt", "conteúdo local");
    const QString local = QUrl::fromLocalFile(inst.modulos() + "segredo.txt").toString();
    const QString comRecursos = "<a href='" + local + "'>texto</a><img src='" + local +
                                "'><img src='file:///etc/hostname'><link rel='stylesheet' href='" + local + "'>";
    const QString funda = QString("<div>").repeated(3000) + "fundo" + QString("</div>").repeated(3000);
    // The letters alone just reach the limit; the seven characters of the paragraph tags push the
    // page over it.
    const QString longa = "<p>" + QString(TVisaoNoticias::kMaximoCaracteres, QLatin1Char('z')) + "</p>";
    gravaNoticias(QStringList{"02/03/2027", "Notícias", noticia("A", "", comRecursos, "01/03/2027"),
                              noticia("B", "", funda, "28/02/2027"), noticia("C", "", longa, "27/02/2027")});
    TfrNoticias janela(nullptr);
    auto *texto = qobject_cast<QTextBrowser *>(janela.WB);
    ASSERT_NE(texto, nullptr);
    EXPECT_TRUE(texto->toPlainText().contains("texto")) << texto->toPlainText().toStdString();
    // Asked for anything, the page gets nothing: no file, no device, no relative name.
    for (const int tipo : {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource),
                           int(QTextDocument::HtmlResource), int(QTextDocument::UserResource)})
        for (const QString &nome : {local, QStringLiteral("file:///etc/hostname"), QStringLiteral("segredo.txt")}) {
            SCOPED_TRACE(nome.toStdString());
            // An invalid QVariant is how QTextBrowser reports that a resource has no content.
            EXPECT_FALSE(texto->loadResource(tipo, QUrl(nome)).isValid());
        }
    // Deep nesting and a huge page are shown as their text, never parsed as markup.
    janela.Lista->setCurrentItem(janela.Lista->topLevelItem(1));
    EXPECT_EQ(texto->toPlainText().trimmed(), "fundo");
    janela.Lista->setCurrentItem(janela.Lista->topLevelItem(2));
    EXPECT_LE(texto->toPlainText().size(), TVisaoNoticias::kMaximoCaracteres);
    QFile arquivoLog(logs.filePath("tavex.log"));
    const QString registro = arquivoLog.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivoLog.readAll()) : QString();
    // The folder setting is static and the temporary folder goes away with this test, so it is
    // cleared once the log has been read.
    TGravaLogArquivoTXT::PastaPadrao.clear();
    // Two messages, for the deep page and the long one; the first item, with its link and images,
    // is still shown formatted.
    EXPECT_EQ(registro.count("Notícia mostrada sem formatação"), 2) << registro.toStdString();
}

// Void elements such as br, img and hr add no depth and unclosed paragraphs do not nest, but a
// slash in <div/> closes nothing, so those do pile up.
TEST(NoticiasPagina, ComprimentoEAninhamentoDaPagina)
{
    struct Caso {
        const char *nome;
        QString html;
        bool aceita;
    };
    // Twenty rounds of table, row and cell make 60 levels. For images the limit is pinned exactly,
    // 100 accepted and 101 refused; for depth the cases show 40 passing and 49 failing.
    const Caso casos[] = {
        {"uma notícia comum", "<b>Nova versão</b><br>Atualize<p>Um<p>Dois<ul><li>a<li>b</ul>", true},
        {"40 níveis", QString("<div>").repeated(40) + "x" + QString("</div>").repeated(40), true},
        {"200 parágrafos sem fechar", QString("<p>linha").repeated(200), true},
        {"100 quebras, imagens e linhas", QString("<br><img src=x><hr/>").repeated(100), true},
        {"49 níveis", QString("<div>").repeated(49) + "x", false},
        {"3000 níveis", QString("<span><i>").repeated(1500), false},
        {"3000 níveis fechados com barra", QString("<div/>").repeated(3000), false},
        {"tabelas dentro de tabelas", QString("<table><tr><td>").repeated(20), false},
        {"101 imagens", QString("<img>").repeated(101), false},
        {"4001 elementos lado a lado", QString("<b>x</b>").repeated(4001), false},
        {"mais de 64 K caracteres", QString(TVisaoNoticias::kMaximoCaracteres + 1, QLatin1Char('a')), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString motivo;
        // The reason is filled by the call and printed on a mismatch, which tells a wrong limit
        // from a wrong count.
        EXPECT_EQ(TVisaoNoticias::paginaAceitavel(c.html, &motivo), c.aceita) << motivo.toStdString();
    }
}

TEST_F(NoticiasJanelas, TemporarioApagadoAoFechar)
{
    gravaNoticias(QStringList{"02/03/2027", "Notícias", noticia("A", "", "a", "01/03/2027")});
    // Declared outside the block so the path can still be checked after the window's destructor
    // has removed the file.
    QString arquivo;
    {
        TfrNoticias janela(nullptr);
        arquivo = janela.FArq;
        EXPECT_TRUE(QFile::exists(arquivo));
    }
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(NoticiasJanelas, LeituraRepetidaSemTravar)
{
    // Missing at first: read again every second, up to five reads, the window usable meanwhile.
    TfrNoticias espera(nullptr);
    EXPECT_FALSE(espera.carregado());
    // The constructor returns after one failed read instead of waiting, which leaves the retries
    // to the event loop.
    EXPECT_EQ(espera.leituras(), 1);
    gravaNoticias(QStringList{"02/03/2027", "Notícias", noticia("A", "", "a", "01/03/2027")});
    // qWaitFor runs the event loop, so the window's retry can fire; the file is already there, and
    // the second read finds it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return espera.carregado(); }, 10000));
    EXPECT_EQ(espera.leituras(), 2);
    EXPECT_EQ(linhasDaLista(espera.Lista), (QList<QStringList>{{"01/03/2027", "A"}}));

    QFile::remove(inst.modulos() + "TEMP/atunews.qtx");
    TfrNoticias nunca(nullptr);
    // carregado() also turns true when the window gives up, so it means that reading has ended,
    // not that news was found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nunca.carregado(); }, 15000));
    EXPECT_EQ(nunca.leituras(), 5);
    EXPECT_EQ(nunca.Lista->topLevelItemCount(), 0);
}

TEST_F(NoticiasJanelas, CursosCorpoEEntradas)
{
    inst.grava("edicao.ini", "[Edicao]\nSiteCliente=https://site.exemplo.com.br\n"
                             "AreaCliente=https://cliente.exemplo.com.br/area\nTelefoneTreinamentos=(19) 3333-4444\n");
    // The middle line has two fields instead of 17 and is skipped. Unlike a bad news line, it does
    // not cost the file its existence, as checked below.
    inst.grava("TEMP/atucursos.qtx", (QStringList{curso("Folha avançada", "10/03/2027"), "curta" + S + "demais",
                                             curso("Encerramento", "24/03/2027")}
                                     .join("\r\n"))
                                    .toUtf8());
    TfrCursosTreinamentos janela(nullptr);
    EXPECT_EQ(janela.windowTitle(), "Cursos e treinamentos");
    EXPECT_EQ(linhasDaLista(janela.Lista),
              (QList<QStringList>{{"10/03/2027", "Folha avançada"}, {"24/03/2027", "Encerramento"}}));
    EXPECT_TRUE(QFile::exists(inst.modulos() + "TEMP/atucursos.qtx"));
    // The place is escaped, "&" becoming "&amp;", while the course text keeps its tags; city and
    // state are joined as "Campinas - SP".
    EXPECT_EQ(janela.wListaComplete[0],
              "A QTX preocupada com o seu conhecimento na principal ferramenta de trabalho estará realizando cursos em "
              "sua região, confira e participe:<p>Data: 10/03/2027 das 08:30 às 17:30<p>Curso: Folha avançada"
              "<p>Cidade: Campinas - SP<p>Local: Auditório &amp; sala 2<p><p>Traga o <b>notebook</b>."
              "<p>Inscrições na área do cliente no site da QTX em: https://cliente.exemplo.com.br/area"
              "<p>Informações: (19) 3333-4444 - setor QTX Treinamentos");
    // Without its own setting, the customer area is the maker's site.
    inst.grava("edicao.ini", "[Edicao]\nSiteCliente=https://site.exemplo.com.br\n");
    // Seventeen empty fields are enough to build a body. The closing <p> in the expected text pins
    // the end of the address.
    EXPECT_TRUE(TfrCursosTreinamentos::corpoCurso(QStringList(17)).contains("site da QTX em: https://site.exemplo.com.br<p>"));
}

TEST_F(NoticiasJanelas, NavegadorEmbutidoQuandoLigado)
{
    PULA_NAVEGADOR_SOB_SANITIZADOR();
#ifndef TAVEX_NAVEGADOR_EMBUTIDO_TESTE
    GTEST_SKIP() << "construído sem o navegador embutido";
#else
    // A plain UPDATE is enough, since SetUp has already made sure that the row exists.
    executa("UPDATE TPARAMETRO SET BDVALORINT = 0 WHERE BDPARAM = 'DesativarWebBrowser'");
    gravaNoticias(QStringList{"02/03/2027", "Notícias", noticia("A", "", "a", "01/03/2027")});
    TfrNoticias janela(nullptr);
    EXPECT_TRUE(janela.navegadorEmbutido());
    EXPECT_EQ(janela.WB->metaObject()->className(), QStringLiteral("QWebEngineView"));
#endif
}

TEST_F(NoticiasJanelas, ServidorGravaOsArquivosDoBanco)
{
    // Both tables are emptied first, so the exact line and row counts below depend on the rows
    // inserted here alone.
    executa("DELETE FROM TNOTICIAS_WEB");
    executa("DELETE FROM TCURSOS_REGIAO");
    const QDate hoje = QDate::currentDate();
    executa("INSERT INTO TNOTICIAS_WEB (BDIDWEB, BDTITULO, BDCOMPLEMENTO, BDTEXTO, BDDATA) VALUES (:v0, :v1, :v2, :v3, :v4)",
            {1, "Antiga", "", "corpo", hoje.addDays(-9)});
    // This title holds quotes and the separator, and the body a real line break: each would break
    // the line format if written as it is.
    executa("INSERT INTO TNOTICIAS_WEB (BDIDWEB, BDTITULO, BDCOMPLEMENTO, BDTEXTO, BDDATA) VALUES (:v0, :v1, :v2, :v3, :v4)",
            {2, "Diz \"olá\" " + S, "Folha", "linha 1\nlinha 2", hoje.addDays(-2)});
    // A course dated yesterday, which must be left out of the courses window; the one in five days
    // is the one expected.
    executa("INSERT INTO TCURSOS_REGIAO (BDIDWEB, BDCODSIS, BDNOME, BDDATA, BDHORAINI, BDHORAFIN, BDLOCAL, BDCIDADE, "
            "BDUF, BDTEXTO) VALUES (:v0, 50, :v1, :v2, '09:00', '12:00', 'Sala 1', 'Campinas', 'SP', '')",
            {1, "Passado", hoje.addDays(-1)});
    executa("INSERT INTO TCURSOS_REGIAO (BDIDWEB, BDCODSIS, BDNOME, BDDATA, BDHORAINI, BDHORAFIN, BDLOCAL, BDCIDADE, "
            "BDUF, BDTEXTO) VALUES (:v0, 50, :v1, :v2, '09:00', '12:00', 'Sala 1', 'Campinas', 'SP', '')",
            {2, "Futuro", hoje.addDays(5)});
    TQTXMetodosClient::Create()->rodaAgoraNoticias();

    const std::optional<QStringList> linhas = TArquivoNoticias::le(inst.modulos() + "TEMP/atunews.qtx");
    ASSERT_TRUE(linhas.has_value());
    // Two header lines plus two items. A raw line break in the body would have made a fifth line.
    ASSERT_EQ(linhas->size(), 4);
    EXPECT_EQ(TNoticiasCursos::dataDoArquivo(linhas->at(0)), hoje.addDays(-1));
    TfrNoticias noticias(nullptr);
    // The newer item comes first although it was inserted second, and its quotes and separator
    // come back intact.
    EXPECT_EQ(linhasDaLista(noticias.Lista),
              (QList<QStringList>{{hoje.addDays(-2).toString("dd/MM/yyyy"), "Diz \"olá\" " + S + " - Folha"},
                                  {hoje.addDays(-9).toString("dd/MM/yyyy"), "Antiga"}}));
    EXPECT_EQ(noticias.wListaComplete[0], "linha 1]_linha 2");
    // Reading removes a news file with a malformed line, so its survival also shows that what the
    // server wrote was well formed.
    EXPECT_TRUE(existeNoticias());

    TfrCursosTreinamentos cursos(nullptr);
    EXPECT_EQ(linhasDaLista(cursos.Lista), (QList<QStringList>{{hoje.addDays(5).toString("dd/MM/yyyy"), "Futuro"}}));
}

namespace {
// A main window over the installation, its news file dated tomorrow.
class NoticiasTimer : public NoticiasJanelas {
protected:
    // Runs once, before the suite's first test, so the settings folder is already replaced when
    // SetUp clears the stored day.
    static void SetUpTestSuite() { isolaConfiguracoes(); }
    void SetUp() override
    {
        NoticiasJanelas::SetUp();
        entraComoMaster(inst);
        // The settings folder outlives a test, so a day stored by an earlier one would keep the
        // timer from opening anything here.
        QSettings("Quarvel", "tavex").remove("News");
        janela = new TfrTavex;
        janela->show();
        nc = TNoticiasCursos::de(janela);
        // Dated tomorrow, today is the day before the file's date, which is the day on which the
        // timer opens the windows; tests then spoil one condition at a time.
        arquivoDatado(QDate::currentDate().addDays(1));
        inst.grava("TEMP/atucursos.qtx", curso("Folha", "10/03/2027").toUtf8());
    }
    void TearDown() override
    {
        // A test may have deleted the window itself and set the pointer to null, so the pointer is
        // tested before use; the delete accepts null.
        if (janela) janela->FechaTelas();
        delete janela;
        saiDoMaster();
    }
    // The default of two items gives four lines with the headers; one item gives exactly the three
    // lines that the timer refuses.
    void arquivoDatado(const QDate &data, int noticias = 2)
    {
        QStringList l{data.toString("dd/MM/yyyy"), "Notícias"};
        for (int i = 0; i < noticias; ++i) l << noticia(QStringLiteral("N%1").arg(i), "", "x", "01/03/2027");
        gravaNoticias(l);
    }
    QTimer *timer() const { return janela->timer("TimerNoticias"); }
    // Which windows the last call opened: "noticias", "cursos".
    QStringList abertas() const
    {
        QStringList r;
        if (nc->noticias) r << "noticias";
        if (nc->cursos) r << "cursos";
        return r;
    }

    TfrTavex *janela = nullptr;
    TNoticiasCursos *nc = nullptr;
};
}

TEST_F(NoticiasTimer, CondicoesDoTimer)
{
    ASSERT_NE(nc, nullptr);
    const QDate hoje = QDate::currentDate();
    // Not the day before the file's date: nothing, and nothing stored.
    arquivoDatado(hoje);
    // The slot is called directly with its own timer as argument, so the result can be checked at
    // once.
    nc->TimerNoticiasTimer(timer());
    EXPECT_EQ(abertas(), QStringList());
    arquivoDatado(hoje.addDays(2));
    nc->TimerNoticiasTimer(timer());
    EXPECT_EQ(abertas(), QStringList());
    // A refused call must not store today, or the accepted call at the end would find the day
    // already used.
    EXPECT_FALSE(TNoticiasCursos::ultimoDia().isValid());
    // Exactly three lines: never.
    arquivoDatado(hoje.addDays(1), 1);
    nc->TimerNoticiasTimer(timer());
    EXPECT_EQ(abertas(), QStringList());
    // A first line that is no date: never.
    gravaNoticias(QStringList{"amanhã", "Notícias", noticia("A", "", "a", "x"), noticia("B", "", "b", "x")});
    nc->TimerNoticiasTimer(timer());
    EXPECT_EQ(abertas(), QStringList());
    // Personalisation 50 and a competitor import stop the timer.
    arquivoDatado(hoje.addDays(1));
    WP_PERSONALIZACAO_CODIGO = 50;
    nc->TimerNoticiasTimer(timer());
    EXPECT_EQ(abertas(), QStringList());
    WP_PERSONALIZACAO_CODIGO = 1234;
    // The import flag is process-wide and is lowered right after the call, before anything is
    // checked.
    Uutilglobal::defineImportandoConcorrentes(true);
    nc->TimerNoticiasTimer(timer());
    Uutilglobal::defineImportandoConcorrentes(false);
    EXPECT_EQ(abertas(), QStringList());
    // A child window open: nothing.
    auto *outra = new TForm(janela);
    outra->setWindowTitle("Outra");
    outra->Show();
    nc->TimerNoticiasTimer(timer());
    EXPECT_EQ(abertas(), QStringList());
    TUtilForms_QTX::encerra(outra, mrCancel);
    QTest::qWait(0);
    // Closing finishes through the event loop; while the child window is still listed, the last
    // call would be refused too.
    ASSERT_TRUE(QTest::qWaitFor([] { return TUtilForms_QTX::ChildrenForms().isEmpty(); }, 5000));

    // The day before: both windows, the courses beside the news, today stored, timer off.
    timer()->start();
    nc->TimerNoticiasTimer(timer());
    EXPECT_EQ(abertas(), (QStringList{"noticias", "cursos"}));
    // Positions are compared on the outer frame of each form: the courses start 5 pixels to the
    // right of the news, at the same height.
    QWidget *n = TUtilForms_QTX::moldura(nc->noticias);
    QWidget *c = TUtilForms_QTX::moldura(nc->cursos);
    EXPECT_EQ(c->x(), n->x() + n->width() + 5);
    EXPECT_EQ(c->y(), n->y());
    EXPECT_EQ(TNoticiasCursos::ultimoDia(), hoje);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(nc->noticias->windowTitle(), "Notícias");
    EXPECT_EQ(nc->noticias->Lista->topLevelItemCount(), 2);
}

TEST_F(NoticiasTimer, DiaGuardadoSoOsBotoes)
{
    // The file is still dated tomorrow, so the stored day is what holds the timer back here.
    TNoticiasCursos::gravaUltimoDia(QDate::currentDate());
    nc->TimerNoticiasTimer(timer());
    EXPECT_EQ(abertas(), QStringList());
    // The buttons open their window whatever the day, even with personalisation 50.
    WP_PERSONALIZACAO_CODIGO = 50;
    arquivoDatado(QDate::currentDate().addDays(30));
    janela->botao("barra_noticiasqtx")->click();
    EXPECT_EQ(abertas(), QStringList{"noticias"});
    janela->botao("barra_cursos")->click();
    // The list holds the courses alone: opening one window by its button replaces the other.
    EXPECT_EQ(abertas(), QStringList{"cursos"});
    // Esc closes the window.
    QPointer<TfrCursosTreinamentos> cursos = nc->cursos;
    cursos->Lista->setFocus();
    QTest::keyClick(cursos->Lista, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cursos.isNull(); }, 5000));
    // An empty courses file: the courses button opens nothing.
    inst.grava("TEMP/atucursos.qtx", "");
    janela->botao("barra_cursos")->click();
    EXPECT_EQ(abertas(), QStringList());
}

TEST_F(NoticiasTimer, BotaoSemArquivoPedeAoServidor)
{
    QFile::remove(inst.modulos() + "TEMP/atunews.qtx");
    QFile::remove(inst.modulos() + "TEMP/atucursos.qtx");
    // The demo's news are in the database: the server writes the files off the window's
    // thread, the button waits meanwhile (a second press asks nothing), the news window opens.
    QToolButton *botao = janela->botao("barra_noticiasqtx");
    botao->click();
    EXPECT_TRUE(nc->buscando());
    EXPECT_FALSE(botao->isEnabled());
    // Calls the slot directly because click() does nothing on a disabled button; the slot itself
    // must ignore the second request.
    nc->barra_noticiasqtx_1Click();
    // At most one and not exactly one, because the job may already have finished on its own
    // thread.
    EXPECT_LE(TTrabalhoServidor::emCurso(), 1);
    // The answer comes back through the event loop, which this wait keeps running; the button is
    // released along with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nc->buscando(); }, 30000));
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_TRUE(existeNoticias());
    // One request writes both files, yet just the window that was asked for opens.
    EXPECT_TRUE(QFile::exists(inst.modulos() + "TEMP/atucursos.qtx"));
    EXPECT_EQ(abertas(), QStringList{"noticias"});
    EXPECT_EQ(nc->noticias->Lista->topLevelItemCount(), 4);

    // No news in the database: the file has its header lines only, and nothing opens.
    executa("DELETE FROM TNOTICIAS_WEB");
    // With the file still in place the button would read it instead of asking the server again.
    QFile::remove(inst.modulos() + "TEMP/atunews.qtx");
    botao->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nc->buscando(); }, 30000));
    EXPECT_TRUE(existeNoticias());
    EXPECT_EQ(abertas(), QStringList());

    // The window gone before the server answers: the answer is dropped.
    QFile::remove(inst.modulos() + "TEMP/atunews.qtx");
    botao->click();
    janela->FechaTelas();
    delete janela;
    // Tells TearDown that the window is already gone.
    janela = nullptr;
    ASSERT_TRUE(TTrabalhoServidor::aguardaTodos(30000));
    // Delivers whatever the job queued for the deleted window, so an answer that still reached for
    // it would show up here.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(existeNoticias());
}
