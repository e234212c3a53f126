/*
 * Decides whether an address may be opened and whether its transport is acceptable. permitido() is
 * the shared test: both confere() forms hand back an address that passes, or log the refusal and
 * return an empty one, and transporteSeguro() adds the demand for https or a local host. No state
 * is kept, so calls need no order.
 */
#include "politicalinks.h"

#include <QHostAddress>

#include "gravalog.h"
#include "textoexterno.h"

bool TPoliticaLinks::permitido(const QUrl &endereco)
{
    if (!endereco.isValid() || endereco.isRelative()) return false;
    const QString esquema = endereco.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) return false;
    const QString host = endereco.host();
    // A host name never starts with "-": such a text would read as an option to a program.
    return !host.isEmpty() && !host.startsWith(QLatin1Char('-'));
}

QUrl TPoliticaLinks::confere(const QUrl &endereco, const QString &origem)
{
    if (permitido(endereco)) return endereco;
    const QString texto = endereco.isEmpty() ? QStringLiteral("(vazio)") : TTextoExterno::endereco(endereco);
    TGravaLogArquivoTXT::setLog(QStringLiteral("Endereço recusado (%1): %2").arg(origem, texto));
    return {};
}

QUrl TPoliticaLinks::confere(const QString &texto, const QString &origem)
{
    const QString limpo = texto.trimmed();
    // Strict parsing rejects a blank inside the address, which the tolerant mode would quietly
    // encode.
    const QUrl url(limpo, QUrl::StrictMode);
    if (permitido(url)) return url;
    QString mostrado = url.isValid() && !url.isEmpty() ? TTextoExterno::endereco(url) : TTextoExterno::paraLog(limpo);
    if (limpo.isEmpty()) mostrado = QStringLiteral("(vazio)");
    TGravaLogArquivoTXT::setLog(QStringLiteral("Endereço recusado (%1): %2").arg(origem, mostrado));
    return {};
}

bool TPoliticaLinks::enderecoLocal(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // Only a literal IP address is parsed and no name is looked up: any name other than
    // "localhost" gives a null address and counts as remote.
    const QHostAddress endereco(host);
    return !endereco.isNull() && endereco.isLoopback();
}

bool TPoliticaLinks::transporteSeguro(const QUrl &endereco)
{
    if (!permitido(endereco)) return false;
    return endereco.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
           enderecoLocal(endereco.host());
}
