#pragma once
// Query objects on the installation's database. Values always travel as bound
// parameters (":name" in the text), so a value never changes what a statement does.
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>

class Q_DECL_EXPORT TSQLMGR : public QObject {
    Q_OBJECT
public:
    explicit TSQLMGR(QObject *owner = nullptr);
    static TSQLMGR *CreateMgr(QObject *owner);
    // A pooled query object; hand it back with devolveSQLMgr_Pool.
    static TSQLMGR *getSQLMgr_do_Pool();
    static void devolveSQLMgr_Pool(TSQLMGR *mgr);

    void setSQL(const QString &sql);
    QString SQL() const { return m_sql; }
    void bind(const QString &nome, const QVariant &valor);
    // Runs a query and keeps its rows; raises EDatabaseError.
    void Open();
    // Runs a statement; answers the rows affected; raises EDatabaseError.
    int ExecSQL();
    void Close();
    void limpa();

    bool First();
    bool Next();
    bool Eof() const;
    bool IsEmpty() const { return m_linhas.isEmpty(); }
    int RecordCount() const { return int(m_linhas.size()); }
    // Column of the current row by name (letter case ignored); null past the end.
    QVariant FN(const QString &coluna) const;

private:
    QString m_sql;
    QHash<QString, QVariant> m_params;
    QVector<QVector<QVariant>> m_linhas;
    QHash<QString, int> m_colunas;
    int m_atual = 0;
};

// Takes a query object from the pool and hands it back when it goes out of scope.
class Q_DECL_EXPORT TSQLMGRDoPool {
public:
    TSQLMGRDoPool() : m_mgr(TSQLMGR::getSQLMgr_do_Pool()) {}
    ~TSQLMGRDoPool() { TSQLMGR::devolveSQLMgr_Pool(m_mgr); }
    TSQLMGRDoPool(const TSQLMGRDoPool &) = delete;
    TSQLMGRDoPool &operator=(const TSQLMGRDoPool &) = delete;
    TSQLMGR *operator->() const { return m_mgr; }
    TSQLMGR *get() const { return m_mgr; }

private:
    TSQLMGR *m_mgr;
};

// Field access and navigation as the data-access objects offer them.
class Q_DECL_EXPORT TDAOFactory {
public:
    static QVariant FN(const TSQLMGR *q, const QString &coluna) { return q->FN(coluna); }
    static bool First(TSQLMGR *q) { return q->First(); }
    static bool Next(TSQLMGR *q) { return q->Next(); }
    static bool EOF_(const TSQLMGR *q) { return q->Eof(); }
    static bool IsEmpty(const TSQLMGR *q) { return q->IsEmpty(); }
    static int RecordCount(const TSQLMGR *q) { return q->RecordCount(); }
};
