#include "versao.h"

#include <QFile>

namespace {
// The markers are put together at run time, so that this library's own code does not
// read as its version section.
QByteArray marca(const char *nome, char fim) { return QByteArray("TAVEX-") + nome + fim; }

// Up to `tamanhoMaximo` bytes that follow the first `marca` of the file; a null array
// when the file is missing or has no marker.
QByteArray aposMarca(const QString &arquivo, const QByteArray &marca, int tamanhoMaximo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray bloco;
    while (true) {
        if (!f.atEnd()) bloco += f.read(1 << 20);
        const int i = bloco.indexOf(marca);
        if (i >= 0) {
            const int inicio = i + marca.size();
            // A marker near the end of a chunk waits for the next one to be complete.
            if (bloco.size() - inicio < tamanhoMaximo && !f.atEnd()) {
                bloco = bloco.mid(i);
                continue;
            }
            QByteArray r = bloco.mid(inicio, tamanhoMaximo);
            return r.isNull() ? QByteArray("") : r;
        }
        if (f.atEnd()) return {};
        bloco = bloco.right(marca.size() - 1); // a marker cut by the chunk boundary
    }
}
}

QString getVersaoExecutavel(const QString &arquivo)
{
    constexpr int kMaxVersao = 64;
    const QByteArray depois = aposMarca(arquivo, marca("VERSAO", ':'), kMaxVersao);
    const int nul = depois.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? depois : depois.left(nul));
}

QMap<QString, QString> getTabelaVersao(const QString &arquivo)
{
    constexpr int kMaxTabela = 4096;
    // The marker is followed by its own terminating zero, then the pairs.
    const QByteArray depois = aposMarca(arquivo, marca("INFOVERSAO", '\0'), kMaxTabela);
    QMap<QString, QString> r;
    const QList<QByteArray> partes = depois.split('\0');
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        if (partes[i].isEmpty()) break;
        r.insert(QString::fromUtf8(partes[i]), QString::fromUtf8(partes[i + 1]).trimmed());
    }
    return r;
}
