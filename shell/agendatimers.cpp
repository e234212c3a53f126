#include "agendatimers.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QTimer>

namespace {
// Reaches QObject's protected question "is this signal connected?" for a timer.
struct Pergunta : QTimer {
    static bool conectado(const QTimer *t)
    {
        return (t->*&Pergunta::isSignalConnected)(QMetaMethod::fromSignal(&QTimer::timeout));
    }
};

// Starts the arrangement timer when a sub-window joins or leaves the area.
class VigiaTelas : public QObject {
public:
    VigiaTelas(QTimer *arranjo, QObject *pai) : QObject(pai), m_arranjo(arranjo) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildRemoved) {
            QObject *filho = static_cast<QChildEvent *>(e)->child();
            // A removed child is already half destroyed: only its widget nature is asked.
            if (m_arranjo && filho && filho->isWidgetType()) m_arranjo->start();
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QTimer> m_arranjo;
};
}

bool TAgendaTimers::temTratador(const QTimer *timer) { return timer && Pergunta::conectado(timer); }

void TAgendaTimers::liga(QTimer *timer)
{
    if (temTratador(timer)) timer->start();
}

void TAgendaTimers::armaAoMudarTelas(QTimer *arranjo, QMdiArea *area)
{
    arranjo->setSingleShot(true);
    arranjo->stop();
    area->viewport()->installEventFilter(new VigiaTelas(arranjo, area));
}
