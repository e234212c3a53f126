// Splash pictures (450 x 200): brand gradient, subtle pattern, logo, name, tagline, year, seal.
#include "desenhos.h"
#include "marca.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// desenhaSplash picks one by look and by whether the year is even.
enum class Padrao { Diagonais, Pontos, Hexagonos, Ondas };

// Uses the width and height of the area but not its position, so the area must start at (0, 0).
void desenhaPadrao(QPainter &p, const QRect &area, Padrao padrao)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (padrao) {
    case Padrao::Diagonais:
        p.setPen(QPen(QColor(255, 255, 255, 14), 1));
        // Starting one height to the left lets the slanted lines fill the left corner too: at
        // height 200 the first runs from (-200, 200) to (0, 0).
        for (int x = -area.height(); x < area.width(); x += 12) p.drawLine(x, area.height(), x + area.height(), 0);
        break;
    case Padrao::Pontos:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 26));
        // Every other row is shifted by half a step: row y = 7 starts at x = 7, row y = 21 at x =
        // 14.
        for (int y = 7; y < area.height(); y += 14)
            for (int x = 7 + (y / 14 % 2) * 7; x < area.width(); x += 14) p.drawEllipse(QPointF(x, y), 1.3, 1.3);
        break;
    case Padrao::Hexagonos: {
        p.setPen(QPen(QColor(255, 255, 255, 18), 1));
        const qreal r = 16, w = r * qSqrt(3.0);
        // Hexagons with a corner at the top are w wide and sit 1.5 r (24 pixels) apart vertically,
        // odd rows shifted by half a width so that they interlock. Both loops run past the area so
        // that the edges are filled.
        for (int l = 0; l * r * 1.5 < area.height() + r; ++l)
            for (qreal x = (l % 2) * w / 2; x < area.width() + w; x += w) {
                QPolygonF h;
                for (int k = 0; k < 6; ++k) {
                    const qreal a = qDegreesToRadians(30.0 + k * 60.0);
                    h << QPointF(x + r * qCos(a), l * r * 1.5 + r * qSin(a));
                }
                p.drawPolygon(h);
            }
        break;
    }
    case Padrao::Ondas:
        p.setPen(QPen(QColor(255, 255, 255, 20), 1.2));
        for (int base = 10; base < area.height() + 20; base += 16) {
            QPainterPath onda;
            onda.moveTo(0, base);
            // The phase depends on the base line, so neighbouring waves are not parallel.
            for (int x = 0; x <= area.width(); x += 4) onda.lineTo(x, base + 5 * qSin(x / 38.0 + base / 30.0));
            p.drawPath(onda);
        }
        break;
    }
    p.restore();
}

}

QImage desenhaSplash(const Entrada &e, QString *erro)
{
    Identidade id;
    // leIdentidade accepts background names as well; those carry a size, and that is how they are
    // told apart and refused here.
    if (!leIdentidade(e.nome, &id) || id.tamanho.isValid()) {
        *erro = e.origem + ": " + e.nome + " is not a splash name (iSplashScreen<Tavex|NovoVisual>[year][_type_seal])";
        return {};
    }
    const Paleta cores = paleta(id);
    QImage img(450, 200, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, img.width(), img.height());
    g.setColorAt(0, cores.escuro);
    g.setColorAt(1, cores.claro);
    p.fillRect(img.rect(), g);
    // A missing year is 0 and counts as even. For Tavex, 2024 gives diagonals and 2023 dots.
    const bool par = id.ano % 2 == 0;
    desenhaPadrao(p, img.rect(), id.novoVisual ? (par ? Padrao::Hexagonos : Padrao::Ondas)
                                               : (par ? Padrao::Diagonais : Padrao::Pontos));
    QRadialGradient brilho(QPointF(410, 10), 280);
    brilho.setColorAt(0, QColor(255, 255, 255, 60));
    brilho.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), brilho);

    // accent sweep along the bottom
    QPainterPath curva;
    curva.moveTo(0, 182);
    curva.cubicTo(150, 160, 300, 206, 450, 170);
    curva.lineTo(450, 200);
    curva.lineTo(0, 200);
    curva.closeSubpath();
    p.fillPath(curva, QColor(255, 255, 255, 24));
    QPainterPath fio;
    fio.moveTo(0, 182);
    // Same curve as the top edge of the fill above, left open so that the sides and bottom get no
    // stroke; change both together.
    fio.cubicTo(150, 160, 300, 206, 450, 170);
    QColor destaque = cores.destaque;
    destaque.setAlpha(170);
    p.strokePath(fio, QPen(destaque, 1.5));

    desenhaLogo(p, QRectF(30, 46, 52, 52), Qt::white, cores.escuro, cores.destaque);
    desenhaTexto(p, nomeProduto(), QPointF(96, 94), 50, Qt::white, true);
    p.fillRect(QRectF(32, 116, 64, 3), cores.destaque);
    desenhaTexto(p, slogan(), QPointF(32, 142), 12, QColor(255, 255, 255, 235), false);
    if (id.ano) desenhaTexto(p, QString::number(id.ano), QPointF(434, 26), 12, QColor(255, 255, 255, 200), false, Qt::AlignRight);
    // With radius 40 the seal spans 356 to 436 across and its ribbon ends at 158; its top, at 60,
    // stays clear of the year.
    if (id.selo) desenhaSelo(p, QPointF(396, 100), 40, id.ano);
    p.end();
    return img;
}
