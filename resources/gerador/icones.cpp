// Small bitmaps of tool bars, menus and pop-ups: a pictogram, free or on a badge.
#include "desenhos.h"
#include "glifos.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Livre draws the pictogram directly in its own colour; the other two put it in white on a
// coloured badge.
enum class Fundo { Livre, Quadrado, Redondo };

struct Forma {
    int lado;
    Fundo fundo;
    bool mascara;  // on the transparent colour (image lists), else with alpha
};

// Kinds match exactly, including case. On an unknown kind it returns false and leaves *f
// untouched.
bool formaDa(const QString &especie, Forma *f)
{
    static const QHash<QString, Forma> formas{
        {QStringLiteral("sistema"), {24, Fundo::Quadrado, true}},
        {QStringLiteral("rede"), {24, Fundo::Redondo, true}},
        {QStringLiteral("barra"), {24, Fundo::Livre, true}},
        {QStringLiteral("tarefa"), {24, Fundo::Livre, true}},
        {QStringLiteral("menu"), {24, Fundo::Livre, true}},
        {QStringLiteral("titulo"), {20, Fundo::Livre, true}},
        {QStringLiteral("tituloativo"), {20, Fundo::Quadrado, true}},
        {QStringLiteral("grande"), {72, Fundo::Redondo, false}},
        {QStringLiteral("pequeno"), {16, Fundo::Quadrado, false}},
    };
    const auto it = formas.constFind(especie);
    if (it == formas.constEnd()) return false;
    *f = *it;
    return true;
}

// Image lists mask one colour, so the antialiased drawing is flattened: pixels mostly
// covered become opaque (their edge blended with a light tool-bar face), the others take
// the transparent colour. No pixel of the picture itself may take that colour.
QImage sobreTransparente(const QImage &desenho)
{
    // The drawing arrives premultiplied. Converting it back to plain ARGB keeps mistura from
    // weighting the colours by alpha twice.
    const QImage origem = desenho.convertToFormat(QImage::Format_ARGB32);
    QImage saida(origem.size(), QImage::Format_RGB32);
    const int face = 0xF2;
    for (int y = 0; y < origem.height(); ++y) {
        const QRgb *de = reinterpret_cast<const QRgb *>(origem.constScanLine(y));
        QRgb *para = reinterpret_cast<QRgb *>(saida.scanLine(y));
        for (int x = 0; x < origem.width(); ++x) {
            const int a = qAlpha(de[x]);
            // Alpha 127 becomes background and 128 stays. A black pixel at 128 turns into grey 120
            // on the 0xF2 face, while one at 255 keeps its colour.
            if (a < 128) {
                para[x] = corTransparente;
                continue;
            }
            auto mistura = [a, face](int c) { return (c * a + face * (255 - a)) / 255; };
            QRgb c = qRgb(mistura(qRed(de[x])), mistura(qGreen(de[x])), mistura(qBlue(de[x])));
            if (c == corTransparente) c = qRgb(0xFE, 0x00, 0xFE);
            para[x] = c;
        }
    }
    return saida;
}

// Anything but Redondo gives a rounded square, so the caller must rule out Livre first. A badge 21
// wide gets corners of about 4.6.
void desenhaEmblema(QPainter &p, const QRectF &r, Fundo fundo, const QColor &cor)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, cor.lighter(122));
    g.setColorAt(1, cor.darker(108));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    if (fundo == Fundo::Redondo) p.drawEllipse(r);
    else p.drawRoundedRect(r, r.width() * 0.22, r.width() * 0.22);
}

}

// Looks up the shape, paints badge and pictogram, then flattens the result if the kind needs a
// mask. On failure it returns a null image and fills *erro; on success *erro is not written.
QImage desenhaIcone(const Entrada &e, QString *erro)
{
    Forma forma;
    if (!formaDa(e.especie, &forma)) {
        *erro = e.origem + ": unknown kind " + e.especie;
        return {};
    }
    const int n = forma.lado;
    QImage img(n, n, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor cor = e.cor.isValid() ? e.cor : QColor(0x60, 0x6C, 0x78);
    Tinta tinta{cor, QColor(Qt::white), e.texto};
    QRectF caixa(0, 0, n, n);
    if (forma.fundo != Fundo::Livre) {
        // the badge leaves a margin, so that the corner pixels keep the background colour
        const qreal margem = n >= 72 ? 2 : (n > 16 ? 1.5 : 0.5);
        const QRectF emblema(margem, margem, n - 2 * margem, n - 2 * margem);
        desenhaEmblema(p, emblema, forma.fundo, cor);
        // A round badge has less room in its corners, so its pictogram is smaller. For "sistema"
        // the box is 24 * 0.68 = 16.3 wide, for "grande" 72 * 0.6 = 43.2.
        const qreal interno = forma.fundo == Fundo::Redondo ? 0.6 : 0.68;
        caixa = QRectF(0, 0, n * interno, n * interno);
        caixa.moveCenter(emblema.center());
        // On the badge the colours swap: the pictogram turns white and its hollows take the
        // badge's colour.
        tinta = Tinta{QColor(Qt::white), cor, e.texto};
    }
    if (!desenhaGlifo(p, e.glifo, caixa, tinta)) {
        *erro = e.origem + ": unknown glyph \"" + e.glifo + "\"";
        return {};
    }
    // The painter must be finished before the image is read and converted.
    p.end();
    return forma.mascara ? sobreTransparente(img) : img.convertToFormat(QImage::Format_ARGB32);
}

// Derives the greyed or the lightened state from a finished icon, keeping its size, alpha and
// background pixels.
QImage variante(const QImage &original, bool desabilitado)
{
    QImage img = original.convertToFormat(original.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb *px = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = px[x];
            // Background pixels stay exactly as they are; a tinted one would no longer match the
            // mask.
            if (qAlpha(c) == 0 || c == corTransparente) continue;
            int r, g, b;
            if (desabilitado) {
                const int cinza = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
                // One third of the grey value plus two thirds of 200 gives a pale, low contrast
                // range: black becomes 133 and white 218.
                r = g = b = (cinza + 2 * 200) / 3;
            } else {
                // Moves each channel 22 percent of the way to white: 0 becomes 56, 255 stays.
                r = qRed(c) + (255 - qRed(c)) * 22 / 100;
                g = qGreen(c) + (255 - qGreen(c)) * 22 / 100;
                b = qBlue(c) + (255 - qBlue(c)) * 22 / 100;
            }
            QRgb novo = qRgba(r, g, b, qAlpha(c));
            if (novo == corTransparente) novo = qRgb(0xFE, 0x00, 0xFE);
            px[x] = novo;
        }
    }
    return img;
}
