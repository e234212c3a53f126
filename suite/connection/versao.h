#pragma once
// Version information of the suite's files, read from the file without running it:
// every program and library of the suite carries the text "TAVEX-VERSAO:<version>"
// and a string table ("TAVEX-INFOVERSAO" followed by key and value pairs) written by
// the build.
#include <QMap>
#include <QString>

// The version of a file; empty when the file is missing or carries none.
Q_DECL_EXPORT QString getVersaoExecutavel(const QString &arquivo);

// The string table of a file (CompanyName, FileDescription, InternalName, ...); empty
// when the file is missing or carries none.
Q_DECL_EXPORT QMap<QString, QString> getTabelaVersao(const QString &arquivo);
