#include "formatos.h"

#include <QLocale>

TFormatSettingsQTX FormatSettings;

QString FormatDateTimeQTX(const QString &formato, const QDateTime &dt)
{
    QString r;
    for (int i = 0; i < formato.size();) {
        const QChar c = formato[i].toLower();
        int n = 1;
        while (i + n < formato.size() && formato[i + n].toLower() == c) ++n;
        const QDate d = dt.date();
        const QTime t = dt.time();
        auto dois = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (c == 'd') r += n >= 2 ? dois(d.day()) : QString::number(d.day());
        else if (c == 'm') r += n >= 4 ? QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(d.month())
                               : n == 3 ? QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(d.month(), QLocale::ShortFormat)
                               : n == 2 ? dois(d.month()) : QString::number(d.month());
        else if (c == 'y') r += n >= 3 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
                                       : dois(d.year() % 100);
        else if (c == 'h') r += n >= 2 ? dois(t.hour()) : QString::number(t.hour());
        else if (c == 'n') r += n >= 2 ? dois(t.minute()) : QString::number(t.minute());
        else if (c == 's') r += n >= 2 ? dois(t.second()) : QString::number(t.second());
        else if (c == '/') r += QString(n, FormatSettings.DateSeparator);
        else if (c == ':') r += QString(n, FormatSettings.TimeSeparator);
        else r += formato.mid(i, n);
        i += n;
    }
    return r;
}

QString DateToStr(const QDate &d) { return FormatDateTimeQTX(FormatSettings.ShortDateFormat, QDateTime(d, QTime(0, 0))); }

QString DateTimeToStr(const QDateTime &dt)
{
    return FormatDateTimeQTX(FormatSettings.ShortDateFormat + " " + FormatSettings.ShortTimeFormat, dt);
}
