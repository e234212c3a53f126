#include "ini.h"

#include <QFile>

QString TIniQTX::le(const QString &arquivo, const QString &secao, const QString &chave, const QString &padrao)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return padrao;
    bool naSecao = false;
    for (const QByteArray &bruta : f.read(1 << 20).split('\n')) {
        const QString linha = QString::fromUtf8(bruta).trimmed();
        if (linha.startsWith('[') && linha.endsWith(']')) {
            naSecao = linha.mid(1, linha.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int igual = linha.indexOf('=');
        if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return padrao;
}
