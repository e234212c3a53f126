/*
 * Reads version strings from the file an instance was given, or from a named module; the caption
 * helper shows the installed version instead and ignores its argument.
 */
#include "packagesutils.h"

#include "tavex.h"
#include "versao.h"

TPackagesUtils::TPackagesUtils(const QString &prAppName) : FAppName(prAppName) {}

QString TPackagesUtils::GetPropertyValue(const QString &prPropName) const
{
    if (FAppName.isEmpty()) return {};
    return getTabelaVersao(FAppName).value(prPropName).trimmed();
}

QString TPackagesUtils::FileVersion() const { return getVersaoExecutavel(FAppName); }

QString TPackagesUtils::GetModuloVersion(const QString &prModulo) { return getVersaoExecutavel(prModulo); }

QString TPackagesUtils::GetDataModulo(const QString &) { return " - [" + FVersaoTavex + "]"; }
