#pragma once
// The shell's pictures: the splash and the main-window backgrounds from the
// wallpaper bundle ("dll/wallpaper.rcc"), chosen by personalisation, year and screen
// size, and the backgrounds the application server sends.
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "packagesutils.h"

class TBibliotecaRecursos;

// Names of the pictures, as the bundles spell them.
namespace NomesImagens {
Q_DECL_EXPORT QString baseSplash(bool novoVisual, const QString &personalizado);
// The splash of a year: JPG up to 2018; from 2019 the new look with type 0..2 has no suffix.
Q_DECL_EXPORT QString splashDoAno(const QString &base, int ano, bool novoVisual, int tipo, int qtdBrasao,
                                  QString *tipoRecurso);
Q_DECL_EXPORT QString baseFundo(bool novoVisual, const QString &personalizado);
Q_DECL_EXPORT QString tamanho(int largura, int altura); // "0800x0600"
Q_DECL_EXPORT QString fundoDoAno(const QString &base, int ano, int largura, int altura, int tipo, int qtdBrasao);
Q_DECL_EXPORT QString fundoPadrao(const QString &base, int largura, int altura);
}

class Q_DECL_EXPORT TSplashModulos {
public:
    // The splash for the personalisation; a null image when no picture is found.
    static QImage MontaImagem(const QString &prPastaModulos, int prTipoTavex, int prQtdBrasao, bool prNovoVisual,
                              const QString &prPersonalizado, int anoAtual = QDate::currentDate().year());
    // Replaces "splash.bmp" atomically (temporary file beside it, then renamed); never raises.
    static void Grava(const QString &prPastaModulos, const QImage &prImagem);
};

// The picture size to ask for on the main window's monitor (see the resolution tables).
Q_DECL_EXPORT QPoint getWallapaperSize(int AWidth, int AHeight, bool AResolucaoDefaul);
// The same for a given display mode.
Q_DECL_EXPORT QPoint getWallapaperSizePara(QSize modoTela, int AWidth, int AHeight, bool AResolucaoDefaul);

// Downloads the server's background (or, with Brasao, its seal picture) into Image when
// it changed; answers whether the caller should repaint.
Q_DECL_EXPORT bool LoadWallpaper(int Width, int Height, bool Resize, bool Brasao, QImage *Image, int BrasaoPosition);

// The wallpaper bundle opened at library load (nullptr when the installation has none).
Q_DECL_EXPORT TBibliotecaRecursos *FLoadDll();
// Reopens the bundles of the installation (the library does it at load).
Q_DECL_EXPORT void carregaBibliotecasImagens();

// Wallpaper state of the main window.
Q_DECL_EXPORT extern QString wpWallpaperHash, wpSeloHash;
// The banner the server sent last (null when none).
Q_DECL_EXPORT extern QImage wpWallpaper;
Q_DECL_EXPORT extern QDateTime wpWallpaperUpdate;
Q_DECL_EXPORT extern int wpBrasaoPosition;
