/*
 * Shows the result of a caller-supplied query in a read-only grid and runs it again whenever the
 * filter text changes. The constructor builds the widgets, connects the filter field to atualiza()
 * and calls it once, so the screen opens already filled. Caller and grid agree by position: the
 * header list sets the column count, and the query must name its result columns C0, C1 and so on
 * to match.
 */
#include "tela_lista.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "excecoes.h"
#include "sqlmgr.h"

TfrTelaLista::TfrTelaLista(QObject *owner, const QString &titulo, const QString &sql, const QStringList &cabecalhos)
    : TfrSimples_QTX(owner), m_sql(sql)
{
    setWindowTitle(titulo);
    auto *lay = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel("&Pesquisar:");
    topo->addWidget(rotulo);
    m_filtro = new QLineEdit;
    rotulo->setBuddy(m_filtro);
    m_filtro->setObjectName("edPesquisa");
    m_filtro->setPlaceholderText("Digite parte do nome...");
    topo->addWidget(m_filtro, 1);
    lay->addLayout(topo);
    m_grade = new QTableWidget(0, int(cabecalhos.size()));
    m_grade->setObjectName("grDados");
    m_grade->setHorizontalHeaderLabels(cabecalhos);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->verticalHeader()->hide();
    m_grade->setWordWrap(false);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(m_grade, 1);
    m_total = new QLabel;
    m_total->setObjectName("lbTotal");
    lay->addWidget(m_total);
    // Each change of the text runs the query again, not just Enter.
    connect(m_filtro, &QLineEdit::textChanged, this, &TfrTelaLista::atualiza);
    resize(640, 400);
    // Must come last: atualiza() uses the filter, the grid and the total label.
    atualiza();
}

void TfrTelaLista::atualiza()
{
    TSQLMGRDoPool q;
    q->setSQL(m_sql);
    q->bind("filtro", m_filtro->text());
    try {
        q->Open();
    } catch (const Exception &e) {
        // On failure the grid keeps the rows of the last successful read; only the label tells of
        // the error.
        m_total->setText("Não foi possível ler os dados: " + e.Message());
        return;
    }
    // Rows must exist before setItem() can place cells in them; shrinking the count also deletes
    // the surplus items.
    m_grade->setRowCount(q->RecordCount());
    int linha = 0;
    for (q->First(); !q->Eof(); q->Next(), ++linha)
        for (int c = 0; c < m_grade->columnCount(); ++c)
            m_grade->setItem(linha, c, new QTableWidgetItem(q->FN(QStringLiteral("C%1").arg(c)).toString()));
    m_total->setText(QStringLiteral("%1 registro(s)").arg(q->RecordCount()));
}
