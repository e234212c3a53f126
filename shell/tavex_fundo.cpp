// The window's background: the installation's picture for the size of the work area,
// and the server's banner at its foot.
#include <QLabel>
#include <QMdiArea>

#include "imagens.h"
#include "tavex.h"

namespace {
// The size the banner was last asked for: a resize to the same size asks no server.
QPoint g_tamanhoBanner;
}

void TfrTavex::SetBackGroudImage(bool Resize)
{
    auto *fundo = findChild<QLabel *>("imFundo");
    if (!fundo || !m_mdi) return;
    const QSize area = m_mdi->viewport()->size();
    const QPoint tamanho = getWallapaperSize(area.width(), area.height(), false);
    QImage imagem = TPackagesUtils::GetWallpaper(qMax(tamanho.x(), area.width()), qMax(tamanho.y(), area.height()),
                                                 wpTavexTipo, wpTavexBrasao);
    if (!imagem.isNull()) {
        fundo->setPixmap(
            QPixmap::fromImage(imagem.scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
        fundo->setGeometry(m_mdi->viewport()->rect());
        fundo->lower();
        fundo->show();
    }
    auto *banner = findChild<QLabel *>("imFundo2");
    if (!banner) return;
    const QPoint tamanhoBanner = getWallapaperSize(area.width(), area.height(), true);
    if (Resize || tamanhoBanner != g_tamanhoBanner) {
        g_tamanhoBanner = tamanhoBanner;
        LoadWallpaper(tamanhoBanner.x(), tamanhoBanner.y(), Resize, false, &wpWallpaper, 0);
    }
    if (isWallpaperPersonalizado() || wpWallpaper.width() + wpWallpaper.height() <= 0) {
        banner->hide();
        return;
    }
    banner->setPixmap(QPixmap::fromImage(wpWallpaper));
    banner->resize(wpWallpaper.size());
    banner->move((area.width() - wpWallpaper.width()) / 2, area.height() - wpWallpaper.height());
    banner->show();
    banner->raise();
}
