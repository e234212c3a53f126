/*
 * Runs a subclass's query for the typed text, shows the rows in a grid and passes the accepted one
 * back to the subclass. Each text change goes through atualiza, which fills m_linhas with the raw
 * values and the grid with their text; a row number means the same in both, so the grid must not
 * be sorted on its own. Double click, the button and Enter meet in escolheAtual, which ends the
 * form only if escolhe agrees.
 */
#include "escolhalista.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "excecoes.h"
#include "sqlmgr.h"

// Builds the widgets but reads nothing: preparaConsulta is still pure virtual here, so the
// subclass calls atualiza from its own constructor.
TfrEscolhaLista::TfrEscolhaLista(QObject *owner, const QString &titulo, const QList<Coluna> &colunas)
    : TForm(owner), m_colunas(colunas)
{
    setWindowTitle(titulo);
    auto *lay = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel("&Pesquisar:", this);
    m_pesquisa = new QLineEdit(this);
    m_pesquisa->setObjectName("edPesquisa");
    m_pesquisa->setPlaceholderText("Digite parte do nome, o código ou o documento...");
    rotulo->setBuddy(m_pesquisa);
    topo->addWidget(rotulo);
    topo->addWidget(m_pesquisa, 1);
    lay->addLayout(topo);
    m_grade = new QTableWidget(0, int(colunas.size()), this);
    m_grade->setObjectName("grDados");
    QStringList cabecalhos;
    for (const Coluna &c : colunas) cabecalhos << QString::fromUtf8(c.cabecalho);
    m_grade->setHorizontalHeaderLabels(cabecalhos);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    // A hidden column keeps its index, so grid columns and m_colunas stay aligned.
    for (int c = 0; c < colunas.size(); ++c) m_grade->setColumnHidden(c, colunas[c].oculta);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(m_grade, 1);
    m_mensagem = new QLabel(this);
    m_mensagem->setObjectName("lbMensagem");
    m_mensagem->setWordWrap(true);
    lay->addWidget(m_mensagem);
    criaBotoesOkCancelar(lay, "&Escolher", [this] { escolheAtual(); });
    connect(m_pesquisa, &QLineEdit::textChanged, this, [this] { atualiza(); });
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { escolheAtual(); });
    // Without the filters the focused child would see the keys first and could keep them from the
    // form.
    m_pesquisa->installEventFilter(this);
    m_grade->installEventFilter(this);
    setFocusProxy(m_pesquisa);
    resize(620, 380);
}

int TfrEscolhaLista::atualiza()
{
    // Emptied before the query, so that after a refusal or a failed Open no stale row can be
    // chosen.
    m_linhas.clear();
    m_grade->setRowCount(0);
    const QString filtro = m_pesquisa->text().trimmed();
    TSQLMGRDoPool q;
    QString motivo;
    if (!preparaConsulta(q.get(), filtro, &motivo)) {
        m_mensagem->setText(motivo);
        return 0;
    }
    try {
        q->Open();
    } catch (const Exception &e) {
        m_mensagem->setText("Não foi possível ler os dados: " + e.Message());
        return 0;
    }
    for (q->First(); !q->Eof(); q->Next()) {
        QVector<QVariant> linha;
        for (const Coluna &c : std::as_const(m_colunas)) linha << q->FN(QLatin1String(c.campo));
        m_linhas << linha;
    }
    m_grade->setRowCount(int(m_linhas.size()));
    for (int l = 0; l < m_linhas.size(); ++l)
        for (int c = 0; c < m_colunas.size(); ++c) {
            const QVariant v = m_linhas[l][c];
            // Only the shown text is formatted; valor still returns the original date.
            const QString texto = v.typeId() == QMetaType::QDate ? v.toDate().toString("dd/MM/yyyy") : v.toString();
            m_grade->setItem(l, c, new QTableWidgetItem(texto));
        }
    if (m_linhas.isEmpty()) {
        m_mensagem->setText(mensagemVazia(filtro));
    } else {
        // Selecting the first row lets Enter choose right after typing.
        m_grade->selectRow(0);
        m_mensagem->setText(QStringLiteral("%1 encontrado(s). Enter escolhe, Esc cancela.").arg(m_linhas.size()));
    }
    return int(m_linhas.size());
}

// Looks the column up by its query name, case included. A row out of range or an unknown name
// gives an invalid QVariant, which toInt turns into 0.
QVariant TfrEscolhaLista::valor(int linha, const char *campo) const
{
    for (int c = 0; c < m_colunas.size(); ++c)
        if (qstrcmp(m_colunas[c].campo, campo) == 0) return m_linhas.value(linha).value(c);
    return {};
}

bool TfrEscolhaLista::escolheAtual()
{
    const int linha = m_grade->currentRow();
    if (linha < 0 || linha >= m_linhas.size()) {
        if (!m_linhas.isEmpty()) m_mensagem->setText("Escolha uma linha da lista.");
        return false;
    }
    if (!escolhe(linha)) return false;
    encerra(mrOk);
    return true;
}

void TfrEscolhaLista::encerra(int resultado)
{
    TUtilForms_QTX::encerra(this, resultado);
}

// Takes the keys that the focused widget did not consume; returning early keeps the base form from
// handling them too.
void TfrEscolhaLista::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        encerra(mrCancel);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        escolheAtual();
        return;
    }
    TForm::keyPressEvent(e);
}

// The search line hands the arrow keys to the grid; Enter and Esc act from either.
bool TfrEscolhaLista::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            escolheAtual();
            return true;
        case Qt::Key_Escape:
            encerra(mrCancel);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (o == m_pesquisa && m_grade->rowCount() > 0) {
                const int passo = k->key() == Qt::Key_Up ? -1 : k->key() == Qt::Key_Down ? 1
                                 : k->key() == Qt::Key_PageUp ? -10 : 10;
                // The target row is clamped: PageDown from row 3 of 8 gives 13, cut to 7, and with
                // no current row (-1) Down gives 0.
                m_grade->selectRow(qBound(0, m_grade->currentRow() + passo, m_grade->rowCount() - 1));
                return true;
            }
            break;
        default:
            break;
        }
    }
    return TForm::eventFilter(o, e);
}
