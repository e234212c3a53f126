// Filling the window's image lists from the shell's bitmap library, by component name.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "forms.h"
#include "nomesistema.h"
#include "recursos_qtx.h"
#include "tavex.h"

namespace {
// Gives the tool buttons and menu entries their icons by looking up each component's object name
// in the shell's bitmap library. Lookups depend on the list last passed to setImages, so every
// group of them follows its own setImages call and its indexes belong to that list. A negative
// index means no picture: it is still stored in the ImageIndex property, but the icon stays as it
// was. Some indexes go into fields instead of onto a widget.
void iconeDe(QAction *a, TImageList *lista, int indice)
{
    a->setProperty("ImageIndex", indice);
    if (indice >= 0) a->setIcon(QIcon(lista->Imagem(indice)));
}
}

void TfrTavex::LoadResources()
{
    TResources_QTX *r = FTavexResource();
    // Leaving here comes before BeginUpdate, so no list is left waiting for its EndUpdate.
    if (!r) return;
    TImageList *barra = imagens("imBarraMenu");
    const QList<TImageList *> listas{barra, imagens("imBarraMenu_D"), imagens("imBarraMenu_H"), imagens("imSistemas"),
                                     imagens("imMenu"), imagens("imTarefas"), imagens("imRedesSociais")};
    for (TImageList *l : listas) l->BeginUpdate();
    // The three bar lists are set together because one index is then used to read the normal,
    // disabled and hot picture of a button.
    r->setImages(barra);
    r->setDisabledImages(imagens("imBarraMenu_D"));
    r->setHotImages(imagens("imBarraMenu_H"));
    for (QToolButton *b : findChildren<QToolButton *>()) {
        if (!b->objectName().startsWith("barra_")) continue;
        const int i = r->getBitmapIndex(b->objectName());
        b->setProperty("ImageIndex", i);
        if (i >= 0) {
            QIcon icone(barra->Imagem(i));
            icone.addPixmap(imagens("imBarraMenu_D")->Imagem(i), QIcon::Disabled);
            icone.addPixmap(imagens("imBarraMenu_H")->Imagem(i), QIcon::Active);
            b->setIcon(icone);
        }
    }
    // These lookups must stay before the lists are changed below, since their indexes refer to the
    // bar's lists.
    FIndex_NovaVersao = r->getBitmapIndex("barra_novaversao_1");
    FIndex_NovaVersaoAlerta = r->getBitmapIndex("barra_novaversaoalerta_1");
    FIndex_tarefaWeb = r->getBitmapIndex("barra_tarefasInternet");
    FIndex_TarefaWebAlerta = r->getBitmapIndex("barra_tarefasInternetamalera");
    FIndex_Notificacao = r->getBitmapIndex("barra_notificacao");
    FIndex_NotificacaoAlerta = r->getBitmapIndex("barra_notificacaoamarela");
    FIndex_NotificacaoErro = r->getBitmapIndex("barra_notificacaovermelha");
    r->setDisabledImages(nullptr);
    r->setHotImages(nullptr);

    // Handles only the direct entries of a menu, which must not be null. An entry that opens a
    // sub-menu is looked up by the sub-menu's own object name, and the name function is not asked.
    auto preenche = [&](TImageList *lista, QMenu *menu, const std::function<QString(QAction *)> &nome) {
        r->setImages(lista);
        for (QAction *a : menu->actions())
            if (!a->isSeparator()) iconeDe(a, lista, r->getBitmapIndex(a->menu() ? a->menu()->objectName() : nome(a)));
    };
    auto proprio = [](QAction *a) { return a->objectName(); };
    preenche(imagens("imTarefas"), popup("pmTarefas"), proprio);
    r->setImages(imagens("imMenu"));
    r->getBitmapIndex("menu_geradorqtx");
    r->getBitmapIndex("menu_geradorCliente");
    // This index belongs to imMenu, the list set just above, and not to the bar's list.
    FNewReleaseImagem = r->getBitmapIndex("spAlvo");
    preenche(imagens("imSistemas"), popup("pmSistemas"), proprio);
    TImageList *redes = imagens("imRedesSociais");
    preenche(redes, popup("pmRedesSociaisQTX"), proprio);
    preenche(redes, findChild<QMenu *>("barra_rdQTX"), proprio);
    // Entries whose picture has another name than their own are translated here; the others use
    // their object name.
    preenche(redes, findChild<QMenu *>("barra_rdSistemas"), [](QAction *a) {
        if (a->objectName() == "barra_siteSistema")
            return QString(TControleNomeSistema::isNovoVisual() ? "barra_sitenovovisual" : "barra_sitetavex");
        return a->objectName() == "barra_LinkedInSis" ? QString("barra_Linkedin") : a->objectName();
    });
    preenche(redes, findChild<QMenu *>("barra_rdTelvo"), [](QAction *a) {
        return a->objectName() == "barra_blogtelvo" ? QString("barra_blogqtx") : a->objectName();
    });
    preenche(redes, popup("pmAtendimentoWhatsapp"), [](QAction *) { return QString("barra_whatsapp"); });
    r->setImages(nullptr);
    for (TImageList *l : listas) l->EndUpdate();

    // The same name may belong to an action or to a menu, so both are tried, and a name found as
    // neither is ignored.
    auto dica = [this](const QString &nome, const QString &texto) {
        if (QAction *a = findChild<QAction *>(nome)) a->setToolTip(TControleNomeSistema::getTextoSubstituindoSistema(texto));
        if (QMenu *m = findChild<QMenu *>(nome)) m->setToolTip(TControleNomeSistema::getTextoSubstituindoSistema(texto));
    };
    dica("barra_atendimento", "Atendimento #SISTEMA#");
    dica("barra_rdSistemas", "Redes Sociais #SISTEMA#");
    dica("barra_siteSistema", "Site #SISTEMA#");
    dica("barra_LinkedInSis", "LinkedIn #SISTEMA#");
}
