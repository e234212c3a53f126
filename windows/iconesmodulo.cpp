/*
 * Keeps a table of icons, keyed by entry name plus state suffix, made by recolouring pictures from
 * the resource library. LoadIcons has to run before bitmap() can return a picture; it turns each
 * entry of kEntradas into four variants through ReplaceColor, Grayscale1 and Brigthness. The two
 * halves of a key come from entradaDoSistema and variante: system 2, hot and disabled, gives
 * FOLHA_DH.
 */
#include "iconesmodulo.h"

#include "recursos_qtx.h"

namespace {
struct Entrada { const char *nome, *recurso; };
const Entrada kEntradas[] = {
    {"FINANCEIRO", "tavex_financeiro"}, {"FOLHA", "tavex_folha"},       {"ESCRITA", "tavex_fiscal"},
    {"CONTABIL", "tavex_contabil"},     {"PATRIMONIO", "tavex_patrimonio"}, {"LALUR", "tavex_lalur"},
    {"TAREFAS", "tavex_tarefas"},       {"ORCAMENTO", "tavex_orcamento"}, {"PROTOCOLOS", "tavex_protocolos"},
    {"PUSH", "tavex_pushQTX"},          {"TEMPORIZADOR", "tavex_temporizador"},
    {"NOTIFICACOES", "tavex_notificacoes"}, {"IMPOSTOS", "tavex_impostos"}, {"AUDITOR", "tavex_auditor"},
    {"PONTO", "tavex_ponto"},           {"BI", "tavex_bi"},                {"TAVEX", "tavex_tavex"},
    {"DESFAZER", "btDesfazer"},         {"GERADOR", "menu_geradorCliente"}, {"GERADORQTX", "menu_geradorqtx"}};

// A picture that cannot be found becomes a white 24 by 24 square, so the recolouring steps still
// have pixels to work on.
QImage carrega(const char *recurso)
{
    QImage img = FTavexResource() ? FTavexResource()->bitmap(QString::fromLatin1(recurso)) : QImage();
    if (img.isNull()) {
        img = QImage(24, 24, QImage::Format_ARGB32);
        img.fill(Qt::white);
    }
    return img.convertToFormat(QImage::Format_ARGB32);
}
}

TModuloIcon &FIcons()
{
    static TModuloIcon icones;
    return icones;
}

QString TModuloIcon::entradaDoSistema(int codsis)
{
    // Codes 2 and 19 share one entry, and a code without a case, such as 12, gets the general
    // TAVEX icon.
    switch (codsis) {
    case -1: return QStringLiteral("DESFAZER");
    case 2: case 19: return QStringLiteral("FOLHA");
    case 3: return QStringLiteral("ESCRITA");
    case 4: return QStringLiteral("CONTABIL");
    case 5: return QStringLiteral("FINANCEIRO");
    case 6: return QStringLiteral("PATRIMONIO");
    case 7: return QStringLiteral("LALUR");
    case 8: return QStringLiteral("TAREFAS");
    case 9: return QStringLiteral("ORCAMENTO");
    case 10: return QStringLiteral("PROTOCOLOS");
    case 11: return QStringLiteral("PUSH");
    case 13: return QStringLiteral("TEMPORIZADOR");
    case 14: return QStringLiteral("NOTIFICACOES");
    case 15: return QStringLiteral("IMPOSTOS");
    case 16: return QStringLiteral("AUDITOR");
    case 17: return QStringLiteral("PONTO");
    case 18: return QStringLiteral("BI");
    default: return QStringLiteral("TAVEX");
    }
}

QString TModuloIcon::variante(bool quente, bool habilitado)
{
    if (quente) return habilitado ? QStringLiteral("_H") : QStringLiteral("_DH");
    return habilitado ? QString() : QStringLiteral("_D");
}

QImage TModuloIcon::ReplaceColor(const QImage &origem, const QColor &cor)
{
    QImage img = origem.convertToFormat(QImage::Format_ARGB32);
    // Pixel (1, 1) exists only from 2 by 2 upwards; a smaller picture goes back with its colours
    // unchanged.
    if (img.width() < 2 || img.height() < 2) return img;
    // The comparison is exact and includes alpha, so a slightly different shade, as on a smoothed
    // edge, keeps its colour.
    const QRgb fundo = img.pixel(1, 1);
    const QRgb nova = cor.rgba();
    for (int y = 0; y < img.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (linha[x] == fundo) linha[x] = nova;
    }
    return img;
}

QImage TModuloIcon::Grayscale1(const QImage &origem)
{
    QImage img = origem.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // qGray weighs the channels instead of averaging them: pure red (255, 0, 0) becomes
            // 87, not 85. Alpha is carried over.
            const int g = qGray(linha[x]);
            linha[x] = qRgba(g, g, g, qAlpha(linha[x]));
        }
    }
    return img;
}

void TModuloIcon::Brigthness(QImage &imagem, int quanto)
{
    imagem = imagem.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < imagem.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(imagem.scanLine(y));
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb p = linha[x];
            // Each channel stops at 255: with 64 added, 100 becomes 164 and 220 becomes 255
            // instead of wrapping around.
            linha[x] = qRgba(qMin(255, qRed(p) + quanto), qMin(255, qGreen(p) + quanto), qMin(255, qBlue(p) + quanto),
                             qAlpha(p));
        }
    }
}

void TModuloIcon::LoadIcons(const QColor &janela, const QColor &destaque, const QColor &titulo)
{
    for (const Entrada &e : kEntradas) {
        const QString n = QString::fromLatin1(e.nome);
        // The plain name is stored last, so finding it means all four variants exist. Calling
        // again with other colours therefore does not repaint them.
        if (m_bitmaps.contains(n)) continue;
        const QImage original = carrega(e.recurso);
        m_bitmaps[n + "_H"] = ReplaceColor(original, destaque);
        QImage cinza = Grayscale1(original);
        m_bitmaps[n + "_DH"] = ReplaceColor(cinza, destaque);
        // Changes cinza in place, so the disabled hot variant has to be taken before it. The
        // background is brightened as well, which is why the window colour is put in afterwards.
        Brigthness(cinza, 64);
        m_bitmaps[n + "_D"] = ReplaceColor(cinza, janela);
        m_bitmaps[n] = ReplaceColor(original, janela);
    }
    if (!m_bitmaps.contains("FormClose")) {
        m_bitmaps["FormClose_H"] = carrega("iFormClose_H");
        m_bitmaps["FormClose"] = ReplaceColor(carrega("iFormClose"), titulo);
    }
}
