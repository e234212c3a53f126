// Pictograms of the small bitmaps, each designed on a 24 x 24 grid and scaled to its box.
#pragma once

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <functional>

struct Tinta {
    QColor cor;     // ink of the pictogram
    QColor vazado;  // colour of holes and details drawn over the ink
    QString texto;  // letters, for pictograms made of text
};

// Draws pictogram `nome` into `caixa`; false when no pictogram has that name.
bool desenhaGlifo(QPainter &p, const QString &nome, const QRectF &caixa, const Tinta &t);

// The pictograms, by name; each draws on the 24 x 24 grid.
using Glifo = std::function<void(QPainter &, const Tinta &)>;
using Glifos = QHash<QString, Glifo>;
void registraGlifosObjetos(Glifos &g);
void registraGlifosSimbolos(Glifos &g);
void registraGlifosTarefas(Glifos &g);

// Drawing tools shared by the pictogram files.
namespace glifo {
QPen traco(const QColor &cor, qreal largura);
QColor suave(const Tinta &t);  // the ink softened toward the hole colour
void preenche(QPainter &p, const QPainterPath &caminho, const QColor &cor);
void linha(QPainter &p, const QColor &cor, qreal largura, QPointF a, QPointF b);
void circulo(QPainter &p, QPointF centro, qreal raio, const QColor &cor);
void texto(QPainter &p, const QString &s, const QRectF &caixa, const QColor &cor, qreal altura);
QPainterPath documento(const QRectF &r, qreal dobra);  // sheet with a folded top-right corner
void seta(QPainter &p, const QColor &cor, qreal largura, QPointF de, QPointF para, qreal ponta);
}
