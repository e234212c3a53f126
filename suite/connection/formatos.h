#pragma once
// The process's own format settings (dates, times, numbers), fixed at start so that
// no regional setting of the machine changes how the suite reads or writes values.
#include <QDate>
#include <QDateTime>
#include <QString>

struct Q_DECL_EXPORT TFormatSettingsQTX {
    QString ShortDateFormat = "dd/mm/yyyy";
    QString ShortTimeFormat = "hh:nn:ss";
    QChar DecimalSeparator = ',';
    QChar ThousandSeparator = '.';
    QChar DateSeparator = '/';
    QChar TimeSeparator = ':';
};

Q_DECL_EXPORT extern TFormatSettingsQTX FormatSettings;

// A date in the short date format ("dd/mm/yyyy" style: d, m, y letters; "/" is the
// date separator).
Q_DECL_EXPORT QString DateToStr(const QDate &d);
Q_DECL_EXPORT QString DateTimeToStr(const QDateTime &dt);
// Delphi-style pattern (d, m, y, h, n, s) to text.
Q_DECL_EXPORT QString FormatDateTimeQTX(const QString &formato, const QDateTime &dt);
