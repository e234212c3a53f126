#pragma once
// "Destaca FAQs": the maker's staff choose, per system and position, which help-centre
// articles the main window highlights and for which period, straight in the maker's web
// database. Every statement goes through the web SQL service with its values bound, as a
// job: the window keeps answering, shows that it is busy, and starts nothing else meanwhile.
#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>

#include "faqs.h"
#include "simples_qtx.h"
#include "webgetsql.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

class Q_DECL_EXPORT TfrDestacaFAQsWeb : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrDestacaFAQsWeb(QObject *owner = nullptr);
    // The main window's four FAQ labels, for the preview.
    void SetListaObj(const TListaObj &prListaObj) override;

    // The web code of the system typed in edCODSIS (0 when none).
    int getSistemaSelecionado() const;
    static int sistemaWebDoCodigo(int codigo);
    // Reads the highlights of the selected system and rebuilds the tree.
    void atualizaTreeView();
    void CarregarTreeView();
    // Sends one web statement; `aoTerminar` gets the answer (failures included) while the
    // window lives. False, and nothing sent, while another statement is on its way.
    bool WebGetSqlMe(const QString &prSql, const QVariantMap &valores,
                     std::function<void(const TWebGetSql &)> aoTerminar);
    // A statement of this window is on its way.
    bool ocupado() const { return !FTrabalho.isNull(); }

    void btIncluirClick();
    void btExcluirClick();
    void btVisualizarClick();
    void tvFAQsDestacadosChange();
    void miDestacarFaqClick();

    int idSelecionado() const { return FIdSelecionado; }
    const QList<TRegistroFAQ> &destaques() const { return FDestaques; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    int faqDigitado() const;
    void mostraNomeModulo();
    void mostraOcupado(bool ocupado);
    void leDestaques(const TWebGetSql &r);
    void mostraPrevia(int faq, const TWebGetSql &r);
    static void naoDestacou(const TWebGetSql &r);

    int FIdSelecionado = 0;
    QPointer<TTrabalho> FTrabalho;
    bool FAtualizarDepois = false; // the system changed while a statement was on its way
    QList<QLabel *> FListaLabelTavex;
    QList<TRegistroFAQ> FDestaques;
    QHash<QString, QString> FNomesQuemDestacou; // who highlighted, by code, read with the list
    QLineEdit *edCODSIS;
    QLabel *pnModulo;
    QSpinBox *edORDEM;
    QLineEdit *edFAQID;
    QDateEdit *edDATAINI;
    QDateEdit *edDATAFIM;
    QLabel *lbInfoFaq;
    QPushButton *btVisualizar;
    QPushButton *btIncluir;
    QPushButton *btExcluir;
    QTreeWidget *tvFAQsDestacados;
    QMenu *pmArvore;
    QAction *miDestacarFaq;
    QAction *miExcluir;
};
