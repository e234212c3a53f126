#pragma once
// What the session's kept database reads depend on. Every table has a mark that moves when
// a statement of this process writes it; a new connection, a sign-in, a rolled-back
// transaction or a plug-in asking for its data again move the marks of every table. A read
// kept for the session is still good while the marks of its tables stand where they stood
// before it was made. Writes of other workstations move no mark: what they change is seen
// at those moments.
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

class Q_DECL_EXPORT TAlteracoesBanco {
public:
    // The marks of these tables (upper-case names) taken together.
    static quint64 marca(const QList<const char *> &tabelas);
    // A statement ran: the table a write names moves; a statement that is neither a query
    // nor a write of one named table (a procedure, a block) moves every table.
    static void executou(const QString &sql);
    // The table (upper-case name) may have changed without a statement of this process.
    static void alterou(const char *tabela);
    static void tudo();
    // The table a write statement names, upper case; empty for a query, "*" when unknown.
    static QString tabelaEscrita(const QString &sql);
};

// A value read from the database per key (the user, the system), kept while the marks of
// its tables stand still.
template <typename Chave, typename Valor>
class TLidoNaSessao {
public:
    explicit TLidoNaSessao(QList<const char *> tabelas) : m_tabelas(std::move(tabelas)) {}
    // The kept value, or the one le() answers (then kept) when the tables moved since. A
    // read that throws keeps nothing.
    template <typename Le>
    Valor valor(const Chave &chave, Le le)
    {
        const quint64 agora = TAlteracoesBanco::marca(m_tabelas); // taken before the read
        {
            QMutexLocker l(&m_mutex);
            const auto it = m_valores.constFind(chave);
            if (it != m_valores.cend() && it->marca == agora) return it->valor;
        }
        Valor v = le();
        QMutexLocker l(&m_mutex);
        m_valores.insert(chave, {v, agora});
        return v;
    }

private:
    struct Lido {
        Valor valor;
        quint64 marca;
    };
    QList<const char *> m_tabelas;
    QMutex m_mutex;
    QHash<Chave, Lido> m_valores;
};
