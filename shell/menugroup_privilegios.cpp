// Enabling menu entries from the signed-in user's privileges and the fixed rules.
#include <QApplication>
#include <algorithm>

#include "alteracoesbanco.h"
#include "aplicacao.h"
#include "dialogos.h"
#include "externalutils.h"
#include "menugroup.h"
#include "menus.h"
#include "publicas.h"
#include "tavex.h"

namespace {
// Decides which menu entries are enabled, from one privilege list shared by the whole process and
// from fixed rules tied to entry names. The list is loaded on first need, kept sorted, and
// reloaded by PrivilegiosDaSessao when the user or the table mark has changed. setPrivilegio works
// from the leaves up, so a parent is enabled through its children, and ValidateEnabledMenu has the
// last word on each of them. TrataMenusEnabled is a separate pass that OnCreateForm runs at click
// time for some systems.
QStringList g_privilegios;
// Tells a list that was read and came back empty from one that was never read.
bool g_criada = false;
// Whose list it is and the mark of its tables when it was read.
int g_usuario = 0;
quint64 g_marca = 0;
const QList<const char *> kTabelasPrivilegios{"TPRIVILEGIO", "TPRIVILEGIO_GRUPOUSUARIO", "TGRUPOUSUARIO_USUARIO"};

const QStringList &C_MENUSVALIDAR()
{
    // Kept in upper case because TrataMenusEnabled converts the entry name before a case-sensitive
    // contains.
    static const QStringList l{"UNCONSULTAS", "UNCONFIGURACOES", "UNPREPARACOES", "UINTEGRACOES", "UNPROCESSOS",
                               "UNRELATORIOS", "UNUTILITARIOS", "UNPUSHQTX",
                               "RHIMPORTACAOCONCORRENTES_TRELATORIOS__IMP", "VXIMPORTACAOCONCORRENTES_TRELATORIOS__IMP",
                               "EFIMPORTACAOCONCORRENTES_TRELATORIOS__IMP"};
    return l;
}

void garanteLista()
{
    // Covers only the first load; an outdated list is noticed by PrivilegiosDaSessao, not here.
    if (!g_criada) TMenuGroup::ReLoadPrivilegios();
}

bool achaOrdenado(const QString &chave)
{
    // The comparison must be the same as in the sort of ReLoadPrivilegios, or the search misses
    // entries that are there.
    return std::binary_search(g_privilegios.cbegin(), g_privilegios.cend(), chave, [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

bool ValidarMenus(const QString &prNome, bool prEstaEnabled)
{
    // Ignores the incoming state, so a chosen company enables this entry even if it was disabled.
    if (prNome == "VXCONSULTALANCAMENTO_VVRL_EMPRESAS_TLAN__CON") return WP_EMPRESA != 0;
    if (prNome == "VXFILTROCONSULTADEMONSTRATIVOAUTOMATIZADO___CON" || prNome == "DEMONSTRATIVOSAUTOMATIZADOS1")
        return prEstaEnabled && false; // the accounting-team personalisation is not this installation's
    if (prNome == "UNPUSHQTX")
        MessageDlgInformation("Não foi possível carregar o módulo Push QTX! Verifique se o Push QTX está atualizado e "
                              "tente novamente!");
    return prEstaEnabled;
}
}

// Hands out the list itself, so a caller that changes it must keep the case-insensitive order.
QStringList &FPrivilegioList() { return g_privilegios; }
bool FPrivilegioListCriada() { return g_criada; }

QString TMenuGroup::chavePrivilegio(const QString &nome)
{
    const int traco = nome.indexOf('_');
    // Drops the first two letters and keeps the text through the first underscore: "frProxy_Cad"
    // gives "PROXY_", and "unRelatorios" gives "RELATORIOS". The kept underscore stops a key from
    // matching a longer word.
    return (traco < 0 ? nome.mid(2) : nome.mid(2, traco - 1)).toUpper();
}

void TMenuGroup::ReLoadPrivilegios()
{
    // Taken before the read: a change that arrives during it leaves an older mark here, so the
    // next check reads again.
    const quint64 marca = TAlteracoesBanco::marca(kTabelasPrivilegios);
    g_privilegios = *ExternalUtils::getPrivilegios(TApplicationQTX::MainForm());
    std::sort(g_privilegios.begin(), g_privilegios.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    g_criada = true;
    g_usuario = WP_CODIGOUSUARIO;
    g_marca = marca;
}

void TMenuGroup::PrivilegiosDaSessao()
{
    if (g_criada && g_usuario == WP_CODIGOUSUARIO && g_marca == TAlteracoesBanco::marca(kTabelasPrivilegios)) return;
    ReLoadPrivilegios();
}

bool TMenuGroup::HabilitarControle(const QString &Value)
{
    garanteLista();
    if (ExternalUtils::IsGrupoMaster()) return true;
    for (const QString &p : std::as_const(g_privilegios))
        if (p.compare(Value, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool TMenuGroup::ehEntradaPush(TMenuItem *C)
{
    // In system 11 every entry counts as a push entry; elsewhere the entry or one of its ancestors
    // must be unPushQTX.
    if (frTavex && frTavex->FSistema == 11) return true;
    for (TMenuItem *i = C; i; i = i->Parent())
        if (i->Name().compare("unPushQTX", Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool TMenuGroup::casaPrivilegio(const QString &nome, bool entradaPush)
{
    garanteLista();
    static const QStringList chavesPush{"STATUS_", "AGENDAMENTO_", "CADGRUPOEMPRESAS_", "PROXY_", "CONFIGEMP_", "CONTADOR_"};
    const QString K = chavePrivilegio(nome);
    // These keys are accepted only for push entries, even if a privilege would match them.
    if (chavesPush.contains(K) && !entradaPush) return false;
    for (const QString &privilegio : std::as_const(g_privilegios)) {
        const QString P = privilegio.toUpper();
        // A privilege matches with or without its own two-letter prefix: both "PROXY_CAD" and
        // "FRPROXY_CAD" match "PROXY_".
        if (P.startsWith(K) || P.mid(2).startsWith(K) || P == K) return true;
    }
    return false;
}

bool TMenuGroup::setPrivilegio(TMenuItem *MenuItem)
{
    garanteLista();
    bool resposta = false;
    for (TMenuItem *C : MenuItem->itens()) {
        if (C->Count() > 0) {
            C->Enabled = setPrivilegio(C);
        } else if (FGrupoMaster) {
            C->Enabled = true;
        } else {
            C->Enabled = false;
            if (C->Name().contains("mmGerador_Rel_Aut_", Qt::CaseInsensitive)) {
                // Generated reports need an exact match on the text after the prefix, not the
                // start-of-text match used for other entries.
                C->Enabled = achaOrdenado(C->Name().mid(QStringLiteral("mmGerador_Rel_Aut_").size()));
            } else {
                const bool push = ehEntradaPush(C);
                if (casaPrivilegio(C->Name(), push)) {
                    C->Enabled = getClasse(C->Name());
                    // An entry starting with "un" stays enabled without a class, as long as its
                    // privilege matched.
                    if (!C->Enabled && C->Name().startsWith("un", Qt::CaseInsensitive)) C->Enabled = true;
                    // A push entry can do without a local class, because OnCreateForm may hand it
                    // to the running push program.
                    if (push && frTavex && !frTavex->FDiretorioPush2.isEmpty()) C->Enabled = true;
                }
            }
        }
        // Applied to folders and to the master group as well, before the result counts towards the
        // parent.
        C->Enabled = ValidateEnabledMenu(C, C->Enabled);
        if (C->Enabled) resposta = true;
    }
    return resposta;
}

void TMenuGroup::PrivilegioMenu(TMainMenu *prMenu)
{
    // Reads the list unconditionally, unlike MontaMenu, which keeps one that is still current.
    ReLoadPrivilegios();
    FGrupoMaster = ExternalUtils::IsGrupoMaster();
    for (TMenuItem *E : prMenu->Items()->itens()) E->Enabled = setPrivilegio(E);
}

bool TMenuGroup::ValidateEnabledMenu(TMenuItem *MenuItem, bool prEstadoAtual)
{
    const QString nome = MenuItem->Name().toUpper();
    bool r = prEstadoAtual;
    if (nome == "RHIMPORTACAOCONCORRENTES_TRELATORIOS__IMP" || nome == "EFIMPORTACAOCONCORRENTES_TRELATORIOS__IMP")
        r = ExternalUtils::GetCodigoUsuario() == 1;
    else if (nome == "VXIMPORTACAOCONCORRENTES_TRELATORIOS__IMP")
        r = ExternalUtils::GetCodigoUsuario() == 1 || ExternalUtils::GetCodigoUsuario() == 2;
    // Under this block only the user registration entry keeps its incoming state, and the result
    // of the import rules above is discarded.
    if (!Uutilunificado::ehPersonalizacaoQTX(WP_CODIGOUSUARIOINTRANET) && WP_USUARIO_BLOQUEADO_SEM_LOGINSENHA_ACS)
        return prEstadoAtual && nome.contains("CADUSUARIO_TUSUARIO__CAD");
    return r;
}

void TMenuGroup::TrataMenusEnabled(QObject *prMenu)
{
    if (auto *item = qobject_cast<TMenuItem *>(prMenu)) {
        for (TMenuItem *C : item->itens()) {
            // The test is on item, not on C: from unPushQTX the walk reaches the children of
            // mmConfig, but goes no deeper because that name is not in the list.
            if (C->Count() > 0 && C_MENUSVALIDAR().contains(item->Name().toUpper())) TrataMenusEnabled(C);
            C->Enabled = ValidarMenus(C->Name().toUpper(), C->Enabled);
        }
        return;
    }
    if (auto *dados = qobject_cast<TMenuData *>(prMenu)) {
        if (dados->MenuDir.toUpper().contains("INCORPORADORAS") || dados->MenuItem.toUpper() == "INCORPORADORAS") return;
        dados->Enabled = ValidarMenus(dados->MenuName.toUpper(), dados->Enabled);
        return;
    }
    // A null pointer also ends here, since both casts give null.
    throw EInvalidArgument("TrataMenusEnabled aceita apenas System.Classes TMenuData e TMenuItem");
}

void AtualizaMenuExportado()
{
    if (!frTavex || !frTavex->Menu()) return;
    // A temporary group is enough: the privilege list outlives it and the results are stored in
    // the menu entries.
    TMenuGroup grupo(frTavex);
    grupo.PrivilegioMenu(frTavex->Menu());
}

extern "C" Q_DECL_EXPORT void AtualizaMenu(const QString &)
{
    AtualizaMenuExportado();
    // Setting the same menu again makes the window redraw it with the new states.
    if (frTavex) frTavex->setMenu(frTavex->Menu());
}
