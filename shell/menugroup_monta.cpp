// Building a system's menu from its plug-in's definition, and the report entries.
#include <QApplication>
#include <QUrl>

#include <optional>

#include "aplicacao.h"
#include "centralajuda.h"
#include "classestavexbase.h"
#include "classtemporizador.h"
#include "configuracaotela.h"
#include "dialogos.h"
#include "relatorios.h"
#include "externalutils.h"
#include "favoritos.h"
#include "forms.h"
#include "itemdemenu.h"
#include "menugroup.h"
#include "menus.h"
#include "metodosclient.h"
#include "packages.h"
#include "publicas.h"
#include "tavex.h"
#include "telaspush.h"

namespace {
// Copies a plug-in's menu definition into a system's live menu and hangs the generated report
// entries under it. MontaMenu brings the privileges up to date, copies the top entries, lets Add
// copy what lies below them, takes the enabled state from setPrivilegio and ends with
// MontaMenuRelatorio, which can also run alone as a refresh. Generated entries are recognised
// later by the name prefix declared here and by GroupIndex 1, so both marks must be kept. A click
// on a copied entry goes to OnCreateForm, while a report entry calls TControleMenuSistemas
// directly.
const QString kGerado = QStringLiteral("mmGerador_Rel_Aut_");
bool iguais(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// One of the server's answers on the push service.
bool perguntaAoServidor(bool (TQTXMetodosClient::*pergunta)())
{
    auto servidor = TQTXMetodosClient::Create();
    // No server object counts as a "no", so push entries are hidden instead of failing the menu
    // build.
    return servidor && (servidor.get()->*pergunta)();
}
bool pushNoServidor() { return perguntaAoServidor(&TQTXMetodosClient::fTemPushServidor); }
bool pushInstalado() { return perguntaAoServidor(&TQTXMetodosClient::getPossuiPushInstalado); }
bool pushRodando() { return perguntaAoServidor(&TQTXMetodosClient::getPushRodando); }
QString pastaPush() { return frTavex ? frTavex->FDiretorioPush2 : QString(); }

// The properties every copied entry takes from its definition.
void copiaPropriedades(const TMenuItem *de, TMenuItem *para)
{
    // Caption and OnClick are left to the callers, which format the text and bind the click
    // themselves. Enabled and Visible are only starting values that later steps may replace.
    para->setName(de->Name());
    para->ShortCut = de->ShortCut;
    para->Enabled = de->Enabled;
    para->Visible = de->Visible;
    para->Tag = de->Tag;
    para->AutoCheck = de->AutoCheck;
    para->GroupIndex = de->GroupIndex;
    para->RadioItem = de->RadioItem;
}
}

TMenuGroup::TMenuGroup(QObject *owner) : QObject(owner), FPackages(new TPackages(this)) {}
TMenuGroup::~TMenuGroup() = default;

QString TMenuGroup::classeDaEntrada(const QString &nome) { return TItemDeMenu::classeDaEntrada(nome); }

// An exception while the class is looked up becomes false, so one entry that cannot be resolved
// does not stop setPrivilegio halfway through a menu.
bool TMenuGroup::getClasse(const QString &Value)
{
    try {
        return TClassesTavexBase::GetClass(classeDaEntrada(Value), true) != nullptr;
    } catch (...) {
        return false;
    }
}

void TMenuGroup::MontaMenu(TMainMenu *prMenu, TMainMenu *prMenuSistema)
{
    const int personalizacao = ExternalUtils::GetPersonalizacao_Codigo();
    if (WP_PERSONALIZACAO_CODIGO != 50) prMenuSistema->OwnerDraw = true;
    PrivilegiosDaSessao();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // setPrivilegio reads this member for its leaf entries, so it must be set before the loop.
    FGrupoMaster = ExternalUtils::IsGrupoMaster();
    const int sistema = frTavex ? frTavex->FSistema : WP_SISTEMA;
    // Asked of the server once per build, and only when a push entry needs it.
    std::optional<bool> pushVisivel;
    auto mostraPush = [&pushVisivel] {
        // An empty folder also hides the entry: both the installed program and its folder are
        // needed.
        if (!pushVisivel) pushVisivel = pushInstalado() && !pastaPush().isEmpty();
        return *pushVisivel;
    };
    for (TMenuItem *E : prMenu->Items()->itens()) {
        auto *N = new TMenuItem(prMenu);
        copiaPropriedades(E, N);
        N->OnClick = [this](TMenuItem *i) { OnCreateForm(i); };
        const bool ehPushFiscal = sistema == 3 && iguais(E->Name(), "unPushQTX");
        if (E->Count() == 0) {
            N->Caption = E->Caption;
            prMenuSistema->Items()->Add(N);
        } else {
            N->Caption = ExternalUtils::FormataTextoPadraoQTX(E->Caption.trimmed(), true);
            if (ehPushFiscal) {
                N->Visible = pushNoServidor();
                if (TMenuItem *config = E->Find("mmConfig")) {
                    for (TMenuItem *c : config->itens()) {
                        // These changes are made on the definition's own entries, before Add
                        // copies their Visible into the new menu.
                        if (iguais(c->Name(), "frProxy_")) c->Visible = false;
                        else if (iguais(c->Name(), "frConfigSistemas_") || iguais(c->Name(), "frConfigProxy_") ||
                                 iguais(c->Name(), "frConfigUserWindows_"))
                            c->Visible = true;
                    }
                }
            }
            if (E->Tag == -1) {
                // A hidden entry with Tag -1 is dropped, except the one whose caption reads "QTX
                // (interno)" once the "&" is removed.
                const bool descarta = !N->Visible && QString(E->Caption).remove('&').trimmed() != "QTX (interno)";
                if (!descarta && Uutilunificado::ehPersonalizacaoQTX(personalizacao)) {
                    prMenuSistema->Items()->Add(N);
                    Add(E, N, prMenu);
                }
            } else {
                prMenuSistema->Items()->Add(N);
                Add(E, N, prMenu);
            }
        }
        // Replaces the visibility taken from pushNoServidor, which until here has served only the
        // Tag -1 test.
        if (ehPushFiscal || sistema == 11) N->Visible = mostraPush();
        // Must follow Add: setPrivilegio walks the children already attached to N and returns
        // whether at least one of them ended enabled.
        N->Enabled = setPrivilegio(N);
    }
    MontaMenuRelatorio(prMenuSistema);
    QApplication::restoreOverrideCursor();
}

// Copies the children of Origem under Destino and calls itself for each child that has its own.
// The visibility rules run on the copy, after copiaPropriedades has brought in the definition's
// value.
void TMenuGroup::Add(TMenuItem *Origem, TMenuItem *Destino, TMainMenu *Menu)
{
    const bool casa = Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO) ||
                      Uutilunificado::ehPersonalizacaoQTX(WP_CODIGOUSUARIOINTRANET);
    for (TMenuItem *C : Origem->itens()) {
        auto *N = new TMenuItem(Menu);
        N->Caption = C->IsLine() ? QStringLiteral("-") : ExternalUtils::FormataTextoPadraoQTX(C->Caption.trimmed(), true);
        copiaPropriedades(C, N);
        N->OnClick = [this](TMenuItem *i) { OnCreateForm(i); };
        Destino->Add(N);
        // This rule can only hide: an entry already hidden in the definition stays hidden.
        if (N->Visible && N->Tag == -1) N->Visible = Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO);
        // Unlike the Tag rule, this one and the next replace Visible outright, so they can also
        // show an entry that the definition hides.
        if (C->Count() == 0 && iguais(C->Name(), "unLogExecucao___pro")) N->Visible = casa && WP_PODE_VER_LOG_EXECUCAO;
        if (C->Count() == 0 && iguais(C->Name(), "unLiberarInativacaoEmpresas___pro"))
            N->Visible = casa && WP_PERMISSOES_WEB.contains(24);
        if (C->Count() > 0) Add(C, N, Menu);
    }
}

// Works from the deepest level up and never deletes Value itself. It selects by GroupIndex, while
// ExcluiMenuGerador selects by name prefix.
void TMenuGroup::ClearReportMenu(TMenuItem *Value)
{
    // A freed entry leaves its parent's list, so the walk runs over a copy.
    const QList<TMenuItem *> filhos = Value->itens();
    for (TMenuItem *f : filhos) {
        ClearReportMenu(f);
        if (f->GroupIndex == 1) delete f;
    }
}

void TMenuGroup::MontaMenuRelatorio(TMainMenu *Value)
{
    // The count restarts with each build and then runs on through all the SetMenu calls, so
    // generated folders under different roots get different numbers.
    m_numeroGerado = 0;
    if (!Value) return;
    FGrupoMaster = ExternalUtils::IsGrupoMaster(); // a refresh has no menu build before it
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int sistema = ExternalUtils::GetSistema();
    TMenuItem *relatorios = nullptr, *integracoes = nullptr, *consultas = nullptr;
    // The three roots are found by name among the top entries only. A root that is not found stays
    // null and its lists are never requested.
    for (TMenuItem *E : Value->Items()->itens()) {
        const QString n = E->Name();
        if (iguais(n, "unRelatorios")) relatorios = E;
        else if (iguais(n, "unIntegracoes") || iguais(n, "mmIntegracao") || iguais(n, "unIntegracao")) integracoes = E;
        else if (iguais(n, "unConsultas") || iguais(n, "consulta1") || iguais(n, "consultas1")) consultas = E;
        if (relatorios && integracoes && consultas) break;
    }
    // Removes generated entries depth first; a generated folder left empty goes too.
    std::function<void(TMenuItem *)> ExcluiMenuGerador = [&](TMenuItem *prMenu) {
        const QList<TMenuItem *> filhos = prMenu->itens(); // a freed entry leaves the list
        for (TMenuItem *f : filhos) {
            if (f->Count() > 0) {
                ExcluiMenuGerador(f);
                // Count is read again because the recursion may have emptied the folder. A
                // generated folder that still holds another entry stays, and so does an emptied
                // folder without the prefix.
                if (f->Count() == 0 && f->Name().startsWith(kGerado, Qt::CaseInsensitive)) delete f;
            } else if (f->Name().startsWith(kGerado, Qt::CaseInsensitive)) {
                delete f;
            }
        }
    };
    auto lista = [&](int tipo) {
        auto l = ExternalUtils::getReportMenu(sistema, tipo);
        // A null answer becomes an empty list, so SetMenu simply adds nothing.
        return l ? *l : TListaRelatorios{};
    };
    if (relatorios) {
        ExcluiMenuGerador(relatorios);
        SetMenu(lista(0), relatorios, Value);
        // Both lists go under the same root, and SetMenu finds folders by caption, so a folder
        // made for the first list is reused by the second.
        SetMenu(lista(2), relatorios, Value);
        // Has to come after SetMenu, which leaves its new entries enabled; this call then applies
        // the user's privileges to them.
        relatorios->Enabled = setPrivilegio(relatorios);
    }
    if (integracoes) {
        ExcluiMenuGerador(integracoes);
        SetMenu(lista(1), integracoes, Value);
        integracoes->Enabled = setPrivilegio(integracoes);
    }
    if (consultas) {
        ExcluiMenuGerador(consultas);
        SetMenu(lista(4), consultas, Value);
        consultas->Enabled = setPrivilegio(consultas);
    }
    QApplication::restoreOverrideCursor();
}

void TMenuGroup::SetMenu(const TListaRelatorios &prFiles, TMenuItem *prMenu, TMainMenu *dono)
{
    auto pastaDe = [](const QString &linha) {
        const int barra = linha.lastIndexOf('\\');
        const QString p = barra < 0 ? QString() : linha.left(barra);
        // "Livros\Mensal\Razao.rel_0" gives "Livros\Mensal". A path of one character or none
        // counts as no folder, so the report lands directly under prMenu.
        return p.size() <= 1 ? QString() : p;
    };
    // Walks the path one caption at a time and creates just the missing levels. With the count at
    // 0, "Livros\Mensal" makes folders ending in Dir_0 and Dir_1; a second report with that path
    // finds both.
    auto achaPasta = [&](const QString &linha) {
        TMenuItem *atual = prMenu;
        for (const QString &nome : pastaDe(linha).split('\\', Qt::SkipEmptyParts)) {
            TMenuItem *achado = atual->FindCaption(nome);
            if (!achado) {
                achado = new TMenuItem(dono);
                atual->Add(achado);
                achado->GroupIndex = 1;
                achado->Caption = nome;
                achado->setName(kGerado + "Dir_" + QString::number(m_numeroGerado++));
            }
            atual = achado;
        }
        return atual;
    };
    // A first pass creates the folders of the whole list before its reports are added.
    for (const TRelatorioHost &r : prFiles) achaPasta(r.arquivo);
    for (const TRelatorioHost &r : prFiles) {
        TMenuItem *pasta = achaPasta(r.arquivo);
        // Without a backslash lastIndexOf gives -1, so mid(0) keeps the whole text.
        const QString arquivo = r.arquivo.mid(r.arquivo.lastIndexOf('\\') + 1);
        const int ponto = arquivo.lastIndexOf('.');
        const QString extensao = ponto < 0 ? QString() : arquivo.mid(ponto);
        auto *e = new TMenuItem(dono);
        e->GroupIndex = 1;
        // Cuts the last six characters: "Razao.rel_0" becomes "Razao...". A name shorter than six
        // leaves only the dots.
        e->Caption = arquivo.left(qMax(0, arquivo.size() - 6)) + "...";
        const QString primeira = r.valores.value(0);
        // Keeps what follows "=", so "X=123" yields the prefix plus 123; without "=" the whole
        // value is used. setPrivilegio strips the prefix and looks up the rest in the privilege
        // list, so this format is shared with it.
        e->setName(kGerado + primeira.mid(primeira.indexOf('=') + 1));
        e->ImageIndex = extensao.contains("_0") ? 0 : extensao.contains("_1") ? 1 : -1;
        e->Tag = extensao.contains("rel", Qt::CaseInsensitive) ? 0 : 1;
        e->OnClick = [](TMenuItem *i) { TControleMenuSistemas::OnReportMenuClick(i); };
        ++m_numeroGerado;
        pasta->Add(e);
        // Enables the report and each folder above it, stopping before prMenu, whose state the
        // caller sets.
        for (TMenuItem *acima = e; acima && acima != prMenu; acima = acima->Parent()) acima->Enabled = true;
    }
}

void TMenuGroup::OnCreateForm(TMenuItem *Sender)
{
    const int sistema = frTavex ? frTavex->FSistema : WP_SISTEMA;
    if (sistema == 3 || sistema == 4) TrataMenusEnabled(Sender);
    // Runs before the early returns below, so clicks that end in the help page or a push screen
    // are passed on too.
    TControlaFavoritos::Instancia()->ClicarMenuNovo(Sender->Name());
    const QString form = classeDaEntrada(Sender->Name());
    if (form == "TfrAjudaBIConnection") {
        AbrirAjudaBiConnection();
        return;
    }
    TMenuItem *pai = Sender->Parent();
    // pushRodando comes last so that the server is asked only for entries directly under these two
    // parents.
    if (pai && (iguais(pai->Name(), "unPushQTX") || iguais(pai->Name(), "mmConfig")) && pushRodando()) {
        // The running push program shows its own screen.
        const QString pasta = pastaPush();
        const int tela = TUtilTelasPushQTX::telaDoForm(form);
        // A negative screen number or an empty folder opens nothing and shows no message. The
        // return below applies in either case, so no local form is loaded while the push program
        // runs.
        if (!pasta.isEmpty() && tela >= 0 && !TUtilTelasPushQTX::AbreTelaPushQTX(pasta, tela, 2))
            MessageDlgInformation("Não foi possível abrir a tela do Push QTX na pasta " + pasta + ".");
        return;
    }
    TClassTemporizador::acaoDoUsuario(frTavex, Sender->Name());
    if (!TMenuClick::getOnClick(Sender->Name())) {
        // Remembers the form from before the load: only a different one gets the entry name, so a
        // load that leaves FLancamento unchanged does not relabel the earlier screen.
        const QPointer<TForm> anterior = frTavex ? frTavex->FLancamento : nullptr;
        FPackages->CarregaForm(form);
        // The screen knows the entry that opened it (the favourites add it by that entry).
        if (frTavex && frTavex->FLancamento && frTavex->FLancamento != anterior)
            frTavex->FLancamento->setProperty("entradaMenu", Sender->Name());
    }
    if (!IsServicoTavexConsole()) TClassTemporizador::ReiniciaTempoOcioso(WP_TEMPORIZADOR, frTavex);
}

// Stands in for loading a form: OnCreateForm returns right after it, without reaching FPackages or
// the idle-time restart.
void TMenuGroup::AbrirAjudaBiConnection()
{
    const QUrl pagina = TCentralAjuda::pagina("/modulo/faq/faq.php", {{"faqId", "6521"}, {"sistemaId", "50"}});
    if (pagina.isValid()) TCentralAjuda::abre(pagina);
    TScreenUserConfig::SalvarParaUsuario_Estatico("TfrAjudaBIConnection", "ckLeuManual", "TRUE");
}
