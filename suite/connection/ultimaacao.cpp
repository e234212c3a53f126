/*
 * Keeps the time of the user's latest key press, mouse press or wheel turn in a global. instala
 * hangs an event filter on the application object, which sees events before their receivers do and
 * stamps the global through agora(). The same replaceable clock therefore serves the filter and
 * other callers.
 */
#include "ultimaacao.h"

#include <QCoreApplication>
#include <QEvent>

QDateTime FDataHoraUltimaAcao;

namespace {
std::function<QDateTime()> g_relogio;

// Notes the time of every press: one switch per event, nothing else.
class FiltroAcoes : public QObject {
public:
    explicit FiltroAcoes(QObject *app) : QObject(app) { setObjectName(kNome); }
    static constexpr const char *kNome = "FiltroAcoesUsuario";

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            FDataHoraUltimaAcao = TAcaoUsuario::agora();
            break;
        default:
            break;
        }
        // The base class answers false, so the event goes on to its receiver.
        return QObject::eventFilter(o, e);
    }
};
}

void TAcaoUsuario::instala()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The filter is found again by its object name among the application's direct children, which
    // makes a repeated call do nothing.
    if (!app || app->findChild<QObject *>(FiltroAcoes::kNome, Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new FiltroAcoes(app));
}

QDateTime TAcaoUsuario::agora() { return g_relogio ? g_relogio() : QDateTime::currentDateTime(); }

void TAcaoUsuario::defineRelogio(std::function<QDateTime()> relogio) { g_relogio = std::move(relogio); }
