// Drawing of each kind of picture of the bundles. Each answers a null image and fills `erro`
// when the entry cannot be drawn.
#pragma once

#include "lista.h"

#include <QImage>

QImage desenhaIcone(const Entrada &e, QString *erro);    // small bitmaps: sistema, rede, barra, tarefa, menu, titulo, tituloativo, grande, pequeno
QImage desenhaAtalho(const Entrada &e, QString *erro);   // module picker tiles: atalho, atalhoativo
QImage desenhaPainel(const Entrada &e, QString *erro);   // toast background: painel
QImage desenhaMascote(const Entrada &e, QString *erro);  // chat assistant picture: mascote
QImage desenhaSplash(const Entrada &e, QString *erro);   // splash: 450 x 200
QImage desenhaFundo(const Entrada &e, QString *erro);    // main-window background, sized by its name
QImage desenhaTema(const Entrada &e, QString *erro);     // theme preview (502 x 348) in the colours of the theme named by the glyph
QImage desenhaBanner(const Entrada &e, QString *erro);   // the demo's advertising banner: 1134 x 144

// The disabled (greyed) or hot (brighter) copy of a bitmap; the transparent colour stays as it is.
QImage variante(const QImage &original, bool desabilitado);

// Colour of the pixels that image lists make transparent.
constexpr QRgb corTransparente = 0xFFFF00FF;
