#include "tavex.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "aplicacao.h"
#include "inittavex.h"

TfrTavex *frTavex = nullptr;
QString FVersaoTavex;
QString wpWallpaperPersonalizado;

TfrTavex::~TfrTavex()
{
    if (frTavex == this) frTavex = nullptr;
}

void TfrTavex::StartDetoursVCL() {}

QString TfrTavex::getWallpaperPersonalizado()
{
    QFile f(TApplicationUtil::CaminhoEXEComBarra() + "wallpaper_personalizado.txt");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readLine(1024)).trimmed();
}

void TfrTavex::FechaTelas()
{
    if (!m_mdi) return;
    for (QMdiSubWindow *w : m_mdi->subWindowList()) {
        w->close();
        delete w;
    }
}
