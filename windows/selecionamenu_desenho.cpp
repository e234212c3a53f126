// Rows of the screen search: a result shows its system's icon (with the report overlay of
// a generated report), its caption and its menu path; a filter row shows the system, its
// number of matches and its key.
#include <QAbstractItemDelegate>
#include <QPainter>
#include <QStyle>

#include "iconesmodulo.h"
#include "menugroup.h"
#include "privilegiosbusca.h"
#include "selecionamenu.h"
#include "selecionamenu_desenho.h"

namespace {
// Works on a copy of the row's font, so the style option keeps its own and only size, weight and
// slant differ between the texts of a row.
QFont fonte(const QFont &base, int pontos, bool negrito, bool italico = false)
{
    QFont f = base;
    f.setPointSize(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

// Focus alone is enough here, while preenche looks at the selection only: a focused but unselected
// row gets the highlighted picture on the plain background.
bool quente(const QStyleOptionViewItem &opcao)
{
    return opcao.state & (QStyle::State_Selected | QStyle::State_HasFocus);
}

void preenche(QPainter *p, const QStyleOptionViewItem &opcao)
{
    const bool selecionada = opcao.state & QStyle::State_Selected;
    p->fillRect(opcao.rect, opcao.palette.color(selecionada ? QPalette::Highlight : QPalette::Base));
    p->setPen(opcao.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text));
}

// Copies the overlay onto the row, leaving out its first row and column and every pixel
// of its background colour (that of pixel (1, 1)).
void sobrepoe(QPainter *p, const QImage &sobreposicao, QPoint origem)
{
    // The background colour is read from pixel (1, 1), which exists only from 2 by 2 pixels up; an
    // empty image ends here too.
    if (sobreposicao.width() < 2 || sobreposicao.height() < 2) return;
    const QRgb fundo = sobreposicao.pixel(1, 1);
    for (int y = 1; y < sobreposicao.height(); ++y)
        for (int x = 1; x < sobreposicao.width(); ++x) {
            const QRgb c = sobreposicao.pixel(x, y);
            if (c == fundo) continue;
            // With origem at (24, y + 28), overlay pixel (3, 4) lands on (27, y + 32).
            p->setPen(QColor::fromRgba(c));
            p->drawPoint(origem + QPoint(x, y));
        }
}

// Paints from the dialog's loaded entries, not from the model's data: the row number is the only
// link, so the list's rows and the loaded entries must keep the same order.
class TDelegadoPesquisa : public QAbstractItemDelegate {
public:
    explicit TDelegadoPesquisa(TfrSelecionaMenu *d) : QAbstractItemDelegate(d), m_dialogo(d) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const TMenuData *e = m_dialogo->item(indice.row());
        // A row without a loaded entry stays unpainted. The test stands before save(), so the
        // early return leaves no painter state behind.
        if (!e) return;
        p->save();
        const int y = opcao.rect.top();
        const QString variante = TModuloIcon::variante(quente(opcao), e->Enabled);
        preenche(p, opcao);
        p->drawImage(QPoint(8, y + 12), FIcons().bitmap(TModuloIcon::entradaDoSistema(e->CodSis) + variante));
        // Drawn after the system's icon because it lies on top, 16 pixels right of and below the
        // icon's origin at (8, y + 12). A nonzero CHAVEQTX picks the other overlay picture.
        if (TPrivilegiosBusca::ehGerador(e->MenuName))
            sobrepoe(p, FIcons().bitmap((e->CHAVEQTX != 0 ? "GERADORQTX" : "GERADOR") + variante), QPoint(24, y + 28));
        if (!e->Enabled) p->setPen(Qt::gray);
        const QFont titulo = fonte(opcao.font, 12, true);
        const QFontMetrics mt(titulo);
        p->setFont(titulo);
        p->drawText(QPoint(40, y + 6 + mt.ascent()), e->MenuItem);
        const QFont caminho = fonte(opcao.font, 8, false);
        const QFontMetrics mc(caminho);
        // Top of the second text line; drawText wants a baseline, hence the ascent added below.
        // With a title 19 pixels high the path starts at y + 29.
        const int linhaCaminho = y + mt.height() + 10;
        p->setFont(caminho);
        p->drawText(QPoint(40, linhaCaminho + mc.ascent()), e->MenuDir);
        if (m_dialogo->mostraClasse()) {
            const QFont italico = fonte(opcao.font, 8, false, true);
            const QString classe = TMenuGroup::classeDaEntrada(e->MenuName);
            p->setFont(italico);
            // Right-aligned with a margin of 4: a row ending at 399 and a name 60 wide give x =
            // 335.
            const int x = opcao.rect.right() - 4 - QFontMetrics(italico).horizontalAdvance(classe);
            p->drawText(QPoint(x, linhaCaminho + QFontMetrics(italico).ascent()), classe);
        }
        p->restore();
    }

    // The fixed offsets in paint count on this height of 48; the width of 0 asks for no room of
    // its own.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {0, 48}; }

private:
    TfrSelecionaMenu *m_dialogo;
};

// Paints row n of the filter list from entry n of filtros(), so both must be filled in the same
// order.
class TDelegadoFiltro : public QAbstractItemDelegate {
public:
    explicit TDelegadoFiltro(TfrSelecionaMenu *d) : QAbstractItemDelegate(d), m_dialogo(d) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // Keeps a list row that has no filter entry from reading past the end of the list.
        if (indice.row() >= m_dialogo->filtros().size()) return;
        const TFiltroData &f = m_dialogo->filtros()[indice.row()];
        p->save();
        const int y = opcao.rect.top();
        preenche(p, opcao);
        p->drawImage(QPoint(8, y + 12),
                     FIcons().bitmap(TModuloIcon::entradaDoSistema(f.CodSis) + (quente(opcao) ? "_H" : "")));
        const QFont nome = fonte(opcao.font, 10, true);
        const QFontMetrics mn(nome);
        p->setFont(nome);
        p->drawText(QPoint(40, y + 6 + mn.ascent()), f.Modulo);
        const QFont pequena = fonte(opcao.font, 7, false);
        const QFontMetrics mp(pequena);
        const int base = y + mn.height() + 14 + mp.ascent();
        p->setFont(pequena);
        // The back row carries -1 and so shows no number, as does a total of 0.
        if (f.Total > 0) p->drawText(QPoint(40, base), QString::number(f.Total));
        QString dica;
        // The hints name the keys that FormKeyDown answers. A display order of 10 or more has no
        // single digit, so its row shows none.
        if (f.Atalho == -1) dica = QStringLiteral("Ctrl + Z");
        else if (f.Atalho >= 0 && f.Atalho <= 9) dica = QStringLiteral("Ctrl + %1").arg(f.Atalho);
        // Right-aligned 28 pixels from the edge: a row 200 wide starting at 0 and a hint of 45
        // give x = 127.
        if (!dica.isEmpty())
            p->drawText(QPoint(opcao.rect.left() + opcao.rect.width() - 28 - mp.horizontalAdvance(dica), base), dica);
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {0, 48}; }

private:
    TfrSelecionaMenu *m_dialogo;
};
}

// Item views do not take ownership of a delegate; the dialog, passed on as its parent, deletes it.
QAbstractItemDelegate *novoDelegadoPesquisa(TfrSelecionaMenu *dialogo) { return new TDelegadoPesquisa(dialogo); }
QAbstractItemDelegate *novoDelegadoFiltro(TfrSelecionaMenu *dialogo) { return new TDelegadoFiltro(dialogo); }
