/*
 * Lists the rows of TEMPRESAS for the typed text in the inherited grid and makes the chosen one
 * current through TPublicas::SetEmpresa. The base calls preparaConsulta on every refresh,
 * mensagemVazia when no row came back and escolhe when a row is accepted.
 */
#include "consultaempresa.h"

#include <QTableWidget>

#include "classestavexbase.h"
#include "publicas.h"
#include "sqlmgr.h"

TAVEX_REGISTRA_CLASSE(TfrConsultaEmpresaPadrao)

TfrConsultaEmpresaPadrao::TfrConsultaEmpresaPadrao(QObject *owner)
    : TfrEscolhaLista(owner, "Selecionar empresa",
                      {{"BDCODEMP", "Código"}, {"BDNOMEEMP", "Razão social"}, {"BDCNPJ", "CNPJ"}})
{
    setObjectName("frConsultaEmpresaPadrao");
    // The first read has to happen here: the base constructor cannot reach these overrides yet.
    atualiza();
    // The current company comes first under the cursor.
    for (int l = 0; l < grade()->rowCount(); ++l)
        if (valor(l, "BDCODEMP").toInt() == WP_EMPRESA) grade()->selectRow(l);
}

bool TfrConsultaEmpresaPadrao::preparaConsulta(TSQLMGR *q, const QString &filtro, QString *)
{
    q->setSQL("SELECT BDCODEMP, BDNOMEEMP, BDCNPJ FROM TEMPRESAS "
              "WHERE BDNOMEEMP CONTAINING :filtro OR BDCNPJ CONTAINING :filtro OR BDCODEMP = :codigo "
              "ORDER BY BDNOMEEMP");
    q->bind("filtro", filtro);
    // Text that is not an int, such as "abc", binds -1, while "12" also finds company code 12.
    bool numero = false;
    const int codigo = filtro.toInt(&numero);
    q->bind("codigo", numero ? codigo : -1);
    return true;
}

QString TfrConsultaEmpresaPadrao::mensagemVazia(const QString &filtro) const
{
    if (filtro.isEmpty()) return "Nenhuma empresa cadastrada.";
    return "Nenhuma empresa encontrada para \"" + filtro + "\".";
}

bool TfrConsultaEmpresaPadrao::escolhe(int linha)
{
    TPublicas::SetEmpresa(this, valor(linha, "BDCODEMP").toInt(), valor(linha, "BDNOMEEMP").toString());
    return true;
}
