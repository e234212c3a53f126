/*
 * Lets staff view, add and remove highlighted FAQs of one system, held in a web database. Leaving
 * the system field reads the highlights into FDestaques, from which CarregarTreeView builds the
 * tree; choosing a node copies its data back to the form. Web statements pass through WebGetSqlMe,
 * which lets one run at a time and hands the answer to a closure. FTrabalho marks the running
 * statement, and FAtualizarDepois remembers a refresh asked for in the meantime. Handlers that
 * show a message check afterwards that the window still exists before touching it.
 */
#include "destacafaqsweb.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalogo.h"
#include "classestavexbase.h"
#include "dialogos.h"
#include "instrucoesweb.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "util_qtx.h"
#include "webgetsqlproxy.h"

TAVEX_REGISTRA_CLASSE(TfrDestacaFAQsWeb)

namespace {
// These values are stored only on the highlight nodes. Position and period nodes have none, so
// reading kId from them gives 0, which is how tvFAQsDestacadosChange tells them apart.
enum Papel { kId = Qt::UserRole, kFaqId, kInicio, kFim };

QString iso(const QDate &d) { return d.toString("yyyy-MM-dd"); }

// The question without line breaks and markup.
QString semQuebrasETags(QString s)
{
    // A tag becomes a blank rather than nothing so that the words around it do not run together:
    // "nota<br>fiscal" ends as "nota fiscal". simplified() then collapses the surplus blanks and
    // line breaks.
    static const QRegularExpression tags("<[^>]*>");
    s.replace(tags, " ");
    return s.simplified();
}

bool confirma(const QString &texto)
{
    // The result is the index of the chosen button, so 0 is "Sim" and every other result counts as
    // a refusal.
    return Dialogos::mostra(TMsgDlgType::mtConfirmation, "Confirmação", texto, {"Sim", "Não"}) == 0;
}

}

TfrDestacaFAQsWeb::TfrDestacaFAQsWeb(QObject *owner) : TfrSimples_QTX(owner)
{
    setObjectName("frDestacaFAQsWeb");
    setWindowTitle("Destaca FAQs");
    resize(926, 432);
    auto *lay = new QHBoxLayout(this);
    auto *painel = new QWidget;
    painel->setObjectName("pnEsquerda");
    auto *campos = new QFormLayout(painel);
    edCODSIS = new QLineEdit;
    edCODSIS->setObjectName("edCODSIS");
    edCODSIS->setValidator(new QIntValidator(0, 999, edCODSIS));
    pnModulo = new QLabel;
    pnModulo->setObjectName("pnModulo");
    pnModulo->setTextFormat(Qt::PlainText); // a system's name from the database
    auto *modulo = new QHBoxLayout;
    modulo->addWidget(edCODSIS);
    modulo->addWidget(pnModulo, 1);
    campos->addRow("Módulo:", modulo);
    edORDEM = new QSpinBox;
    edORDEM->setObjectName("edORDEM");
    edORDEM->setRange(1, 4);
    campos->addRow("Posição:", edORDEM);
    edFAQID = new QLineEdit;
    edFAQID->setObjectName("edFAQID");
    edFAQID->setValidator(new QIntValidator(0, 999999999, edFAQID));
    campos->addRow("Código FAQ:", edFAQID);
    edDATAINI = new QDateEdit(QDate::currentDate());
    edDATAINI->setObjectName("edDATAINI");
    edDATAFIM = new QDateEdit(QDate::currentDate().addDays(30));
    edDATAFIM->setObjectName("edDATAFIM");
    for (QDateEdit *d : {edDATAINI, edDATAFIM}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
    }
    campos->addRow("Data Inicial:", edDATAINI);
    campos->addRow("Data Final:", edDATAFIM);
    lbInfoFaq = new QLabel("O link aparece em vermelho apenas nesta visualização; para os usuários ele é azul.");
    lbInfoFaq->setObjectName("lbInfoFaq");
    lbInfoFaq->setWordWrap(true);
    lbInfoFaq->hide();
    campos->addRow(lbInfoFaq);
    btVisualizar = new QPushButton("Visualizar FAQ");
    btVisualizar->setObjectName("btVisualizar");
    btIncluir = new QPushButton("Destacar");
    btIncluir->setObjectName("btIncluir");
    btExcluir = new QPushButton("Excluir");
    btExcluir->setObjectName("btExcluir");
    btExcluir->setEnabled(false);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btVisualizar, btIncluir, btExcluir}) botoes->addWidget(b);
    campos->addRow(botoes);
    lay->addWidget(painel);
    tvFAQsDestacados = new QTreeWidget;
    tvFAQsDestacados->setObjectName("tvFAQsDestacados");
    tvFAQsDestacados->setHeaderHidden(true);
    tvFAQsDestacados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvFAQsDestacados->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(tvFAQsDestacados, 1);
    pmArvore = new QMenu(this);
    miDestacarFaq = pmArvore->addAction("Destacar FAQ...");
    miDestacarFaq->setObjectName("miDestacarFaq");
    miExcluir = pmArvore->addAction("Excluir destaque...");
    miExcluir->setObjectName("miExcluir");
    miExcluir->setVisible(false);

    // With a validator set, Qt sends this signal only for acceptable input, so leaving the field
    // empty starts no new read.
    connect(edCODSIS, &QLineEdit::editingFinished, this, [this] {
        mostraNomeModulo();
        atualizaTreeView();
    });
    connect(btVisualizar, &QPushButton::clicked, this, &TfrDestacaFAQsWeb::btVisualizarClick);
    connect(btIncluir, &QPushButton::clicked, this, &TfrDestacaFAQsWeb::btIncluirClick);
    connect(btExcluir, &QPushButton::clicked, this, &TfrDestacaFAQsWeb::btExcluirClick);
    connect(miExcluir, &QAction::triggered, this, &TfrDestacaFAQsWeb::btExcluirClick);
    connect(miDestacarFaq, &QAction::triggered, this, &TfrDestacaFAQsWeb::miDestacarFaqClick);
    connect(tvFAQsDestacados, &QTreeWidget::currentItemChanged, this, &TfrDestacaFAQsWeb::tvFAQsDestacadosChange);
    // A scroll area reports the point in coordinates of its viewport, so the viewport has to do
    // the conversion; the tree's own frame would shift the menu.
    connect(tvFAQsDestacados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmArvore->popup(tvFAQsDestacados->viewport()->mapToGlobal(p)); });
    CarregarTreeView(); // the four positions, empty until a system is chosen
}

void TfrDestacaFAQsWeb::SetListaObj(const TListaObj &prListaObj)
{
    TfrSimples_QTX::SetListaObj(prListaObj);
    // The list is rebuilt in the order received, and mostraPrevia uses that order: the label at
    // index 0 stands for position 1.
    FListaLabelTavex.clear();
    for (QObject *o : prListaObj)
        if (auto *l = qobject_cast<QLabel *>(o)) FListaLabelTavex << l;
}

void TfrDestacaFAQsWeb::showEvent(QShowEvent *e)
{
    FIdSelecionado = 0;
    TfrSimples_QTX::showEvent(e);
    // Once the window is placed and active, the system code is typed first.
    QTimer::singleShot(0, edCODSIS, [this] { edCODSIS->setFocus(); });
}

int TfrDestacaFAQsWeb::sistemaWebDoCodigo(int codigo)
{
    // Two steps: the typed code is first turned into a system type, then into that system's web
    // code. GetSistemaWeb gives 0 when the catalogue has no entry for the type.
    return TUtil_FAQs::GetSistemaWeb(TCatalogoSistemas::sistemaDoFAQ(codigo));
}

int TfrDestacaFAQsWeb::getSistemaSelecionado() const { return sistemaWebDoCodigo(edCODSIS->text().toInt()); }

// An empty field reads as 0, which btVisualizarClick refuses.
int TfrDestacaFAQsWeb::faqDigitado() const { return edFAQID->text().toInt(); }

void TfrDestacaFAQsWeb::mostraNomeModulo()
{
    // This lookup runs directly on a pooled connection and not through WebGetSqlMe, so it neither
    // waits for a running web statement nor blocks one. An unknown code blanks the name.
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDDESCSIS FROM TSISTEMA WHERE BDCODSIS = :codigo");
    q->bind("codigo", edCODSIS->text().toInt());
    q->Open();
    pnModulo->setText(q->IsEmpty() ? QString() : q->FN("BDDESCSIS").toString());
}

bool TfrDestacaFAQsWeb::WebGetSqlMe(const QString &prSql, const QVariantMap &valores,
                                    std::function<void(const TWebGetSql &)> aoTerminar)
{
    if (ocupado()) return false;
    FTrabalho = TWebGetSqlComProxyTavex::ExecSQLAsync(prSql, valores, this, [this, aoTerminar](const TWebGetSql &r) {
        // Cleared before the handler runs, because ocupado() would otherwise still be true and a
        // handler could not send the next statement. The chain in btIncluirClick depends on this.
        FTrabalho = nullptr;
        mostraOcupado(false);
        // A message shown by the handler may outlive the window.
        QPointer<TfrDestacaFAQsWeb> eu(this);
        if (aoTerminar) aoTerminar(r);
        // If the handler has sent another statement, the pending refresh is left for the end of
        // that one. The window pointer is tested first, since the other two conditions read
        // members.
        if (eu && FAtualizarDepois && !ocupado()) atualizaTreeView();
    });
    mostraOcupado(true);
    return true;
}

void TfrDestacaFAQsWeb::mostraOcupado(bool ocupado)
{
    btIncluir->setEnabled(!ocupado);
    btVisualizar->setEnabled(!ocupado);
    // Becoming idle is not enough for this button: a highlight must also be selected, or there
    // would be no id to delete.
    btExcluir->setEnabled(!ocupado && FIdSelecionado > 0);
    miDestacarFaq->setEnabled(!ocupado);
    miExcluir->setEnabled(!ocupado);
    if (ocupado) setCursor(Qt::BusyCursor);
    else unsetCursor();
}

void TfrDestacaFAQsWeb::atualizaTreeView()
{
    // Several requests made while busy merge into one refresh. The system code is read from the
    // field only when the refresh is sent, so the last one typed counts. A request made while idle
    // also clears the flag.
    FAtualizarDepois = ocupado();
    if (FAtualizarDepois) return; // read once the statement on its way has ended
    WebGetSqlMe(InstrucoesWeb::ListaDestaques, {{"codsis", getSistemaSelecionado()}, {"hoje", iso(QDate::currentDate())}},
                [this](const TWebGetSql &r) { leDestaques(r); });
}

void TfrDestacaFAQsWeb::leDestaques(const TWebGetSql &r)
{
    if (!r.Sucesso) return; // the tree stays as it was
    FDestaques.clear();
    FNomesQuemDestacou.clear();
    for (int i = 0; i < r.RecordCount(); ++i) {
        TRegistroFAQ f;
        // Columns are taken by index, so the select list of ListaDestaques must keep this order:
        // highlight id, FAQ number, title, start, end, position, code of who highlighted, and that
        // person's name.
        f.Id = r.AsInteger(i, 0);
        f.FaqId = r.AsInteger(i, 1);
        f.NomeFAQ = semQuebrasETags(r.AsString(i, 2));
        // Only the date part is parsed: "2024-05-01 00:00:00" is cut to "2024-05-01". Text that is
        // no ISO date gives an invalid QDate, which the tree shows as blank.
        f.DataInicial = QDate::fromString(r.AsString(i, 3).left(10), Qt::ISODate);
        f.DataFinal = QDate::fromString(r.AsString(i, 4).left(10), Qt::ISODate);
        f.Ordem = r.AsInteger(i, 5);
        f.QuemDestacou = r.AsString(i, 6);
        FNomesQuemDestacou.insert(f.QuemDestacou, r.AsString(i, 7));
        FDestaques << f;
    }
    CarregarTreeView();
}

// Rebuilds three levels from FDestaques: position, period with the name of who highlighted, and
// the FAQ itself. It reads no data from the web, so it also serves to draw the empty tree at the
// start.
void TfrDestacaFAQsWeb::CarregarTreeView()
{
    tvFAQsDestacados->setUpdatesEnabled(false);
    tvFAQsDestacados->clear();
    QList<QTreeWidgetItem *> raizes;
    // All four roots are created even without highlights, in order, so that Ordem - 1 is a valid
    // index here and the root's index + 1 gives the position in tvFAQsDestacadosChange.
    for (int p = 1; p <= 4; ++p) raizes << new QTreeWidgetItem(tvFAQsDestacados, {QStringLiteral("Posição %1").arg(p)});
    for (const TRegistroFAQ &f : std::as_const(FDestaques)) {
        // Any other position would index outside raizes.
        if (f.Ordem < 1 || f.Ordem > 4) continue;
        const QString textoData = f.DataInicial.toString("dd/MM/yyyy") + " - " + f.DataFinal.toString("dd/MM/yyyy") +
                                  " (" + FNomesQuemDestacou.value(f.QuemDestacou) + ")";
        QTreeWidgetItem *raiz = raizes[f.Ordem - 1];
        QTreeWidgetItem *data = nullptr;
        // Highlights of the same position with equal dates and the same name share one period
        // node, found by comparing its text; the first of them creates it.
        for (int i = 0; i < raiz->childCount() && !data; ++i)
            if (raiz->child(i)->text(0) == textoData) data = raiz->child(i);
        if (!data) data = new QTreeWidgetItem(raiz, {textoData});
        // The title goes in last, so a "%1" inside it is not taken for a place marker.
        auto *no = new QTreeWidgetItem(data, {QStringLiteral("%1 - %2").arg(f.FaqId).arg(f.NomeFAQ)});
        no->setData(0, kId, f.Id);
        no->setData(0, kFaqId, f.FaqId);
        no->setData(0, kInicio, f.DataInicial);
        no->setData(0, kFim, f.DataFinal);
    }
    tvFAQsDestacados->expandAll();
    tvFAQsDestacados->setUpdatesEnabled(true);
    // Clearing the tree deleted the item this id came from, so the selection and the two delete
    // controls are reset together.
    FIdSelecionado = 0;
    btExcluir->setEnabled(false);
    miExcluir->setVisible(false);
}

void TfrDestacaFAQsWeb::tvFAQsDestacadosChange()
{
    QTreeWidgetItem *no = tvFAQsDestacados->currentItem();
    // There may be no current item; the form then keeps its values.
    if (!no) return;
    // Whatever level was clicked, the position comes from the root above it, so choosing an empty
    // position is enough to fill edORDEM for a new highlight.
    QTreeWidgetItem *raiz = no;
    while (raiz->parent()) raiz = raiz->parent();
    const int posicao = tvFAQsDestacados->indexOfTopLevelItem(raiz) + 1;
    edORDEM->setValue(posicao);
    miDestacarFaq->setText(QStringLiteral("Destacar FAQ na posição %1").arg(posicao));
    const bool comRegistro = no->data(0, kId).toInt() > 0;
    if (comRegistro) {
        edFAQID->setText(QString::number(no->data(0, kFaqId).toInt()));
        edDATAINI->setDate(no->data(0, kInicio).toDate());
        edDATAFIM->setDate(no->data(0, kFim).toDate());
    }
    // Selecting a position or period node sets this back to 0, so an earlier highlight cannot be
    // deleted by mistake.
    FIdSelecionado = comRegistro ? no->data(0, kId).toInt() : 0;
    btExcluir->setEnabled(comRegistro);
    miExcluir->setVisible(comRegistro);
}

// Sends up to three statements, each from the handler of the one before: is the FAQ published, is
// the position free in the period, and then the insert. Any failure, a missing FAQ, a taken
// position or a "Não" ends the chain with nothing inserted.
void TfrDestacaFAQsWeb::btIncluirClick()
{
    if (ocupado()) return;
    const int faq = faqDigitado();
    // Form values are copied at the click. The fields stay editable while the statements run, and
    // the insert must use the same system, position and period that the count was made for.
    const QVariantMap periodo{{"codsis", getSistemaSelecionado()}, {"ordem", edORDEM->value()},
                              {"inicio", iso(edDATAINI->date())}, {"fim", iso(edDATAFIM->date())}};
    WebGetSqlMe(InstrucoesWeb::PerguntaPublicada, {{"faqid", faq}}, [this, faq, periodo](const TWebGetSql &pergunta) {
        if (!pergunta.Sucesso) return naoDestacou(pergunta);
        if (pergunta.RecordCount() == 0) {
            // The dialog may outlive the window, so the pointer is taken before it opens and
            // tested before the field is used.
            QPointer<TfrDestacaFAQsWeb> eu(this);
            DlgWarOk(QStringLiteral("FAQ %1 não encontrado ou disponível apenas para funcionários QTX!").arg(faq));
            if (eu) edFAQID->setFocus();
            return;
        }
        WebGetSqlMe(InstrucoesWeb::ContaDestaquesNoPeriodo, periodo, [this, faq, periodo](const TWebGetSql &conta) {
            if (!conta.Sucesso) return naoDestacou(conta);
            QPointer<TfrDestacaFAQsWeb> eu(this);
            // The answer is a single number in row 0, column 0; one existing highlight is enough
            // to refuse the new one.
            if (conta.AsInteger(0, 0) >= 1) {
                DlgWarOk("Já existe um FAQ cadastrado nesse periodo e nessa posição");
                if (eu) edFAQID->setFocus();
                return;
            }
            // The question comes first in the condition because the window can vanish while it is
            // open; eu has to be tested after the answer.
            if (!confirma(QStringLiteral("Deseja destacar o ^F^A^Q %1?").arg(faq)) || !eu) return;
            // The captured map is constant inside the closure, so the two extra values go into a
            // copy.
            QVariantMap valores = periodo;
            valores.insert("faqid", faq);
            valores.insert("quem", QString::number(WP_PERSONALIZACAO_CODIGO));
            WebGetSqlMe(InstrucoesWeb::InsereDestaque, valores, [this](const TWebGetSql &r) {
                if (!r.Sucesso) return naoDestacou(r);
                QPointer<TfrDestacaFAQsWeb> eu(this);
                DlgInfOk("FAQ destacado!");
                // The tree is read again from the web instead of adding a node here, which also
                // brings the new id needed to delete it.
                if (eu) atualizaTreeView();
            });
        });
    });
}

void TfrDestacaFAQsWeb::naoDestacou(const TWebGetSql &r) { DlgErroOk("Não foi possível destacar o FAQ \n" + r.Erro); }

void TfrDestacaFAQsWeb::btExcluirClick()
{
    // tvFAQsDestacadosChange can enable the button while a statement is running, so both
    // conditions are tested here again.
    if (FIdSelecionado <= 0 || ocupado()) return;
    const int faq = faqDigitado();
    // Both numbers are fixed before the question opens, so a tree rebuilt or a selection changed
    // meanwhile does not alter what is deleted.
    const int id = FIdSelecionado;
    QPointer<TfrDestacaFAQsWeb> eu(this);
    if (!confirma(QStringLiteral("^Deseja retirar o destaque do ^F^A^Q %1 selecionado?").arg(faq)) || !eu) return;
    WebGetSqlMe(InstrucoesWeb::ExcluiDestaque, {{"faqid", faq}, {"id", id}}, [this](const TWebGetSql &r) {
        if (r.Sucesso) atualizaTreeView();
    });
}

void TfrDestacaFAQsWeb::btVisualizarClick()
{
    const int faq = faqDigitado();
    if (faq <= 0 || ocupado()) return;
    WebGetSqlMe(InstrucoesWeb::PerguntaFAQ, {{"faqid", faq}}, [this, faq](const TWebGetSql &r) { mostraPrevia(faq, r); });
}

void TfrDestacaFAQsWeb::mostraPrevia(int faq, const TWebGetSql &r)
{
    if (!r.Sucesso || r.RecordCount() == 0) return;
    // Refilling the labels with the usual FAQs first removes the text of an earlier preview,
    // perhaps at another position. It must come before the chosen label is overwritten.
    TUtil_FAQs::addFAQsLabel(FListaLabelTavex, TUtil_FAQs::getFAQs(TTypeSistema(WP_SISTEMA)));
    const int posicao = edORDEM->value() - 1;
    // Without labels from SetListaObj, or with fewer labels than positions, there is nowhere to
    // show the preview.
    if (posicao < 0 || posicao >= FListaLabelTavex.size()) return;
    QString pergunta = semQuebrasETags(r.AsString(0, 0));
    // The result never exceeds 170 characters: a title of 171 is cut to 167 plus three dots, one
    // of exactly 170 stays whole.
    if (pergunta.size() > 170) pergunta = pergunta.left(167) + "...";
    QLabel *l = FListaLabelTavex[posicao];
    l->setText(QStringLiteral("FAQ %1 - %2").arg(faq).arg(pergunta));
    QPalette cor = l->palette();
    cor.setColor(QPalette::WindowText, Qt::red); // red only in this preview
    l->setPalette(cor);
    l->show();
    lbInfoFaq->show();
}

void TfrDestacaFAQsWeb::miDestacarFaqClick()
{
    // Only the FAQ number is emptied; edORDEM keeps the position that the selected tree node gave
    // it.
    edFAQID->clear();
    edFAQID->setFocus();
}
