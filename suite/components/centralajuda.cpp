/*
 * Builds help-centre addresses from the installation's setting and hands addresses to a browser.
 * pagina takes its base from site; abre puts whatever it receives through the link policy and
 * opens the address that the policy returns.
 */
#include "centralajuda.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrlQuery>

#include "aplicacao.h"
#include "gravalog.h"
#include "ini.h"
#include "politicalinks.h"
#include "textoexterno.h"

QString TCentralAjuda::site()
{
    QString s = TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Edicao", "SiteCliente").trimmed();
    while (s.endsWith('/')) s.chop(1);
    return s;
}

QUrl TCentralAjuda::pagina(const QString &caminho, const QList<QPair<QString, QString>> &chaves)
{
    const QString base = site();
    if (base.isEmpty()) return {};
    // The base has no closing slash and none is added, so caminho has to bring its own leading
    // "/".
    QUrl url(base + caminho);
    // Keys and values are encoded before they are joined, so an "&" or "=" inside a value cannot
    // split it: key "q" with value "a&b" gives "q=a%26b".
    QStringList partes;
    for (const auto &[chave, valor] : chaves)
        partes << QString::fromLatin1(QUrl::toPercentEncoding(chave)) + '=' +
                      QString::fromLatin1(QUrl::toPercentEncoding(valor));
    if (!partes.isEmpty()) url.setQuery(partes.join('&'), QUrl::StrictMode);
    return url;
}

bool TCentralAjuda::abre(const QUrl &endereco, const QString &origem)
{
    const QUrl url = TPoliticaLinks::confere(endereco, origem.isEmpty() ? QStringLiteral("navegador") : origem);
    if (url.isEmpty()) return false;
    // The BROWSER program is tried only after the desktop service fails. That variable may list
    // several programs separated by ":", and the first is used.
    if (QDesktopServices::openUrl(url)) return true;
    // The address comes after "--": whatever it holds, the program never reads it as an option.
    const QString navegador = qEnvironmentVariable("BROWSER").section(':', 0, 0).trimmed();
    if (!navegador.isEmpty() &&
        QProcess::startDetached(navegador, {QStringLiteral("--"), url.toString(QUrl::FullyEncoded)}))
        return true;
    TGravaLogArquivoTXT::setLog("Não foi possível abrir no navegador: " + TTextoExterno::endereco(url));
    return false;
}
