#pragma once
// The suite's screen catalogue (TMENU, with the systems of TSISTEMA and the report keys
// of TREPOSITORIO), read once when the screen search opens and searched in memory with
// the search's rules, so that every key typed is answered within one frame.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

// One row of the module-filter list: a system with its number of matches, "Padrão"
// (CodSis 0) for entries without a system, or the back row "voltar" (CodSis, Ordem and
// Total -1).
struct TFiltroLinha {
    int CodSis = 0;
    int Ordem = 0;     // display order, also the keyboard digit; 0 for "Padrão"
    QString Modulo;    // the system's description, "Padrão" or "voltar"
    int Total = 0;
    bool operator==(const TFiltroLinha &) const = default;
};

// One menu entry of the catalogue, as TMENU holds it.
struct TMenuLinha {
    QString MenuItem;    // bdmenuitem
    QString MenuDir;     // bdmenudir
    QString MenuName;    // bdmenuname
    int CodSis = 0;      // bdcodsis, 0 when null
    bool SemSistema = true; // bdcodsis is null
    int Tag = 0;         // bdtag, 0 when null
    bool operator==(const TMenuLinha &) const = default;
};

// What a search depends on besides the catalogue.
struct TCriterioBusca {
    QString texto;              // as typed, untrimmed
    int codsis = -1;            // -1 all systems, 0 entries without a system, >0 one system
    bool apenasModulo = false;  // with a system filtered, leave out the entries without a system
    int usuarioIntranet = 0;    // the signed-in user's intranet code
    int personalizacao = 0;     // the installation's personalisation code
};

// The answer: the filter list's rows in their order and the matching entries in
// caption order (indexes into the catalogue's rows).
struct TResultadoBusca {
    QList<TFiltroLinha> filtro;
    QVector<int> itens;
};

class Q_DECL_EXPORT TCatalogoBusca {
public:
    // Reads the three tables through the given connection (ordered as the search lists).
    void carrega(QSqlDatabase db);
    bool carregado() const { return m_carregado; }
    const QVector<TMenuLinha> &linhas() const { return m_linhas; }
    TResultadoBusca busca(const TCriterioBusca &criterio) const;
    // bdchaveqtx of a generated report's code; 0 when the repository has none.
    int chaveRepositorio(int codrep) const { return m_chaves.value(codrep, 0); }
    // The system whose description equals the text (letters compared upper-cased);
    // -1 when there is none.
    int codSisDaDescricao(const QString &descricao) const;

private:
    bool m_carregado = false;
    QVector<TMenuLinha> m_linhas;
    QHash<int, int> m_chaves;
    // helper A1 adds the folded texts, the systems and whatever the matching needs
};
