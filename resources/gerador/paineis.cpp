// Larger pictures of the resource library: module picker tiles, the toast background, the chat assistant.
#include "desenhos.h"
#include "glifos.h"
#include "marca.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Splits a caption into at most two lines that fit `largura` at the font's size.
QStringList quebra(const QString &texto, const QFont &fonte, qreal largura)
{
    // Measures by advance width with the font as given; the caller tries smaller sizes.
    const QFontMetricsF m(fonte);
    if (m.horizontalAdvance(texto) <= largura) return {texto};
    const QStringList palavras = texto.split(' ');
    // Moves the cut from the last word backwards, so the first line takes as many words as fit.
    // "Folha de pagamento" becomes "Folha de" and "pagamento" if those two words fit. The second
    // line is not measured here and may be too wide.
    for (int corte = palavras.size() - 1; corte > 0; --corte) {
        const QString a = palavras.mid(0, corte).join(' ');
        if (m.horizontalAdvance(a) <= largura) return {a, palavras.mid(corte).join(' ')};
    }
    // Reached when even the first word is too wide, or the caption is a single word: the whole
    // text comes back as one line that does not fit.
    return {texto};
}

}

QImage desenhaAtalho(const Entrada &e, QString *erro)
{
    const bool ativo = e.especie == QLatin1String("atalhoativo");
    const int n = ativo ? 155 : 128;
    // Positions are given on a 128-unit grid and scaled by s, so the active tile of 155 pixels
    // keeps the same layout at about 1.21 times the size.
    const qreal s = n / 128.0;
    QImage img(n, n, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cor = e.cor.isValid() ? e.cor : QColor(0x0E, 0x3A, 0x5B);

    const QRectF cartao(10 * s, 8 * s, 108 * s, 108 * s);
    const qreal curva = 18 * s;
    // soft shadow under the card
    for (int i = 4; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawRoundedRect(cartao.translated(0, i * s).adjusted(-i * 0.5, -i * 0.5, i * 0.5, i * 0.5), curva, curva);
    }
    if (ativo) {
        p.setBrush(Qt::NoBrush);
        // The ring is 5 units wide and centred 4 units outside the card, so it covers 1.5 to 6.5
        // units beyond the edge and stays within the 8-unit top margin.
        p.setPen(QPen(QColor(cor.red(), cor.green(), cor.blue(), 110), 5 * s));
        p.drawRoundedRect(cartao.adjusted(-4 * s, -4 * s, 4 * s, 4 * s), curva + 4 * s, curva + 4 * s);
    }
    QLinearGradient g(cartao.topLeft(), cartao.bottomRight());
    g.setColorAt(0, cor.lighter(ativo ? 140 : 125));
    g.setColorAt(1, cor.darker(ativo ? 100 : 110));
    p.setPen(ativo ? QPen(QColor(255, 255, 255, 200), 1.5 * s) : Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(cartao, curva, curva);

    // The glyph box ends 66 units below the card's top, leaving 42 of its 108 units for the
    // caption.
    const QRectF caixaGlifo(cartao.center().x() - 27 * s, cartao.top() + 12 * s, 54 * s, 54 * s);
    if (!desenhaGlifo(p, e.glifo, caixaGlifo, Tinta{QColor(Qt::white), cor, QString()})) {
        *erro = e.origem + ": unknown glyph \"" + e.glifo + "\"";
        return {};
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    const qreal largura = cartao.width() - 12 * s;
    QStringList linhas;
    // Goes down from 11 pixels (13 on the active tile) to 7 and stops at the first size where
    // every line fits. If none does, the 7-pixel attempt is kept and the text overhangs. Family
    // and weight must match those in desenhaTexto, or the measured width is not the drawn one.
    for (int px = qRound(11 * s); px >= 7; --px) {
        f.setPixelSize(px);
        linhas = quebra(e.texto, f, largura);
        bool cabe = true;
        for (const QString &l : linhas) cabe = cabe && QFontMetricsF(f).horizontalAdvance(l) <= largura;
        if (cabe) break;
    }
    const qreal altura = f.pixelSize() * 1.15;
    // The last baseline is fixed 12 units above the card's bottom; a second line pushes the first
    // one up, by 12.65 pixels at size 11.
    qreal y = cartao.bottom() - 12 * s - (linhas.size() - 1) * altura;
    for (const QString &l : linhas) {
        desenhaTexto(p, l, QPointF(cartao.center().x(), y), f.pixelSize(), Qt::white, true, Qt::AlignHCenter);
        y += altura;
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Uses nothing from the entry and reports no error: the picture is the same for any list line.
QImage desenhaPainel(const Entrada &, QString *)
{
    const QSize tamanho(350, 100);
    QImage img(tamanho, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, tamanho.width(), tamanho.height());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xE4, 0xEE, 0xF8));
    p.fillRect(img.rect(), g);
    // a soft wave across the lower half
    QPainterPath onda;
    onda.moveTo(0, 78);
    onda.cubicTo(110, 58, 220, 104, 350, 70);
    onda.lineTo(350, 100);
    onda.lineTo(0, 100);
    onda.closeSubpath();
    p.fillPath(onda, QColor(0x1F, 0x72, 0xAA, 18));
    QLinearGradient faixa(0, 0, 0, tamanho.height());
    faixa.setColorAt(0, QColor(0x1F, 0x72, 0xAA));
    faixa.setColorAt(1, QColor(0x0E, 0x3A, 0x5B));
    p.fillRect(QRect(0, 0, 4, tamanho.height()), faixa);
    // The opacity applies to everything desenhaLogo paints and lasts until the painter ends, so
    // anything drawn at full strength must come before this line.
    p.setOpacity(0.10);
    desenhaLogo(p, QRectF(300, 52, 40, 40), QColor(0x0E, 0x3A, 0x5B), Qt::white, QColor(0xF5, 0xA6, 0x23));
    p.end();
    return img;
}

QImage desenhaMascote(const Entrada &, QString *)
{
    // An owl with a speech bubble: the face of the BI chat assistant.
    QImage img(150, 140, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor pena(0x45, 0x27, 0xA0), peito(0xB3, 0x9D, 0xDB), olho(0xFF, 0xC2, 0x3A);

    QPainterPath corpo;
    corpo.addEllipse(QRectF(14, 38, 84, 96));
    QPainterPath orelhas;
    orelhas.addPolygon(QPolygonF({{22, 52}, {26, 26}, {44, 44}}));
    orelhas.addPolygon(QPolygonF({{90, 52}, {86, 26}, {68, 44}}));
    QLinearGradient g(0, 30, 0, 134);
    g.setColorAt(0, pena.lighter(125));
    g.setColorAt(1, pena.darker(115));
    // Body and ears are united first so that one gradient runs over both without a seam; it ends
    // at 134, the bottom of the body.
    p.fillPath(corpo.united(orelhas), g);
    p.setPen(Qt::NoPen);
    p.setBrush(peito);
    p.drawEllipse(QRectF(32, 84, 48, 44));
    // Each eye is painted from the outside in: white, iris, pupil, glint. Pupil and glint have the
    // same offset in both eyes, so they look the same way.
    for (const qreal x : {38.0, 74.0}) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, 70), 16, 16);
        p.setBrush(olho);
        p.drawEllipse(QPointF(x, 70), 10, 10);
        p.setBrush(QColor(0x1B, 0x12, 0x3A));
        p.drawEllipse(QPointF(x + 1, 71), 5.5, 5.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x + 3, 68), 1.8, 1.8);
    }
    p.setBrush(QColor(0xF5, 0x8F, 0x1E));
    p.drawPolygon(QPolygonF({{50, 86}, {62, 86}, {56, 97}}));

    QPainterPath balao;
    balao.addRoundedRect(QRectF(92, 4, 54, 36), 10, 10);
    QPainterPath cauda;
    cauda.addPolygon(QPolygonF({{100, 34}, {92, 50}, {114, 38}}));
    p.setPen(QPen(pena, 2));
    p.setBrush(Qt::white);
    // Uniting bubble and tail gives a single outline; drawn apart, the border would cut across the
    // joint.
    p.drawPath(balao.united(cauda));
    // 119 is the middle of the bubble, 92 + 54 / 2.
    desenhaTexto(p, QStringLiteral("BI?"), QPointF(119, 29), 18, pena, true, Qt::AlignHCenter);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}
