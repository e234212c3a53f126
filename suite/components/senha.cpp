#include "senha.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
QByteArray deriva(const QString &senha, const QByteArray &sal, int iteracoes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal, iteracoes, 32);
}

// Compares in time independent of where the first difference lies.
bool iguais(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size()) return false;
    unsigned char d = 0;
    for (int i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}
}

QString TSenhaQTX::gera(const QString &senha, int iteracoes)
{
    QByteArray sal(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iteracoes)
        .arg(QString::fromLatin1(sal.toBase64()), QString::fromLatin1(deriva(senha, sal, iteracoes).toBase64()));
}

bool TSenhaQTX::confere(const QString &senha, const QString &guardada)
{
    const QStringList p = guardada.split('$');
    if (p.size() != 4 || p[0] != "pbkdf2-sha256") return false;
    bool ok = false;
    const int it = p[1].toInt(&ok);
    if (!ok || it < 1 || it > 10000000) return false;
    const QByteArray sal = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray hash = QByteArray::fromBase64(p[3].toLatin1());
    if (sal.isEmpty() || hash.isEmpty()) return false;
    return iguais(deriva(senha, sal, it), hash);
}
