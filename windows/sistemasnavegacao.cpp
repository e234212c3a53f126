/*
 * Turns a system code into its display name, its menu entry name and the menu action itself. The
 * catalogue supplies both names, and getMenuItemClick looks the entry name up among the children
 * of the main window's pmSistemas popup.
 */
#include "sistemasnavegacao.h"

#include <QAction>
#include <QMenu>

#include "catalogo.h"
#include "tavex.h"

QString TSistemasNavegacao::getNomSis(int codsis)
{
    switch (codsis) {
    // These two are answered before the catalogue is consulted.
    case 16: return QStringLiteral("AUDITOR FOLHA");
    case 19: return QStringLiteral("SST");
    default: break;
    }
    const TSistemaCatalogo *s = TCatalogoSistemas::porCodsis(codsis);
    return s ? QString::fromUtf8(s->palavra) : QString();
}

QString TSistemasNavegacao::nomeEntrada(int codsis)
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porCodsis(codsis);
    return s ? QString::fromLatin1(s->itemMenu) : QString();
}

QAction *TSistemasNavegacao::getMenuItemClick(int codsis)
{
    const QString nome = nomeEntrada(codsis);
    if (nome.isEmpty() || !frTavex) return nullptr;
    QMenu *sistemas = frTavex->popup(QStringLiteral("pmSistemas"));
    return sistemas ? sistemas->findChild<QAction *>(nome) : nullptr;
}
