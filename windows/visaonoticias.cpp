/*
 * Shows a page as HTML only when a quick scan of its tags finds it within fixed limits, and
 * otherwise as plain text. mostraPagina asks paginaAceitavel, which checks the length before mede
 * walks the markup; a refusal is logged and semMarcacao strips the tags. Clicked links are handed
 * to TCentralAjuda and resource requests get an empty answer.
 */
#include "visaonoticias.h"

#include <QSet>
#include <QStringList>
#include <QTextDocument>

#include "centralajuda.h"
#include "gravalog.h"
#include "textoexterno.h"

namespace {
// These have no closing tag; stacked like the others, ten "br" in a row would count as ten levels.
const QSet<QString> &vazios()
{
    static const QSet<QString> nomes{"area", "base", "br",    "col",    "embed", "hr",    "img",
                                     "input", "link", "meta", "param", "source", "track", "wbr"};
    return nomes;
}

// Elements that a new one of the same name closes when the page left them open.
const QSet<QString> &fechadosPeloSeguinte()
{
    static const QSet<QString> nomes{"p", "li", "dt", "dd", "tr", "td", "th", "option"};
    return nomes;
}
}

TVisaoNoticias::TVisaoNoticias(QWidget *pai) : QTextBrowser(pai)
{
    // With both off, a click only emits anchorClicked and the page shown stays.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [](const QUrl &endereco) { TCentralAjuda::abre(endereco, QStringLiteral("notícias")); });
}

// The inherited version would read local files named by the page; an invalid value loads nothing.
QVariant TVisaoNoticias::loadResource(int, const QUrl &) { return {}; }

// "<ul><li>a<li>b</ul>" gives 3 elements and depth 2: the second "li" replaces the first on the
// stack, and "</ul>" empties it.
TVisaoNoticias::Medida TVisaoNoticias::mede(const QString &html)
{
    Medida m;
    QStringList pilha;
    const qsizetype n = html.size();
    for (qsizetype i = html.indexOf(QLatin1Char('<')); i >= 0 && i < n; i = html.indexOf(QLatin1Char('<'), i + 1)) {
        const qsizetype fim = html.indexOf(QLatin1Char('>'), i + 1);
        if (fim < 0) break;
        const bool fecha = i + 1 < n && html.at(i + 1) == QLatin1Char('/');
        qsizetype j = i + (fecha ? 2 : 1);
        if (j >= n || !html.at(j).isLetter()) {
            i = fim;
            continue; // comments, declarations, a lone "<"
        }
        const qsizetype inicio = j;
        while (j < fim && (html.at(j).isLetterOrNumber() || html.at(j) == QLatin1Char('-'))) ++j;
        const QString nome = html.mid(inicio, j - inicio).toLower();
        i = fim;
        if (fecha) {
            // With div, p, b open, "</p>" finds index 1 and leaves only div. A closing tag that
            // matches nothing open is ignored.
            const qsizetype k = pilha.lastIndexOf(nome);
            if (k >= 0) pilha.resize(k);
            continue;
        }
        // Stopping here leaves the count at 4001, one past the bound, which is what
        // paginaAceitavel tests for.
        if (++m.elementos > kMaximoElementos) break;
        if (nome == QLatin1String("img") && ++m.imagens > kMaximoImagens) break;
        // A closing "/" makes no element empty but the void ones.
        if (vazios().contains(nome)) continue;
        // Only the top of the stack is looked at: in "<li><b><li>" the second "li" nests, for a
        // depth of 3.
        if (fechadosPeloSeguinte().contains(nome) && !pilha.isEmpty() && pilha.last() == nome) pilha.removeLast();
        pilha.append(nome);
        m.profundidade = qMax(m.profundidade, int(pilha.size()));
        if (m.profundidade > kMaximaProfundidade) break;
    }
    return m;
}

bool TVisaoNoticias::paginaAceitavel(const QString &html, QString *motivo)
{
    auto recusa = [motivo](const QString &texto) {
        if (motivo) *motivo = texto;
        return false;
    };
    // Tested first, so that mede never scans more than 65536 characters from here.
    if (html.size() > kMaximoCaracteres)
        return recusa(QStringLiteral("a página tem %1 caracteres (máximo %2)").arg(html.size()).arg(kMaximoCaracteres));
    const Medida m = mede(html);
    if (m.profundidade > kMaximaProfundidade)
        return recusa(QStringLiteral("a página aninha mais de %1 elementos").arg(kMaximaProfundidade));
    if (m.elementos > kMaximoElementos)
        return recusa(QStringLiteral("a página tem mais de %1 elementos").arg(kMaximoElementos));
    if (m.imagens > kMaximoImagens)
        return recusa(QStringLiteral("a página tem mais de %1 imagens").arg(kMaximoImagens));
    return true;
}

QString TVisaoNoticias::semMarcacao(const QString &html)
{
    // The cut may fall inside a tag; the unfinished tag is then dropped, as no ">" follows it.
    const QString origem = html.left(kMaximoCaracteres);
    QString texto;
    texto.reserve(origem.size());
    qsizetype i = 0;
    while (i < origem.size()) {
        const qsizetype tag = origem.indexOf(QLatin1Char('<'), i);
        texto += QStringView(origem).mid(i, (tag < 0 ? origem.size() : tag) - i);
        if (tag < 0) break;
        const qsizetype fim = origem.indexOf(QLatin1Char('>'), tag + 1);
        if (fim < 0) break;
        // Style sheets and scripts are no text of the page.
        const QStringView nome = QStringView(origem).mid(tag + 1, fim - tag - 1);
        i = fim + 1;
        for (const QLatin1String bloco : {QLatin1String("style"), QLatin1String("script")})
            if (nome.startsWith(bloco, Qt::CaseInsensitive)) {
                const qsizetype fecha = origem.indexOf(QLatin1String("</") + bloco, i, Qt::CaseInsensitive);
                // Resumes at the closing tag, which the next round removes like any other. A block
                // never closed swallows the rest of the page.
                i = fecha < 0 ? origem.size() : fecha;
            }
    }
    return texto;
}

void TVisaoNoticias::mostraPagina(const QString &html)
{
    QString motivo;
    if (paginaAceitavel(html, &motivo)) {
        setHtml(html);
        return;
    }
    TGravaLogArquivoTXT::setLog("Notícia mostrada sem formatação: " + TTextoExterno::paraLog(motivo));
    // Set as plain text, so that whatever markup is left is displayed and not interpreted.
    setPlainText(semMarcacao(html));
}
