#include "versao.h"

#include <QFile>

QString getVersaoExecutavel(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QByteArray marca = "TAVEX-VERSAO:";
    QByteArray anterior;
    while (!f.atEnd()) {
        const QByteArray bloco = anterior + f.read(1 << 20);
        const int i = bloco.indexOf(marca);
        if (i >= 0) {
            const int inicio = i + marca.size();
            int fim = bloco.indexOf('\0', inicio);
            if (fim < 0) fim = bloco.size();
            return QString::fromLatin1(bloco.mid(inicio, qMin(fim - inicio, 64)));
        }
        anterior = bloco.right(marca.size() + 64);
    }
    return {};
}
