// The BI chat assistant's window (demonstration): a plain conversation panel docked on
// the right of the work area when its parameter list says POSICAO=DIREITA.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "classestavexbase.h"
#include "simples_qtx.h"

class TfrChatOstrelWeb : public TfrSimples_QTX {
    Q_OBJECT
public:
    explicit TfrChatOstrelWeb(QObject *owner) : TfrSimples_QTX(owner)
    {
        setObjectName("frChatOstrelWeb");
        setWindowTitle("Assistente BI");
        auto *lay = new QVBoxLayout(this);
        auto *conversa = new QTextEdit;
        conversa->setObjectName("mmConversa");
        conversa->setReadOnly(true);
        conversa->setPlainText("Olá! Sou o assistente do BI. Pergunte sobre os seus painéis e indicadores.");
        lay->addWidget(conversa);
        auto *pergunta = new QLineEdit;
        pergunta->setObjectName("edPergunta");
        pergunta->setPlaceholderText("Digite sua pergunta...");
        lay->addWidget(pergunta);
        resize(340, 460);
    }

    void SetListaObj(const TListaObj &prListaObj) override
    {
        TfrSimples_QTX::SetListaObj(prListaObj);
        for (QObject *o : prListaObj)
            if (o && o->property("POSICAO").toString() == QLatin1String("DIREITA")) m_direita = true;
    }
    bool dockadoADireita() const { return m_direita; }

protected:
    void showEvent(QShowEvent *e) override
    {
        TfrSimples_QTX::showEvent(e);
        if (!m_direita) return;
        // Once the window is placed, it takes the right edge of the work area.
        QTimer::singleShot(0, this, [this] {
            auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
            if (!sub || !sub->mdiArea()) return;
            const QSize area = sub->mdiArea()->viewport()->size();
            sub->setGeometry(area.width() - sub->width(), 0, sub->width(), area.height());
        });
    }

private:
    bool m_direita = false;
};

TAVEX_REGISTRA_CLASSE(TfrChatOstrelWeb)

#include "chatostrel.moc"
