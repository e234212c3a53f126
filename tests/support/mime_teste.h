/*
 * Turns a MIME report file into a Relatorio. leRelatorio unfolds the headers before cabecalho
 * searches them line by line, then walks the parts between boundary markers: plain text is decoded
 * into corpo, the rest from base64 into anexos. Header values and attachment names share
 * palavrasCodificadas. The parsing relies on CRLF line ends.
 */
#pragma once
// Reading back the monitoring messages and error reports the tests find on disk.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

// Decodes a quoted-printable text part (soft line breaks joined, "=XX" escapes turned into bytes).
inline QByteArray decodificaQuotedPrintable(QByteArray s)
{
    // Joining comes first so that the "=" of a soft break is not read as an escape: "=C3=\r\n=A9"
    // becomes "=C3=A9", the two bytes of "é".
    s.replace("=\r\n", "");
    QByteArray r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // An "=" with fewer than two characters after it is copied as it is.
        if (s[i] == '=' && i + 2 < s.size()) {
            r += char(s.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

// One report file as the collector reads it.
struct Relatorio {
    QString de, para, assunto, corpo;
    QMap<QString, QByteArray> anexos;
};

inline QString palavrasCodificadas(QString v)
{
    // Blanks between two encoded words are no part of the text.
    v.replace(QRegularExpression(QStringLiteral("\\?=\\s+=\\?")), QStringLiteral("?==?"));
    // Only base64 words in UTF-8 are decoded, and text around them is kept: "=?UTF-8?B?T2zDoQ==?=
    // x" gives "Olá x".
    static const QRegularExpression re(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QString r;
    qsizetype pos = 0;
    for (auto it = re.globalMatch(v); it.hasNext();) {
        const auto m = it.next();
        r += v.mid(pos, m.capturedStart() - pos);
        r += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        pos = m.capturedEnd();
    }
    return r + v.mid(pos);
}

// Gives the first header with exactly this name, case included, or an empty string when there is
// none.
inline QString cabecalho(const QByteArray &cabecalhos, const QByteArray &nome)
{
    for (QByteArray linha : cabecalhos.split('\n')) {
        linha = linha.trimmed();
        if (linha.startsWith(nome + ": ")) return palavrasCodificadas(QString::fromLatin1(linha.mid(nome.size() + 2)));
    }
    return {};
}

inline Relatorio leRelatorio(const QString &arquivo)
{
    QFile f(arquivo);
    // A failed open marks the test as failed but does not stop it; the report then comes back
    // empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QByteArray t = f.readAll();
    Relatorio r;
    const qsizetype fimCab = t.indexOf("\r\n\r\n");
    const QByteArray cab = QByteArray(t.left(fimCab)).replace("\r\n ", " "); // folded headers
    r.de = cabecalho(cab, "From");
    r.para = cabecalho(cab, "To");
    r.assunto = cabecalho(cab, "Subject");
    const QByteArray limite = "--" + QRegularExpression(QStringLiteral("boundary=\"([^\"]+)\""))
                                           .match(QString::fromLatin1(cab)).captured(1).toLatin1();
    qsizetype pos = t.indexOf(limite);
    while (pos >= 0) {
        // The 2 skips the line break after the marker.
        const qsizetype inicio = pos + limite.size() + 2;
        const qsizetype prox = t.indexOf(limite, inicio);
        // The closing marker has no other after it, so the walk ends there.
        if (prox < 0) break;
        const QByteArray parte = t.mid(inicio, prox - inicio);
        const qsizetype sep = parte.indexOf("\r\n\r\n");
        const QByteArray pc = parte.left(sep), conteudo = parte.mid(sep + 4);
        if (pc.contains("text/plain")) {
            r.corpo = QString::fromUtf8(decodificaQuotedPrintable(conteudo));
        } else {
            const QString nome = palavrasCodificadas(
                QRegularExpression(QStringLiteral("filename=\"([^\"]+)\"")).match(QString::fromLatin1(pc)).captured(1));
            r.anexos[nome] = QByteArray::fromBase64(QByteArray(conteudo).replace("\r\n", ""));
        }
        pos = prox;
    }
    return r;
}
