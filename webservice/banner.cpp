/*
 * Answers a banner request from files in one folder, read afresh on each call, so a replaced file
 * shows in the next answer.
 */
#include "banner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

TBannerServico::Resposta TBannerServico::atende(int largura, int altura) const
{
    const QDir pasta(m_pasta);
    QString arquivo = pasta.filePath(QStringLiteral("banner_%1x%2.png").arg(largura).arg(altura));
    // A width or height of zero or less goes straight to the general file; 300 by 250 tries
    // banner_300x250.png first.
    if (largura <= 0 || altura <= 0 || !QFileInfo::exists(arquivo)) arquivo = pasta.filePath("banner.png");
    QFile f(arquivo);
    // Also the way out when banner.png itself is missing.
    if (!f.open(QIODevice::ReadOnly)) {
        const QJsonObject erro{{"erro", QStringLiteral("Nenhum banner publicado.")}};
        return {404, QJsonDocument(erro).toJson(QJsonDocument::Compact)};
    }
    const QByteArray dados = f.readAll();
    QString link;
    QFile l(pasta.filePath("banner.link"));
    // A missing banner.link is no error: the link stays empty.
    if (l.open(QIODevice::ReadOnly)) link = QString::fromUtf8(l.readLine(2048)).trimmed();
    const QJsonObject o{
        {"hash", QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha1).toHex())},
        {"posicao", 0},
        {"atualizacao", QFileInfo(f).lastModified().toString(Qt::ISODate)},
        {"link", link},
        {"png", QString::fromLatin1(dados.toBase64())},
    };
    return {200, QJsonDocument(o).toJson(QJsonDocument::Compact)};
}
