#pragma once
// Composition of the splash picture and its copy "splash.bmp" in the executable's folder.
#include <QtGlobal>
#include <QImage>
#include <QString>

class Q_DECL_EXPORT TSplashModulos {
public:
    // The splash picture for the installation's personalisation (450 x 200).
    static QImage MontaImagem(const QString &prPasta, int prTipo, int prQtdBrasao, bool prNovoVisual,
                              const QString &prWallpaperPersonalizado);
    // Replaces "splash.bmp" atomically; failures are ignored.
    static void Grava(const QString &prPasta, const QImage &prImagem);
};
