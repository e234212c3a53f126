// A demonstration screen that ends the shell with each kind of fatal fault (a memory fault,
// also with a pop-up menu open or on a worker thread, an abort, a fatal Qt message, an
// exception of a type nobody handles), so that the fault handling (error dialog, report,
// exit code) can be shown and tested. No menu entry opens it; the screen loader opens it by
// class name.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <thread>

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
        lay->addWidget(new QLabel("Cada botão abaixo provoca uma falha: o sistema será encerrado."));
        botao(lay, "btFalha", "Provocar &falha", [] { falha(s_nulo); });
        botao(lay, "btFalhaMenu", "Falha com um &menu aberto", [this] { falhaComMenu(); });
        botao(lay, "btFalhaLinha", "Falha em outra &linha de execução", [] {
            std::thread([] { falha(s_nulo); }).detach();
        });
        botao(lay, "btAborta", "&Abortar", [] { std::abort(); });
        botao(lay, "btErroFatal", "&Erro fatal do Qt", [] { qFatal("Erro fatal de demonstração"); });
        botao(lay, "btExcecaoDesconhecida", "Exceção de tipo &desconhecido", [] { throw ExcecaoDemo{42}; });
    }

    // Kept out of the optimiser's sight, so the read really happens.
    static inline const volatile int *volatile s_nulo = nullptr;

    // Reads through the pointer it is given (null): an access violation on a read.
    [[gnu::noinline, gnu::no_sanitize("undefined")]] static int falha(const volatile int *p) { return *p; }

    // Derives from nothing the shell knows.
    struct ExcecaoDemo {
        int codigo;
    };

private:
    template <typename F> void botao(QVBoxLayout *lay, const char *nome, const char *texto, F acao)
    {
        auto *bt = new QPushButton(QString::fromUtf8(texto));
        bt->setObjectName(QLatin1String(nome));
        connect(bt, &QPushButton::clicked, this, acao);
        lay->addWidget(bt);
    }

    // A pop-up menu holds the pointer and keyboard grab while it is open: the fault comes
    // once it is up.
    void falhaComMenu()
    {
        auto *menu = new QMenu(this);
        menu->setObjectName("pmFalhaDemo");
        menu->addAction("Entrada do menu");
        menu->popup(mapToGlobal(rect().center()));
        aguardaMenu(menu);
    }
    static void aguardaMenu(QMenu *menu)
    {
        QTimer::singleShot(300, menu, [menu] {
            if (menu->isVisible() && QApplication::activePopupWidget() == menu) falha(s_nulo);
            else aguardaMenu(menu);
        });
    }
};

TAVEX_REGISTRA_CLASSE(TfrFalhaDemo)

#include "tela_falha.moc"
