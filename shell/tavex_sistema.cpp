// The systems pop-up and the window's menu: captions of the systems, the entry of the
// current system, and the menu of a system built from its plug-in's menu form.
#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

#include "aplicacao.h"
#include "catalogo.h"
#include "classestavexbase.h"
#include "desenhomenu.h"
#include "dialogos.h"
#include "externalutils.h"
#include "falhas.h"
#include "forms.h"
#include "linkstavex.h"
#include "menugroup.h"
#include "menus.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "packages.h"
#include "classtemporizador.h"
#include "publicas.h"
#include "fundotavex.h"
#include "tarefas.h"
#include "tavex.h"
#include "variantefinanceiro.h"

// Switches the window from one system to another and draws its menu. CarregaSistema loads the
// system, refreshes the captions, lets MontarMenu build a tree of TMenuItem entries from the
// system's menu form, and finally hands that tree to setMenu. The tree is the model and the Qt
// menus are copies of it, written by redesenha and copiaMenu, so a change to an entry shows only
// after a redraw or a sync of the marks. MontarMenu records the current system in WP_SISTEMA, and
// steps that read it for the new system must run later.
void TfrTavex::MontaMenuSistema()
{
    // The Aurel case is tested first and wins over the wallpaper. With a personalised wallpaper
    // the prefix is empty and the captions are the bare system words.
    auto getPrefixoSistema = [] {
        const QString produto = TControleNomeSistema::getTextoSubstituindoSistema(Uconstsqtxglobal::C_TAVEX);
        if (TControleNomeSistema::isAurel()) return produto + "Aurel ";
        if (!isWallpaperPersonalizado()) return produto + " ";
        return QString();
    };
    const QString prefixo = getPrefixoSistema();
    QMenu *pop = popup("pmSistemas");
    for (const TSistemaCatalogo &s : TCatalogoSistemas::sistemas())
        if (QAction *a = pop->findChild<QAction *>(QLatin1String(s.itemMenu)))
            a->setText(prefixo + QString::fromUtf8(s.palavra));
}

QAction *TfrTavex::getMenuItemSisSelecionado() const
{
    // The result follows WP_SISTEMA and is null when the pop-up has no entry for that system.
    return popup("pmSistemas")->findChild<QAction *>(QLatin1String(TCatalogoSistemas::itemDoSistema(WP_SISTEMA)));
}

bool TfrTavex::CarregaSistema(TTypeSistema sistema)
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(sistema);
    // An unknown type falls back to tsVarel, which the catalogue must therefore contain, as the
    // pointer is used unchecked from here on.
    if (!s) s = TCatalogoSistemas::porTipo(tsVarel);
    FLoadingMenus = true;
    // Clears the flag on every way out, including the early return below and an exception.
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{FLoadingMenus};
    // Emptied before loading, so that a failed load cannot leave the class name of an earlier
    // variant behind.
    if (s->tipo == tsFinanceiro) CLASSE_FINANCEIRO.clear();
    // A system without a load function needs no loading. A failure returns before the caption, the
    // menu or WP_SISTEMA is touched, so the previous system stays in place.
    if (s->carrega && !s->carrega()) {
        MsgOK("Não foi possível carregar o sistema " + QString::fromUtf8(s->palavra) + ".\r" +
              (s->tipo == tsFinanceiro ? TVarianteFinanceiro::motivo() : TClassesTavexBase::ultimoErro()));
        return false;
    }
    if (s->tipo == tsFinanceiro) CLASSE_FINANCEIRO = TVarianteFinanceiro::formMenu();
    MontaMenuSistema();
    SetDiretorioCorrente();
    QAction *entrada = popup("pmSistemas")->findChild<QAction *>(QLatin1String(s->itemMenu));
    // The finance menu form depends on the variant that was loaded; for the other systems the
    // catalogue names it.
    const QString arquivo = s->tipo == tsFinanceiro ? CLASSE_FINANCEIRO : QString::fromLatin1(s->formMenu);
    setCaptionTavex(entrada ? entrada->text() : QString::fromUtf8(s->palavra), arquivo);
    TMainMenu *destino = menuPrincipal(QLatin1String(s->menuPrincipal));
    const bool montou = MontarMenu(destino, s->tipo);
    // A failed build leaves m_menu on the menu that was there before.
    if (montou) m_menu = destino;
    // Drawn once, after the system's own adjustments, and also when one of them throws:
    // the bar's old actions stand for entries of the freed menu form.
    struct Desenha {
        TfrTavex *j;
        TMainMenu *m;
        ~Desenha()
        {
            if (!m) return;
            // The destructor may run while another exception is unwinding, and one escaping from
            // here would end the program. Being declared after fim, this object is destroyed
            // first, so FLoadingMenus is still true while the menu is drawn.
            try {
                j->setMenu(m);
            } catch (...) {
            }
        }
    } desenha{this, montou ? destino : nullptr};
    if (entrada) SetSistemaSelecionado(entrada);
    // Must come before caudaDoSistema, which overrides some of these entries. For tsDovra,
    // barra_buscaPush is hidden here and then shown again if the server reports the push running.
    mostraPendenciasDoSistema(s->tipo);
    caudaDoSistema(s->tipo);
    TFalhasSinal::atualizaContexto(); // the report of a fault names this system
    return montou;
}

// What each system does after its menu is built, in its own order.
void TfrTavex::caudaDoSistema(TTypeSistema tipo)
{
    RestauraDiretorioCorrente();
    const bool propria = Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO);
    // The push status goes with the notes search when it is shown, on the maker's own installations.
    auto mostraStatusPush = [this, propria] {
        const QAction *busca = popup("pmTarefas")->findChild<QAction *>("barra_buscaPush");
        // Reads the current visibility of barra_buscaPush, so that entry has to be settled before
        // this is called.
        definePendencia("barra_statusPush", busca && busca->isVisible() && propria);
    };
    // Cases that break reach the two calls after the switch; cases that return skip them and make
    // whichever of those calls they need themselves.
    switch (tipo) {
    case tsQuirel:
        TTarefas::de(this)->VerificaNotificacoesPirex();
        extrasFolha();
        return;
    case tsDovra: {
        FExecutaTarefaUsuario = 0;
        VerificaMenusExclusivosQTX();
        OnAfterLoadModulos();
        // Without a server object the search counts as not running, which hides both push entries.
        auto servidor = TQTXMetodosClient::Create();
        const bool busca = servidor && servidor->getPushRodando();
        definePendencia("barra_buscaPush", busca);
        mostraStatusPush();
        return;
    }
    case tsVarel:
        // During sign-in this zero does not last: LoadSenhaUsuario sets the counter to 2 after the
        // first system is loaded. It holds when the user switches systems later.
        FExecutaTarefaUsuario = 0;
        FExecutaCartaoCredito = 0;
        TTarefas::de(this)->getAvisoDepreciacaoAutomatica();
        break;
    case tsOrni:
        TTarefas::de(this)->getAvisoDepreciacaoAutomatica();
        break;
    case tsFinanceiro:
        VerificaMenusExclusivosQTX();
        if (auto financeiro = TQTXMetodosClient::Create()) {
            financeiro->ExecuteThreadFinanceiro_GerarCobrancaServicoProcesso();
            financeiro->ExecuteThreadRecebimentoAutomatico();
        }
        OnAfterLoadModulos();
        return;
    case tsBI:
        if (TMenuItem *util = menuDoTopo("&Utilitários")) {
            const bool interno = propria && WP_CODIGOUSUARIOINTRANET > 0;
            // Touches at most the first two entries of the menu. No redraw is needed, because
            // CarregaSistema draws the menu after this method has ended.
            for (int i = 0; i < 2 && i < util->Count(); ++i) util->Items(i)->Visible = interno;
        }
        VerificaMenusExclusivosQTX();
        wpEntrouModuloBI = true;
        OnAfterLoadModulos();
        TFundoTavex::de(this)->AbreOstrel(true);
        return;
    case tsMirant: {
        mostraStatusPush(); // the push menu always shows the notes search
        VerificaMenusExclusivosQTX();
        return; // the push menu has no common end
    }
    default:
        break;
    }
    VerificaMenusExclusivosQTX();
    OnAfterLoadModulos();
}

bool TfrTavex::MontarMenu(TMainMenu *prMenu, TTypeSistema prSistema)
{
    // The current system is recorded before the menu form is looked up, so these values name the
    // new system even when the method returns false.
    FTypeSistema = prSistema;
    TFundoTavex::de(this)->AtualizaImagemOstrelBI();
    FSistema = prSistema;
    ExternalUtils::SetSistema(prSistema);
    WP_SISTEMA = prSistema;
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(prSistema);
    const QString classe = !s ? QString() : prSistema == tsFinanceiro ? CLASSE_FINANCEIRO : QString::fromLatin1(s->formMenu);
    const TClasseRegistrada *c = classe.isEmpty() ? nullptr : TClassesTavexBase::GetClass(classe, true);
    // Returns before the wait cursor and BeginTrocaModulo, so there is nothing to undo, and the
    // old form and entries are still whole.
    if (!c) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BeginTrocaModulo();
    // Ends the module change and restores the cursor on every later exit, exceptions included;
    // override cursors are stacked, so each one set needs its own restore.
    struct Libera {
        TfrTavex *j;
        ~Libera()
        {
            j->EndTrocaModulo();
            QApplication::restoreOverrideCursor();
        }
    } libera{this};
    // The old entries go before the old form, because the group that answers their clicks is owned
    // by that form and dies with it.
    prMenu->Items()->Clear();
    delete FForm.data();
    FForm = c->cria(this);
    ExternalUtils::RechargerMenu([this](QObject *origem) { setReChargerMenu(origem); });
    // The group answers the clicks of the entries it builds, so it lives with the form.
    auto *grupo = new TMenuGroup(FForm);
    // A form without a main menu leaves the destination empty, yet the method still reports
    // success.
    if (auto *definicao = FForm->findChild<TMainMenu *>()) grupo->MontaMenu(definicao, prMenu);
    for (QToolButton *b : findChildren<QToolButton *>()) {
        TClassTemporizador::ItemMouseDown(b, this);
        const QString n = b->objectName();
        // The named buttons keep their enabled state whatever the system, and so do buttons
        // without the barra_ prefix. The mouse handling above is still applied to them.
        if (!n.startsWith("barra_") || n == "barra_login" || n == "barra_desligar" || n == "barra_pesquisa" ||
            n == "barra_favorito" || n == "barra_Sistemas")
            continue;
        b->setEnabled(TMenuGroup::HabilitarControle(n));
    }
    // Searches depth first: a child, then all that lies under it, then the next child. The first
    // name containing the text wins, ignoring case. It is a std::function because the lambda has
    // to call itself.
    std::function<TMenuItem *(TMenuItem *, const QString &)> acha = [&](TMenuItem *i, const QString &parte) -> TMenuItem * {
        for (TMenuItem *f : i->itens()) {
            if (f->Name().contains(parte, Qt::CaseInsensitive)) return f;
            if (TMenuItem *r = acha(f, parte)) return r;
        }
        return nullptr;
    };
    // copiaMenu leaves out an invisible entry with everything under it, so this must be set before
    // the menu is drawn.
    if (TMenuItem *interno = acha(prMenu->Items(), "QTXInterno"))
        interno->Visible = Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO);
    // With a handler set, acionaEntrada runs it instead of opening a form named after the entry.
    if (TMenuItem *envio = acha(prMenu->Items(), "EnviarrecursosutilizadospelosistemaparaaQTX"))
        envio->OnClick = [this](TMenuItem *) { TLinksTavex::de(this)->onClickEnvioRecursosQTX(); };
    return true;
}

// The pending-work entries that belong to some systems only: all hidden, then the
// system's own shown.
bool wpEntrouModuloBI = false;

void TfrTavex::mostraPendenciasDoSistema(TTypeSistema sistema)
{
    // Names are kept without the barra_ prefix, which the loops below add. A system missing from
    // this table gets an empty list, so nothing is shown for it here.
    static const QHash<int, QStringList> proprias{
        {tsQuirel, {"eSocial", "participantes", "parcelatributos", "ambienteFenda", "AtendimentoWEB"}},
        {tsDovra, {"mirant", "MirantDirect", "participantes", "dashboard", "ambienteFenda", "parcelatributos", "reinf",
                   "speds", "AtendimentoWEB"}},
        {tsVarel, {"TRV", "cartaocredito", "MirantDirect", "participantes", "ambienteFenda", "parcelatributos",
                   "AtendimentoWEB", "arquivamento", "Omie", "speds"}},
        {tsOrni, {"participantes", "depreciacao", "AtendimentoWEB"}},
        {tsLalur, {"ambienteFenda", "AtendimentoWEB"}},
        {tsFinanceiro, {"ambienteFenda"}},
        {tsTarefas, {"participantes", "AtendimentoWEB"}},
        {tsOrcamento, {"participantes", "AtendimentoWEB"}},
        {tsProtocolos, {"participantes", "AtendimentoWEB"}},
        {tsNotificacoes, {"participantes", "AtendimentoWEB"}},
        {tsImpostos, {"participantes", "AtendimentoWEB"}},
        {tsBI, {"participantes", "AtendimentoWEB"}},
        {tsMirant, {"participantes", "buscaPush"}}};
    static const QStringList doSistema{"mirant", "MirantDirect", "PirexSocial_Importacao", "PirexSocial_Erros", "Pirex",
                                       "buscaPush", "statusPush", "TRV", "arquivamento", "speds", "cartaocredito",
                                       "eSocial", "participantes", "tarefasAutomaticas", "depreciacao", "ambienteFenda",
                                       "dashboard", "Computadorescomconfiguraoregionalincorreta1",
                                       "CertificadosVencidos", "DCTFWeb", "EmailFinanceiroVencendo", "AuditorFolha",
                                       "reinf", "AtendimentoWEB", "Omie"};
    for (const QString &n : doSistema) definePendencia("barra_" + n, false);
    for (const QString &n : proprias.value(sistema)) definePendencia("barra_" + n, true);
}

void TfrTavex::definePendencia(const QString &nome, bool visivel)
{
    // Only the tasks pop-up is searched and an unknown name is ignored, so the lists may name
    // entries that the pop-up lacks.
    if (QAction *a = popup("pmTarefas")->findChild<QAction *>(nome)) a->setVisible(visivel);
}

void TfrTavex::SetSistemaSelecionado(QAction *MenuItem)
{
    QToolButton *b = botao("barra_Sistemas");
    if (!b) return;
    // The caption padded as wide as the widest system, measured once per font and captions.
    static QHash<QString, QString> medidas;
    // The key holds the font, the chosen caption and all captions of the pop-up, so a change in
    // any of them leads to a new measurement instead of an outdated one.
    QString chave = b->font().key() + '\n' + MenuItem->text();
    const QList<QAction *> sistemas = popup("pmSistemas")->actions();
    for (const QAction *a : sistemas) chave += '\n' + a->text();
    auto medida = medidas.constFind(chave);
    if (medida == medidas.cend()) {
        const QFontMetrics fm(b->font());
        int largura = 0;
        for (const QAction *a : sistemas) largura = qMax(largura, fm.horizontalAdvance(a->text()));
        // A blank is added on each side until the text is at least 24 pixels wider than the widest
        // caption. With a widest caption of 100, this one at 60 and blanks of 4 pixels, the goal
        // is 124 and eight rounds reach it.
        QString legenda = MenuItem->text().trimmed();
        while (fm.horizontalAdvance(legenda) < largura + 24) legenda = " " + legenda + " ";
        medida = medidas.insert(chave, legenda);
    }
    b->setText(*medida);
    b->setIcon(MenuItem->icon());
    // Finance works on a client and the other systems on a company, so the header is filled from
    // different globals. The test needs WP_SISTEMA to be the new system already.
    if (WP_SISTEMA == tsFinanceiro)
        TPublicas::SetCliente(this, WP_CLI_FINANCEIRO, WP_NOMECLIENTE, int(WP_CLI_FINANCEIRO.size()) - 1);
    else
        TPublicas::SetEmpresa(this, WP_EMPRESA, WP_NOMEEMPRESA);
}

void TfrTavex::renderizaMenu()
{
    configuraDesenhoMenus();
    // While no menu is loaded, the null origin just empties the bar.
    redesenha(menuBar(), m_menu ? m_menu->Items() : nullptr);
}

// Empties a menu (or the menu bar), its sub-menus included, and copies the entries into it.
void TfrTavex::redesenha(QWidget *destino, TMenuItem *origem)
{
    if (auto *menu = qobject_cast<QMenu *>(destino)) menu->clear();
    else if (auto *barra = qobject_cast<QMenuBar *>(destino)) barra->clear();
    // Clearing removes the actions but not the sub-menus, which are child widgets and would pile
    // up with each redraw. Only direct children are listed, because the deeper ones are deleted
    // with their parents and would otherwise be deleted twice.
    qDeleteAll(destino->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
    if (origem) copiaMenu(origem, destino);
}

// Draws one top-level entry again after the shell changed its entries.
void TfrTavex::renderizaTopo(TMenuItem *topo)
{
    if (!m_menu || topo->Parent() != m_menu->Items()) return;
    for (QAction *a : menuBar()->actions()) {
        QMenu *m = a->menu();
        // Matches by the object name that copiaMenu took from the entry. Only the contents are
        // drawn again; the caption and enabled state of the top-level entry stay as they were.
        if (!m || m->objectName() != topo->Name()) continue;
        redesenha(m, topo);
        return;
    }
}

// Radio and check marks follow the entries after a click.
void TfrTavex::sincronizaMarcas(QMenu *menu)
{
    if (!menu) return;
    // Qt toggles a checkable action by itself on a click, so the marks are set again from the
    // entries. The whole menu is covered because choosing one radio entry can clear another.
    for (QAction *a : menu->actions())
        if (const TMenuItem *e = entradaDaAcao(a)) a->setChecked(e->Checked);
}

void TfrTavex::copiaMenu(TMenuItem *origem, QWidget *destino)
{
    for (TMenuItem *item : origem->itens()) {
        if (!item->Visible) continue;
        if (item->IsLine()) {
            // A separator directly on the menu bar is dropped; only menus receive one.
            if (auto *m = qobject_cast<QMenu *>(destino)) m->addSeparator();
            continue;
        }
        const QString caption = TControleNomeSistema::getTextoSubstituindoSistema(item->Caption);
        if (item->Count() > 0) {
            auto *sub = new QMenu(caption, destino);
            // renderizaTopo finds the sub-menu again by this name.
            sub->setObjectName(item->Name());
            sub->setEnabled(item->Enabled);
            defineEntradaDaAcao(sub->menuAction(), item);
            if (m_menu && m_menu->OwnerDraw) sub->setStyle(m_estiloMenus);
            if (item->OnClick) {
                // A click on the sub-menu itself (the window menu refreshes its list of screens).
                QPointer<TMenuItem> entrada(item);
                // The handler may change the entries, so the sub-menu is refilled just before it
                // appears. If the handler deletes its own entry, the guarded pointer turns null
                // and the sub-menu is only emptied. The sub-menu itself survives the refill, so
                // this connection is not made twice.
                connect(sub, &QMenu::aboutToShow, this, [this, entrada, sub] {
                    if (!entrada) return;
                    entrada->OnClick(entrada);
                    redesenha(sub, entrada);
                });
            }
            if (auto *m = qobject_cast<QMenu *>(destino)) m->addMenu(sub);
            else qobject_cast<QMenuBar *>(destino)->addMenu(sub);
            copiaMenu(item, sub);
            continue;
        }
        auto *acao = new QAction(caption, destino);
        acao->setObjectName(item->Name());
        acao->setShortcut(item->ShortCut);
        acao->setEnabled(item->Enabled);
        // Radio entries need a mark even when AutoCheck is off.
        acao->setCheckable(item->AutoCheck || item->RadioItem);
        acao->setChecked(item->Checked);
        defineEntradaDaAcao(acao, item);
        // Both pointers are guarded because a click can switch systems and so delete the entry and
        // the menu it was drawn in. The menu pointer is also null for an action placed directly on
        // the bar.
        QPointer<TMenuItem> entrada(item);
        QPointer<QMenu> menu(qobject_cast<QMenu *>(destino));
        connect(acao, &QAction::triggered, this, [this, entrada, menu] {
            if (!entrada) return;
            acionaEntrada(entrada);
            // The entry is tested again because the handler that has just run may have removed it.
            if (entrada && (entrada->AutoCheck || entrada->RadioItem)) sincronizaMarcas(menu);
        });
        destino->addAction(acao);
    }
}

void TfrTavex::acionaEntrada(TMenuItem *entrada)
{
    // An entry's own handler takes precedence; opening a form is the default for entries without
    // one.
    if (entrada->OnClick) entrada->Click();
    else abreTelaDoMenu(entrada);
}

void TfrTavex::abreTelaDoMenu(const TMenuItem *item)
{
    TPackages pacotes;
    // The form is derived from the entry's name and not its caption, so renaming an entry in a
    // menu form can change which screen it opens.
    pacotes.CarregaForm(TMenuGroup::classeDaEntrada(item->Name()));
}
