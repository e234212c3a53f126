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
    static constexpr qsizetype kMaximoCaracteres = 64 * 1024;
    static constexpr int kMaximaProfundidade = 48;
    static constexpr int kMaximoElementos = 4000;
    static constexpr int kMaximoImagens = 100;

    // What a page holds: its deepest nesting, its elements and its pictures.
    struct Medida {
        int profundidade = 0;
        int elementos = 0;
        int imagens = 0;
    };

    explicit TVisaoNoticias(QWidget *pai = nullptr);
    // Shows a page (see above).
    void mostraPagina(const QString &html);
    // Whether the page may be set as HTML; otherwise the reason.
    static bool paginaAceitavel(const QString &html, QString *motivo);
    // Measures the page: void elements do not nest, a paragraph or list item opened again
    // closes the one before, a closing tag closes everything opened after its element.
    // Counting stops once a bound is passed.
    static Medida mede(const QString &html);
    // The text of a page without its markup, at most kMaximoCaracteres long.
    static QString semMarcacao(const QString &html);

    QVariant loadResource(int tipo, const QUrl &nome) override;
};
