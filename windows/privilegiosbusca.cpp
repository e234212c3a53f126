/*
 * Decides whether a search entry is enabled by comparing its name, or strings cut from it, with
 * the user's privilege names. A master group passes at once; otherwise the check takes one of two
 * paths, depending on whether the name starts with the generator prefix. Both paths stop at the
 * first match and answer false without one.
 */
#include "privilegiosbusca.h"

#include "menugroup.h"

namespace {
// The entry name up to and including its first "_" (empty without one).
QString ateTraco(const QString &nome)
{
    const int traco = nome.indexOf('_');
    return traco < 0 ? QString() : nome.left(traco + 1);
}
}

const QString &TPrivilegiosBusca::prefixoGerador()
{
    static const QString prefixo = QStringLiteral("mmGerador_Rel_Aut_");
    return prefixo;
}

bool TPrivilegiosBusca::ehGerador(const QString &menuName)
{
    return menuName.startsWith(prefixoGerador());
}

QString TPrivilegiosBusca::codigoGerador(const QString &menuName)
{
    return QString(menuName).remove(prefixoGerador());
}

bool TPrivilegiosBusca::habilitado(const QString &menuName, const QString &caption, const QStringList &privilegios,
                                   bool grupoMaster)
{
    if (grupoMaster) return true;
    // For a generated report this is "mmGerador_", because the cut ends at the first "_".
    const QString prefixo = ateTraco(menuName);
    if (ehGerador(menuName)) {
        const QString codigo = codigoGerador(menuName);
        for (const QString &p : privilegios) {
            const QString t = p.trimmed();
            if (t.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0 ||
                (!prefixo.isEmpty() && t.compare(prefixo, Qt::CaseInsensitive) == 0))
                return true;
        }
        return false;
    }
    // Without a "_" both strings are empty, and the guard below keeps an empty privilege from
    // matching them.
    const QString chave = prefixo.isEmpty() ? QString() : TMenuGroup::chavePrivilegio(menuName);
    for (const QString &p : privilegios)
        if (p.compare(menuName, Qt::CaseInsensitive) == 0 ||
            (!prefixo.isEmpty() && (p.compare(prefixo, Qt::CaseInsensitive) == 0 ||
                                    p.compare(chave, Qt::CaseInsensitive) == 0)))
            return true;
    return false;
}
