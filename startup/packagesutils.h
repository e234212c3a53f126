#pragma once
// The shell's package utilities: the splash and backgrounds of the picture bundles, and
// the version strings a file carries (read from the file without running it).
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

class TBibliotecaRecursos;

class Q_DECL_EXPORT TPackagesUtils {
public:
    // The file whose version strings are read.
    explicit TPackagesUtils(const QString &prAppName = {});
    void SetAppName(const QString &prAppName) { FAppName = prAppName; }

    QString CompanyName() const { return GetPropertyValue("CompanyName"); }
    QString FileDescription() const { return GetPropertyValue("FileDescription"); }
    QString FileVersion() const;
    QString InternalName() const { return GetPropertyValue("InternalName"); }
    QString LegalCopyright() const { return GetPropertyValue("LegalCopyright"); }
    QString LegalTradeMarks() const { return GetPropertyValue("LegalTradeMarks"); }
    QString OriginalFilename() const { return GetPropertyValue("OriginalFilename"); }
    QString ProductName() const { return GetPropertyValue("ProductName"); }
    QString ProductVersion() const { return GetPropertyValue("ProductVersion"); }
    QString Comments() const { return GetPropertyValue("Comments"); }
    // One key of the file's string table, trimmed; empty when the file or key is missing.
    QString GetPropertyValue(const QString &prPropName) const;

    // The file version of a file.
    static QString GetModuloVersion(const QString &prModulo);
    // " - [<installed version>]" for window captions, whatever the file.
    static QString GetDataModulo(const QString &prModulo);

    static QImage getSplashScreen(int ATipoTavex, int AQtdBrasao, bool prNovoVisual,
                                  int anoAtual = QDate::currentDate().year());
    // The background for a screen size; a null image when nothing fits.
    static QImage GetWallpaper(int Width, int Height, int ATipoTavex, int AQtdBrasao,
                               int anoAtual = QDate::currentDate().year());
    // Appends the names of every resource of the bundle.
    static void getWallpaperList(const TBibliotecaRecursos *dll, QStringList &List);

private:
    QString FAppName;
};
