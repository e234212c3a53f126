// A demonstration screen that ends the shell with a memory fault, so that the fault
// handling (error dialog, report, exit code) can be shown and tested. No menu entry
// opens it; the screen loader opens it by class name.
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "classestavexbase.h"
#include "simples_qtx.h"

class TfrFalhaDemo : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrFalhaDemo(QObject *owner) : TfrSimples_QTX(owner)
    {
        setObjectName("frFalhaDemo");
        setWindowTitle("Demonstração de falha");
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(new QLabel("O botão abaixo lê o endereço zero: o sistema será encerrado."));
        auto *bt = new QPushButton("Provocar &falha");
        bt->setObjectName("btFalha");
        connect(bt, &QPushButton::clicked, this, [] { falha(s_nulo); });
        lay->addWidget(bt);
    }

    // Kept out of the optimiser's sight, so the read really happens.
    static inline const volatile int *volatile s_nulo = nullptr;

    // Reads through the pointer it is given (null): an access violation on a read.
    [[gnu::noinline, gnu::no_sanitize("undefined")]] static int falha(const volatile int *p) { return *p; }
};

TAVEX_REGISTRA_CLASSE(TfrFalhaDemo)

#include "tela_falha.moc"
