/*
 * Keeps one text value per user, screen and component in TUSUARIO_ITEMSTELA_CONFIG, written by one
 * static method and read back by the other. Database errors leave the writer but stop inside the
 * reader, which logs them and answers the caller's default.
 */
#include "configuracaotela.h"

#include "gravalog.h"
#include "excecoes.h"
#include "publicas.h"
#include "sqlmgr.h"

void TScreenUserConfig::SalvarParaUsuario_Estatico(const QString &tela, const QString &componente, const QString &valor)
{
    // With no user signed in the value is dropped silently; the reader answers its default in the
    // same case.
    if (WP_CODIGOUSUARIO <= 0) return;
    TSQLMGRDoPool q;
    // MATCHING on the three key columns makes a second save overwrite the first value instead of
    // adding a row.
    q->setSQL("UPDATE OR INSERT INTO TUSUARIO_ITEMSTELA_CONFIG (BDCODUSU, BDTELA, BDCOMPNAME, BDCOMPVALUE) "
              "VALUES (:u, :t, :c, :v) MATCHING (BDCODUSU, BDTELA, BDCOMPNAME)");
    q->bind("u", WP_CODIGOUSUARIO);
    q->bind("t", tela.left(100));
    q->bind("c", componente.left(100));
    q->bind("v", valor.left(4000));
    q->ExecSQL();
}

QString TScreenUserConfig::CarregarDoUsuario_Estatico(const QString &tela, const QString &componente,
                                                      const QString &padrao)
{
    if (WP_CODIGOUSUARIO <= 0) return padrao;
    try {
        TSQLMGRDoPool q;
        q->setSQL("SELECT BDCOMPVALUE FROM TUSUARIO_ITEMSTELA_CONFIG WHERE BDCODUSU = :u AND BDTELA = :t "
                  "AND BDCOMPNAME = :c");
        q->bind("u", WP_CODIGOUSUARIO);
        q->bind("t", tela);
        q->bind("c", componente);
        q->Open();
        return q->IsEmpty() ? padrao : q->FN("BDCOMPVALUE").toString();
    } catch (const std::exception &e) {
        TGravaLogArquivoTXT::setLog("Não foi possível ler a configuração " + tela + "/" + componente + ": " +
                                    mensagemExcecao(e));
        return padrao;
    }
}
