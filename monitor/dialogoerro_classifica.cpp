// Reading a failure's message: the module it names and the kind of fault.
#include "dialogoerro_partes.h"

#include <QFileInfo>

namespace DialogoErro {
namespace {
// The module named after "in module " (and its opening quote), up to its closing quote;
// without one, up to three characters after the first ".".
QString moduloNomeado(const QString &mensagem)
{
    const QString marca = QStringLiteral("in module ");
    const int i = mensagem.indexOf(marca);
    if (i < 0) return {};
    int inicio = i + int(marca.size());
    QChar aspa;
    if (inicio < mensagem.size() && (mensagem[inicio] == QLatin1Char('\'') || mensagem[inicio] == QLatin1Char('"')))
        aspa = mensagem[inicio++];
    const QString resto = mensagem.mid(inicio);
    if (!aspa.isNull()) {
        const int fim = resto.indexOf(aspa);
        if (fim > 0) return resto.left(fim);
    }
    const int ponto = resto.indexOf(QLatin1Char('.'));
    return ponto < 0 ? resto.trimmed() : resto.left(ponto + 4);
}
} // namespace

bool ehProblemaTransacao(const QString &mensagem)
{
    for (const char *t : {"invalid transaction handle", "Invalid transaction Object", "provider not exported",
                          "Cursor is not open"})
        if (mensagem.contains(QLatin1String(t))) return true;
    return false;
}

Classificacao classifica(const TFalhaRelatada &falha, const TContextoRelatorio &contexto, TModoMap modo)
{
    const QString &msg = falha.mensagem;
    Classificacao c;
    const QString nomeado = moduloNomeado(msg);
    c.modulo = nomeado.isEmpty() ? contexto.executavel : contexto.pastaExe + nomeado;

    // A fault the crash reporter reports is an address fault whatever its text says.
    c.endereco = falha.fatal || msg.contains(QLatin1String("at address "));
    const QString minusc = msg.toLower();
    c.rede = minusc.contains(QLatin1String("external exception ")) ||
             minusc.contains(QLatin1String("operating system network error"));
    const QString maiusc = msg.toUpper();
    c.impressora = maiusc.contains(QLatin1String("ZIMFDRV.DLL")) || maiusc.contains(QLatin1String("IMFNT5.DLL"));
    for (const char *d : {"hp1100sd.dll", "hpm1210sd.dll", "sdhp1020.dll", "fpmvpr_drv.dll"})
        c.impressora = c.impressora || minusc.contains(QLatin1String(d));

    c.simples = (!c.endereco && (falha.conversao || modo != mmDetalhado)) || c.rede || c.impressora;
    return c;
}

} // namespace DialogoErro
