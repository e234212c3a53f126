// Main-window backgrounds: calm brand gradient, soft shapes, the product's watermark in a corner.
#include "desenhos.h"
#include "marca.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QImage desenhaFundo(const Entrada &e, QString *erro)
{
    Identidade id;
    // The name must both parse and carry a size, because the measures below are fractions of that
    // width and height.
    if (!leIdentidade(e.nome, &id) || !id.tamanho.isValid()) {
        *erro = e.origem + ": " + e.nome + " is not a background name (IFUNDO<TAVEX|NOVOVISUAL>[year]_<w>x<h>[_type_seal])";
        return {};
    }
    const int w = id.tamanho.width(), h = id.tamanho.height();
    // Both limits are inclusive: 320 x 200 and 7680 x 4320 still pass.
    if (w < 320 || h < 200 || w > 7680 || h > 4320) {
        *erro = e.origem + ": background size out of range";
        return {};
    }
    const Paleta cores = paleta(id);
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, cores.fundoA);
    g.setColorAt(1, cores.fundoB);
    p.fillRect(img.rect(), g);

    // Same colour with its own alpha out of 255; 9 is about 3.5 percent.
    auto tom = [&](const QColor &c, int alfa) { return QColor(c.red(), c.green(), c.blue(), alfa); };
    p.setPen(Qt::NoPen);
    p.setBrush(tom(cores.tinta, 9));
    p.drawEllipse(QPointF(w * 0.94, h * 0.02), h * 0.55, h * 0.55);
    p.setBrush(tom(cores.tinta, 7));
    p.drawEllipse(QPointF(w * 0.02, h * 1.02), h * 0.48, h * 0.48);

    QPainterPath onda;
    onda.moveTo(0, h * 0.78);
    onda.cubicTo(w * 0.3, h * 0.64, w * 0.62, h * 0.96, w, h * 0.74);
    onda.lineTo(w, h);
    onda.lineTo(0, h);
    onda.closeSubpath();
    p.fillPath(onda, tom(cores.tinta, 8));
    p.setBrush(Qt::NoBrush);
    // One pixel per 540 of height, but not thinner than one: 1080 gives 2, 400 gives 1.
    p.setPen(QPen(tom(cores.destaque, 70), qMax(1.0, h / 540.0)));
    QPainterPath fio;
    fio.moveTo(0, h * 0.80);
    // The curve repeats the wave's edge 0.02 of the height lower, so both sets of control points
    // must change together.
    fio.cubicTo(w * 0.3, h * 0.66, w * 0.62, h * 0.98, w, h * 0.76);
    p.drawPath(fio);

    // watermark in the bottom-right corner
    const qreal letra = h * 0.085;
    const qreal direita = w - w * 0.04;
    const qreal base = h - h * 0.085;
    desenhaTexto(p, nomeProduto(), QPointF(direita, base - h * 0.035), letra, tom(cores.tinta, 34), true, Qt::AlignRight);
    desenhaTexto(p, slogan(), QPointF(direita, base), h * 0.02, tom(cores.tinta, 60), false, Qt::AlignRight);
    // The logo takes plain palette colours, so the painter's opacity does the fading that alpha
    // did for the texts.
    p.setOpacity(0.14);
    const qreal lado = letra * 0.95;
    const qreal larguraNome = larguraTexto(nomeProduto(), letra, true);
    // The name is right-aligned, so its measured width locates its left edge; the logo ends a
    // quarter of its side before it.
    desenhaLogo(p, QRectF(direita - larguraNome - lado * 1.25, base - h * 0.035 - lado * 0.9, lado, lado), cores.tinta,
                cores.fundoA, cores.destaque);
    if (id.selo) {
        // Replaces the 0.14 rather than multiplying it.
        p.setOpacity(0.55);
        desenhaSelo(p, QPointF(direita - larguraNome - lado * 2.6, base - h * 0.05), h * 0.05, id.ano);
    }
    p.end();
    return img;
}
