// The systems pop-up and the window's menu: captions of the systems, the entry of the
// current system, and the menu of a system built from its plug-in's menu form.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "catalogo.h"
#include "classestavexbase.h"
#include "dialogos.h"
#include "externalutils.h"
#include "forms.h"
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
    MontaMenuSistema();
    if (s->carrega && !s->carrega()) {
        MsgOK("Não foi possível carregar o sistema " + QString::fromUtf8(s->palavra) + ".\r" +
              TClassesTavexBase::ultimoErro());
        return false;
    }
    const TClasseRegistrada *c = TClassesTavexBase::GetClass(QString::fromLatin1(s->formMenu), true);
    if (!c) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetEnabledControls(false);
    delete m_formMenu.data();
    m_formMenu = c->cria(this);
    FForm = m_formMenu;
    TMainMenu *destino = menuPrincipal(QLatin1String(s->menuPrincipal));
    destino->Items()->Clear();
    if (auto *definicao = m_formMenu->findChild<TMainMenu *>())
        for (TMenuItem *item : definicao->Items()->itens()) destino->Items()->Add(item);
    FSistema = s->tipo;
    FTypeSistema = s->tipo;
    WP_SISTEMA = s->tipo;
    ExternalUtils::SetSistema(s->tipo);
    setMenu(destino);
    setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC# - ") + QString::fromUtf8(s->palavra) +
                   FCaptionAux);
    SetEnabledControls(true);
    QApplication::restoreOverrideCursor();
    return true;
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
            if (auto *m = qobject_cast<QMenu *>(destino)) m->addMenu(sub);
            else qobject_cast<QMenuBar *>(destino)->addMenu(sub);
            copiaMenu(item, sub);
            continue;
        }
        auto *acao = new QAction(caption, destino);
        acao->setObjectName(item->Name());
        acao->setShortcut(item->ShortCut);
        acao->setEnabled(item->Enabled);
        connect(acao, &QAction::triggered, this, [this, item] { abreTelaDoMenu(item); });
        destino->addAction(acao);
    }
}

void TfrTavex::abreTelaDoMenu(const TMenuItem *item)
{
    const QString nome = item->Name();
    const int traco = nome.indexOf('_');
    TPackages pacotes;
    pacotes.CarregaForm("Tfr" + nome.mid(2, traco < 0 ? -1 : traco - 2));
}
