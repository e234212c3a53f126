/*
 * Shows the favourites in a frameless pop-up whose rows are painted, measured and reordered by the
 * form itself. TFavListBox turns mouse, drag and menu events into calls on the form, and the
 * delegate does the same for painting and row sizes. Rows are added first, then OpenPoupup
 * measures their width, sizes the window and shows it. Dragging only marks the order as changed;
 * SalvaIndexFavoritos writes it when the pop-up loses the activation or closes, and before the
 * module toggle or a removal. TControlaFavoritos holds the stored favourites and is asked to
 * refresh when a write fails.
 */
#include "favoritolistbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "alteracoesbanco.h"
#include "configuracaotela.h"
#include "dialogos.h"
#include "excecoes.h"
#include "favoritos.h"
#include "gravacaousuario.h"
#include "forms.h"
#include "gravalog.h"
#include "publicas.h"

// The two reserved identities travel in ClasseTela like those of real favourites, and comparing
// against them is the only way the code tells the special rows apart.
const QString TFavoritoListBoxForm::kPorModulos = QStringLiteral("__FAV_POR_MODULOS__");
const QString TFavoritoListBoxForm::kSemFavoritos = QStringLiteral("miaindanaofav");
const QString TFavoritoListBoxForm::kTextoPorModulos = QStringLiteral("Demonstrar favoritos por módulos");
const QString TFavoritoListBoxForm::kTextoSemFavoritos =
    QStringLiteral("Você ainda não tem favoritos. Clique para saber mais...");

namespace {
const char *const kFormatoArraste = "application/x-tavex-favorito";
const QString kSecao = QStringLiteral("FavoritosPopup");
const QString kChave = QStringLiteral("ckFavoritosPorModulos");

// Draws and measures the rows through the pop-up.
class TDelegadoFavoritos : public QStyledItemDelegate {
public:
    explicit TDelegadoFavoritos(TFavoritoListBoxForm *form) : QStyledItemDelegate(form), m_form(form) {}
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        m_form->desenhaLinha(p, o.rect, i.row(), o.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &i) const override
    {
        return {m_form->WidthItens(), m_form->alturaDaLinha(i.row())};
    }

private:
    TFavoritoListBoxForm *m_form;
};

// A font is sized in points or in pixels, and Qt returns -1 for the unit not in use, so the tests
// pick the right one: 9 points become 8. A size of 1 or less stays as it is.
QFont menor(QFont f)
{
    if (f.pointSizeF() > 1) f.setPointSizeF(f.pointSizeF() - 1);
    else if (f.pixelSize() > 1) f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// Caption and path of an entry text, split at its first line break.
std::pair<QString, QString> partes(const QString &texto)
{
    // "Caption\r\nPath" gives Caption and Path, the 2 skipping both break characters. Without a
    // break the whole text is the caption and the path is empty.
    const int quebra = texto.indexOf(QLatin1String("\r\n"));
    if (quebra < 0) return {texto, QString()};
    return {texto.left(quebra), texto.mid(quebra + 2)};
}

// An empty text takes no height, so a row without a path is measured as one line.
int alturaTexto(const QFontMetrics &fm, const QString &texto) { return texto.isEmpty() ? 0 : fm.height(); }
}

// --- the list

TFavListBox::TFavListBox(TFavoritoListBoxForm *form) : QListWidget(form), m_form(form)
{
    setObjectName("FavListBox");
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new TDelegadoFavoritos(form));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking delivers mouse moves with no button pressed, which FavListBoxMouseMove needs to
    // make the row under the pointer current.
    setMouseTracking(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
}

// Replaces the base version, which would remove the dragged rows itself after a move. The row
// being dragged is the current one, and FavListBoxDragDrop reads currentRow again when it lands.
void TFavListBox::startDrag(Qt::DropActions)
{
    if (currentRow() < 0) return;
    auto *dados = new QMimeData;
    dados->setData(kFormatoArraste, QByteArray::number(currentRow()));
    auto *arraste = new QDrag(this);
    arraste->setMimeData(dados);
    arraste->exec(Qt::MoveAction); // the drop moves the row itself; nothing is removed here
}

void TFavListBox::dragEnterEvent(QDragEnterEvent *e)
{
    // The source widget decides, not the data format, so rows from another list are refused.
    if (e->source() == this) e->acceptProposedAction();
    else e->ignore();
}

void TFavListBox::dragMoveEvent(QDragMoveEvent *e)
{
    if (m_form->FavListBoxDragOver(e->source(), e->position().toPoint())) e->acceptProposedAction();
    else e->ignore();
}

// The base class is not called, otherwise it would handle the drop a second time on its own.
void TFavListBox::dropEvent(QDropEvent *e)
{
    m_form->FavListBoxDragDrop(e->source(), e->position().toPoint());
    e->acceptProposedAction();
}

void TFavListBox::mouseMoveEvent(QMouseEvent *e)
{
    // Goes before the base class, which may start a drag from this move and so needs the current
    // row up to date.
    m_form->FavListBoxMouseMove(e->position().toPoint());
    QListWidget::mouseMoveEvent(e);
}

void TFavListBox::mouseReleaseEvent(QMouseEvent *e)
{
    QListWidget::mouseReleaseEvent(e);
    // Goes after the base class, because a click on the toggle asks the controller to refresh the
    // favourites, and the base should be done with the rows by then.
    m_form->FavListBoxMouseUp(e->button(), e->position().toPoint());
}

void TFavListBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) m_form->FavListBoxDblClick();
}

void TFavListBox::contextMenuEvent(QContextMenuEvent *e)
{
    m_form->abreMenuDaLinha(indexAt(e->pos()).row(), e->globalPos());
}

// --- the pop-up

TFavoritoListBoxForm::TFavoritoListBoxForm(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("FFavoritosPoupup");
    // Closing destroys the pop-up, while Deactivate only hides it, so it can be opened again.
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    resize(200, 600);
    CriaListBox();
}

void TFavoritoListBoxForm::CriaListBox()
{
    FListBox = new TFavListBox(this);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(FListBox);
}

void TFavoritoListBoxForm::LoadFavoritosPorModulos()
{
    // Asked at every change of system: read again for another user or once the settings are written.
    static TLidoNaSessao<int, bool> porModulos({"TUSUARIO_ITEMSTELA_CONFIG"});
    // The cache is static, hence shared by all instances, and its key is the user. Only "True", in
    // any letter case, turns the setting on; an empty or other value means off.
    FFavoritosPorModulos = porModulos.valor(WP_CODIGOUSUARIO, [] {
        return TScreenUserConfig::CarregarDoUsuario_Estatico(kSecao, kChave).compare("True", Qt::CaseInsensitive) == 0;
    });
    TControlaFavoritos::Instancia()->setFavoritosPorModulos(FFavoritosPorModulos);
}

void TFavoritoListBoxForm::SaveFavoritosPorModulos()
{
    TScreenUserConfig::SalvarParaUsuario_Estatico(kSecao, kChave, FFavoritosPorModulos ? "True" : "False");
}

void TFavoritoListBoxForm::LimpaFavoritos()
{
    if (FListBox->hasFocus()) FListBox->clearFocus();
    FListBox->clear();
    FListBox->setToolTip(QString());
    // With no rows the wanted height is just the 2 pixels of margin. The measured row height and
    // width are not reset; they only ever grow.
    AjustarTamanho(nullptr, x(), y());
}

void TFavoritoListBoxForm::AddItemFavoritos(const QString &prCaption, const TItemDataFavoritos &prDataItemFavoritos)
{
    auto *item = new QListWidgetItem(prCaption);
    item->setData(Qt::UserRole, QVariant::fromValue(prDataItemFavoritos));
    FListBox->addItem(item);
    // The row has to be in the list first, since medeLinha reads it back by number. It measures
    // the item's text, whereas painting uses Caption and Caminho from the data, so the two must
    // agree.
    medeLinha(FListBox->count() - 1);
}

TItemDataFavoritos TFavoritoListBoxForm::dadosDaLinha(int linha) const
{
    // A row outside the list yields default data with an empty ClasseTela, which matches neither
    // reserved identity. That is why ehFavorito checks the range itself.
    const QListWidgetItem *item = FListBox->item(linha);
    return item ? item->data(Qt::UserRole).value<TItemDataFavoritos>() : TItemDataFavoritos();
}

bool TFavoritoListBoxForm::ehFavorito(int linha) const
{
    if (linha < 0 || linha >= FListBox->count()) return false;
    const QString id = dadosDaLinha(linha).ClasseTela;
    return id != kPorModulos && id != kSemFavoritos;
}

void TFavoritoListBoxForm::medeLinha(int linha)
{
    const TItemDataFavoritos d = dadosDaLinha(linha);
    if (d.ClasseTela == kPorModulos) return; // its own height, the text's plus 8
    const QFontMetrics fm(FListBox->font());
    const auto [caption, caminho] = partes(FListBox->item(linha)->text());
    // All rows but the toggle share the tallest height found. With a font height of 16, a caption
    // and a path need 16 + 16 + 4 = 36, a caption alone 20.
    FHeighItens = std::max(FHeighItens, alturaTexto(fm, caption) + alturaTexto(fm, caminho) + 4);
}

int TFavoritoListBoxForm::alturaDaLinha(int linha) const
{
    if (dadosDaLinha(linha).ClasseTela == kPorModulos) return QFontMetrics(FListBox->font()).height() + 8;
    return FHeighItens;
}

void TFavoritoListBoxForm::desenhaLinha(QPainter *p, const QRect &r, int linha, bool selecionada) const
{
    const TItemDataFavoritos d = dadosDaLinha(linha);
    const QPalette &pal = FListBox->palette();
    // Both ways out of this method restore the painter, so pen and font don't leak into the next
    // row.
    p->save();
    p->fillRect(r, selecionada ? pal.highlight() : pal.base());
    p->setPen(selecionada ? pal.highlightedText().color() : pal.text().color());
    QFont fonte = FListBox->font();
    p->setFont(fonte);
    const int livre = 10000; // text is drawn from its top-left corner, never wrapped
    if (d.ClasseTela == kPorModulos) {
        QStyleOptionButton caixa;
        // For a row starting at 0 the box covers 7 to 19, as QRect::right is the last pixel
        // inside; adding 1 and 7 puts the text at 27.
        caixa.rect = QRect(r.left() + 7, r.top() + 8, 13, 13);
        caixa.state = QStyle::State_Enabled | (FFavoritosPorModulos ? QStyle::State_On : QStyle::State_Off);
        FListBox->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, FListBox);
        p->drawText(QRect(caixa.rect.right() + 1 + 7, r.top() + 7, livre, r.height()), Qt::AlignLeft | Qt::AlignTop,
                    d.Caption);
        p->setPen(Qt::gray);
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->restore();
        return;
    }
    int texto = r.left();
    // The image list is a QPointer and may have become null, and an index outside it draws no
    // icon; the text then starts at the left edge instead of 28 pixels in.
    if (FImageList && d.ImageIndex >= 0 && d.ImageIndex < FImageList->Count()) {
        p->drawPixmap(r.left() + 2, r.top() + 2, FImageList->Imagem(d.ImageIndex));
        texto += 28;
    }
    if (d.ClasseTela == kSemFavoritos) {
        fonte.setBold(true);
        p->setFont(fonte);
        p->drawText(QRect(texto + 2, r.top(), livre, r.height()), Qt::AlignLeft | Qt::AlignVCenter, d.Caption);
    } else {
        // The menu's accelerator marks are dropped, just as OpenPoupup drops them when measuring.
        const QString caption = QString(d.Caption).remove('&');
        p->drawText(QRect(texto, r.top() + 2, livre, r.height()), Qt::AlignLeft | Qt::AlignTop, caption);
        const int alturaCaption = alturaTexto(QFontMetrics(fonte), caption);
        // The path is drawn one size smaller but measured in the full font, so the measured width
        // leaves room for it.
        p->setFont(menor(fonte));
        p->drawText(QRect(texto, r.top() + 2 + alturaCaption, livre, r.height()), Qt::AlignLeft | Qt::AlignTop,
                    d.Caminho);
    }
    p->restore();
}

void TFavoritoListBoxForm::OpenPoupup(QWidget *prControl, int X, int Y)
{
    QFont fonte = FListBox->font();
    for (int i = 0; i < FListBox->count(); ++i) {
        const TItemDataFavoritos d = dadosDaLinha(i);
        if (d.ClasseTela == kSemFavoritos) fonte.setBold(true); // from this row on
        const QFontMetrics fm(fonte);
        // The extra 30 covers the 28 pixels an icon takes. A text 200 wide gives 230, and
        // AjustarTamanho adds 20 more for a window of 250.
        const int largura =
            std::max(fm.horizontalAdvance(QString(d.Caption).remove('&')), fm.horizontalAdvance(d.Caminho)) + 30;
        FWidthItens = std::max(FWidthItens, largura);
    }
    // Makes the view ask for the row sizes again, as FWidthItens may have grown since the last
    // layout.
    FListBox->doItemsLayout();
    AjustarTamanho(prControl, X, Y);
    if (!isVisible()) {
        show();
        raise();
        // The pop-up must become the active window, because losing that activation is what later
        // hides it and stores the order.
        activateWindow();
    }
}

void TFavoritoListBoxForm::AjustarTamanho(QWidget *prControl, int X, int Y)
{
    // The toggle row counts as a full row here. Five rows of 36 give 182.
    int h = FListBox->count() * FHeighItens + 2;
    const int largura = FWidthItens + 20;
    if (prControl) {
        h = std::min(h, prControl->height());
        // Resized before the position is checked, since width() and height() are read below. With
        // a control 800 wide, a pop-up of 250 asked for at X 700 moves back to 550.
        resize(largura, std::max(h, 1));
        if (X + width() > prControl->width()) X = prControl->width() - width();
        if (Y + height() > prControl->height()) Y = prControl->height() - height();
        move(prControl->mapToGlobal(QPoint(X, Y)));
        return;
    }
    int altura = std::min(h, FMaxHeight);
    int topo = Y;
    // With FMaxHeight 700, a height of 182 and Y 600, the sum 782 exceeds 744 and the top becomes
    // 700 - 182 + 76 = 594. A list taller than FMaxHeight is cut to it and starts at FMaxTop.
    if (topo + h > FMaxHeight + 44) {
        topo = FMaxHeight - h + 76;
        if (h > FMaxHeight) {
            altura = FMaxHeight;
            topo = FMaxTop;
        }
    }
    setGeometry(X, topo, largura, std::max(altura, 1));
}

void TFavoritoListBoxForm::SalvaIndexFavoritos()
{
    if (!FOrdemAlterada) return;
    // Cleared before the write, so a call arriving meanwhile returns at once and a failed order is
    // not tried again.
    FOrdemAlterada = false;
    QList<int> indices;
    for (int i = 0; i < FListBox->count(); ++i)
        if (ehFavorito(i)) indices << dadosDaLinha(i).Index;
    // Only existing index values are reused. Rows A, B, C with 3, 7, 9 reordered to C, A, B
    // collect 9, 3, 7; sorted, they give C 3, A 7 and B 9. The size of ordem before each append is
    // the position of the next value.
    std::sort(indices.begin(), indices.end());
    QList<std::pair<QString, int>> ordem;
    for (int i = 0; i < FListBox->count(); ++i)
        if (ehFavorito(i)) ordem.append({dadosDaLinha(i).ClasseTela, indices[ordem.size()]});
    auto *controle = TControlaFavoritos::Instancia();
    if (TGravacaoUsuario::grava("a ordem dos favoritos", [&] { controle->GravaOrdemFavoritos(ordem); })) {
        // The rows take their new values too, so a later save starts from what was stored. Here k
        // counts favourites only, skipping the special rows just as ordem did.
        for (int i = 0, k = 0; i < FListBox->count(); ++i) {
            if (!ehFavorito(i)) continue;
            TItemDataFavoritos d = dadosDaLinha(i);
            d.Index = ordem[k++].second;
            FListBox->item(i)->setData(Qt::UserRole, QVariant::fromValue(d));
        }
        controle->ReloadOrdenacao();
        return;
    }
    // Nothing was stored: the list shows the order that is.
    controle->AtualizarFavoritos();
}

void TFavoritoListBoxForm::FavListBoxMouseMove(const QPoint &pos)
{
    const int linha = FListBox->indexAt(pos).row();
    if (linha < 0) {
        // Over the empty area no row stays current, so a double-click there does nothing.
        FListBox->clearSelection();
        FListBox->setCurrentRow(-1);
        FListBox->setToolTip(QString());
        return;
    }
    if (FListBox->currentRow() != linha) FListBox->setCurrentRow(linha);
    FListBox->setToolTip(dadosDaLinha(linha).Caminho);
}

bool TFavoritoListBoxForm::FavListBoxDragOver(QObject *origem, const QPoint &pos) const
{
    if (origem != FListBox) return false;
    const int alvo = FListBox->indexAt(pos).row();
    const auto ehToggle = [this](int linha) { return linha >= 0 && dadosDaLinha(linha).ClasseTela == kPorModulos; };
    // The toggle can be neither dragged nor dropped on, which keeps it first. A target of -1,
    // below the rows, is allowed.
    return !ehToggle(alvo) && !ehToggle(FListBox->currentRow());
}

void TFavoritoListBoxForm::FavListBoxDragDrop(QObject *origem, const QPoint &pos)
{
    if (!FavListBoxDragOver(origem, pos)) return;
    int alvo = FListBox->indexAt(pos).row();
    if (alvo < 0) alvo = FListBox->count() - 1; // below the rows: the last place
    const int selecionada = FListBox->currentRow();
    if (selecionada < 0 || alvo < 0) return;
    // The row is taken out before the insertion, yet alvo needs no correction: in T, A, B, C,
    // dropping A on C gives T, B, C, A, and dropping C on A gives T, C, A, B. Either way it ends
    // at the target's old row number.
    FListBox->insertItem(alvo, FListBox->takeItem(selecionada));
    FOrdemAlterada = true;
    FListBox->setCurrentRow(alvo);
}

void TFavoritoListBoxForm::FavListBoxMouseUp(Qt::MouseButton botao, const QPoint &pos)
{
    if (botao != Qt::LeftButton) return;
    const int linha = FListBox->indexAt(pos).row();
    if (linha < 0 || dadosDaLinha(linha).ClasseTela != kPorModulos) return;
    // A pending order is stored first, because the refresh at the end would otherwise work from
    // the old one.
    SalvaIndexFavoritos();
    // Flipped before saving, as SaveFavoritosPorModulos writes the field itself.
    FFavoritosPorModulos = !FFavoritosPorModulos;
    if (!TGravacaoUsuario::grava("a preferência de favoritos por módulos", [this] { SaveFavoritosPorModulos(); }))
        FFavoritosPorModulos = !FFavoritosPorModulos; // the stored choice stands
    TControlaFavoritos::Instancia()->setFavoritosPorModulos(FFavoritosPorModulos);
    TControlaFavoritos::Instancia()->AtualizarFavoritos();
}

void TFavoritoListBoxForm::FavListBoxDblClick()
{
    const int linha = FListBox->currentRow();
    if (linha < 0) return;
    // A copy, so the callback may rebuild the list. Only the toggle is held back; a double-click
    // on the no-favourites row reaches the callback with its reserved identity.
    const TItemDataFavoritos d = dadosDaLinha(linha);
    if (d.ClasseTela == kPorModulos || !FDblClick) return;
    FDblClick(d.Caption, d.ClasseTela, d.Sistema);
}

// The caller deletes the menu. The action keeps the identity rather than the row number, which
// could point elsewhere once rows have changed.
QMenu *TFavoritoListBoxForm::menuDaLinha(int linha)
{
    if (!ehFavorito(linha)) return nullptr;
    const QString id = dadosDaLinha(linha).ClasseTela;
    auto *menu = new QMenu(this);
    menu->setObjectName("pmFavoritoLinha");
    QAction *remover = menu->addAction("Remover dos favoritos");
    remover->setObjectName("miRemoverFavorito");
    connect(remover, &QAction::triggered, this, [this, id] {
        SalvaIndexFavoritos();
        if (!TGravacaoUsuario::grava("a remoção do favorito", [&id] { TControlaFavoritos::Instancia()->RemoverFavorito(id); }))
            TControlaFavoritos::Instancia()->AtualizarFavoritos();
    });
    return menu;
}

void TFavoritoListBoxForm::abreMenuDaLinha(int linha, const QPoint &global)
{
    QMenu *menu = menuDaLinha(linha);
    if (!menu) return;
    // An open menu can take the activation from the pop-up; the flag stops changeEvent from hiding
    // it meanwhile.
    m_menuAberto = true;
    menu->exec(global);
    m_menuAberto = false;
    delete menu;
    // Makes up for a deactivation ignored while the menu was open, but only if another window of
    // this application is active now.
    if (isVisible() && !isActiveWindow() && QApplication::activeWindow()) Deactivate();
}

void TFavoritoListBoxForm::Deactivate()
{
    // Hidden before saving: once it is invisible, changeEvent ignores further activation changes,
    // including those caused by the write.
    hide();
    SalvaIndexFavoritos();
}

void TFavoritoListBoxForm::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !m_menuAberto) Deactivate();
}

void TFavoritoListBoxForm::closeEvent(QCloseEvent *e)
{
    // The last chance to store the order, as the window is deleted after closing. If Deactivate
    // has already saved it, the cleared flag makes this call do nothing.
    SalvaIndexFavoritos();
    QWidget::closeEvent(e);
}
