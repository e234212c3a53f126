// Pictograms of the tool bar, the social networks and the dialogs.
#include "glifos.h"

#include <QtMath>

using namespace glifo;

namespace {

// Shared by "atualizar" and "atualizar_alerta". It leaves the painter without pen or brush, so a
// caller has to set its own before it draws more.
void atualizar(QPainter &p, const QColor &cor)
{
    p.setPen(traco(cor, 2.4));
    const QRectF r(4.5, 4.5, 15, 15);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The arcs cover
    // 30 to 165 and 210 to 345 degrees, which leaves two gaps of 45 degrees for the heads.
    p.drawArc(r, 30 * 16, 135 * 16);
    p.drawArc(r, 210 * 16, 135 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    // arrow heads at the ends of the two arcs
    p.drawPolygon(QPolygonF({{2.0, 10.5}, {8.6, 10.3}, {4.6, 15.4}}));
    // This is the first head turned by half a circle around (12, 12): (2, 10.5) becomes (22,
    // 13.5). Move one head and the other has to follow, or the symbol loses its symmetry.
    p.drawPolygon(QPolygonF({{22.0, 13.5}, {15.4, 13.7}, {19.4, 8.6}}));
    p.setBrush(Qt::NoBrush);
}

// All measures hang on c and r, so the same globe serves at full size and, shrunk, beside a badge.
void globo(QPainter &p, const Tinta &t, QPointF c, qreal r)
{
    p.setPen(traco(t.cor, 1.7));
    p.setBrush(t.vazado);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(traco(t.cor, 1.3));
    p.drawEllipse(c, r * 0.42, r);
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
    // The opposite signs give both ends the same y, so these are two level parallels, not
    // diagonals. A chord at half the radius is 0.866 r wide on each side, and 0.85 keeps it just
    // inside the rim.
    p.drawLine(c - QPointF(r * 0.85, r * 0.5), c + QPointF(r * 0.85, -r * 0.5));
    p.drawLine(c - QPointF(r * 0.85, -r * 0.5), c + QPointF(r * 0.85, r * 0.5));
}

void marcaCheck(QPainter &p, QPointF c, qreal r, const QColor &fundo, const QColor &sinal)
{
    circulo(p, c, r, fundo);
    p.setPen(traco(sinal, r * 0.38));
    // The tick is an open path, and drawPath fills as well as strokes, so it shows as a plain line
    // only while no brush is set.
    QPainterPath v;
    v.moveTo(c + QPointF(-r * 0.5, 0));
    v.lineTo(c + QPointF(-r * 0.1, r * 0.4));
    v.lineTo(c + QPointF(r * 0.55, -r * 0.4));
    p.drawPath(v);
}

}

// Each drawing is stored under its name as a function without captures: position and size come
// from the painter, colours and text from Tinta. The figures are laid out on a grid of about 24
// units centred on (12, 12). A name used twice on the same map keeps the later drawing.
void registraGlifosSimbolos(Glifos &g)
{
    g["lupa"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 2.6));
        p.setBrush(t.vazado);
        p.drawEllipse(QPointF(10, 10), 6.3, 6.3);
        // The handle starts about 6.8 units from the centre of the lens, within the ring's stroke
        // (5.0 to 7.6), so the two join without a gap.
        linha(p, t.cor, 3.6, {14.8, 14.8}, {20.5, 20.5});
    };
    g["estrela"] = [](QPainter &p, const Tinta &t) {
        QPolygonF s;
        // Even corners lie on the outer radius and odd ones on the inner, 36 degrees apart,
        // starting at the top because y grows downwards: i = 0 gives (12, 2.6), i = 1 about (14.6,
        // 9.2). The centre sits at 12.8 since the star reaches 10.2 up but only about 8.3 down.
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 4.4 : 10.2;
            const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
            s << QPointF(12 + r * qCos(a), 12.8 + r * qSin(a));
        }
        p.setPen(traco(t.cor.darker(125), 1.0));
        p.setBrush(t.cor);
        p.drawPolygon(s);
    };
    g["atualizar"] = [](QPainter &p, const Tinta &t) { atualizar(p, t.cor); };
    g["atualizar_alerta"] = [](QPainter &p, const Tinta &t) {
        atualizar(p, t.cor);
        // The disc has the colour of the arrows and covers part of the lower one; the mark stands
        // out only because it is drawn last, in the hollow colour.
        circulo(p, {18, 18}, 5.2, t.cor);
        linha(p, t.vazado, 1.8, {18, 15.3}, {18, 18.5});
        circulo(p, {18, 20.8}, 1.0, t.vazado);
    };
    g["info"] = [](QPainter &p, const Tinta &t) {
        circulo(p, {12, 12}, 9.8, t.cor);
        circulo(p, {12, 7.3}, 1.6, t.vazado);
        linha(p, t.vazado, 2.6, {12, 11}, {12, 17.5});
    };
    g["interrogacao"] = [](QPainter &p, const Tinta &t) {
        circulo(p, {12, 12}, 9.8, t.cor);
        texto(p, QStringLiteral("?"), QRectF(6, 5, 12, 14), t.vazado, 13);
    };
    g["jornal"] = [](QPainter &p, const Tinta &t) {
        QPainterPath folha;
        folha.addRoundedRect(QRectF(3, 3.5, 18, 17), 1.5, 1.5);
        preenche(p, folha, t.cor);
        p.setPen(Qt::NoPen);
        p.setBrush(t.vazado);
        p.drawRect(QRectF(5.5, 6, 13, 3));
        p.drawRect(QRectF(5.5, 11, 5.5, 6.5));
        for (const qreal y : {11.6, 14.4, 17.2}) linha(p, t.vazado, 1.2, {13, y}, {18.5, y});
    };
    g["whatsapp"] = [](QPainter &p, const Tinta &t) {
        QPainterPath balao;
        balao.addEllipse(QPointF(12.5, 11.5), 9.3, 9.3);
        QPainterPath cauda;
        cauda.moveTo(5.5, 16);
        cauda.lineTo(2.5, 21.5);
        cauda.lineTo(9, 19.5);
        cauda.closeSubpath();
        // The tail starts inside the balloon, so the shapes are merged into one outline. Added to
        // the same path instead, the overlap would be left empty by the default odd-even fill.
        preenche(p, balao.united(cauda), t.cor);
        p.setPen(traco(t.vazado, 2.4));
        QPainterPath fone;
        fone.moveTo(9.2, 7.6);
        fone.cubicTo(8.0, 11.5, 11.5, 15.2, 15.6, 15.2);
        p.drawPath(fone);
        circulo(p, {9.2, 7.4}, 1.8, t.vazado);
        circulo(p, {15.9, 15.1}, 1.8, t.vazado);
    };
    g["capelo"] = [](QPainter &p, const Tinta &t) {
        QPainterPath base;
        base.moveTo(6.5, 11);
        base.lineTo(6.5, 16);
        base.cubicTo(9, 18.6, 15, 18.6, 17.5, 16);
        base.lineTo(17.5, 11);
        base.closeSubpath();
        // The base goes first so that the board hides its upper edge: at x = 6.5 the board reaches
        // down to about y = 11.4, past the base's top at 11.
        preenche(p, base, suave(t));
        preenche(p, [] { QPainterPath d; d.addPolygon(QPolygonF({{12, 4}, {22.5, 9}, {12, 14}, {1.5, 9}})); d.closeSubpath(); return d; }(), t.cor);
        linha(p, t.cor, 1.3, {20, 10}, {20, 16.5});
        circulo(p, {20, 17.3}, 1.5, t.cor);
    };
    g["troca_usuario"] = [](QPainter &p, const Tinta &t) {
        circulo(p, {9, 7.5}, 4.0, t.cor);
        QPainterPath c;
        c.moveTo(2, 21);
        // A cubic with both control points at 12.5 rises only three quarters of the way to them,
        // so the shoulders peak at about y = 14.6 and stay clear of the head, which ends at 11.5.
        c.cubicTo(2, 12.5, 16, 12.5, 16, 21);
        c.closeSubpath();
        preenche(p, c, t.cor);
        seta(p, t.cor.darker(120), 1.6, {16.5, 8}, {22, 8}, 2.6);
        seta(p, t.cor.darker(120), 1.6, {22, 12.5}, {16.5, 12.5}, 2.6);
    };
    g["compartilhar"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.9));
        p.drawLine(QPointF(6.5, 12), QPointF(17.5, 5.5));
        p.drawLine(QPointF(6.5, 12), QPointF(17.5, 18.5));
        // The discs come after the lines to cover their ends.
        for (const QPointF c : {QPointF(17.5, 5.5), QPointF(6.5, 12), QPointF(17.5, 18.5)}) circulo(p, c, 3.4, t.cor);
    };
    g["grade"] = [](QPainter &p, const Tinta &t) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        // Tiles of 5 units at a step of 6.4 leave gaps of 1.4, and the last one ends at 20.8.
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c) p.drawRoundedRect(QRectF(3 + c * 6.4, 3 + l * 6.4, 5, 5), 1, 1);
    };
    g["calendario"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.6));
        p.setBrush(t.vazado);
        p.drawRoundedRect(QRectF(3, 4.5, 18, 17), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        p.drawRect(QRectF(3, 4.5, 18, 5));
        for (int l = 0; l < 2; ++l)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(6 + c * 4.6, 12 + l * 4.3, 2.6, 2.4));
        linha(p, t.cor.darker(130), 2.0, {8, 2.5}, {8, 6});
        linha(p, t.cor.darker(130), 2.0, {16, 2.5}, {16, 6});
    };
    g["globo"] = [](QPainter &p, const Tinta &t) { globo(p, t, {12, 12}, 9.3); };
    g["globo_tarefa"] = [](QPainter &p, const Tinta &t) {
        // The globe is smaller and moved up to the left to make room for the badge. They still
        // overlap, so the badge has to be drawn second.
        globo(p, t, {10.5, 10.5}, 8.3);
        marcaCheck(p, {17.5, 17.5}, 5.3, t.cor, t.vazado);
    };
    g["camera"] = [](QPainter &p, const Tinta &t) {
        // Only the pen is set here, so body and lens stay hollow as long as the painter comes in
        // without a brush.
        p.setPen(traco(t.cor, 2.2));
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 5, 5);
        p.drawEllipse(QPointF(12, 12), 4, 4);
        circulo(p, {17, 7}, 1.3, t.cor);
    };
    g["play"] = [](QPainter &p, const Tinta &t) {
        QPainterPath r;
        r.addRoundedRect(QRectF(2.5, 5.5, 19, 13), 4, 4);
        preenche(p, r, t.cor);
        p.setPen(Qt::NoPen);
        p.setBrush(t.vazado);
        // The corners average to (12, 12), so the triangle looks centred although its box is
        // shifted to the right.
        p.drawPolygon(QPolygonF({{10, 8.6}, {16, 12}, {10, 15.4}}));
    };
    g["letras"] = [](QPainter &p, const Tinta &t) {
        // One character is drawn at size 15; "AB" or anything longer drops to 12.5 to fit the same
        // box.
        texto(p, t.texto, QRectF(3, 3, 18, 18), t.cor, t.texto.size() > 1 ? 12.5 : 15);
    };
    g["caneta"] = [](QPainter &p, const Tinta &t) {
        p.save();
        // The pen is drawn lying flat around the origin, then turned and moved to the centre. Its
        // tip at (-11, 0) lands near (4.2, 19.8), at the lower left. Without save and restore the
        // turn would carry over to later drawing.
        p.translate(12, 12);
        p.rotate(-45);
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        p.drawRoundedRect(QRectF(-6, -3, 13, 6), 1, 1);
        p.setBrush(suave(t));
        p.drawPolygon(QPolygonF({{-6, -3}, {-11, 0}, {-6, 3}}));
        p.setBrush(t.cor.darker(130));
        p.drawRect(QRectF(7.5, -3, 2.5, 6));
        p.restore();
    };
    g["nota_musical"] = [](QPainter &p, const Tinta &t) {
        linha(p, t.cor, 2.4, {14.5, 3.5}, {14.5, 16.5});
        p.setPen(traco(t.cor, 2.4));
        QPainterPath bandeira;
        bandeira.moveTo(14.5, 3.5);
        bandeira.cubicTo(15.5, 7, 20, 6.5, 19.5, 10.5);
        p.drawPath(bandeira);
        p.save();
        p.translate(11, 17.5);
        p.rotate(-22);
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        p.drawEllipse(QPointF(0, 0), 4.3, 3.2);
        p.restore();
    };
    g["relatorio"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.5));
        p.setBrush(t.vazado);
        p.drawPath(documento(QRectF(4, 2, 16, 20), 4.5));
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        // The three bars share the base line y = 19, so a change of top needs the opposite change
        // of height: 14 + 5, 10.5 + 8.5, 12.5 + 6.5.
        p.drawRect(QRectF(7, 14, 2.6, 5));
        p.drawRect(QRectF(10.7, 10.5, 2.6, 8.5));
        p.drawRect(QRectF(14.4, 12.5, 2.6, 6.5));
        linha(p, t.cor, 1.3, {7, 6.5}, {13, 6.5});
    };
    g["alvo"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 2.0));
        p.setBrush(t.vazado);
        // Both rings are filled, so the larger one must come first or it would paint over the
        // smaller.
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawEllipse(QPointF(12, 12), 5.3, 5.3);
        circulo(p, {12, 12}, 2.2, t.cor);
    };
    g["padrao"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 1.5));
        p.setBrush(suave(t));
        p.drawPath(documento(QRectF(5, 2.5, 14, 19), 4));
        for (const qreal y : {10.5, 13.5, 16.5}) linha(p, t.vazado, 1.3, {8, y}, {16, y});
    };
    g["funil"] = [](QPainter &p, const Tinta &t) {
        QPainterPath f;
        f.addPolygon(QPolygonF({{2.5, 4}, {21.5, 4}, {14, 12.5}, {14, 19}, {10, 21.5}, {10, 12.5}}));
        // addPolygon leaves the outline open; closing it gives the path its last edge.
        f.closeSubpath();
        preenche(p, f, t.cor);
    };
    g["desfazer"] = [](QPainter &p, const Tinta &t) {
        p.setPen(traco(t.cor, 2.6));
        QPainterPath a;
        a.moveTo(7, 9);
        a.lineTo(13.5, 9);
        a.cubicTo(22, 9, 22, 20, 13.5, 20);
        a.lineTo(8, 20);
        p.drawPath(a);
        p.setPen(Qt::NoPen);
        p.setBrush(t.cor);
        // The head reaches back to x = 8.5, over the start of the stroke at x = 7, which hides the
        // joint.
        p.drawPolygon(QPolygonF({{2.5, 9}, {8.5, 4}, {8.5, 14}}));
    };
    g["fechar"] = [](QPainter &p, const Tinta &t) {
        linha(p, t.cor, 2.8, {6.5, 6.5}, {17.5, 17.5});
        linha(p, t.cor, 2.8, {17.5, 6.5}, {6.5, 17.5});
    };
}
