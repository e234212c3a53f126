#pragma once
// Reading back the monitoring messages the tests find on disk.
#include <QByteArray>

// Decodes a quoted-printable text part (soft line breaks joined, "=XX" escapes turned into bytes).
inline QByteArray decodificaQuotedPrintable(QByteArray s)
{
    s.replace("=\r\n", "");
    QByteArray r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size()) {
            r += char(s.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}
