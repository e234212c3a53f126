// The tax-books plug-in: its menu form and its own screens.
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "campos.h"
#include "classestavexbase.h"
#include "formmenu.h"
#include "simples_qtx.h"

TAVEX_FORM_MENU(TfrEscritaFiscal)

// ICMS assessment of a period: the period and the totals of the assessment.
class TfrApuracaoICMS : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrApuracaoICMS(QObject *owner) : TfrSimples_QTX(owner)
    {
        setObjectName("frApuracaoICMS");
        setWindowTitle("Apuração do ICMS");
        auto *f = new QFormLayout(this);
        auto *periodo = new QLineEdit;
        periodo->setObjectName("edPeriodo");
        periodo->setInputMask("99/9999");
        f->addRow("&Período:", periodo);
        auto *uf = new QComboBox;
        uf->setObjectName("cbUF");
        uf->addItems({"SP", "RJ", "MG", "PR", "SC", "RS", "BA", "GO", "DF"});
        f->addRow("&UF:", uf);
        adicionaCampos(f, {{"edDebitos", "&Débitos:"}, {"edCreditos", "&Créditos:"}, {"edSaldo", "&Saldo a recolher:"}},
                       "0,00", Qt::AlignRight);
        resize(420, 220);
    }
};

TAVEX_REGISTRA_CLASSE(TfrApuracaoICMS)

#include "escritafiscal.moc"
