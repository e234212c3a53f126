#include "senha.h"

#include <QRandomGenerator>
#include <QStringList>
#include <atomic>
#include <openssl/evp.h>

namespace {
std::atomic<qint64> g_iteracoes{0};

QByteArray deriva(const QString &senha, const QByteArray &sal, int iteracoes)
{
    const QByteArray texto = senha.toUtf8();
    QByteArray chave(32, '\0');
    g_iteracoes += iteracoes;
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), int(chave.size()),
                          reinterpret_cast<unsigned char *>(chave.data())) != 1)
        return {};
    return chave;
}

// Compares in time independent of where the first difference lies.
bool iguais(const QByteArray &a, const QByteArray &b)
{
    if (a.isEmpty() || a.size() != b.size()) return false;
    unsigned char d = 0;
    for (int i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

// The parts of a stored hash; false when it cannot be read.
struct Guardada {
    int iteracoes = 0;
    QByteArray sal, hash;
};

bool le(const QString &guardada, Guardada *g)
{
    const QStringList p = guardada.split('$');
    if (p.size() != 4 || p[0] != "pbkdf2-sha256") return false;
    bool ok = false;
    g->iteracoes = p[1].toInt(&ok);
    if (!ok || g->iteracoes < 1) return false;
    g->sal = QByteArray::fromBase64(p[2].toLatin1());
    g->hash = QByteArray::fromBase64(p[3].toLatin1());
    return !g->sal.isEmpty() && !g->hash.isEmpty();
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
    Guardada g;
    if (!le(guardada, &g) || g.iteracoes > kMaxIteracoes) return false;
    return iguais(deriva(senha, g.sal, g.iteracoes), g.hash);
}

bool TSenhaQTX::precisaRefazer(const QString &guardada)
{
    Guardada g;
    return le(guardada, &g) && g.iteracoes < kIteracoes;
}

bool TSenhaQTX::danificada(const QString &guardada)
{
    Guardada g;
    return !le(guardada, &g) || g.iteracoes > kMaxIteracoes;
}

void TSenhaQTX::gastaComoConferencia(const QString &senha)
{
    static const QByteArray sal(16, 'q');
    deriva(senha, sal, kIteracoes);
}

qint64 TSenhaQTX::iteracoesDerivadas() { return g_iteracoes.load(); }
