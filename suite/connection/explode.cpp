#include "explode.h"

QStringList Uutilglobal::fExplode(const QString &linha, const QString &separador, QChar aspas)
{
    QStringList campos;
    if (separador.isEmpty()) return {linha};
    QString atual;
    qsizetype i = 0;
    const qsizetype n = linha.size();
    while (true) {
        atual.clear();
        if (i < n && linha[i] == aspas) {
            // A quoted field: up to the closing quote; "" is one quote.
            ++i;
            while (i < n) {
                if (linha[i] == aspas) {
                    if (i + 1 < n && linha[i + 1] == aspas) {
                        atual += aspas;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                atual += linha[i++];
            }
            // Text after the closing quote, up to the next separator, still belongs to the field.
            const qsizetype fim = linha.indexOf(separador, i);
            atual += linha.mid(i, fim < 0 ? -1 : fim - i);
            i = fim;
        } else {
            const qsizetype fim = linha.indexOf(separador, i);
            atual = linha.mid(i, fim < 0 ? -1 : fim - i);
            i = fim;
        }
        campos.append(atual);
        if (i < 0) break;
        i += separador.size();
    }
    return campos;
}

QString Uutilglobal::fImplode(const QStringList &campos, const QString &separador, QChar aspas)
{
    QStringList partes;
    partes.reserve(campos.size());
    for (const QString &c : campos) {
        if (c.contains(separador) || c.contains(aspas)) {
            QString q = c;
            q.replace(aspas, QString(2, aspas));
            partes.append(aspas + q + aspas);
        } else {
            partes.append(c);
        }
    }
    return partes.join(separador);
}
