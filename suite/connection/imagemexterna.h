#pragma once
// Pictures that come from outside (the maker's banner, the server's backgrounds and
// seals): their size is read from the header and checked before anything is decoded, and
// the decoder's own allocation is bounded, so a small file of huge dimensions is refused.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class Q_DECL_EXPORT TImagemExterna {
public:
    static constexpr int kLadoMaximo = 4096;
    static constexpr qint64 kPixelsMaximos = qint64(4096) * 3072;
    // The decoder's allocation limit in megabytes, for the whole process.
    static constexpr int kMegabytesDecodificacao = 64;

    // Whether the bytes are a picture of that format (e.g. "png") within the limits, read
    // from its header only; `tamanho` gets its size.
    static bool aceitavel(const QByteArray &dados, const QByteArray &formato, QString *motivo,
                          QSize *tamanho = nullptr);
    // The picture decoded within the limits; a null picture, with the reason, otherwise.
    static QImage decodifica(const QByteArray &dados, const QByteArray &formato, QString *motivo = nullptr);
};
