/*
 * Turns a picture's name into an identity and colours, and paints the brand pieces that several
 * pictures share. leIdentidade fills an Identidade from the name and paleta derives the colours
 * from it, while the desenha functions paint on the caller's painter at the caller's coordinates.
 * Text goes through contorno both for measuring and for drawing, so the two agree. The painting
 * functions save the painter's state and restore it, so pens, brushes and hints set by the caller
 * survive them.
 */
#include "marca.h"

#include <QFont>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtMath>
#include <cmath>

// Tries the splash pattern, then the background one, and leaves *id untouched when neither fits. A
// splash name does not write tamanho, so pass a fresh Identidade if its validity is tested
// afterwards. "IFUNDOTAVEX2024_1920x1080_2_1" gives year 2024, size 1920 x 1080, type 2 and a
// seal.
bool leIdentidade(const QString &nome, Identidade *id)
{
    static const QRegularExpression splash(
        QStringLiteral("^iSplashScreen(Tavex|NovoVisual)(\\d{4})?(?:_(\\d+)_([01]))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fundo(
        QStringLiteral("^IFUNDO(TAVEX|NOVOVISUAL)(\\d{4})?_(\\d{4,})x(\\d{4,})(?:_(\\d+)_([01]))?$"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = splash.match(nome);
    // Capture group of the type; the seal is the group after it. The background pattern has width
    // and height in between, hence 5 there.
    int sufixo = 3;
    if (!m.hasMatch()) {
        m = fundo.match(nome);
        if (!m.hasMatch()) return false;
        id->tamanho = QSize(m.captured(3).toInt(), m.captured(4).toInt());
        sufixo = 5;
    }
    id->novoVisual = m.captured(1).compare(QLatin1String("NovoVisual"), Qt::CaseInsensitive) == 0;
    // An optional group that took no part captures an empty string, which toInt turns into 0: no
    // year, type 0.
    id->ano = m.captured(2).toInt();
    id->tipo = m.captured(sufixo).toInt();
    id->selo = m.captured(sufixo + 1) == QLatin1String("1");
    return true;
}

Paleta paleta(const Identidade &id)
{
    // The accent follows the personalisation type; the year turns the hue a little.
    static const QColor destaquesNovo[] = {QColor(0xFF, 0xC2, 0x3A), QColor(0x3D, 0xDC, 0x97),
                                           QColor(0xFF, 0x7A, 0x59), QColor(0x7C, 0xC4, 0xFF)};
    static const QColor destaquesTavex[] = {QColor(0xF5, 0xA6, 0x23), QColor(0x5B, 0xD1, 0xA5),
                                            QColor(0xFF, 0x8A, 0x65), QColor(0x8F, 0xC9, 0xFF)};
    // Hue shift in degrees, -6 to 6 in steps of 3, repeating every five years: 2024 % 5 is 4,
    // giving 6; 2022 gives 0.
    const int giro = id.ano ? (id.ano % 5 - 2) * 3 : 0;
    auto gira = [giro](QColor c) {
        float h, s, v, a;
        c.getHsvF(&h, &s, &v, &a);
        // The added full turn keeps the hue within 0 to 1 for negative shifts, because fmod keeps
        // the sign of its first argument.
        return QColor::fromHsvF(std::fmod(h + giro / 360.0f + 1.0f, 1.0f), s, v, a);
    };
    Paleta p;
    // The accent tables have four entries; a type of 7 takes the last one instead of reading past
    // the end.
    const int tipo = qBound(0, id.tipo, 3);
    if (id.novoVisual) {
        p.escuro = gira(QColor(0x26, 0x18, 0x5A));
        p.claro = gira(QColor(0x0F, 0x8F, 0x8C));
        p.destaque = destaquesNovo[tipo];
        p.fundoA = QColor(0xEE, 0xEC, 0xF6);
        p.fundoB = QColor(0xDD, 0xEE, 0xEE);
        p.tinta = QColor(0x3A, 0x2A, 0x7A);
    } else {
        p.escuro = gira(QColor(0x0B, 0x2F, 0x4E));
        p.claro = gira(QColor(0x1F, 0x72, 0xAA));
        p.destaque = destaquesTavex[tipo];
        p.fundoA = QColor(0xEC, 0xF1, 0xF6);
        p.fundoB = QColor(0xD6, 0xE2, 0xEC);
        p.tinta = QColor(0x0E, 0x3A, 0x5B);
    }
    return p;
}

const QString &nomeProduto()
{
    static const QString n = QStringLiteral("Tavex");
    return n;
}

const QString &slogan()
{
    static const QString s = QStringLiteral("Sistemas para escritórios de contabilidade");
    return s;
}

namespace {

// The baseline starts at the origin, so letters rise into negative y. The height is rounded to a
// pixel size of at least 1, as Qt refuses zero: 5.2 gives 5.
QPainterPath contorno(const QString &s, qreal altura, bool negrito)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(negrito);
    f.setPixelSize(qMax(1, qRound(altura)));
    QPainterPath c;
    c.addText(0, 0, f, s);
    return c;
}

}

// Measures the ink, not the advance, so spaces at either end add nothing.
qreal larguraTexto(const QString &s, qreal altura, bool negrito)
{
    return contorno(s, altura, negrito).boundingRect().width();
}

void desenhaTexto(QPainter &p, const QString &s, QPointF base, qreal altura, const QColor &cor, bool negrito,
                  Qt::Alignment alinhamento)
{
    const QPainterPath c = contorno(s, altura, negrito);
    qreal x = base.x();
    // Right and centre alignment go by the ink's bounds; left alignment keeps the text origin at
    // base.x.
    if (alinhamento & Qt::AlignRight) x -= c.boundingRect().right();
    else if (alinhamento & Qt::AlignHCenter) x -= c.boundingRect().center().x();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(c.translated(x, base.y()), cor);
    p.restore();
}

void desenhaLogo(QPainter &p, const QRectF &caixa, const QColor &fundo, const QColor &letra, const QColor &destaque)
{
    // The logo is laid out on a grid of 24 units taken from the width alone, so the box must be
    // square.
    const qreal u = caixa.width() / 24.0;
    auto r = [&](qreal x, qreal y, qreal w, qreal h) {
        return QRectF(caixa.left() + x * u, caixa.top() + y * u, w * u, h * u);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawRoundedRect(caixa, 5.5 * u, 5.5 * u);
    QPainterPath t;
    t.addRoundedRect(r(5, 5, 14, 4), u, u);
    t.addRoundedRect(r(10, 5, 4, 14), u, u);
    // simplified() merges the two bars; with the path's default odd-even filling, their crossing
    // would stay a hole.
    p.fillPath(t.simplified(), letra);
    p.setBrush(destaque);
    p.drawEllipse(QPointF(caixa.left() + 17.5 * u, caixa.top() + 17 * u), 2.3 * u, 2.3 * u);
    p.restore();
}

void desenhaSelo(QPainter &p, QPointF c, qreal raio, int ano)
{
    const QColor ouro(0xF2, 0xC9, 0x4C), ouroEscuro(0xB0, 0x80, 0x12), fita(0xC0, 0x39, 0x2B);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // ribbon tails behind the seal
    p.setBrush(fita.darker(115));
    p.drawPolygon(QPolygonF({c + QPointF(-raio * 0.55, raio * 0.3), c + QPointF(-raio * 0.8, raio * 1.35),
                             c + QPointF(-raio * 0.45, raio * 1.15), c + QPointF(-raio * 0.25, raio * 1.45),
                             c + QPointF(-raio * 0.05, raio * 0.5)}));
    p.setBrush(fita);
    p.drawPolygon(QPolygonF({c + QPointF(raio * 0.55, raio * 0.3), c + QPointF(raio * 0.8, raio * 1.35),
                             c + QPointF(raio * 0.45, raio * 1.15), c + QPointF(raio * 0.25, raio * 1.45),
                             c + QPointF(raio * 0.05, raio * 0.5)}));
    // serrated rim
    QPolygonF serra;
    // 48 points, 7.5 degrees apart, alternate between full and 0.92 radius, which makes 24 teeth.
    for (int i = 0; i < 48; ++i) {
        const qreal a = qDegreesToRadians(i * 7.5);
        const qreal r = i % 2 ? raio * 0.92 : raio;
        serra << c + QPointF(r * qCos(a), r * qSin(a));
    }
    QRadialGradient brilho(c + QPointF(-raio * 0.3, -raio * 0.4), raio * 1.4);
    brilho.setColorAt(0, ouro.lighter(125));
    brilho.setColorAt(1, ouroEscuro);
    p.setBrush(brilho);
    p.drawPolygon(serra);
    p.setBrush(ouroEscuro.darker(115));
    p.drawEllipse(c, raio * 0.8, raio * 0.8);
    p.setPen(QPen(ouro.lighter(120), qMax(1.0, raio * 0.03)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, raio * 0.72, raio * 0.72);
    p.setPen(Qt::NoPen);
    // three stars over the words
    for (int i = -1; i <= 1; ++i) {
        QPolygonF s;
        const QPointF o = c + QPointF(i * raio * 0.24, -raio * 0.42 + qAbs(i) * raio * 0.06);
        for (int k = 0; k < 10; ++k) {
            const qreal r = (k % 2 ? 0.4 : 1.0) * raio * 0.09;
            const qreal a = qDegreesToRadians(-90.0 + k * 36.0);
            s << o + QPointF(r * qCos(a), r * qSin(a));
        }
        p.setBrush(ouro.lighter(130));
        p.drawPolygon(s);
    }
    const QColor claro(0xFF, 0xF4, 0xD6);
    // Without a year the longer word takes its place, smaller and not bold, to stay inside the
    // disc.
    desenhaTexto(p, QStringLiteral("QUALIDADE"), c + QPointF(0, raio * 0.1), raio * 0.2, claro, true, Qt::AlignHCenter);
    desenhaTexto(p, ano ? QString::number(ano) : QStringLiteral("CERTIFICADA"), c + QPointF(0, raio * 0.38),
                 raio * (ano ? 0.2 : 0.13), claro, ano != 0, Qt::AlignHCenter);
    p.restore();
}
