// Pictograms of the pending-work pop-up: one small glyph per kind of waiting work.
#include "glifos.h"

#include <QtMath>

using namespace glifo;

namespace {

// topo is the apex and lado the length of the base; the mark inside scales with them, which lets
// the sign serve alone at 20 units and as a badge at 11.
void sinalAlerta(QPainter &p, QPointF topo, qreal lado, const QColor &cor, const QColor &sinal)
{
    // 0.87 is close to the height of an equilateral triangle. With topo (12, 2.5) and lado 20, h
    // is 17.4 and the base corners fall on (22, 19.9) and (2, 19.9).
    const qreal h = lado * 0.87;
    QPainterPath tri;
    tri.addPolygon(QPolygonF({topo, topo + QPointF(lado / 2, h), topo + QPointF(-lado / 2, h)}));
    tri.closeSubpath();
    // The stroke has the fill's colour and widens the triangle by 0.7 on every side, whatever lado
    // is. Leave that margin when placing the sign.
    p.setPen(traco(cor, 1.4));
    p.setBrush(cor);
    p.drawPath(tri);
    p.setBrush(Qt::NoBrush);
    // For lado 20 and topo at y = 2.5 the bar is 2.4 wide and runs from about y = 8.2 to 13.3,
    // with the dot at about 16.8.
    linha(p, sinal, lado * 0.12, topo + QPointF(0, h * 0.33), topo + QPointF(0, h * 0.62));
    circulo(p, topo + QPointF(0, h * 0.82), lado * 0.065, sinal);
}

}

// Works on the same kind of map as registraGlifosSimbolos, with the same grid and the same roles
// for the colours, so the names of both sets have to differ when they share one map.
void registraGlifosTarefas(Glifos &g)
{
    g["quadro"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.5));
        p.setBrush(t.vazado);
        p.drawRoundedRect(QRectF(2.5, 3.5, 19, 17), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        // Three columns 4.2 wide at a step of 5.4, all hanging from y = 6; the first holds two
        // cards, so its second rectangle starts lower.
        p.drawRect(QRectF(4.5, 6, 4.2, 5));
        p.drawRect(QRectF(4.5, 12.5, 4.2, 4));
        p.drawRect(QRectF(9.9, 6, 4.2, 8));
        p.drawRect(QRectF(15.3, 6, 4.2, 3.5));
    };
    g["nota_web"] = [](QPainter &p, const Tinta &t) {
        preenche(p, documento(QRectF(3, 2, 14, 19), 4), t.cor);
        for (const qreal y : {8.0, 11.0, 14.0}) linha(p, t.vazado, 1.3, {6, y}, {13, y});
        p.setPen(traco(t.cor, 1.4));
        // The hollow fill hides the corner of the page behind the globe, so the globe must follow
        // the page and its lines.
        p.setBrush(t.vazado);
        p.drawEllipse(QPointF(17.2, 17.2), 5, 5);
        p.drawEllipse(QPointF(17.2, 17.2), 2, 5);
        p.drawLine(QPointF(12.2, 17.2), QPointF(22.2, 17.2));
    };
    g["pasta"] = [](QPainter &p, const Tinta &t) {
        QPainterPath f;
        f.moveTo(2.5, 6);
        f.lineTo(9, 6);
        f.lineTo(11, 8);
        f.lineTo(21.5, 8);
        f.lineTo(21.5, 19.5);
        f.lineTo(2.5, 19.5);
        f.closeSubpath();
        // The darker back shows only as the tab and a strip above y = 10, since the front panel
        // then covers the rest.
        preenche(p, f, t.cor.darker(112));
        QPainterPath frente;
        frente.addRoundedRect(QRectF(2.5, 10, 19, 9.5), 1, 1);
        preenche(p, frente, t.cor);
    };
    g["importar"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 2.3));
        QPainterPath bandeja;
        // The path stays open at the top so that the arrow can enter the tray; a current brush
        // would fill it, because drawPath also fills.
        bandeja.moveTo(3.5, 13.5);
        bandeja.lineTo(3.5, 20.5);
        bandeja.lineTo(20.5, 20.5);
        bandeja.lineTo(20.5, 13.5);
        p.drawPath(bandeja);
        seta(p, t.cor, 2.4, {12, 2.5}, {12, 15}, 4.5);
    };
    g["pessoa_saida"] = [](QPainter &p, const Tinta &t) {
        circulo(p, {8.5, 7.5}, 4.0, t.cor);
        QPainterPath c;
        c.moveTo(1.5, 21);
        c.cubicTo(1.5, 12.5, 15.5, 12.5, 15.5, 21);
        c.closeSubpath();
        preenche(p, c, t.cor);
        seta(p, t.cor.darker(125), 2.0, {15, 10}, {22.5, 10}, 3.2);
    };
    g["alerta"] = [](QPainter &p, const Tinta &t) { sinalAlerta(p, {12, 2.5}, 20, t.cor, t.vazado); };
    g["nota_erro"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.4));
        p.setBrush(t.vazado);
        p.drawPath(documento(QRectF(3, 2, 13.5, 18.5), 4));
        for (const qreal y : {7.5, 10.5}) linha(p, t.cor, 1.2, {5.8, y}, {12.5, y});
        // The disc covers the page's corner and the cross goes over it in the hollow colour, so
        // the order of these three calls matters.
        circulo(p, {16.5, 16.5}, 5.5, t.cor);
        linha(p, t.vazado, 1.7, {14.4, 14.4}, {18.6, 18.6});
        linha(p, t.vazado, 1.7, {18.6, 14.4}, {14.4, 18.6});
    };
    g["banco"] = [](QPainter &p, const Tinta &t) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        p.drawPolygon(QPolygonF({{12, 2}, {22, 8}, {2, 8}}));
        // Pillars 2.6 wide at a step of 4.6: the first starts at x = 4 and the last ends at 20.4.
        // They run from 9.5 to 18, leaving thin gaps below the roof and above the base.
        for (int i = 0; i < 4; ++i) p.drawRect(QRectF(4 + i * 4.6, 9.5, 2.6, 8.5));
        p.drawRect(QRectF(2, 19, 20, 2.8));
    };
    g["enviar"] = [](QPainter &p, const Tinta &t) {
        QPainterPath a;
        a.addPolygon(QPolygonF({{2, 11}, {22, 3}, {15.5, 21}, {11, 14}}));
        a.closeSubpath();
        preenche(p, a, t.cor);
        // The fold runs from the notch at (11, 14) along the diagonal towards the nose at (22, 3),
        // and stops a unit short so the tip stays solid.
        linha(p, t.vazado, 1.3, {11, 14}, {21, 4});
    };
    g["engrenagem"] = [](QPainter &p, const Tinta &t) {
        QPainterPath e;
        e.addEllipse(QPointF(12, 12), 6.8, 6.8);
        for (int i = 0; i < 8; ++i) {
            QTransform r;
            // Translation is set before rotation, so map() first turns the upright tooth around
            // the origin and then moves it to the centre. For i = 2 the tooth ends up at the
            // right, around (19.7, 12).
            r.translate(12, 12);
            r.rotate(i * 45);
            QPainterPath dente;
            dente.addRoundedRect(QRectF(-2, -10.2, 4, 5), 0.8, 0.8);
            // The tooth reaches 1.6 units into the disc of radius 6.8; merging makes one outline
            // without inner edges.
            e = e.united(r.map(dente));
        }
        preenche(p, e, t.cor);
        // The hole is painted, not cut, so it shows the hollow colour and not what lies behind the
        // icon.
        circulo(p, {12, 12}, 2.8, t.vazado);
    };
    g["grafico_queda"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(suave(t), 1.5));
        p.drawLine(QPointF(2.5, 2.5), QPointF(2.5, 21.5));
        p.drawLine(QPointF(2.5, 21.5), QPointF(21.5, 21.5));
        p.setPen(traco(t.cor, 2.2));
        QPainterPath l;
        l.moveTo(5, 5);
        l.lineTo(9.5, 10.5);
        l.lineTo(13, 8.5);
        l.lineTo(17.5, 15.5);
        p.drawPath(l);
        // The arrow starts at the last point of the curve, so both have to move together. A larger
        // y is lower on the picture, hence the fall.
        seta(p, t.cor, 2.2, {17.5, 15.5}, {20.5, 19.5}, 3.6);
    };
    g["cartao"] = [](QPainter &p, const Tinta &t) {
        QPainterPath c;
        c.addRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
        preenche(p, c, t.cor);
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor.darker(150));
        p.drawRect(QRectF(2, 8, 20, 3));
        p.setBrush(t.vazado);
        p.drawRoundedRect(QRectF(5, 13.2, 4.5, 3.2), 0.6, 0.6);
        p.drawRect(QRectF(12, 14.4, 7, 1.2));
    };
    g["camadas"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.9));
        // Both chevrons have the slope of the top sheet's lower edges, 5 down for 9 across, so the
        // layers look parallel, 4 and 3.5 units apart.
        for (const qreal y : {15.0, 11.5}) {
            QPainterPath v;
            v.moveTo(3, y);
            v.lineTo(12, y + 5);
            v.lineTo(21, y);
            p.drawPath(v);
        }
        QPainterPath topo;
        topo.addPolygon(QPolygonF({{12, 2.5}, {21, 7.5}, {12, 12.5}, {3, 7.5}}));
        topo.closeSubpath();
        preenche(p, topo, t.cor);
    };
    g["atividade"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 2.3));
        p.drawPolyline(QPolygonF({{2, 13}, {6.5, 13}, {9.2, 5}, {13.8, 19.5}, {16.4, 10.5}, {18, 13}, {22, 13}}));
    };
    g["velocimetro"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 2.6));
        // The box is centred on (12, 15), the pivot of needle and ticks, so the three must keep
        // the same centre.
        p.drawArc(QRectF(2.5, 5.5, 19, 19), 0, 180 * 16);
        p.setPen(traco(suave(t), 1.3));
        for (const int grau : {30, 60, 90, 120, 150}) {
            const qreal a = qDegreesToRadians(qreal(grau));
            // The sine is subtracted because y grows downwards: at 90 degrees the tick runs from
            // (12, 8.8) to (12, 7.4).
            p.drawLine(QPointF(12 + 6.2 * qCos(a), 15 - 6.2 * qSin(a)), QPointF(12 + 7.6 * qCos(a), 15 - 7.6 * qSin(a)));
        }
        linha(p, t.cor, 2.0, {12, 15}, {17, 9});
        circulo(p, {12, 15}, 2.2, t.cor);
        linha(p, t.cor, 2.0, {4, 19.5}, {20, 19.5});
    };
    g["monitor_alerta"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.8));
        p.setBrush(t.vazado);
        p.drawRoundedRect(QRectF(2, 3, 18, 12.5), 1.2, 1.2);
        linha(p, t.cor, 2, {11, 15.5}, {11, 19});
        linha(p, t.cor, 2, {6.5, 20}, {15.5, 20});
        // The sign has fixed colours instead of those of Tinta, so it looks the same whatever
        // colour the icon is given.
        sinalAlerta(p, {17.5, 11.5}, 11, QColor(0xE6, 0x7E, 0x00), QColor(Qt::white));
    };
    g["certificado"] = [](QPainter &p, const Tinta &t) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor.darker(120));
        // The ribbons start inside the medal's circle and are drawn first, so the disc hides their
        // upper ends.
        p.drawPolygon(QPolygonF({{8, 13}, {6, 22}, {9, 20.3}, {11, 22.5}, {12, 15}}));
        p.drawPolygon(QPolygonF({{16, 13}, {18, 22}, {15, 20.3}, {13, 22.5}, {12, 15}}));
        circulo(p, {12, 9.5}, 7.5, t.cor);
        p.setPen(traco(t.vazado, 1.3));
        p.drawEllipse(QPointF(12, 9.5), 4.6, 4.6);
    };
    g["documento_check"] = [](QPainter &p, const Tinta &t) {
        preenche(p, documento(QRectF(4, 2, 16, 20), 4.5), t.cor);
        p.setPen(traco(t.vazado, 2.2));
        QPainterPath v;
        v.moveTo(7.5, 13);
        v.lineTo(10.5, 16);
        v.lineTo(16.5, 9.5);
        p.drawPath(v);
    };
    g["fone"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 2.4));
        p.drawArc(QRectF(4, 3, 16, 17), 10 * 16, 160 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        p.drawRoundedRect(QRectF(2.5, 10.5, 5, 8), 1.5, 1.5);
        p.drawRoundedRect(QRectF(16.5, 10.5, 5, 8), 1.5, 1.5);
        // The pads needed a brush; left set, it would fill the open curve of the stalk.
        p.setBrush(Qt::NoBrush);
        p.setPen(traco(t.cor, 1.6));
        QPainterPath haste;
        haste.moveTo(19, 18.5);
        haste.cubicTo(19, 21.5, 16, 21.8, 13.5, 21.8);
        p.drawPath(haste);
        circulo(p, {12.5, 21.8}, 1.5, t.cor);
    };
    g["arquivo"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.4));
        p.setBrush(suave(t));
        p.drawRect(QRectF(4, 9, 16, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        // The lid overlaps the box by half a unit and is painted later, covering the joint.
        p.drawRoundedRect(QRectF(2.5, 4, 19, 5.5), 1, 1);
        linha(p, t.cor, 2.0, {9.5, 13}, {14.5, 13});
    };
}
