// Pictograms of the systems: one recognisable object per system.
#include "glifos.h"

#include <QtMath>

using namespace glifo;

namespace {

// topo is where the control points lie, not the height reached: the curve peaks three quarters of
// the way up. With topo 13 and base 21.5 the top is at 0.75 * 13 + 0.25 * 21.5 = 15.1.
QPainterPath corpo(qreal esquerda, qreal direita, qreal topo, qreal base)
{
    QPainterPath c;
    c.moveTo(esquerda, base);
    c.cubicTo(esquerda, topo, direita, topo, direita, base);
    c.closeSubpath();
    return c;
}

// The outline is mirrored about x = 12, as in 6.3 and 17.7 or 4 and 20; a point moved on one side
// needs its partner moved too.
QPainterPath sino()
{
    QPainterPath s;
    s.moveTo(12, 3.2);
    s.cubicTo(7.4, 3.2, 6.3, 7.2, 6.3, 10.5);
    s.lineTo(6.3, 14.2);
    s.lineTo(4.0, 17.4);
    s.lineTo(20.0, 17.4);
    s.lineTo(17.7, 14.2);
    s.lineTo(17.7, 10.5);
    s.cubicTo(17.7, 7.2, 16.6, 3.2, 12, 3.2);
    s.closeSubpath();
    s.addEllipse(QPointF(12, 19.4), 2.3, 2.3);
    s.addEllipse(QPointF(12, 2.6), 1.3, 1.3);
    return s.simplified();
}

QPainterPath nuvem()
{
    QPainterPath n;
    n.addEllipse(QPointF(7.5, 14.5), 4.8, 4.8);
    n.addEllipse(QPointF(12.8, 10.8), 6.2, 6.2);
    n.addEllipse(QPointF(18.0, 14.8), 4.4, 4.4);
    n.addRoundedRect(QRectF(7.5, 12.5, 10.5, 6.8), 1, 1);
    return n.simplified();
}

// The hands scale with r but keep a width of 2. Half the rim lies outside r, so radius 9 with a
// rim of 2.4 reaches 10.2 from the centre, still inside the grid.
void relogio(QPainter &p, const Tinta &t, QPointF c, qreal r, qreal aro)
{
    p.setPen(traco(t.cor, aro));
    p.setBrush(t.vazado);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    linha(p, t.cor, 2.0, c, c + QPointF(0, -r * 0.62));
    linha(p, t.cor, 2.0, c, c + QPointF(r * 0.48, r * 0.28));
}

}

// Only stores the functions; nothing is drawn until desenhaGlifo calls one with the painter on the
// grid, no brush set and antialiasing on. Later shapes cover earlier ones, so the order of the
// calls within a function is part of the picture.
void registraGlifosObjetos(Glifos &g)
{
    g["pessoas"] = [](QPainter &p, const Tinta &t) {
        // The person behind comes first, in the softened ink, so the front one covers the overlap.
        circulo(p, {16.3, 7.0}, 3.1, suave(t));
        preenche(p, corpo(10.5, 22.0, 11.5, 18.5), suave(t));
        circulo(p, {9.3, 8.6}, 3.8, t.cor);
        preenche(p, corpo(2.0, 16.6, 13.0, 21.5), t.cor);
    };
    g["relogio"] = [](QPainter &p, const Tinta &t) { relogio(p, t, {12, 12}, 9.0, 2.4); };
    g["cronometro"] = [](QPainter &p, const Tinta &t) {
        preenche(p, [] { QPainterPath r; r.addRoundedRect(QRectF(9.5, 1.5, 5, 2.6), 0.8, 0.8); return r; }(), t.cor);
        linha(p, t.cor, 2.2, {18.2, 5.6}, {19.8, 4.0});
        // The dial is smaller and lower than in relogio: its rim tops out at 13.5 - 8 - 1.2 = 4.3,
        // just under the button, which ends at 4.1.
        relogio(p, t, {12, 13.5}, 8.0, 2.4);
    };
    g["fiscal"] = [](QPainter &p, const Tinta &t) {
        preenche(p, documento(QRectF(4.5, 2, 15, 20), 4.5), t.cor);
        // Two rings and a slash in the hole colour form a percent sign; the rings stay open
        // because no brush is set yet.
        p.setPen(traco(t.vazado, 1.5));
        p.drawEllipse(QPointF(9.3, 10.0), 1.7, 1.7);
        p.drawEllipse(QPointF(14.7, 16.4), 1.7, 1.7);
        linha(p, t.vazado, 1.6, {15.2, 9.0}, {8.8, 17.4});
    };
    g["balanca"] = [](QPainter &p, const Tinta &t) {
        linha(p, t.cor, 2.0, {12, 4}, {12, 20});
        linha(p, t.cor, 2.6, {7, 20.6}, {17, 20.6});
        linha(p, t.cor, 1.8, {3.5, 6.5}, {20.5, 6.5});
        circulo(p, {12, 4.2}, 1.6, t.cor);
        // x is the middle of a pan 8 units wide: 4.5 covers 0.5 to 8.5 and 19.5 covers 15.5 to
        // 23.5, both within the grid.
        for (const qreal x : {4.5, 19.5}) {
            p.setPen(traco(t.cor, 1.1));
            p.drawLine(QPointF(x, 6.5), QPointF(x - 3, 13));
            p.drawLine(QPointF(x, 6.5), QPointF(x + 3, 13));
            QPainterPath prato;
            prato.moveTo(x - 4, 13);
            prato.cubicTo(x - 3.5, 17, x + 3.5, 17, x + 4, 13);
            prato.closeSubpath();
            preenche(p, prato, t.cor);
        }
    };
    g["predio"] = [](QPainter &p, const Tinta &t) {
        preenche(p, [] { QPainterPath r; r.addRect(QRectF(14.5, 9, 6.5, 12.5)); return r; }(), suave(t));
        preenche(p, [] { QPainterPath r; r.addRect(QRectF(3.5, 2.5, 11.5, 19)); return r; }(), t.cor);
        p.setPen(Qt::NoPen);
        p.setBrush(t.vazado);
        for (int linhaJ = 0; linhaJ < 3; ++linhaJ)
            for (int col = 0; col < 2; ++col) p.drawRect(QRectF(5.7 + col * 4.6, 5 + linhaJ * 4.2, 2.4, 2.4));
        p.drawRect(QRectF(7.7, 17.5, 3, 4));
        p.drawRect(QRectF(16.6, 12, 2.3, 2.2));
        p.drawRect(QRectF(16.6, 16, 2.3, 2.2));
    };
    g["livro"] = [](QPainter &p, const Tinta &t) {
        QPainterPath capa;
        capa.addRoundedRect(QRectF(4.5, 2.5, 15, 19), 1.6, 1.6);
        preenche(p, capa, t.cor);
        preenche(p, [] { QPainterPath r; r.addRect(QRectF(4.5, 2.5, 2.8, 19)); return r; }(), suave(t));
        p.setPen(Qt::NoPen);
        p.setBrush(t.vazado);
        p.drawRect(QRectF(9.5, 6.5, 7.5, 3));
        linha(p, t.vazado, 1.2, {9.5, 12.3}, {17, 12.3});
        linha(p, t.vazado, 1.2, {9.5, 15}, {15, 15});
    };
    g["moedas"] = [](QPainter &p, const Tinta &t) {
        // The rim in the hole colour keeps the two coins apart where they overlap.
        p.setPen(traco(t.vazado, 1.2));
        p.setBrush(suave(t));
        p.drawEllipse(QPointF(8.0, 15.5), 6.2, 6.2);
        p.setBrush(t.cor);
        p.drawEllipse(QPointF(14.5, 10.0), 7.8, 7.8);
        p.setBrush(Qt::NoBrush);
        texto(p, QStringLiteral("$"), QRectF(9.5, 4.5, 10, 11), t.vazado, 11.5);
    };
    g["checklist"] = [](QPainter &p, const Tinta &t) {
        for (int i = 0; i < 3; ++i) {
            // Rows sit at 5, 12 and 19.
            const qreal y = 5 + i * 7;
            p.setPen(traco(t.cor, 2.1));
            QPainterPath v;
            v.moveTo(2.5, y);
            v.lineTo(4.5, y + 2);
            v.lineTo(8.2, y - 2.2);
            p.drawPath(v);
            linha(p, t.cor, 2.4, {11.5, y}, {21, y});
        }
    };
    g["calculadora"] = [](QPainter &p, const Tinta &t) {
        QPainterPath c;
        c.addRoundedRect(QRectF(4.5, 2, 15, 20), 2, 2);
        preenche(p, c, t.cor);
        p.setPen(Qt::NoPen);
        p.setBrush(t.vazado);
        p.drawRect(QRectF(6.8, 4.3, 10.4, 4));
        for (int l = 0; l < 3; ++l)
            for (int col = 0; col < 3; ++col) p.drawRect(QRectF(6.8 + col * 3.7, 10.8 + l * 3.6, 2.4, 2.3));
    };
    g["envelope"] = [](QPainter &p, const Tinta &t) {
        QPainterPath e;
        e.addRoundedRect(QRectF(2.5, 5, 19, 14), 1.6, 1.6);
        preenche(p, e, t.cor);
        p.setPen(traco(t.vazado, 1.6));
        QPainterPath aba;
        aba.moveTo(3.6, 6.3);
        aba.lineTo(12, 12.8);
        aba.lineTo(20.4, 6.3);
        p.drawPath(aba);
    };
    g["sino"] = [](QPainter &p, const Tinta &t) { preenche(p, sino(), t.cor); };
    g["sino_alerta"] = [](QPainter &p, const Tinta &t) {
        p.save();
        // Shrinks the bell about the grid's centre: 12 stays and 4 becomes 5.12, which frees the
        // sides for the arcs. The restore lets those be drawn at full grid size.
        p.translate(12, 12);
        p.scale(0.86, 0.86);
        p.translate(-12, -12);
        preenche(p, sino(), t.cor);
        p.restore();
        p.setPen(traco(t.cor, 1.6));
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: this arc
        // runs from 110 to 250, the other from -70 to 70, each bulging away from the bell.
        p.drawArc(QRectF(0.6, 4, 6, 10), 110 * 16, 140 * 16);
        p.drawArc(QRectF(17.4, 4, 6, 10), -70 * 16, 140 * 16);
    };
    g["recibo"] = [](QPainter &p, const Tinta &t) {
        QPainterPath r;
        r.moveTo(4.5, 2);
        r.lineTo(19.5, 2);
        r.lineTo(19.5, 21.5);
        // Cuts the torn edge from right to left: five teeth of 3 units span 15, so the last point
        // lands on the left side at 4.5.
        for (int i = 0; i < 5; ++i) {
            r.lineTo(19.5 - i * 3 - 1.5, 20);
            r.lineTo(19.5 - i * 3 - 3, 21.5);
        }
        r.closeSubpath();
        preenche(p, r, t.cor);
        texto(p, QStringLiteral("R$"), QRectF(6, 5, 12, 8), t.vazado, 8);
        linha(p, t.vazado, 1.3, {7.5, 15.5}, {16.5, 15.5});
    };
    g["nuvem_envio"] = [](QPainter &p, const Tinta &t) {
        preenche(p, nuvem(), t.cor);
        // y grows downward, so going from 18.2 to 9.6 points the arrow up; nuvem_baixa runs the
        // other way.
        seta(p, t.vazado, 2.0, {12.6, 18.2}, {12.6, 9.6}, 3.6);
    };
    g["nuvem_baixa"] = [](QPainter &p, const Tinta &t) {
        preenche(p, nuvem(), t.cor);
        seta(p, t.vazado, 2.0, {12.6, 8.4}, {12.6, 17.6}, 3.6);
    };
    g["barras"] = [](QPainter &p, const Tinta &t) {
        p.setPen(Qt::NoPen);
        p.setBrush(suave(t));
        p.drawRect(QRectF(3.5, 12.5, 4.5, 8));
        p.setBrush(t.cor);
        p.drawRect(QRectF(9.75, 7.5, 4.5, 13));
        p.drawRect(QRectF(16, 3, 4.5, 17.5));
        linha(p, t.cor, 1.6, {2.5, 21.8}, {21.5, 21.8});
    };
    g["auditoria"] = [](QPainter &p, const Tinta &t) {
        preenche(p, documento(QRectF(3, 2, 13, 17), 3.5), suave(t));
        p.setPen(traco(t.cor, 2.3));
        p.setBrush(t.vazado);
        p.drawEllipse(QPointF(14.5, 14.5), 4.6, 4.6);
        // Begins 4.8 from the lens centre (3.4 * 1.414), on the rim drawn at radius 4.6.
        linha(p, t.cor, 3.2, {17.9, 17.9}, {21.3, 21.3});
    };
    g["marca"] = [](QPainter &p, const Tinta &t) {
        QPainterPath l;
        l.addRoundedRect(QRectF(3.5, 3.5, 17, 4.8), 1.2, 1.2);
        l.addRoundedRect(QRectF(9.6, 3.5, 4.8, 17), 1.2, 1.2);
        preenche(p, l.simplified(), t.cor);
        circulo(p, {18.2, 17.8}, 2.4, t.cor);
    };
    g["energia"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 2.6));
        // Starts at 120 degrees and sweeps 300, ending at 60; the gap between, centred on the top,
        // lets the vertical stroke through.
        p.drawArc(QRectF(4, 4.8, 16, 16), 120 * 16, 300 * 16);
        p.drawLine(QPointF(12, 2.6), QPointF(12, 11.6));
    };
}
