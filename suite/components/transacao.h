#pragma once
// Several statements that are stored together or not at all: the query objects of the
// calling thread run inside the transaction until it is committed; one that is left
// without a commit (an exception on the way) is rolled back.
#include <QSqlDatabase>

class Q_DECL_EXPORT TTransacao {
public:
    // Raises EDatabaseError (EConexaoPerdida when the server is gone) when none can start.
    TTransacao();
    ~TTransacao();
    TTransacao(const TTransacao &) = delete;
    TTransacao &operator=(const TTransacao &) = delete;
    // Raises the database error of a failed commit; the transaction is then rolled back.
    void commit();

private:
    QSqlDatabase m_db;
    bool m_aberta = false;
};
