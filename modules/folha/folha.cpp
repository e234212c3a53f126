// The payroll plug-in: its menu form and its own screens.
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "campos.h"
#include "classestavexbase.h"
#include "formmenu.h"
#include "simples_qtx.h"

TAVEX_FORM_MENU(TfrFolha)

// Employee record: the fields of the payroll's main register.
class TfrCadFuncionario : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrCadFuncionario(QObject *owner) : TfrSimples_QTX(owner)
    {
        setObjectName("frCadFuncionario");
        setWindowTitle("Cadastro de funcionários");
        auto *f = new QFormLayout(this);
        adicionaCampos(f, {{"edMatricula", "&Matrícula:"}, {"edNome", "&Nome:"}, {"edCPF", "&CPF:"},
                           {"edPIS", "&PIS:"}, {"edAdmissao", "&Admissão:"}, {"edCargo", "Car&go:"},
                           {"edSalario", "&Salário:"}});
        resize(480, 300);
    }
};

// Payroll report: takes the companies to print as its parameter list.
class TfrRelFolhaPagamento : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrRelFolhaPagamento(QObject *owner) : TfrSimples_QTX(owner)
    {
        setObjectName("frRelFolhaPagamento");
        setWindowTitle("Relatório da folha de pagamento");
        auto *lay = new QVBoxLayout(this);
        m_titulo = new QLabel("Nenhuma empresa selecionada.");
        m_titulo->setObjectName("lbParametros");
        lay->addWidget(m_titulo);
        m_lista = new QListWidget;
        m_lista->setObjectName("lbEmpresas");
        lay->addWidget(m_lista);
        resize(420, 300);
    }
    void SetListaObj(const TListaObj &prListaObj) override
    {
        TfrSimples_QTX::SetListaObj(prListaObj);
        m_lista->clear();
        for (QObject *o : prListaObj)
            if (o) m_lista->addItem(o->objectName());
        m_titulo->setText(QStringLiteral("%1 empresa(s) selecionada(s).").arg(m_lista->count()));
    }

private:
    QLabel *m_titulo;
    QListWidget *m_lista;
};

TAVEX_REGISTRA_CLASSE(TfrCadFuncionario)
TAVEX_REGISTRA_CLASSE(TfrRelFolhaPagamento)

#include "folha.moc"
