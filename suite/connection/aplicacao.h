#pragma once
// The process around the host: where the executable lives, its command line, the
// application-level state a VCL program keeps in its Application object.
#include <QPointer>
#include <QString>

class QWidget;

class Q_DECL_EXPORT TApplicationUtil {
public:
    // Folder of the running executable, with a trailing separator.
    static QString CaminhoEXEComBarra();
    // Full path and file name of the running executable.
    static QString ExeName();
    // Lets a host (or a test) name the installation folder explicitly.
    static void definePastaExecutavel(const QString &pasta);
    static bool fTemParametroEXE(const QString &nome);
    // Regional settings: the process fixes its own formats, so they are always right here.
    static bool checaInformacoesRegionaisCorretas();
    static bool trocaInformacoesRegionaisParaCorretas();
    // Settings the embedded browser needs before the application object exists: shared
    // graphics contexts, and no browser sandbox when running as the administrator.
    static void preparaNavegadorEmbutido();
};

// What the VCL Application object carried: main form, title, termination flag.
class Q_DECL_EXPORT TApplicationQTX {
public:
    static QWidget *MainForm();
    static void setMainForm(QWidget *w);
    static void Terminate();
    static bool Terminated();
    static void setTitle(const QString &t);
    static QString Title();
};

class Q_DECL_EXPORT TWindowsFunctions_QTX {
public:
    static QString getPCname();
    static QString getWinUser();
};

namespace Uutilunificado {
// Whether a personalisation (or intranet user) code belongs to the maker's own installations.
Q_DECL_EXPORT bool ehPersonalizacaoQTX(int codigo);
Q_DECL_EXPORT QString CurrentUserName();
// This computer's identifying number (the machine identity of the system).
Q_DECL_EXPORT QString fNumeroHD();
// The text without its markup tags ("<b>x</b>" gives "x").
Q_DECL_EXPORT QString CleanTags(const QString &texto);
}
