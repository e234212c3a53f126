#pragma once
// Reading the content files the application server leaves in the installation folder
// ("atunews.qtx", "atucursos.qtx"): bounded in size and lines, in UTF-8 or Latin-1.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class Q_DECL_EXPORT TArquivoNoticias {
public:
    // More than this is not read: the lines after it are left out.
    static constexpr qint64 kLimiteBytes = 4 * 1024 * 1024;
    static constexpr int kLimiteLinhas = 5000;
    // The field separator of the files: "ì".
    static QString separador();

    // The file's lines (without line ends; a last empty line after the final line end is
    // not a line), or nothing when it is missing or damaged (a link, a FIFO, a device, a
    // folder, unreadable: such a file is deleted, so the server writes it again).
    static std::optional<QStringList> le(const QString &arquivo);
    // The text of the bytes: UTF-8 when they are valid UTF-8 (a sequence cut at the very end
    // is dropped), otherwise Latin-1, so that the separator is found in either.
    static QString decodifica(QByteArray dados);
    // The lines of a text, as le() gives them.
    static QStringList linhas(const QString &texto);
};
