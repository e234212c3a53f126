/*
 * Writes each event twice, first to syslog and then as a tab-separated line appended to a file.
 * The message and the application name are reduced to one line before either write, and one mutex
 * covers both.
 */
#include "logger_qtx.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <syslog.h>

#include "aplicacao.h"
#include "arquivocompartilhado.h"
#include "gravalog.h"

namespace {
// openlog, syslog and closelog work on state shared by the whole process, so two threads must not
// interleave them.
QMutex g_mutex;
}

void TLogger_QTX::RegisterEventLogApp(const QString &) {}

void TLogger_QTX::RegisterDefaultEventLogApps() { RegisterEventLogApp("Tavex.exe"); }

QString TLogger_QTX::arquivoEventos()
{
    const QString env = qEnvironmentVariable("TAVEX_EVENTLOG");
    if (!env.isEmpty()) return env;
    return TApplicationUtil::CaminhoEXEComBarra() + "Temp/Logs/eventos.log";
}

void TLogger_QTX::RegisterLogMessage(const QString &aKeyApp, const QString &aMsg, TTypeEventLog aTypeEvent)
{
    static const char *nomes[] = {"INFORMACAO", "ERRO", "ADVERTENCIA"};
    // Both arrays are indexed by TTypeEventLog and must follow its order: tel_ERROR is 1 and gives
    // "ERRO" and LOG_ERR.
    static const int prioridades[] = {LOG_INFO, LOG_ERR, LOG_WARNING};
    QMutexLocker l(&g_mutex);
    // One entry, one line: CR and LF become "\r" and "\n", and nothing from outside can
    // add a line or a field (a tab) of its own.
    const QString texto = TGravaLogArquivoTXT::umaLinha(aMsg);
    // Kept in a variable because openlog may store the pointer itself; the bytes must live until
    // closelog.
    const QByteArray ident = TGravaLogArquivoTXT::umaLinha(aKeyApp, 64).toUtf8();
    openlog(ident.constData(), LOG_PID, LOG_USER);
    syslog(prioridades[aTypeEvent], "%s", texto.toUtf8().constData());
    closelog();

    const QString arq = arquivoEventos();
    TArquivoCompartilhado::preparaPasta(QFileInfo(arq).absolutePath());
    QFile f;
    // If the file can't be opened the entry is still in syslog.
    if (!TArquivoCompartilhado::abreParaAcrescentar(f, arq)) return;
    const QString linha = QStringLiteral("%1\t%2\t%3\t%4\n")
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODate),
                                   TGravaLogArquivoTXT::umaLinha(aKeyApp, 64), QLatin1String(nomes[aTypeEvent]), texto);
    f.write(linha.toUtf8());
    f.flush();
}
