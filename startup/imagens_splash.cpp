// The splash picture: composed at entry from the wallpaper bundle, and kept as
// "splash.bmp" beside the launcher.
#include <QDir>
#include <QFile>
#include <QUuid>
#include <cstdio>

#include "imagens.h"
#include "recursos.h"
#include "tavex.h"

QImage TSplashModulos::MontaImagem(const QString &prPastaModulos, int prTipoTavex, int prQtdBrasao, bool prNovoVisual,
                                   const QString &prPersonalizado, int anoAtual)
{
    // The bundle is opened from the given folder, not taken from FLoadDll, so this works without
    // the bundle held by the library.
    const auto dll = TBibliotecaRecursos::abre(prPastaModulos + "dll/wallpaper.rcc");
    if (!dll) return {};
    const QString base = NomesImagens::baseSplash(prNovoVisual, prPersonalizado);
    QString nome, tipo;
    // A personalised splash is looked up by its plain base name, without a year, so the search by
    // year is left out.
    if (prPersonalizado.isEmpty()) {
        for (int ano = anoAtual; ano >= 2014 && nome.isEmpty(); --ano) {
            QString t;
            const QString candidato = NomesImagens::splashDoAno(base, ano, prNovoVisual, prTipoTavex, prQtdBrasao, &t);
            if (dll->existe(candidato, t)) {
                nome = candidato;
                tipo = t;
            }
        }
    }
    if (nome.isEmpty()) {
        // The base name without a year is the last resort, with PNG tried before JPG.
        for (const char *t : {"PNG", "JPG"})
            if (nome.isEmpty() && dll->existe(base, t)) {
                nome = base;
                tipo = t;
            }
    }
    if (nome.isEmpty()) return {};
    return dll->imagem(nome, tipo).convertToFormat(QImage::Format_RGB32);
}

void TSplashModulos::Grava(const QString &prPastaModulos, const QImage &prImagem)
{
    const QString alvo = prPastaModulos + "splash.bmp";
    // The unique name keeps two simultaneous starts from writing the same temporary file. It stays
    // in the target's folder because a rename cannot cross file systems.
    const QString temporario = alvo + "." + QUuid::createUuid().toString() + ".tmp";
    try {
        // rename(2) replaces the old picture in one step: a start that reads it meanwhile
        // sees the old or the new one, never none.
        if (prImagem.save(temporario, "BMP") &&
            std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(alvo).constData()) == 0)
            return;
    } catch (...) {
    }
    // Reached when saving or renaming failed; the previous "splash.bmp" is left as it was.
    QFile::remove(temporario);
}

QImage TPackagesUtils::getSplashScreen(int ATipoTavex, int AQtdBrasao, bool prNovoVisual, int anoAtual)
{
    TBibliotecaRecursos *dll = FLoadDll();
    if (!dll) return {};
    const QString base = NomesImagens::baseSplash(prNovoVisual, wpWallpaperPersonalizado);
    QStringList todos;
    getWallpaperList(dll, todos);
    // The list's search is case-sensitive, so both sides are brought to upper case.
    for (QString &n : todos) n = n.toUpper();
    int ano = anoAtual;
    bool achou = false;
    if (wpWallpaperPersonalizado.isEmpty()) {
        // When no year matches, ano ends at 2013 and achou stays false.
        for (; ano >= 2014; --ano) {
            QString t;
            if (todos.contains(NomesImagens::splashDoAno(base, ano, prNovoVisual, ATipoTavex, AQtdBrasao, &t).toUpper())) {
                achou = true;
                break;
            }
        }
    }
    QImage img;
    if (achou && ano < 2019) {
        img = dll->imagem(base + QString::number(ano), "JPG");
        if (img.isNull()) img = dll->imagem(base, "JPG");
    } else {
        QString t;
        // qMax lifts a failed search from 2013 to 2019, so that the name follows the PNG rules. A
        // personalised base skips the search and arrives with anoAtual; its plain name is tried
        // next.
        img = dll->imagem(NomesImagens::splashDoAno(base, qMax(ano, 2019), prNovoVisual, ATipoTavex, AQtdBrasao, &t),
                          "PNG");
        if (img.isNull()) img = dll->imagem(base, "PNG");
    }
    return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
}
