/*
 * Builds a screen with the report's filter fields above a list of the selected items, shown by
 * object name. The caption starts as the "nothing selected" text and is replaced by the count text
 * whenever a list is handed over.
 */
#include "tela_relatorio.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TfrTelaRelatorio::TfrTelaRelatorio(QObject *owner, const QString &titulo, const QString &nenhum,
                                   const QString &contagem, std::initializer_list<TCampo> filtros)
    : TfrSimples_QTX(owner), m_contagem(contagem)
{
    setWindowTitle(titulo);
    auto *lay = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    adicionaCampos(campos, filtros);
    lay->addLayout(campos);
    m_titulo = new QLabel(nenhum);
    m_titulo->setObjectName("lbParametros");
    lay->addWidget(m_titulo);
    m_lista = new QListWidget;
    m_lista->setObjectName("lbSelecionados");
    lay->addWidget(m_lista, 1);
    resize(420, 300);
}

void TfrTelaRelatorio::SetListaObj(const TListaObj &prListaObj)
{
    TfrSimples_QTX::SetListaObj(prListaObj);
    m_lista->clear();
    // Null entries are skipped, and the caption counts the rows added: three pointers with one
    // null give "2". An empty list shows the count text with 0, not the opening caption.
    for (QObject *o : prListaObj)
        if (o) m_lista->addItem(o->objectName());
    m_titulo->setText(m_contagem.arg(m_lista->count()));
}
