#pragma once
// The user's favourite screens and the screens released recently ("new" until the
// user opens them once).
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class Q_DECL_EXPORT TControlaFavoritos {
public:
    static TControlaFavoritos *Instancia();
    // Reads the installation's new screens (parameter MENUSNOVOS, entry names separated by
    // commas) and the ones this user already opened.
    void carregaNovos();
    void defineNovos(const QStringList &nomes);
    // Whether the entry is a new screen the user has not opened yet.
    bool MenuNovo(const QString &nome) const;
    // The user opened the entry: it is no longer new for them.
    void ClicarMenuNovo(const QString &nome);
    void AtualizarFavoritos() {}

private:
    QSet<QString> m_novos;
};

// Click handlers that plug-ins register for menu entries of their own.
class Q_DECL_EXPORT TMenuClick {
public:
    static void registra(const QString &nomeEntrada, std::function<void()> acao);
    static void remove(const QString &nomeEntrada);
    // Runs the handler registered for the entry; false when there is none.
    static bool getOnClick(const QString &nomeEntrada);
};
