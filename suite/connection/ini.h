#pragma once
// Reads one value of an INI file ("[Section]" lines and "Key=Value" lines), fresh from
// the disk on every call. A missing file, section or key, or a damaged file (anything but
// a regular file of at most 1 MiB: a FIFO, a device, a folder), reads as the default.
#include <QString>

class Q_DECL_EXPORT TIniQTX {
public:
    static QString le(const QString &arquivo, const QString &secao, const QString &chave,
                      const QString &padrao = {});
    // Whether the key exists in the section.
    static bool existe(const QString &arquivo, const QString &secao, const QString &chave);
    // Writes one value, adding the section or key when missing; false when the file
    // cannot be written or is damaged (it is then left as it is).
    static bool grava(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor);
};
