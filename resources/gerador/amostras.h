// Review sheets of a bundle's pictures, for a person to look over the whole set at once.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

struct Amostra {
    QString nome;
    QImage imagem;
};

// Writes icones.png (small bitmaps with their disabled and hot copies), atalhos.png (tiles),
// splash.png and fundos.png (backgrounds reduced) into `pasta`.
bool gravaAmostras(const QString &pasta, const QList<Amostra> &figuras, QString *erro);
