// The loader's access check: a screen opens only when the signed-in user may open it.
#include "aplicacao.h"
#include "externalutils.h"
#include "gravalog.h"
#include "menugroup.h"
#include "menus.h"
#include "packagesutil.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
// The entries of the window's current menu that open the class.
void entradasDoMenu(TMenuItem *pai, const QString &classe, QList<TMenuItem *> &achadas)
{
    for (TMenuItem *f : pai->itens()) {
        if (f->Count() > 0) entradasDoMenu(f, classe, achadas);
        else if (!f->IsLine() && TMenuGroup::classeDaEntrada(f->Name()).compare(classe, Qt::CaseInsensitive) == 0)
            achadas.append(f);
    }
}

// The entry names of the screen repository (every system's menus) that open the class.
QStringList entradasDoRepositorio(const QString &classe)
{
    QStringList nomes;
    if (!classe.startsWith("Tfr", Qt::CaseInsensitive) || classe.size() <= 3) return nomes;
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDMENUNAME FROM TMENU WHERE POSITION(CAST(:chave AS VARCHAR(160)) IN UPPER(BDMENUNAME)) = 3");
    q->bind("chave", classe.mid(3).toUpper() + "_");
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const QString nome = q->FN("BDMENUNAME").toString();
        if (TMenuGroup::classeDaEntrada(nome).compare(classe, Qt::CaseInsensitive) == 0) nomes << nome;
    }
    return nomes;
}

[[maybe_unused]] const bool g_registrada = [] {
    TPackagesUtil::defineVerificacaoAcesso(&TMenuGroup::PodeAbrirTela);
    return true;
}();
}

bool TMenuGroup::PodeAbrirTela(const QString &classe)
{
    if (ExternalUtils::IsGrupoMaster()) return true;
    const bool sistemaPush = frTavex && frTavex->FSistema == tsMirant;
    QList<TMenuItem *> doMenu;
    if (frTavex && frTavex->Menu()) entradasDoMenu(frTavex->Menu()->Items(), classe, doMenu);
    // The privileges are read again (the user may have changed since the last menu build),
    // only when some entry opens the screen: the host's own screens need none.
    bool privilegiosLidos = false;
    const auto lePrivilegios = [&] {
        if (!privilegiosLidos) ReLoadPrivilegios();
        privilegiosLidos = true;
    };
    if (!doMenu.isEmpty()) lePrivilegios();
    for (TMenuItem *e : std::as_const(doMenu))
        if (ValidateEnabledMenu(e, casaPrivilegio(e->Name(), sistemaPush || ehEntradaPush(e)))) return true;
    QStringList doRepositorio;
    try {
        doRepositorio = entradasDoRepositorio(classe);
    } catch (const std::exception &) {
        // Without the repository the screen's menu key cannot be told apart: refused.
        TGravaLogArquivoTXT::setLog("Falha ao ler o repositório de telas ao abrir " + classe + ".");
        return false;
    }
    if (!doRepositorio.isEmpty()) lePrivilegios();
    for (const QString &nome : std::as_const(doRepositorio)) {
        TMenuItem e;
        e.setName(nome);
        if (ValidateEnabledMenu(&e, casaPrivilegio(nome, sistemaPush))) return true;
    }
    return doMenu.isEmpty() && doRepositorio.isEmpty(); // no menu opens it: a screen of the host
}
