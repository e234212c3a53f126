#pragma once
// The user's favourite screens and the screens released recently ("new" until the
// user opens them once).
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QObject;

// One favourite screen of the signed-in user.
struct TMenuFavorito {
    QString Caption;
    QString ClasseTela; // the menu entry name that opens the screen
    QString Caminho;    // the menu path shown under the caption
    int Sistema = 0;    // system code (CODSIS)
    int Index = 0;      // order: favourites are listed in ascending index
};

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

    // The signed-in user's favourites in ascending index; only those of the current
    // system while the by-module flag is set.
    QList<TMenuFavorito> getTelasFavoritas();
    // Stores one favourite's order index.
    void UpdateIndexFavorito(const QString &classeTela, int indice);
    // Stores the order indexes of several favourites together: all of them or none.
    void GravaOrdemFavoritos(const QList<std::pair<QString, int>> &indices);
    // Reads the order again from the database.
    void ReloadOrdenacao();
    // Reads the favourites again and tells the change handler (held back while suspended).
    void AtualizarFavoritos();
    // The same after a change of system, reading again only when the user or the
    // favourites' table changed since they were read.
    void AtualizarFavoritosDaSessao();
    void SuspenderAtualizarFavoritos();
    void RetomarAtualizarFavoritos();

    bool FavoritosPorModulos() const { return m_porModulos; }
    void setFavoritosPorModulos(bool v) { m_porModulos = v; }
    // The handler told of every change; it is dropped when its owner is destroyed.
    void setOnNotify(QObject *dono, std::function<void()> aoMudar);

    // The signed-in user's favourites: add (appended at the end; false when it already is
    // one), remove, and whether the entry is one.
    bool AdicionarFavorito(const TMenuFavorito &favorito);
    bool RemoverFavorito(const QString &classeTela);
    bool EhFavorito(const QString &classeTela);

    // Toasts of a kind the signed-in user silenced stay away for three months; the
    // silence is kept per user in the database, so it follows them to any workstation.
    bool NotificacaoHabilitada(const QString &tipo);
    void DesabilitarNotificacao(const QString &tipo);

private:
    void carregaFavoritos();
    void notifica();

    QSet<QString> m_novos;
    QList<TMenuFavorito> m_favoritos; // every favourite of m_usuario, ascending index
    int m_usuario = -1;               // the user whose favourites are loaded; -1 none
    quint64 m_marca = 0;              // the favourites' table's mark when they were read
    bool m_porModulos = false;
    int m_suspensoes = 0;
    bool m_pendente = false;
    QPointer<QObject> m_dono;
    std::function<void()> m_aoMudar;
};

// Click handlers that plug-ins register for menu entries of their own.
class Q_DECL_EXPORT TMenuClick {
public:
    static void registra(const QString &nomeEntrada, std::function<void()> acao);
    static void remove(const QString &nomeEntrada);
    // Runs the handler registered for the entry; false when there is none.
    static bool getOnClick(const QString &nomeEntrada);
};
