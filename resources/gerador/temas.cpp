// Theme previews: a small window of the suite drawn in each registered theme's colours.
#include "desenhos.h"
#include "temas_cores.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Reads a table value as 0xRRGGBB and makes it opaque: 0x1F72AA gives red 1F, green 72 and blue
// AA.
QColor cor(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

// The comparison is exact, including case. The result points into kCoresTemas, so the caller must
// not free it; an unmatched name gives nullptr.
const TCoresTema *coresDe(const QString &styleName)
{
    for (const TCoresTema &c : kCoresTemas)
        if (styleName == QLatin1String(c.styleName)) return &c;
    return nullptr;
}

// Leaves its brush, and the border or text pen, set on the painter. Callers therefore choose their
// own pen again before drawing anything else.
void caixa(QPainter &p, const QRect &r, const TCoresTema &c, const QString &texto = {})
{
    p.setPen(cor(c.borda));
    p.setBrush(cor(c.base));
    p.drawRect(r);
    if (texto.isEmpty()) return;
    p.setPen(cor(c.texto));
    p.drawText(r.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, texto);
}

void botao(QPainter &p, const QRect &r, const TCoresTema &c, const QString &texto)
{
    p.setPen(cor(c.borda));
    p.setBrush(cor(c.botao));
    p.drawRoundedRect(r, 3, 3);
    p.setPen(cor(c.textoBotao));
    p.drawText(r, Qt::AlignCenter, texto);
}

}

// The preview is 502 x 348, the size of the picture in the theme dialog; the glyph field of
// the list line names the theme's style.
QImage desenhaTema(const Entrada &e, QString *erro)
{
    // For theme entries the glyph field holds a style name, not a pictogram.
    const TCoresTema *c = coresDe(e.glifo);
    if (!c) {
        *erro = e.origem + ": unknown theme " + e.glifo;
        return {};
    }
    QImage img(502, 348, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The backdrop behind the window is fixed, so previews of different themes differ just in the
    // window itself.
    QLinearGradient fundo(0, 0, 0, img.height());
    fundo.setColorAt(0, QColor(0x5A, 0x6B, 0x7D));
    fundo.setColorAt(1, QColor(0x2E, 0x3A, 0x46));
    p.fillRect(img.rect(), fundo);

    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(11);
    p.setFont(fonte);

    // the window and its title bar
    const QRect janela(18, 16, 466, 316);
    p.setPen(cor(c->borda));
    p.setBrush(cor(c->janela));
    p.drawRect(janela);
    const QRect titulo(janela.left(), janela.top(), janela.width(), 24);
    p.fillRect(titulo, cor(c->titulo));
    p.setPen(QColor(Qt::white));
    p.drawText(titulo.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8("Cadastro de empresas"));
    // No brush is set here: the boxes are filled with the window colour chosen for the frame, and
    // outlined with the white of the title. They run from right to left, at x = 461, 439 and 417.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRect(titulo.right() - 22 - i * 22, titulo.top() + 6, 12, 12));

    // menu bar
    const QRect menu(janela.left() + 1, titulo.bottom() + 1, janela.width() - 1, 20);
    p.fillRect(menu, cor(c->janela));
    p.setPen(cor(c->texto));
    int x = menu.left() + 10;
    for (const char *m : {"Cadastros", "Movimentos", "Relatórios", "Utilitários", "Janelas"}) {
        const QString t = QString::fromUtf8(m);
        p.drawText(QPoint(x, menu.bottom() - 5), t);
        // Advances by the measured width, so words of different length keep an even gap of 18
        // pixels.
        x += p.fontMetrics().horizontalAdvance(t) + 18;
    }
    p.setPen(cor(c->borda));
    p.drawLine(menu.bottomLeft(), menu.bottomRight());

    // list of companies, one row selected
    const QRect lista(janela.left() + 12, menu.bottom() + 14, 170, 220);
    caixa(p, lista, *c);
    const char *empresas[] = {"Padaria Central", "Mercado Boa Vista", "Auto Peças Sul", "Clínica Vida",
                              "Farmácia Popular", "Construtora Alfa", "Escola Aprender", "Hotel Serra"};
    // Eight rows of 22 take 176 of the 220 pixels. Row 2 is the selected one and matches the
    // company shown in the form, so keep both in step.
    for (int i = 0; i < 8; ++i) {
        const QRect linha(lista.left() + 1, lista.top() + 1 + i * 22, lista.width() - 1, 22);
        if (i == 2) p.fillRect(linha, cor(c->destaque));
        else if (i % 2) p.fillRect(linha, cor(c->alternada));
        p.setPen(cor(i == 2 ? c->textoDestaque : c->texto));
        p.drawText(linha.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(empresas[i]));
    }

    // a small form
    const int cx = lista.right() + 18;
    // The form fills what is left up to 12 pixels from the window's edge: 483 - 12 - 217 = 254.
    const int largura = janela.right() - 12 - cx;
    const char *rotulos[] = {"Razão social", "CNPJ", "Município"};
    const char *valores[] = {"Auto Peças Sul Ltda", "12.345.678/0001-90", "Porto Alegre"};
    // Each field takes 50 pixels: label baseline at 10, box from 16 to 38. The third ends at 138,
    // clear of the option at 156.
    for (int i = 0; i < 3; ++i) {
        const int y = lista.top() + i * 50;
        p.setPen(cor(c->texto));
        p.drawText(QPoint(cx, y + 10), QString::fromUtf8(rotulos[i]));
        caixa(p, QRect(cx, y + 16, largura, 22), *c, QString::fromUtf8(valores[i]));
    }
    // a ticked option
    const QRect marca(cx, lista.top() + 156, 14, 14);
    caixa(p, marca, *c);
    p.setPen(QPen(cor(c->texto), 2));
    // The two strokes of the tick meet at the same point, 3 pixels above the box's bottom.
    p.drawLine(marca.left() + 3, marca.center().y(), marca.center().x(), marca.bottom() - 3);
    p.drawLine(marca.center().x(), marca.bottom() - 3, marca.right() - 2, marca.top() + 3);
    p.setPen(cor(c->texto));
    p.drawText(QPoint(marca.right() + 8, marca.bottom() - 2), QString::fromUtf8("Empresa ativa"));

    // Both buttons are placed from the right edge: 180 is two widths of 86 plus a gap of 8. They
    // start at y = 264, below the option, which ends at 242.
    botao(p, QRect(janela.right() - 12 - 180, lista.bottom() - 28, 86, 28), *c, QString::fromUtf8("Gravar"));
    botao(p, QRect(janela.right() - 12 - 86, lista.bottom() - 28, 86, 28), *c, QString::fromUtf8("Cancelar"));

    // status line
    p.setPen(cor(c->borda));
    p.drawLine(janela.left() + 1, janela.bottom() - 22, janela.right() - 1, janela.bottom() - 22);
    p.setPen(cor(c->texto));
    p.drawText(QRect(janela.left() + 10, janela.bottom() - 21, 300, 20), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8(c->descricao));
    p.end();
    return img;
}
