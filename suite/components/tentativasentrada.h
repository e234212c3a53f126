#pragma once
// The failed sign-ins of this process by user name, and how long a name must wait
// before it may be tried again: from the third failure within a quarter of an hour the
// wait doubles, from 5 s up to 5 min.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class Q_DECL_EXPORT TTentativasEntrada {
public:
    static TTentativasEntrada &instancia();
    // Whole seconds the name must still wait (0: it may be tried now).
    int espera(const QString &usuario, const QDateTime &agora) const;
    void falhou(const QString &usuario, const QDateTime &agora);
    void entrou(const QString &usuario);
    void limpa();

private:
    QHash<QString, QList<QDateTime>> m_falhas;
};
