/*
 * Keeps the times of failed sign-ins per user name and derives the remaining wait from how many
 * are recent. falhou adds a time and drops expired ones, entrou forgets the name, and espera only
 * reads.
 */
#include "tentativasentrada.h"

namespace {
constexpr int kJanelaSegundos = 15 * 60;
constexpr int kFalhasLivres = 2;
constexpr int kPrimeiraEspera = 5;
constexpr int kMaiorEspera = 300;

// " ana " and "ANA" share one count.
QString chave(const QString &usuario) { return usuario.trimmed().toUpper(); }
}

TTentativasEntrada &TTentativasEntrada::instancia()
{
    static TTentativasEntrada t;
    return t;
}

int TTentativasEntrada::espera(const QString &usuario, const QDateTime &agora) const
{
    const QList<QDateTime> falhas = m_falhas.value(chave(usuario));
    int recentes = 0;
    for (const QDateTime &f : falhas) recentes += f.secsTo(agora) < kJanelaSegundos;
    if (recentes <= kFalhasLivres) return 0;
    // Five recent failures give 2 steps, 5 << 2 = 20 s; the limit of 10 keeps the shift from
    // overflowing.
    const int passos = qMin(recentes - kFalhasLivres - 1, 10);
    const int espera = qMin(kPrimeiraEspera << passos, kMaiorEspera);
    const qint64 passou = falhas.last().secsTo(agora);
    return int(qMax<qint64>(0, espera - passou));
}

void TTentativasEntrada::falhou(const QString &usuario, const QDateTime &agora)
{
    QList<QDateTime> &falhas = m_falhas[chave(usuario)];
    falhas.removeIf([&](const QDateTime &f) { return f.secsTo(agora) >= kJanelaSegundos; });
    falhas << agora;
}

void TTentativasEntrada::entrou(const QString &usuario) { m_falhas.remove(chave(usuario)); }

void TTentativasEntrada::limpa() { m_falhas.clear(); }
