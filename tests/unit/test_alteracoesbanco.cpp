// The marks of what the session's kept reads depend on: the table a statement writes, what
// moves the marks, and a kept value read again only when its tables moved.
#include <gtest/gtest.h>

#include "alteracoesbanco.h"
#include "dmqtxconnection.h"
#include "excecoes.h"
#include "instalacao_teste.h"
#include "sqlmgr.h"
#include "transacao.h"

TEST(AlteracoesBanco, TabelaQueOComandoEscreve)
{
    struct Caso { const char *sql, *tabela; };
    for (const Caso &c : {Caso{"SELECT BDPARAM FROM TPARAMETRO", ""},
                          {"  with x as (select 1 as n from rdb$database) select n from x", ""},
                          {"INSERT INTO TREPOSITORIO (BDCODREP) VALUES (1)", "TREPOSITORIO"},
                          {"update or insert into tparametro (bdparam) values (:p) matching (bdparam)", "TPARAMETRO"},
                          {"UPDATE\n  TUSUARIO SET BDSENUSU = :s", "TUSUARIO"},
                          {"DELETE FROM \"TPRIVILEGIO_GRUPOUSUARIO\" WHERE BDCODGRUPO = 2", "TPRIVILEGIO_GRUPOUSUARIO"},
                          {"MERGE INTO TUSUARIO U USING RDB$DATABASE ON 1 = 0 WHEN NOT MATCHED THEN INSERT (BDCODUSU) "
                           "VALUES (9)", "TUSUARIO"},
                          {"SELECTIVE", "*"}, // not a query: nothing tells its table
                          {"EXECUTE PROCEDURE SP_QUALQUER", "*"},
                          {"EXECUTE BLOCK AS BEGIN END", "*"},
                          {"ALTER SEQUENCE GEN_TUSUARIO RESTART WITH 10", "*"}})
        EXPECT_EQ(TAlteracoesBanco::tabelaEscrita(QString::fromUtf8(c.sql)), QString::fromUtf8(c.tabela)) << c.sql;
}

TEST(AlteracoesBanco, EscritasRecuosEConexoesMovemAsMarcas)
{
    InstalacaoTeste inst;
    const QList<const char *> repositorio{"TREPOSITORIO"}, parametros{"TPARAMETRO"};
    const quint64 r0 = TAlteracoesBanco::marca(repositorio), p0 = TAlteracoesBanco::marca(parametros);
    TSQLMGRDoPool q;
    q->setSQL("SELECT COUNT(*) AS N FROM TREPOSITORIO");
    q->Open();
    EXPECT_EQ(TAlteracoesBanco::marca(repositorio), r0); // a query moves nothing
    q->setSQL("INSERT INTO TREPOSITORIO (BDCODREP, BDCODSIS, BDTIPREL, BDARQUIVO) VALUES (1, 2, 0, 'Um.rel_0')");
    q->ExecSQL();
    const quint64 r1 = TAlteracoesBanco::marca(repositorio);
    EXPECT_NE(r1, r0);
    EXPECT_EQ(TAlteracoesBanco::marca(parametros), p0); // another table's write

    // Rolled back: what was read inside the transaction may be gone, every mark moves.
    {
        TTransacao t;
        q->setSQL("DELETE FROM TREPOSITORIO");
        q->ExecSQL();
    }
    EXPECT_NE(TAlteracoesBanco::marca(parametros), p0);

    // Another connection (perhaps another database) moves every mark.
    const quint64 p1 = TAlteracoesBanco::marca(parametros);
    dmQTXConnection()->fecha();
    dmQTXConnection()->GetConexao();
    EXPECT_NE(TAlteracoesBanco::marca(parametros), p1);
    EXPECT_NE(TAlteracoesBanco::marca(repositorio), r1);
}

TEST(AlteracoesBanco, ValorLidoDeNovoSoQuandoSuasTabelasMudam)
{
    TLidoNaSessao<int, int> lido({"TX_LIDO", "TX_TAMBEM"});
    int leituras = 0;
    const auto le = [&] { return ++leituras; };
    EXPECT_EQ(lido.valor(1, le), 1);
    EXPECT_EQ(lido.valor(1, le), 1); // kept
    EXPECT_EQ(lido.valor(2, le), 2); // another key has its own read
    TAlteracoesBanco::alterou("TX_OUTRA");
    EXPECT_EQ(lido.valor(1, le), 1);
    TAlteracoesBanco::executou("UPDATE TX_TAMBEM SET A = 1");
    EXPECT_EQ(lido.valor(1, le), 3);
    EXPECT_EQ(lido.valor(2, le), 4);
    TAlteracoesBanco::tudo();
    EXPECT_THROW(lido.valor(1, []() -> int { throw EDatabaseError("Falha de teste."); }), EDatabaseError);
    EXPECT_EQ(lido.valor(1, le), 5); // the failed read kept nothing
}
