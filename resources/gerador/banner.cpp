// The demo's advertising banner (1134 x 144): a course invitation on a brand gradient.
#include "desenhos.h"
#include "marca.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// This drawing has no failing path, so the error parameter stays unnamed; only the headline comes
// from the entry.
QImage desenhaBanner(const Entrada &e, QString *)
{
    QImage img(1134, 144, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath moldura;
    moldura.addRoundedRect(QRectF(1, 1, 1132, 142), 14, 14);
    QLinearGradient fundo(0, 0, 1134, 0);
    fundo.setColorAt(0, QColor(0x0E, 0x3A, 0x5B));
    fundo.setColorAt(1, QColor(0x1E, 0x78, 0xC8));
    p.fillPath(moldura, fundo);
    // A few light arcs on the right for movement.
    p.setPen(QPen(QColor(255, 255, 255, 40), 10));
    // Radii are 40, 68, 96 and 124 around (1060, 72); from 96 on the circles pass the 144-pixel
    // height and the right edge, so only arcs remain.
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(1060, 72), 40.0 + i * 28, 40.0 + i * 28);
    p.setClipping(false);
    p.setPen(Qt::white);
    QFont titulo(QStringLiteral("DejaVu Sans"));
    titulo.setPixelSize(34);
    titulo.setBold(true);
    p.setFont(titulo);
    // An entry without text gets the built-in headline.
    p.drawText(QRect(40, 22, 880, 50), Qt::AlignLeft | Qt::AlignVCenter,
               e.texto.isEmpty() ? QStringLiteral("Novos cursos de atualização fiscal") : e.texto);
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.setPen(QColor(0xDD, 0xEE, 0xFF));
    p.drawText(QRect(40, 78, 880, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Inscreva-se pelo portal do cliente e garanta sua vaga."));
    // The call to action.
    QPainterPath botao;
    // The radius of 24 is half the height of 48, which rounds the ends fully. Painted after the
    // arcs, the button covers the part of them that reaches its area, since the widest starts near
    // x 931.
    botao.addRoundedRect(QRectF(880, 48, 150, 48), 24, 24);
    p.fillPath(botao, QColor(0xFF, 0xC2, 0x3A));
    QFont chamada(QStringLiteral("DejaVu Sans"));
    chamada.setPixelSize(18);
    chamada.setBold(true);
    p.setFont(chamada);
    p.setPen(QColor(0x0E, 0x3A, 0x5B));
    p.drawText(QRectF(880, 48, 150, 48), Qt::AlignCenter, QStringLiteral("Saiba mais"));
    return img;
}
