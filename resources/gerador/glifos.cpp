/*
 * Looks a pictogram up by name and runs its drawing function on a painter mapped to the 24 x 24
 * grid, next to the drawing tools those functions share. The table is filled once, on the first
 * request. Some tools change the pen or brush and leave them so; desenhaGlifo therefore saves and
 * restores the painter around each pictogram.
 */
#include "glifos.h"

#include <QFont>
#include <QLineF>
#include <QtMath>

namespace glifo {

QPen traco(const QColor &cor, qreal largura)
{
    QPen p(cor, largura);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Goes 40 percent of the way: ink 0 and hole 1 give 0.4.
QColor suave(const Tinta &t)
{
    const qreal f = 0.4;
    return QColor::fromRgbF(t.cor.redF() + (t.vazado.redF() - t.cor.redF()) * f,
                            t.cor.greenF() + (t.vazado.greenF() - t.cor.greenF()) * f,
                            t.cor.blueF() + (t.vazado.blueF() - t.cor.blueF()) * f);
}

void preenche(QPainter &p, const QPainterPath &caminho, const QColor &cor)
{
    p.fillPath(caminho, cor);
}

void linha(QPainter &p, const QColor &cor, qreal largura, QPointF a, QPointF b)
{
    p.setPen(traco(cor, largura));
    p.drawLine(a, b);
}

void circulo(QPainter &p, QPointF centro, qreal raio, const QColor &cor)
{
    QPainterPath c;
    c.addEllipse(centro, raio, raio);
    p.fillPath(c, cor);
}

// altura is the font's pixel size, not the height of the letters: 11.5 scales the 100-pixel
// outline by 0.115. Text wider than the box shrinks evenly until it fits.
void texto(QPainter &p, const QString &s, const QRectF &caixa, const QColor &cor, qreal altura)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(100);
    QPainterPath c;
    c.addText(0, 0, f, s);
    const QRectF b = c.boundingRect();
    const qreal escala = altura / 100.0;
    const qreal largura = b.width() * escala;
    const qreal fator = largura > caixa.width() ? caixa.width() / largura : 1.0;
    QTransform t;
    t.translate(caixa.center().x(), caixa.center().y());
    t.scale(escala * fator, escala * fator);
    // Applied to the points first: it brings the outline's centre to the origin, before the
    // scaling and the move to the box.
    t.translate(-b.center().x(), -b.center().y());
    p.fillPath(t.map(c), cor);
}

QPainterPath documento(const QRectF &r, qreal dobra)
{
    QPainterPath d;
    d.moveTo(r.left(), r.top());
    d.lineTo(r.right() - dobra, r.top());
    d.lineTo(r.right(), r.top() + dobra);
    d.lineTo(r.right(), r.bottom());
    d.lineTo(r.left(), r.bottom());
    d.closeSubpath();
    return d;
}

void seta(QPainter &p, const QColor &cor, qreal largura, QPointF de, QPointF para, qreal ponta)
{
    linha(p, cor, largura, de, para);
    // Runs from the tip back to the tail, so the two barbs open 40 degrees to either side of the
    // shaft.
    const QLineF eixo(para, de);
    QLineF a = eixo;
    a.setLength(ponta);
    QLineF b = a;
    a.setAngle(eixo.angle() + 40);
    b.setAngle(eixo.angle() - 40);
    QPainterPath cabeca;
    cabeca.moveTo(para);
    cabeca.lineTo(a.p2());
    cabeca.lineTo(b.p2());
    cabeca.closeSubpath();
    p.setPen(traco(cor, largura * 0.6));
    p.setBrush(cor);
    p.drawPath(cabeca);
    p.setBrush(Qt::NoBrush);
}

}

bool desenhaGlifo(QPainter &p, const QString &nome, const QRectF &caixa, const Tinta &t)
{
    static const Glifos glifos = [] {
        Glifos g;
        registraGlifosObjetos(g);
        registraGlifosSimbolos(g);
        registraGlifosTarefas(g);
        return g;
    }();
    const auto it = glifos.constFind(nome);
    if (it == glifos.constEnd()) return false;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(caixa.topLeft());
    // A 16-pixel box scales by 0.667, pen widths included: 2.4 becomes 1.6.
    p.scale(caixa.width() / 24.0, caixa.height() / 24.0);
    p.setBrush(Qt::NoBrush);
    (*it)(p, t);
    p.restore();
    return true;
}
