#pragma once
// Screen resolutions the suite knows: the general table and the one the background
// pictures are drawn for. The third value is the pictures' scale in percent.
#include <QList>

struct TResolucao {
    int largura, altura, escala;
};

Q_DECL_EXPORT const QList<TResolucao> &cResolucoes();
Q_DECL_EXPORT const QList<TResolucao> &cResolucaoDLL();
