/*
 * Paints the splash picture in memory and writes it to disk as a bitmap. The background is the
 * customised wallpaper when it loads, else a drawn gradient; the texts and one circle per unit of
 * prQtdBrasao go on top. Both methods join the folder and file name directly, so prPasta must end
 * with a separator.
 */
#include "splashmodulos.h"

#include <QDate>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>

#include "nomesistema.h"

QImage TSplashModulos::MontaImagem(const QString &prPasta, int prTipo, int prQtdBrasao, bool prNovoVisual,
                                   const QString &prWallpaperPersonalizado)
{
    QImage img(450, 200, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QImage fundo = prWallpaperPersonalizado.isEmpty()
                             ? QImage()
                             : QImage(QFileInfo(prWallpaperPersonalizado).isAbsolute()
                                          ? prWallpaperPersonalizado
                                          : prPasta + prWallpaperPersonalizado);
    if (!fundo.isNull()) {
        // Stretched to the full 450 x 200, whatever the picture's proportions.
        p.drawImage(img.rect(), fundo);
    } else {
        QLinearGradient g(0, 0, 450, 200);
        g.setColorAt(0, prNovoVisual ? QColor(0, 70, 140) : QColor(40, 40, 90));
        g.setColorAt(1, prNovoVisual ? QColor(0, 150, 200) : QColor(90, 90, 150));
        p.fillRect(img.rect(), g);
        p.setPen(QColor(255, 255, 255, 40));
        // Starting at -200 lets the slanted lines cover the left corner too: the first runs from
        // (-200, 200) to (0, 0), the next from (-176, 200) to (24, 0).
        for (int i = -200; i < 450; i += 24) p.drawLine(i, 200, i + 200, 0);
    }
    p.setPen(Qt::white);
    QFont f("DejaVu Sans", 30, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(24, 40, 400, 60), Qt::AlignLeft | Qt::AlignVCenter, TControleNomeSistema::nomeSistema());
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(26, 100, 400, 24), Qt::AlignLeft, "Sistemas para escritórios de contabilidade");
    f.setPointSize(8);
    p.setFont(f);
    p.drawText(QRect(26, 170, 400, 16), Qt::AlignLeft,
               QStringLiteral("Carregando...   %1").arg(QDate::currentDate().year()));
    // Clamped to 0..5; with 3 the circles are centred at x = 400, 378 and 356.
    for (int i = 0; i < qBound(0, prQtdBrasao, 5); ++i)
        p.drawEllipse(QPoint(400 - i * 22, 176), 8, 8);
    Q_UNUSED(prTipo);
    return img;
}

void TSplashModulos::Grava(const QString &prPasta, const QImage &prImagem)
{
    // QSaveFile writes to a temporary file until commit, so a failed save leaves the previous
    // picture intact.
    QSaveFile f(prPasta + "splash.bmp");
    if (!f.open(QIODevice::WriteOnly)) return;
    if (!prImagem.save(&f, "BMP")) {
        f.cancelWriting();
        return;
    }
    f.commit();
}
