#pragma once
// A chooser over rows of the database: a search line that filters as the user types,
// the rows in a grid, Enter (or a double click) chooses, Esc cancels. Subclasses give
// the query and what choosing a row does.
#include <QVariant>

#include "forms.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class TSQLMGR;

class Q_DECL_EXPORT TfrEscolhaLista : public TForm {
    Q_OBJECT
public:
    struct Coluna {
        const char *campo;    // column of the query
        const char *cabecalho; // grid header
        bool oculta = false;   // read for choosing, not shown
    };
    TfrEscolhaLista(QObject *owner, const QString &titulo, const QList<Coluna> &colunas);

    // Reads the rows again for the text typed; answers how many were found.
    int atualiza();
    QTableWidget *grade() const { return m_grade; }
    // The value of a column of the chosen (or current) row.
    QVariant valor(int linha, const char *campo) const;
    // Chooses the current row, as Enter does; false when there is none.
    bool escolheAtual();

protected:
    // The query (its text and bound values, ":filtro" the typed text); false when
    // nothing can be listed, with the reason in *motivo.
    virtual bool preparaConsulta(TSQLMGR *q, const QString &filtro, QString *motivo) = 0;
    // The message when the query found nothing.
    virtual QString mensagemVazia(const QString &filtro) const = 0;
    // What choosing the row does; false keeps the form open.
    virtual bool escolhe(int linha) = 0;
    // Ends the form: a modal result when shown modally, otherwise the form closes.
    void encerra(int resultado);
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QList<Coluna> m_colunas;
    QList<QVector<QVariant>> m_linhas;
    QLineEdit *m_pesquisa;
    QTableWidget *m_grade;
    QLabel *m_mensagem;
};
