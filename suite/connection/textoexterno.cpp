/*
 * Cuts, flattens and masks texts without keeping state; endereco() drops the user information and
 * goes through paraLog(), which cuts with limita().
 */
#include "textoexterno.h"

#include "segredos.h"

QString TTextoExterno::limita(const QString &texto, qsizetype maximo)
{
    if (texto.size() <= maximo) return texto;
    // One place is kept for the ellipsis: with a maximum of 10, a text of 12 keeps 9 characters
    // and ends at 10.
    qsizetype n = qMax<qsizetype>(0, maximo - 1);
    // A surrogate pair is never split.
    if (n > 0 && texto.at(n - 1).isHighSurrogate()) --n;
    return texto.left(n) + QChar(0x2026);
}

QString TTextoExterno::paraLog(const QString &texto, qsizetype maximo)
{
    QString r = limita(texto, maximo);
    // Each replacement is one for one, so the length stays within the cap.
    for (QChar &c : r)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return r;
}

QString TTextoExterno::endereco(const QUrl &url, qsizetype maximo)
{
    return paraLog(url.toString(QUrl::RemoveUserInfo), maximo);
}

QString TTextoExterno::semCredenciais(QString texto, const QUrl &url)
{
    // The password goes first: with user "ana" and password "ana123", the other order would leave
    // "123" showing.
    for (const QString &parte : {url.password(QUrl::FullyDecoded), url.userName(QUrl::FullyDecoded)}) {
        if (parte.isEmpty()) continue;
        texto.replace(parte, QLatin1String(TSegredos::MASCARA));
        const QString codificada = QString::fromLatin1(QUrl::toPercentEncoding(parte));
        // Percent codes may be written "%2F" or "%2f", hence the comparison without case.
        if (codificada != parte) texto.replace(codificada, QLatin1String(TSegredos::MASCARA), Qt::CaseInsensitive);
    }
    return texto;
}
