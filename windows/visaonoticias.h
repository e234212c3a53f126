#pragma once
// The plain page of the news and course windows when the embedded browser is not used.
// Its HTML comes from the server's news files: it loads no resource at all (no picture,
// no style sheet, no file named in the page), opens links only through the link policy,
// and takes a page only when its length and nesting are bounded; any other page is shown
// as its text, without the markup.
#include <QTextBrowser>

class Q_DECL_EXPORT TVisaoNoticias : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr qsizetype kMaximoCaracteres = 256 * 1024;
    static constexpr int kMaximaProfundidade = 48;

    explicit TVisaoNoticias(QWidget *pai = nullptr);
    // Shows a page (see above).
    void mostraPagina(const QString &html);
    // Whether the page may be set as HTML; otherwise the reason.
    static bool paginaAceitavel(const QString &html, QString *motivo);
    // The deepest nesting of elements in the page (void and self-closed elements do not
    // nest; a paragraph or list item opened again closes the one before). Counting stops
    // once it passes `limite`.
    static int profundidade(const QString &html, int limite = kMaximaProfundidade);
    // The text of a page without its markup, at most kMaximoCaracteres long.
    static QString semMarcacao(const QString &html);

    QVariant loadResource(int tipo, const QUrl &nome) override;
};
