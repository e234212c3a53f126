#include "trabalho.h"

#include <QTimer>

TTrabalho::TTrabalho(QObject *contexto) : m_contexto(contexto)
{
    if (contexto) {
        moveToThread(contexto->thread());
        connect(contexto, &QObject::destroyed, this, [this] { cancela(); });
    }
}

TTrabalho::~TTrabalho() = default;

void TTrabalho::inicia()
{
    if (m_iniciado) return;
    m_iniciado = true;
    QTimer::singleShot(0, this, [this] {
        if (m_terminado) return;
        if (!m_contexto) {
            cancela();
            return;
        }
        m_comecou = true;
        comeca();
    });
}

bool TTrabalho::cancela()
{
    if (m_terminado) return false;
    m_terminado = true;
    m_cancelado = true;
    if (m_comecou) interrompe();
    deleteLater();
    return true;
}

void TTrabalho::defineErro(int codigo, const QString &texto)
{
    m_erro = codigo;
    m_textoErro = texto;
}

void TTrabalho::entregaResultado()
{
    if (m_terminado) return;
    m_terminado = true;
    // Scheduled first: a receiver that raises into the event loop leaves nothing behind.
    deleteLater();
    // The receivers are connected to the context: Qt drops them with it.
    if (m_contexto) emit resultado(this);
}
