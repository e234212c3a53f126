#pragma once
// The common part of the news and course windows: a child window of the main window
// with a gradient header, a two-column list ("Data", "Título") and, below a splitter,
// a page showing the selected entry from a temporary ".html" file.
#include <QColor>
#include <QPalette>
#include <QStringList>
#include <memory>
#include <utility>

#include "forms.h"

class QLabel;
class QSplitter;
class QTemporaryFile;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class Q_DECL_EXPORT TfrNoticiasBase : public TForm {
    Q_OBJECT
public:
    ~TfrNoticiasBase() override;

    QWidget *Chart1 = nullptr;    // the header with its gradient
    QLabel *Label1 = nullptr;     // the header's title
    QTreeWidget *Lista = nullptr; // "Data", "Título"
    QSplitter *Splitter1 = nullptr;
    QWidget *WB = nullptr;        // the page: the embedded browser or its plain fallback

    QStringList wListaComplete; // the body of each entry, in list order
    QString FArq;               // the temporary page

    // Shows the window in the main window's work area (centred on the screen when the
    // user works undocked).
    void mostra();
    // Shows an entry (the list's row) in the page.
    void ListaSelectItem(QTreeWidgetItem *item);
    // Whether the page is the embedded browser (false: plain text view).
    bool navegadorEmbutido() const { return m_web; }
    // The reads of the file made so far, and whether reading is over (rows or not).
    int leituras() const { return m_leituras; }
    bool carregado() const { return m_carregado; }
    // The last page written to FArq.
    QString paginaAtual() const { return m_pagina; }

    static QString ColorToHtmlHex(const QColor &cor);
    // The page's style block: the themed window and window-text colours.
    static QString GenerateStyledHtml(const QPalette &paleta);
    // The whole page of a body ("]_" marks a line break).
    static QString montaPagina(const QString &corpo, const QPalette &paleta);
    // Whether the application runs a visual style of its own (its palette is not the
    // style's standard one).
    static bool estiloPersonalizado();
    // Text and background colours of a list row (an invalid background: the list's own).
    static std::pair<QColor, QColor> coresDaLinha(int linha, bool selecionada, bool personalizado,
                                                  const QPalette &paleta);
    // Failed writes of the page after which it stays as it was.
    static constexpr int kTentativasGravacao = 20;

protected:
    TfrNoticiasBase(QObject *owner, const QString &titulo, const QString &arquivo, const QColor &corTitulo,
                    const QColor &corGradiente, QPalette::ColorRole corFormulario);
    // Reads the file (retried after 1000 ms, at most 5 reads) and fills the list.
    void carrega();
    // Fills the list from the file's lines.
    virtual void interpreta(const QStringList &linhas) = 0;
    void adicionaLinha(const QString &data, const QString &titulo, const QString &corpo);
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void tentaLer();
    void tentaGravar();

    QString m_arquivo;
    QWidget *m_web = nullptr;
    std::unique_ptr<QTemporaryFile> m_temporario;
    QTimer *m_tmLeitura = nullptr;
    QTimer *m_tmGravacao = nullptr;
    int m_leituras = 0;
    int m_gravacoes = 0;
    bool m_carregado = false;
    QString m_pagina;
};
