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
#include "dialogos.h"
#include "externalutils.h"
#include "forms.h"
#include "menugroup.h"
#include "menus.h"
#include "nomesistema.h"
#include "packages.h"
#include "publicas.h"
#include "tavex.h"

void TfrTavex::MontaMenuSistema()
{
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
    return popup("pmSistemas")->findChild<QAction *>(QLatin1String(TCatalogoSistemas::itemDoSistema(WP_SISTEMA)));
}

bool TfrTavex::CarregaSistema(TTypeSistema sistema)
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(sistema);
    if (!s) s = TCatalogoSistemas::porTipo(tsVarel);
    FLoadingMenus = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{FLoadingMenus};
    if (s->tipo == tsFinanceiro) CLASSE_FINANCEIRO.clear();
    if (s->carrega && !s->carrega()) {
        MsgOK("Não foi possível carregar o sistema " + QString::fromUtf8(s->palavra) + ".\r" +
              TClassesTavexBase::ultimoErro());
        return false;
    }
    if (s->tipo == tsFinanceiro) CLASSE_FINANCEIRO = QString::fromLatin1(s->formMenu);
    MontaMenuSistema();
    SetDiretorioCorrente();
    QAction *entrada = popup("pmSistemas")->findChild<QAction *>(QLatin1String(s->itemMenu));
    setWindowTitle((entrada ? entrada->text() : QString::fromUtf8(s->palavra)) + FCaptionAux);
    TMainMenu *destino = menuPrincipal(QLatin1String(s->menuPrincipal));
    const bool montou = MontarMenu(destino, s->tipo);
    if (montou) setMenu(destino);
    if (entrada) SetSistemaSelecionado(entrada);
    RestauraDiretorioCorrente();
    mostraPendenciasDoSistema(s->tipo);
    VerificaMenusExclusivosQTX();
    if (montou) setMenu(destino); // shown as the staff rules left it
    return montou;
}

bool TfrTavex::MontarMenu(TMainMenu *prMenu, TTypeSistema prSistema)
{
    FTypeSistema = prSistema;
    FSistema = prSistema;
    ExternalUtils::SetSistema(prSistema);
    WP_SISTEMA = prSistema;
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(prSistema);
    const QString classe = !s ? QString() : prSistema == tsFinanceiro ? CLASSE_FINANCEIRO : QString::fromLatin1(s->formMenu);
    const TClasseRegistrada *c = classe.isEmpty() ? nullptr : TClassesTavexBase::GetClass(classe, true);
    if (!c) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++FTrocaModuloLock;
    setUpdatesEnabled(false);
    struct Libera {
        TfrTavex *j;
        ~Libera()
        {
            if (--j->FTrocaModuloLock <= 0) {
                j->FTrocaModuloLock = 0;
                j->setUpdatesEnabled(true);
            }
            QApplication::restoreOverrideCursor();
        }
    } libera{this};
    prMenu->Items()->Clear();
    delete FForm.data();
    FForm = c->cria(this);
    // The group answers the clicks of the entries it builds, so it lives with the form.
    auto *grupo = new TMenuGroup(FForm);
    if (auto *definicao = FForm->findChild<TMainMenu *>()) grupo->MontaMenu(definicao, prMenu);
    for (QToolButton *b : findChildren<QToolButton *>()) {
        const QString n = b->objectName();
        if (!n.startsWith("barra_") || n == "barra_login" || n == "barra_desligar" || n == "barra_pesquisa" ||
            n == "barra_favorito" || n == "barra_Sistemas")
            continue;
        b->setEnabled(TMenuGroup::HabilitarControle(n));
    }
    std::function<TMenuItem *(TMenuItem *, const QString &)> acha = [&](TMenuItem *i, const QString &parte) -> TMenuItem * {
        for (TMenuItem *f : i->itens()) {
            if (f->Name().contains(parte, Qt::CaseInsensitive)) return f;
            if (TMenuItem *r = acha(f, parte)) return r;
        }
        return nullptr;
    };
    if (TMenuItem *interno = acha(prMenu->Items(), "QTXInterno"))
        interno->Visible = Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO);
    return true;
}

// The pending-work entries that belong to some systems only: all hidden, then the
// system's own shown.
void TfrTavex::mostraPendenciasDoSistema(TTypeSistema sistema)
{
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
    QMenu *tarefas = popup("pmTarefas");
    for (const QString &n : doSistema)
        if (QAction *a = tarefas->findChild<QAction *>("barra_" + n)) a->setVisible(false);
    for (const QString &n : proprias.value(sistema))
        if (QAction *a = tarefas->findChild<QAction *>("barra_" + n)) a->setVisible(true);
}

void TfrTavex::SetSistemaSelecionado(QAction *MenuItem)
{
    QToolButton *b = botao("barra_Sistemas");
    if (!b) return;
    const QFontMetrics fm(b->font());
    int largura = 0;
    for (QAction *a : popup("pmSistemas")->actions()) largura = qMax(largura, fm.horizontalAdvance(a->text()));
    QString legenda = MenuItem->text().trimmed();
    while (fm.horizontalAdvance(legenda) < largura + 24) legenda = " " + legenda + " ";
    b->setText(legenda);
    b->setIcon(MenuItem->icon());
    TPublicas::SetEmpresa(this, WP_EMPRESA, WP_NOMEEMPRESA);
}

void TfrTavex::renderizaMenu()
{
    menuBar()->clear();
    if (m_menu) copiaMenu(m_menu->Items(), menuBar());
}

void TfrTavex::copiaMenu(TMenuItem *origem, QWidget *destino)
{
    for (TMenuItem *item : origem->itens()) {
        if (!item->Visible) continue;
        if (item->IsLine()) {
            if (auto *m = qobject_cast<QMenu *>(destino)) m->addSeparator();
            continue;
        }
        const QString caption = TControleNomeSistema::getTextoSubstituindoSistema(item->Caption);
        if (item->Count() > 0) {
            auto *sub = new QMenu(caption, destino);
            sub->setObjectName(item->Name());
            sub->setEnabled(item->Enabled);
            if (auto *m = qobject_cast<QMenu *>(destino)) m->addMenu(sub);
            else qobject_cast<QMenuBar *>(destino)->addMenu(sub);
            copiaMenu(item, sub);
            continue;
        }
        auto *acao = new QAction(caption, destino);
        acao->setObjectName(item->Name());
        acao->setShortcut(item->ShortCut);
        acao->setEnabled(item->Enabled);
        acao->setCheckable(item->AutoCheck || item->RadioItem);
        acao->setChecked(item->Checked);
        QPointer<TMenuItem> entrada(item);
        connect(acao, &QAction::triggered, this, [this, entrada] {
            if (!entrada) return;
            if (entrada->OnClick) entrada->Click();
            else abreTelaDoMenu(entrada);
        });
        destino->addAction(acao);
    }
}

void TfrTavex::abreTelaDoMenu(const TMenuItem *item)
{
    TPackages pacotes;
    pacotes.CarregaForm(TMenuGroup::classeDaEntrada(item->Name()));
}
