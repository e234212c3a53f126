// The window's background: the installation's picture for the size of the work area.
#include <QLabel>
#include <QMdiArea>

#include "imagens.h"
#include "tavex.h"

void TfrTavex::SetBackGroudImage()
{
    auto *fundo = findChild<QLabel *>("imFundo");
    if (!fundo || !m_mdi) return;
    const QSize area = m_mdi->viewport()->size();
    const QPoint tamanho = getWallapaperSize(area.width(), area.height(), false);
    QImage imagem = TPackagesUtils::GetWallpaper(qMax(tamanho.x(), area.width()), qMax(tamanho.y(), area.height()),
                                                 wpTavexTipo, wpTavexBrasao);
    if (imagem.isNull()) return;
    fundo->setPixmap(QPixmap::fromImage(imagem.scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
    fundo->setGeometry(m_mdi->viewport()->rect());
    fundo->lower();
    fundo->show();
}
