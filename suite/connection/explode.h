#pragma once
// Splitting a line of a delimited text file into its fields.
#include <QChar>
#include <QString>
#include <QStringList>

namespace Uutilglobal {
// The fields of a line split at every separator. A field that starts with the quote
// character runs to the matching closing quote, separators included; a doubled quote
// inside it stands for one quote. The quotes themselves are not part of the field.
// An empty line gives one empty field.
Q_DECL_EXPORT QStringList fExplode(const QString &linha, const QString &separador, QChar aspas = u'"');
// The opposite of fExplode: the fields joined by the separator, a field quoted when it
// holds the separator or the quote character.
Q_DECL_EXPORT QString fImplode(const QStringList &campos, const QString &separador, QChar aspas = u'"');
}
