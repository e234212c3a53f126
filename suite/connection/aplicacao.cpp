/*
 * Answers questions about the running process and its computer: program folder, command line, main
 * form, title, host, account and machine identity. The host sets the folder, form and title, which
 * are kept in globals and read back from there. preparaNavegadorEmbutido has to run before the
 * application object is built.
 */
#include "aplicacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QWidget>

#include <pwd.h>
#include <unistd.h>

namespace {
QString g_pasta;
// Becomes null by itself when the widget is destroyed.
QPointer<QWidget> g_mainForm;
bool g_terminated = false;
QString g_titulo;
}

QString TApplicationUtil::CaminhoEXEComBarra()
{
    // A folder named through definePastaExecutavel wins over the executable's real one.
    QString p = g_pasta.isEmpty() ? QCoreApplication::applicationDirPath() : g_pasta;
    if (!p.endsWith('/')) p += '/';
    return p;
}

QString TApplicationUtil::ExeName() { return QCoreApplication::applicationFilePath(); }

void TApplicationUtil::definePastaExecutavel(const QString &pasta) { g_pasta = QDir::cleanPath(pasta); }

bool TApplicationUtil::fTemParametroEXE(const QString &nome)
{
    const QStringList args = QCoreApplication::arguments();
    // Argument 0 is the program itself. "--debug", "/Debug" and "debug" all match "DEBUG".
    for (int i = 1; i < args.size(); ++i) {
        QString a = args[i];
        while (a.startsWith('-') || a.startsWith('/')) a.remove(0, 1);
        if (a.compare(nome, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool TApplicationUtil::checaInformacoesRegionaisCorretas() { return true; }
bool TApplicationUtil::trocaInformacoesRegionaisParaCorretas() { return true; }

QWidget *TApplicationQTX::MainForm() { return g_mainForm; }
void TApplicationQTX::setMainForm(QWidget *w) { g_mainForm = w; }
void TApplicationQTX::Terminate()
{
    // The flag stays set for code that asks later, while exit() only ends event loops already
    // running.
    g_terminated = true;
    QCoreApplication::exit(0);
}
bool TApplicationQTX::Terminated() { return g_terminated; }
void TApplicationQTX::setTitle(const QString &t)
{
    g_titulo = t;
    QCoreApplication::setApplicationName(t);
}
QString TApplicationQTX::Title() { return g_titulo; }

QString TWindowsFunctions_QTX::getPCname() { return QSysInfo::machineHostName(); }

QString TWindowsFunctions_QTX::getWinUser()
{
    // Goes by the effective user id; USER serves only when the account has no entry.
    if (const passwd *pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

bool Uutilunificado::ehPersonalizacaoQTX(int codigo)
{
    return codigo == 50 || (codigo >= 80000 && codigo <= 89999);
}

QString Uutilunificado::fNumeroHD()
{
    for (const char *arq : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile f(QString::fromLatin1(arq));
        if (f.open(QIODevice::ReadOnly)) return QString::fromLatin1(f.readLine()).trimmed();
    }
    return QSysInfo::machineUniqueId();
}

QString Uutilunificado::CleanTags(const QString &texto)
{
    // A lone "<" stays: "1 < 2 <b>x</b>" gives "1 < 2 x".
    static const QRegularExpression tag("<[^<>]*>");
    return QString(texto).remove(tag);
}

QString Uutilunificado::CurrentUserName() { return TWindowsFunctions_QTX::getWinUser(); }

void TApplicationUtil::preparaNavegadorEmbutido()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    // Chromium refuses to start as root with its sandbox on; a value already in the environment is
    // respected.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}
