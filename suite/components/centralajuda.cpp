#include "centralajuda.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrlQuery>

#include "aplicacao.h"
#include "gravalog.h"
#include "ini.h"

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
    QUrl url(base + caminho);
    QStringList partes;
    for (const auto &[chave, valor] : chaves)
        partes << QString::fromLatin1(QUrl::toPercentEncoding(chave)) + '=' +
                      QString::fromLatin1(QUrl::toPercentEncoding(valor));
    if (!partes.isEmpty()) url.setQuery(partes.join('&'), QUrl::StrictMode);
    return url;
}

bool TCentralAjuda::abre(const QUrl &endereco)
{
    if (!endereco.isValid() || endereco.isEmpty()) {
        TGravaLogArquivoTXT::setLog("Endereço inválido não foi aberto no navegador: " + endereco.toString());
        return false;
    }
    if (QDesktopServices::openUrl(endereco)) return true;
    const QString navegador = qEnvironmentVariable("BROWSER").section(':', 0, 0).trimmed();
    if (!navegador.isEmpty() && QProcess::startDetached(navegador, {endereco.toString(QUrl::FullyEncoded)})) return true;
    TGravaLogArquivoTXT::setLog("Não foi possível abrir no navegador: " + endereco.toString());
    return false;
}
