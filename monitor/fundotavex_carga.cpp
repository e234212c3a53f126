// The banner's load from the server, away from the main window: one load at a time, its
// picture handed to the window on the main thread.
#include <QImage>
#include <QThread>

#include "fundotavex.h"
#include "imagens.h"
#include "publicas.h"

TFundoTavex::~TFundoTavex() { encerraCarga(); }

void TFundoTavex::encerraCarga()
{
    // The load's answer goes nowhere now; the loader is let finish (its wait is bounded).
    m_pendente.reset();
    if (m_carga) {
        m_carga->wait();
        m_carga.reset();
    }
}

bool TFundoTavex::carregando() const { return m_carga || m_pendente; }

void TFundoTavex::carrega(const Pedido &pedido)
{
    if (m_carga) {
        // Whatever was asked meanwhile is asked once more after the load under way.
        Pedido p = pedido;
        if (m_pendente) p.resize = p.resize || m_pendente->resize;
        m_pendente = p;
        return;
    }
    const Pedido p = pedido;
    m_carga.reset(QThread::create([this, p] {
        QImage imagem;
        bool resposta = false;
        try {
            resposta = LoadWallpaper(p.tamanho.width(), p.tamanho.height(), p.resize, false, &imagem, 0);
        } catch (...) {
            resposta = false;
        }
        QMetaObject::invokeMethod(
            this, [this, imagem, resposta, p] { terminaCarga(imagem, resposta, p.pelaResposta); },
            Qt::QueuedConnection);
    }));
    m_carga->start();
}

void TFundoTavex::terminaCarga(const QImage &imagem, bool resposta, bool pelaResposta)
{
    if (!m_carga) return; // ended without waiting for its answer
    m_carga->wait();
    m_carga.reset();
    // A load that wrote no picture leaves the last banner as it is.
    if (!imagem.isNull()) wpWallpaper = imagem;
    globalSetBackgroundImage(pelaResposta ? resposta : WP_PERSONALIZACAO_CODIGO != 50);
    if (m_pendente) {
        const Pedido p = *m_pendente;
        m_pendente.reset();
        carrega(p);
    }
    emit wallpaperCarregado();
}
