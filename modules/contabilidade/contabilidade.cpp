// The accounting plug-in: its menu form and its own screens.
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "classestavexbase.h"
#include "formmenu.h"
#include "simples_qtx.h"

// Declares the plug-in's menu form and a screen that shows a fixed chart of accounts as a tree.
// The accounts are a flat table in the constructor, and the hierarchy comes from the dots in their
// codes; no database is read.
TAVEX_FORM_MENU(TfrContabilidade)

// The referential chart of accounts, as a tree of synthetic and analytic accounts.
class TfrPlanoContas : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrPlanoContas(QObject *owner) : TfrSimples_QTX(owner)
    {
        setObjectName("frPlanoContas");
        setWindowTitle("Plano de contas");
        auto *lay = new QVBoxLayout(this);
        auto *arvore = new QTreeWidget;
        arvore->setObjectName("tvContas");
        arvore->setHeaderLabels({"Conta", "Descrição", "Tipo"});
        struct Conta { const char *codigo, *descricao; };
        // Parents must come before their children, since each row looks up its parent among the
        // items already created.
        const Conta contas[] = {{"1", "ATIVO"}, {"1.1", "ATIVO CIRCULANTE"}, {"1.1.1", "Caixa e equivalentes"},
                                {"1.1.2", "Clientes"}, {"1.2", "ATIVO NÃO CIRCULANTE"}, {"1.2.3", "Imobilizado"},
                                {"2", "PASSIVO"}, {"2.1", "PASSIVO CIRCULANTE"}, {"2.1.1", "Fornecedores"},
                                {"2.1.2", "Obrigações trabalhistas"}, {"2.3", "PATRIMÔNIO LÍQUIDO"},
                                {"3", "RECEITAS"}, {"3.1", "Receita bruta de vendas"}, {"4", "CUSTOS E DESPESAS"},
                                {"4.1", "Custo das mercadorias vendidas"}, {"4.2", "Despesas administrativas"}};
        // Maps each code to its tree item for the parent lookup; the tree owns the items, the map
        // only points at them.
        QHash<QString, QTreeWidgetItem *> itens;
        for (const Conta &c : contas) {
            const QString codigo = QString::fromLatin1(c.codigo);
            const int ponto = codigo.lastIndexOf('.');
            // The parent's code is everything before the last dot: "1.1.2" has it at index 3,
            // giving "1.1". "1" has no dot and becomes a root, as would a code whose parent is not
            // in the map.
            auto *pai = ponto < 0 ? nullptr : itens.value(codigo.left(ponto));
            auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
            item->setText(0, codigo);
            item->setText(1, QString::fromUtf8(c.descricao));
            // Depth decides the type: "1.1.2" has two dots and is "Analítica", while "1.1" has one
            // and is "Sintética".
            item->setText(2, codigo.count('.') >= 2 ? "Analítica" : "Sintética");
            itens.insert(codigo, item);
        }
        // Runs after the loop because it expands only the items that exist at that moment.
        arvore->expandAll();
        arvore->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        lay->addWidget(arvore);
        resize(520, 420);
    }
};

TAVEX_REGISTRA_CLASSE(TfrPlanoContas)

#include "contabilidade.moc"
