#include "versao.h"

#include <QFile>

QString getVersaoExecutavel(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QByteArray marca = "TAVEX-VERSAO:";
    constexpr int kMaxVersao = 64;
    QByteArray bloco;
    while (true) {
        if (!f.atEnd()) bloco += f.read(1 << 20);
        const int i = bloco.indexOf(marca);
        if (i >= 0) {
            const int inicio = i + marca.size();
            const int nul = bloco.indexOf('\0', inicio);
            // A marker near the end of a chunk waits for the next one to be complete.
            if (nul < 0 && bloco.size() - inicio < kMaxVersao && !f.atEnd()) {
                bloco = bloco.mid(i);
                continue;
            }
            const int tamanho = nul < 0 ? bloco.size() - inicio : nul - inicio;
            return QString::fromLatin1(bloco.mid(inicio, qMin(tamanho, kMaxVersao)));
        }
        if (f.atEnd()) return {};
        bloco = bloco.right(marca.size() - 1); // a marker cut by the chunk boundary
    }
}
