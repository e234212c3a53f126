#include "teclasglobais.h"

#include <QKeyEvent>

Qt::KeyboardModifiers modificadorDaTecla(int tecla)
{
    switch (tecla) {
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: case Qt::Key_AltGr: return Qt::AltModifier;
    case Qt::Key_Shift: return Qt::ShiftModifier;
    default: return Qt::NoModifier;
    }
}

TTeclasModificadoras::TTeclasModificadoras(QObject *dono, std::function<void(int)> aoAcionar)
    : QObject(dono), m_aoAcionar(std::move(aoAcionar))
{
}

bool TTeclasModificadoras::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    // A modifier released while another application is active never reaches us: what
    // was held is forgotten when the application loses the keyboard.
    if (tipo == QEvent::ApplicationDeactivate) {
        m_seguradas = {};
        m_candidata = 0;
        return false;
    }
    // A key reaches the window first and then its widgets: look at it once.
    if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) || !objeto->isWindowType()) return false;
    auto *k = static_cast<QKeyEvent *>(evento);
    if (k->isAutoRepeat()) return false;
    const Qt::KeyboardModifiers daTecla = modificadorDaTecla(k->key());
    constexpr Qt::KeyboardModifiers kMascara = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    if (tipo == QEvent::KeyPress) {
        if (!daTecla) {
            m_outraTecla = true;
            return false;
        }
        m_seguradas &= k->modifiers() | daTecla; // what the key's own state says is no longer held
        if (!(m_seguradas & kMascara)) { // a fresh combination starts
            m_outraTecla = false;
            m_candidata = 0;
        }
        m_seguradas |= daTecla;
        const Qt::KeyboardModifiers agora = m_seguradas & kMascara;
        m_candidata = agora == (Qt::ControlModifier | Qt::AltModifier)     ? 1
                      : agora == (Qt::ControlModifier | Qt::ShiftModifier) ? 2
                      : agora.testFlags(kMascara)                          ? 0
                                                                           : m_candidata;
        return false;
    }
    if (!daTecla) return false;
    m_seguradas &= ~daTecla;
    if (m_candidata && !m_outraTecla && m_aoAcionar) m_aoAcionar(m_candidata);
    m_candidata = 0;
    m_outraTecla = true; // releasing the other modifier does not act again
    return false;
}
