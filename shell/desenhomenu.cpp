/*
 * Measures and paints the shell's menus through a proxy style. Both sizeFromContents() and
 * drawControl() find the action behind the style option and, through its "entrada" property, the
 * TMenuItem with the entry's state, which TDesenhoMenu then uses. The menu named "pmTarefas" is
 * painted by TDesenhoTarefas from the action alone. Painting has to fit in the width that
 * measuring reserved, so both use the same margin constants. An action with no TMenuItem behind it
 * is left to the base style, separators aside.
 */
#include "desenhomenu.h"

#include <QAction>
#include <QPointer>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionMenuItem>

#include "favoritos.h"
#include "forms.h"
#include "menus.h"

namespace {
const QColor kLinhaSeparador(215, 215, 215);
constexpr int kMargemTexto = 30;
constexpr int kMargemTextoTarefas = 40;
// Makes room for the red "Novo", which is painted 10 pixels after the text.
constexpr int kAcrescimoNovo = 50;

// Text and background of an entry by its state, from the active colour style.
struct Cores {
    QColor fonte, fundo;
};

Cores coresDa(const QPalette &paleta, bool habilitada, bool selecionada)
{
    // Tested first, so a disabled entry keeps its grey text and plain background even under the
    // cursor.
    if (!habilitada) return {paleta.color(QPalette::Disabled, QPalette::Text), paleta.color(QPalette::Button)};
    if (selecionada) return {paleta.color(QPalette::HighlightedText), paleta.color(QPalette::Highlight)};
    return {paleta.color(QPalette::WindowText), paleta.color(QPalette::Button)};
}

void desenhaSeparador(QPainter *p, const QRect &r, const QColor &fundo)
{
    p->fillRect(r, fundo);
    p->setPen(kLinhaSeparador);
    p->drawLine(r.left() + 2, r.center().y(), r.right() - 2, r.center().y());
}

// The action a menu asks the style about: by place when the option has one, by text
// while the menu is still measuring its entries.
QAction *acaoDa(const QStyleOptionMenuItem *o, const QWidget *w)
{
    const auto *menu = qobject_cast<const QMenu *>(w);
    if (!menu) return nullptr;
    if (o->rect.isValid() && !o->rect.isEmpty())
        if (QAction *a = menu->actionAt(o->rect.center())) return a;
    // The option's text is the caption, a tab and the short cut: "&Abrir\tCtrl+A" gives "&Abrir",
    // still with its "&" as in the action's text. When two entries share a text, the first one is
    // taken.
    const QString semAtalho = o->text.section('\t', 0, 0);
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && a->text() == semAtalho) return a;
    return nullptr;
}

QFont negrito(QFont f, bool sim)
{
    f.setBold(sim);
    return f;
}

void desenhaVisto(QPainter *p, const QRect &r, const QColor &cor)
{
    const int meio = r.center().y();
    QPainterPath visto;
    // With left 0 and middle 11 the strokes go from (5,11) down to (8,14) and up to (14,7), inside
    // the 30 pixels left of the text.
    visto.moveTo(r.left() + 5, meio);
    visto.lineTo(r.left() + 8, meio + 3);
    visto.lineTo(r.left() + 14, meio - 4);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(cor, 2));
    p->setBrush(Qt::NoBrush);
    p->drawPath(visto);
    p->restore();
}
} // namespace

const TMenuItem *entradaDaAcao(const QAction *a)
{
    return a ? a->property("entrada").value<QPointer<TMenuItem>>().data() : nullptr;
}

void defineEntradaDaAcao(QAction *a, TMenuItem *entrada)
{
    // The reader asks for exactly this property name and pointer type; a change to either one
    // alone would make every entry read as nullptr.
    a->setProperty("entrada", QVariant::fromValue(QPointer<TMenuItem>(entrada)));
}

bool NovoMenu(const TMenuItem *Sender)
{
    if (!Sender) return false;
    if (TControlaFavoritos::Instancia()->MenuNovo(Sender->Name())) return true;
    // A new screen deep in the tree marks each entry above it, so the mark leads the user down
    // from the top menu.
    for (const TMenuItem *f : Sender->itens())
        if (NovoMenu(f)) return true;
    return false;
}

QString textoSemMnemonico(const QString &caption, int *posicao)
{
    // "Sal&var" gives "Salvar" and position 3, which is the "v" in the returned text.
    const int i = int(caption.indexOf('&'));
    if (posicao) *posicao = i;
    if (i < 0) return caption;
    QString t = caption;
    t.remove(i, 1);
    return t;
}

QSize TDesenhoMenu::MainMenuCustomMeasureItem(const TMenuItem *E, QSize padrao) const
{
    if (E && E->IsLine()) return {padrao.width(), 7};
    // A null entry arrives here when no TMenuItem stands behind the action; NovoMenu() answers
    // false for it and the default size is kept.
    if (NovoMenu(E)) padrao.rwidth() += kAcrescimoNovo;
    return padrao;
}

void TDesenhoMenu::MainMenuDrawItem(const TMenuItem *E, QPainter *p, const QRect &r, const TEstadoDesenho &estado,
                                    const QPalette &paleta) const
{
    // The entry must not be null: NovoMenu() would accept that, but the next line reads from it.
    // drawControl() checks before calling.
    const bool novo = NovoMenu(E);
    const bool linha = E->IsLine();
    const auto [fonte, fundo] = coresDa(paleta, E->Enabled, estado.selecionado && !linha);
    p->save();
    if (linha) {
        desenhaSeparador(p, r, fundo);
        p->restore();
        return;
    }
    p->fillRect(r, fundo);
    QFont f = p->font();
    // This font is kept in f because the "Novo" mark changes the painter's font and the short cut
    // needs this one again.
    f.setBold(novo && E->Enabled);
    p->setFont(f);
    p->setPen(fonte);
    const int meio = r.top() + r.height() / 2;
    // The column left of the text holds one sign only, in this order: radio dot, tick, the entry's
    // own image, the "new" marker. A checked entry that has an image and is no radio item
    // therefore shows the image and no tick.
    if (E->RadioItem && E->Checked) {
        p->save();
        p->setPen(Qt::NoPen);
        p->setBrush(fonte);
        const int y = r.top() + (r.height() - 3) / 2;
        p->drawRoundedRect(QRect(r.left() + 10, y, 6, 6), 1.5, 1.5);
        p->restore();
    } else if (E->Checked && E->ImageIndex < 0) {
        desenhaVisto(p, r, fonte);
    } else if (E->ImageIndex >= 0 && imagens) {
        p->drawPixmap(r.left() + 3, r.top() + 3, imagens->Imagem(E->ImageIndex));
    } else if (novo && imagens && imagemNovo >= 0) {
        p->drawPixmap(r.left() + 5, r.top() + 3, imagens->Imagem(imagemNovo));
    }
    int mnemonico = -1;
    const QString texto = textoSemMnemonico(E->Caption, &mnemonico);
    // Taken after the font is set, so that the underline position counts the bold weight.
    const QFontMetrics fm(p->font());
    const QRect areaTexto(r.left() + kMargemTexto, r.top(), r.width() - kMargemTexto, r.height());
    p->drawText(areaTexto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texto);
    // The "&" was removed from the text, so the underline is drawn by hand. For "Sal&var" it
    // starts after the width of "Sal" and runs under the "v".
    if (mnemonico >= 0 && mnemonico < texto.size() && !estado.semAceleradores) {
        const int x = r.left() + kMargemTexto + fm.horizontalAdvance(texto.left(mnemonico));
        // With the middle at 11 and a font height of 16 the text starts at 3 and the line lies at
        // 17.
        const int topoTexto = meio - fm.height() / 2;
        const int y = topoTexto + fm.height() - 2;
        p->drawLine(x, y, x + fm.horizontalAdvance(texto.at(mnemonico)) - 1, y);
    }
    if (novo) {
        QFont marca = p->font();
        marca.setBold(true);
        p->setFont(marca);
        p->setPen(Qt::red);
        // Measured in bold even for a disabled entry, whose text is painted in normal weight.
        const int x = r.left() + kMargemTexto + QFontMetrics(marca).horizontalAdvance(texto) + 10;
        p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, "Novo");
        // Without these two lines the short cut below would come out red and bold.
        p->setFont(f);
        p->setPen(fonte);
    }
    if (!E->ShortCut.isEmpty())
        p->drawText(r.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                    E->ShortCut.toString(QKeySequence::NativeText));
    // Under the default look drawControl() adds the base style's arrow instead, so exactly one of
    // the two places draws it.
    if (E->Count() > 0 && estiloPersonalizado) {
        p->setPen(Qt::NoPen);
        p->setBrush(fonte); // grey text when the entry is disabled
        // With the right edge at 200 and the middle at 11 the corners are (187,7), (187,15) and
        // (191,11).
        const QPoint seta[] = {{r.right() - 13, meio - 4}, {r.right() - 13, meio + 4}, {r.right() - 9, meio}};
        p->drawPolygon(seta, 3);
    }
    p->restore();
}

void TDesenhoTarefas::mmDrawItem(QAction *E, QPainter *p, const QRect &r, bool selecionado,
                                 const QPalette &paleta) const
{
    // Every "&" goes here, unlike in textoSemMnemonico(), and no underline is drawn.
    const QString texto = QString(E->text()).remove('&');
    const auto [fonte, fundo] = coresDa(paleta, E->isEnabled(), selecionado);
    p->save();
    // An unset std::function throws when called, so it is tested first; without it no entry is
    // bold.
    p->setFont(negrito(p->font(), IsNegrito && IsNegrito(E->objectName())));
    p->fillRect(r, fundo);
    const QIcon icone = E->icon();
    if (!icone.isNull()) {
        // The image list sets the size, 24 by 24 when there is none. A 24-pixel image in a
        // 30-pixel row starts 3 pixels down.
        const QSize t = imagens ? QSize(imagens->Width(), imagens->Height()) : QSize(24, 24);
        p->drawPixmap(r.left() + 4, r.top() + (r.height() - t.height()) / 2, icone.pixmap(t));
    }
    p->setPen(E->isEnabled() ? fonte : paleta.color(QPalette::Dark));
    p->drawText(r.adjusted(kMargemTextoTarefas, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                texto);
    p->restore();
}

// The base constructor takes a style and not a parent, so the owner is set afterwards; it then
// deletes this object with itself.
TEstiloMenuTavex::TEstiloMenuTavex(QObject *dono) : QProxyStyle() { setParent(dono); }

void TEstiloMenuTavex::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Only menus need the width correction made in eventFilter().
    if (qobject_cast<QMenu *>(widget)) widget->installEventFilter(this);
}

void TEstiloMenuTavex::unpolish(QWidget *widget)
{
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

// The widths of the entries depend on the state of the screens ("Novo" or not), which
// can change after the menu last measured itself: it takes its full width when shown.
bool TEstiloMenuTavex::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Show)
        if (auto *menu = qobject_cast<QMenu *>(objeto); menu && menu->width() < menu->sizeHint().width())
            menu->resize(menu->sizeHint().width(), menu->height());
    return QProxyStyle::eventFilter(objeto, evento);
}

bool TEstiloMenuTavex::desenhoPadraoTarefas(const QString &nome)
{
    return nome == QLatin1String("barra_paineltarefas") ||
           nome == QLatin1String("barra_Computadorescomconfiguraoregionalincorreta1") ||
           nome == QLatin1String("barra_AuditorFolha");
}

void TEstiloMenuTavex::drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *p,
                                   const QWidget *widget) const
{
    const auto *o = qstyleoption_cast<const QStyleOptionMenuItem *>(opcao);
    // The cast gives nullptr for an option of another kind, so the code below can rely on a menu
    // entry.
    if (elemento != CE_MenuItem || !o) return QProxyStyle::drawControl(elemento, opcao, p, widget);
    QAction *a = acaoDa(o, widget);
    const bool selecionado = o->state & State_Selected;
    if (widget && widget->objectName() == QLatin1String("pmTarefas")) {
        // Separators of this menu are left to the base style, while those of the other menus are
        // drawn by desenhaSeparador() below.
        if (!a || desenhoPadraoTarefas(a->objectName()) || a->isSeparator())
            return QProxyStyle::drawControl(elemento, opcao, p, widget);
        tarefas.mmDrawItem(a, p, o->rect, selecionado, o->palette);
        return;
    }
    const TMenuItem *E = a && a->isSeparator() ? nullptr : entradaDaAcao(a);
    // Has to come before the test for a missing entry: separators have none and would otherwise go
    // to the base style.
    if (o->menuItemType == QStyleOptionMenuItem::Separator) {
        p->save();
        desenhaSeparador(p, o->rect, o->palette.color(QPalette::Button));
        p->restore();
        return;
    }
    if (!E) return QProxyStyle::drawControl(elemento, opcao, p, widget);
    TEstadoDesenho estado;
    estado.selecionado = selecionado;
    // The style decides whether mnemonics are underlined at this moment; zero means they are
    // hidden.
    estado.semAceleradores = !styleHint(SH_UnderlineShortcut, opcao, widget);
    menus.MainMenuDrawItem(E, p, o->rect, estado, o->palette);
    if (E->Count() > 0 && !menus.estiloPersonalizado) {
        // Under the default look the sub-menu arrow is the base style's own.
        QStyleOption seta(*opcao);
        // With the right edge at 200 the arrow gets the 12 pixels from 184 on, within the 30 that
        // sizeFromContents() reserves at the end.
        seta.rect = QRect(o->rect.right() - 16, o->rect.top(), 12, o->rect.height());
        seta.palette.setColor(QPalette::ButtonText, E->Enabled ? o->palette.color(QPalette::WindowText)
                                                                : o->palette.color(QPalette::Disabled, QPalette::Text));
        if (selecionado) seta.palette.setColor(QPalette::ButtonText, o->palette.color(QPalette::HighlightedText));
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &seta, p, widget);
    }
}

QSize TEstiloMenuTavex::sizeFromContents(ContentsType tipo, const QStyleOption *opcao, const QSize &tamanho,
                                         const QWidget *widget) const
{
    QSize padrao = QProxyStyle::sizeFromContents(tipo, opcao, tamanho, widget);
    const auto *o = qstyleoption_cast<const QStyleOptionMenuItem *>(opcao);
    if (tipo != CT_MenuItem || !o) return padrao;
    if (o->menuItemType == QStyleOptionMenuItem::Separator) return {padrao.width(), 7};
    const QFontMetrics fm(o->font);
    const bool eTarefas = widget && widget->objectName() == QLatin1String("pmTarefas");
    const QString texto = textoSemMnemonico(o->text.section('\t', 0, 0), nullptr);
    const QString atalho = o->text.section('\t', 1);
    const int margem = eTarefas ? kMargemTextoTarefas : kMargemTexto;
    // Room for the text at its margin, a bold weight, the short cut and the arrow.
    const int largura = margem + QFontMetrics(negrito(o->font, true)).horizontalAdvance(texto) +
                        (atalho.isEmpty() ? 0 : fm.horizontalAdvance(atalho) + 30) + 30;
    const TImageList *lista = eTarefas ? tarefas.imagens : menus.imagens;
    // The larger value wins in each direction, so the base size is never reduced. An image 16 high
    // asks for 22, which leaves the 3 pixels above it that painting uses; without a list the
    // height stays as it was.
    padrao = padrao.expandedTo(QSize(largura, lista ? lista->Height() + 6 : 0));
    if (eTarefas) return padrao;
    QAction *a = acaoDa(o, widget);
    // The extra width for "Novo" is added last, on top of the width found here; an enlargement
    // made earlier could be swallowed by expandedTo().
    return menus.MainMenuCustomMeasureItem(entradaDaAcao(a), padrao);
}
