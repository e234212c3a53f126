// The product's visual identity: colours by look, type and year, the logo, the quality seal.
#pragma once

#include <QColor>
#include <QPainter>
#include <QSize>
#include <QString>

// What a splash or background name says about the picture.
struct Identidade {
    bool novoVisual = false;
    int ano = 0;    // 0 when the name carries no year
    int tipo = 0;   // personalisation type of the name's "_type_seal" suffix
    bool selo = false;
    QSize tamanho;  // backgrounds only
};

// Reads "iSplashScreen<Tavex|NovoVisual>[year][_type_seal]" or
// "IFUNDO<TAVEX|NOVOVISUAL>[year]_<width>x<height>[_type_seal]"; false when the name is neither.
bool leIdentidade(const QString &nome, Identidade *id);

struct Paleta {
    QColor escuro, claro;    // strong gradient of the splash
    QColor destaque;         // accent
    QColor fundoA, fundoB;   // calm gradient of the backgrounds
    QColor tinta;            // watermark ink on the backgrounds
};
Paleta paleta(const Identidade &id);

const QString &nomeProduto();
const QString &slogan();

// The logo: a rounded square with the product's initial and an accent dot.
void desenhaLogo(QPainter &p, const QRectF &caixa, const QColor &fundo, const QColor &letra, const QColor &destaque);

// The round quality seal with its ribbon, centred on `centro`.
void desenhaSelo(QPainter &p, QPointF centro, qreal raio, int ano);

// Text drawn as an outline, so that its size in pixels is exact.
void desenhaTexto(QPainter &p, const QString &s, QPointF base, qreal altura, const QColor &cor, bool negrito,
                  Qt::Alignment alinhamento = Qt::AlignLeft);
qreal larguraTexto(const QString &s, qreal altura, bool negrito);
