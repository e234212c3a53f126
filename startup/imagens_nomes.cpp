// Names of the splash and background pictures.
#include "imagens.h"

namespace NomesImagens {

QString baseSplash(bool novoVisual, const QString &personalizado)
{
    // The personalisation wins over the look, so novoVisual has no effect when one is given.
    if (!personalizado.isEmpty()) return "iSplashScreen" + personalizado;
    return novoVisual ? "iSplashScreenNovoVisual" : "iSplashScreenTavex";
}

QString splashDoAno(const QString &base, int ano, bool novoVisual, int tipo, int qtdBrasao, QString *tipoRecurso)
{
    if (ano <= 2018) {
        *tipoRecurso = "JPG";
        return base + QString::number(ano);
    }
    *tipoRecurso = "PNG";
    if (novoVisual && tipo >= 0 && tipo <= 2) return base + QString::number(ano);
    // The seal count shrinks to 0 or 1: year 2021, type 1 and three seals give
    // "iSplashScreenTavex2021_1_1".
    return QStringLiteral("%1%2_%3_%4").arg(base).arg(ano).arg(tipo).arg(qtdBrasao > 0 ? 1 : 0);
}

QString baseFundo(bool novoVisual, const QString &personalizado)
{
    if (!personalizado.isEmpty()) return "IFUNDO" + personalizado;
    return novoVisual ? "IFUNDONOVOVISUAL" : "IFUNDOTAVEX";
}

QString tamanho(int largura, int altura)
{
    // The padding must stay at four digits: GetWallpaper sorts these names as text and
    // tamanhoNoNome reads four characters for the height.
    return QStringLiteral("%1x%2").arg(largura, 4, 10, QLatin1Char('0')).arg(altura, 4, 10, QLatin1Char('0'));
}

QString fundoDoAno(const QString &base, int ano, int largura, int altura, int tipo, int qtdBrasao)
{
    const QString r = base + QString::number(ano) + "_" + tamanho(largura, altura);
    if (ano <= 2018) return r;
    // For 2020, 1366 by 768, type 2 and no seal the name is "IFUNDOTAVEX2020_1366x0768_2_0"; for
    // 2018 it ends after the size.
    return QStringLiteral("%1_%2_%3").arg(r).arg(tipo).arg(qtdBrasao > 0 ? 1 : 0);
}

QString fundoPadrao(const QString &base, int largura, int altura) { return base + "_" + tamanho(largura, altura); }

} // namespace NomesImagens
