#pragma once
// The event log: each entry goes to syslog under the application's name and to a
// plain file sink that administrators and tests read. The file is the one named by
// TAVEX_EVENTLOG, else "Temp/Logs/eventos.log" in the executable's folder; one line
// per entry: time, application, kind, text (CR and LF written as \r and \n).
#include <QtGlobal>
#include <QString>

enum TTypeEventLog { tel_INFORMATION, tel_ERROR, tel_WARNING };

class Q_DECL_EXPORT TLogger_QTX {
public:
    static void RegisterEventLogApp(const QString &key);
    static void RegisterDefaultEventLogApps();
    static void RegisterLogMessage(const QString &aKeyApp, const QString &aMsg, TTypeEventLog aTypeEvent);
    static QString arquivoEventos();
};
