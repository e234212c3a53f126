#pragma once
// The suite's screen catalogue (TMENU, with the systems of TSISTEMA and the report keys
// of TREPOSITORIO), read once when the screen search opens and searched in memory with
// the search's rules, so that every key typed is answered within one frame.
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

class QSqlQuery;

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
    // The row at a query's current position, whose first columns are BDMENUITEM,
    // BDMENUDIR, BDMENUNAME, BDCODSIS and BDTAG.
    static TMenuLinha daConsulta(const QSqlQuery &q);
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
    // Reads the three tables through the given connection (ordered as the search lists);
    // raises EDatabaseError when a query fails.
    void carrega(QSqlDatabase db);
    const QVector<TMenuLinha> &linhas() const { return m_linhas; }
    TResultadoBusca busca(const TCriterioBusca &criterio) const;
    // bdchaveqtx of a generated report's code; 0 when the repository has none.
    int chaveRepositorio(int codrep) const { return m_chaves.value(codrep, 0); }
    // The system whose description equals the text (letters compared upper-cased);
    // -1 when there is none.
    int codSisDaDescricao(const QString &descricao) const;

    // Whether the typed text sets a text condition (it has more than white space).
    static bool temTexto(const QString &texto);
    // A text as the catalogue's accent- and case-insensitive collation compares it in a
    // containment test: each letter upper-cased on its own, then decomposed and stripped
    // of its non-spacing marks ("ação" gives "ACAO"; "ß" and "ﬁ" stay as they are).
    static QString dobra(QStringView texto);

private:
    // A distinct system code of the catalogue (or the entries without a system), with
    // what TSISTEMA says of it.
    struct Sistema {
        int codsis = 0;
        bool nulo = false;        // the entries without a system
        bool ordemNula = false;   // no TSISTEMA row, or its order is null: listed first
        int ordem = 0;
        QString descricao;
    };
    enum Regra : quint8 {
        SemSistema = 1,       // bdcodsis is null
        NaListaGeral = 2,     // code listed when all systems are searched
        FolhaNS = 4,          // payroll entry whose name begins with "NS"
        TagIntranet = 8,      // tag -7991, -799 or 799
        TagPersonalizacao = 16 // tag -1
    };
    QVector<int> casamTexto(const QString &texto) const;

    QVector<TMenuLinha> m_linhas;
    QHash<int, int> m_chaves;
    QVector<Sistema> m_sistemas;
    QVector<int> m_sistemaDaLinha; // index into m_sistemas
    QVector<quint8> m_regras;
    // Folded caption (with a space in front) and path of every row in one buffer: row
    // i's caption is [m_pos[4i], m_pos[4i+1]), its path [m_pos[4i+2], m_pos[4i+3]); a
    // null caption or path starts at -1.
    QString m_textos;
    QVector<int> m_pos;
    QList<QPair<QString, int>> m_descricoes; // TSISTEMA's descriptions, upper-cased, by code
    bool m_temSistemas = false;
    // The rows that matched the last folded text, to narrow the next one that extends it.
    mutable QString m_ultimaDobra;
    mutable QVector<int> m_ultimasCasadas;
    mutable bool m_temUltima = false;
};
