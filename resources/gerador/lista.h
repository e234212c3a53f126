// Entries of a bundle's name list: one picture per line, read from resources/nomes/<bundle>.txt.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

struct Entrada {
    QString tipo;     // resource type: JPG, PNG or BITMAP
    QString nome;     // resource name, exactly as the shell looks it up
    QString especie;  // what to draw: sistema, barra, splash, fundo, ...
    QString glifo;    // pictogram, for the kinds that have one
    QColor cor;       // main colour, for the kinds that have one
    QString texto;    // free text (letters of a pictogram, caption of a tile)
    QString origem;   // file and line, for messages
};

// Reads a list file. Lines: "<TYPE> <name> <kind> [glyph] [colour] [text...]"; blank lines
// and lines starting with '#' are skipped. On a malformed line, or a name listed twice for
// the same type (names compare without regard to case), fills `erro` and answers nothing.
QList<Entrada> leLista(const QString &arquivo, QString *erro);
