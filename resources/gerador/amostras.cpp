/*
 * Lays finished pictures out on four captioned contact sheets and saves them as PNG files.
 * Pictures are first sorted by pixel size and name suffix, then each small bitmap is joined with
 * its two copies into one strip. All four sheets are composed in memory before the first is
 * written, so a failed save can leave earlier sheets on disk.
 */
#include "amostras.h"
#include "desenhos.h"

#include <QDir>
#include <QPainter>
#include <QtMath>

namespace {

// The bitmap as a tool bar shows it: the transparent colour replaced by the face colour.
QImage comoNaBarra(const QImage &img)
{
    // The fixed 32-bit format makes the QRgb cast and the comparison valid, and scanLine detaches
    // the copy, so the caller's picture keeps its colour.
    QImage c = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < c.height(); ++y) {
        QRgb *px = reinterpret_cast<QRgb *>(c.scanLine(y));
        for (int x = 0; x < c.width(); ++x)
            if (px[x] == corTransparente) px[x] = qRgba(0, 0, 0, 0);
    }
    return c;
}

QImage folha(const QList<Amostra> &itens, QSize celula, int colunas, qreal escala, bool legenda)
{
    // Rounds up: 11 items in 5 columns give (11 + 4) / 5 = 3 rows. An empty list still gets one
    // blank row, since a zero-height image could not be saved.
    const int linhas = qMax(1, int((itens.size() + colunas - 1) / colunas));
    QImage f(celula.width() * colunas, celula.height() * linhas, QImage::Format_RGB32);
    f.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&f);
    p.setRenderHint(QPainter::SmoothPixmapTransform, escala < 1);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(9);
    p.setFont(fonte);
    for (int i = 0; i < itens.size(); ++i) {
        const QPoint o((i % colunas) * celula.width(), (i / colunas) * celula.height());
        const QImage &img = itens[i].imagem;
        const QSize tam = (QSizeF(img.size()) * escala).toSize();
        p.drawImage(QRect(o + QPoint(4, 4), tam), comoNaBarra(img));
        if (legenda) {
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.drawText(QRect(o.x() + 2, o.y() + tam.height() + 6, celula.width() - 4, 12), Qt::AlignLeft,
                       itens[i].nome);
        }
    }
    return f;
}

}

bool gravaAmostras(const QString &pasta, const QList<Amostra> &figuras, QString *erro)
{
    QList<Amostra> icones, atalhos, splash, fundos;
    for (const Amostra &a : figuras) {
        // The first matching test wins: a 1024 x 1024 picture counts as a background, not a tile,
        // and a 502 x 348 one lands on no sheet.
        const QSize t = a.imagem.size();
        if (t == QSize(450, 200)) splash.append(a);
        else if (t.width() >= 800) fundos.append(a);
        else if (t.width() <= 24 && !a.nome.endsWith("_D") && !a.nome.endsWith("_H")) icones.append(a);
        else if (t.width() >= 128 && t.width() == t.height() && !a.nome.endsWith("_D") && !a.nome.endsWith("_H"))
            atalhos.append(a);
    }
    // each small bitmap beside its disabled and hot copies
    QList<Amostra> trios;
    for (const Amostra &a : icones) {
        // Three slots of 26 pixels start at x 0, 26 and 52; a copy that is missing leaves its slot
        // empty.
        QImage trio(3 * 26, 24, QImage::Format_ARGB32);
        trio.fill(Qt::transparent);
        QPainter p(&trio);
        int x = 0;
        for (const QString &sufixo : {QString(), QStringLiteral("_D"), QStringLiteral("_H")}) {
            for (const Amostra &b : figuras)
                if (b.nome == a.nome + sufixo) p.drawImage(x, 0, comoNaBarra(b.imagem));
            x += 26;
        }
        p.end();
        trios.append({a.nome, trio});
    }
    if (!QDir().mkpath(pasta)) {
        *erro = pasta + ": cannot be created";
        return false;
    }
    const struct {
        const char *arquivo;
        QImage imagem;
    } saidas[] = {
        {"icones.png", folha(trios, QSize(240, 66), 5, 2.0, true)},
        {"atalhos.png", folha(atalhos, QSize(165, 182), 8, 1.0, true)},
        {"splash.png", folha(splash, QSize(458, 222), 3, 1.0, true)},
        {"fundos.png", folha(fundos, QSize(488, 300), 3, 0.25, true)},
    };
    for (const auto &s : saidas)
        if (!s.imagem.save(pasta + '/' + s.arquivo, "PNG")) {
            *erro = pasta + '/' + s.arquivo + ": cannot be written";
            return false;
        }
    return true;
}
