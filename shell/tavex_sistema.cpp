// Entering a system: its plug-in is loaded on demand and the menu definition that
// the plug-in registers becomes the window's menu.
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

QMenuBar *TfrTavex::barraMenu() const { return menuBar(); }

bool TfrTavex::CarregaSistema(TTypeSistema sistema)
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(sistema);
    if (!s) s = TCatalogoSistemas::porTipo(tsVarel);
    if (s->carrega && !s->carrega()) {
        MsgOK("Não foi possível carregar o sistema " + QString::fromUtf8(s->palavra) + ".\r" +
              TClassesTavexBase::ultimoErro());
        return false;
    }
    const TClasseRegistrada *c = TClassesTavexBase::GetClass(QString::fromLatin1(s->formMenu), true);
    if (!c) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    delete m_formMenu.data();
    m_formMenu = c->cria(this);
    auto *definicao = m_formMenu->findChild<TMainMenu *>();
    menuBar()->clear();
    menuBar()->setObjectName(s->menuPrincipal);
    if (definicao) copiaMenu(definicao->Items(), menuBar());
    FSistema = s->tipo;
    FTypeSistema = s->tipo;
    WP_SISTEMA = s->tipo;
    ExternalUtils::SetSistema(s->tipo);
    setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC# - ") +
                   QString::fromUtf8(s->palavra));
    QApplication::restoreOverrideCursor();
    return true;
}

void TfrTavex::copiaMenu(TMenuItem *origem, QWidget *destino)
{
    for (TMenuItem *item : origem->itens()) {
        if (!item->Visible) continue;
        if (item->IsLine()) {
            if (auto *m = qobject_cast<QMenu *>(destino)) m->addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            auto *sub = new QMenu(item->Caption, destino);
            sub->setObjectName(item->Name());
            if (auto *m = qobject_cast<QMenu *>(destino)) m->addMenu(sub);
            else qobject_cast<QMenuBar *>(destino)->addMenu(sub);
            copiaMenu(item, sub);
            continue;
        }
        auto *acao = new QAction(item->Caption, destino);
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
    const QString form = "Tfr" + nome.mid(2, traco < 0 ? -1 : traco - 2);
    TPackages pacotes;
    pacotes.CarregaForm(form);
}
