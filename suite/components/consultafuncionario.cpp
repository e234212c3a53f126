/*
 * Searches TFUNCIONARIOS within the current company and copies the chosen row into the form
 * created as TfrCadFuncionario. The inherited chooser runs the query from preparaConsulta and
 * keeps the values, the two hidden columns included, so escolhe fills the record without a second
 * query.
 */
#include "consultafuncionario.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QLocale>

#include "classestavexbase.h"
#include "packagesutil.h"
#include "publicas.h"
#include "sqlmgr.h"

TAVEX_REGISTRA_CLASSE(TfrConsultaFuncionario)

TfrConsultaFuncionario::TfrConsultaFuncionario(QObject *owner)
    : TfrEscolhaLista(owner, "Consulta de funcionários",
                      {{"BDMATRICULA", "Matrícula"},
                       {"BDNOMEFUNC", "Nome"},
                       {"BDCPF", "CPF"},
                       {"BDCARGO", "Cargo"},
                       {"BDADMISSAO", "Admissão"},
                       {"BDPIS", "PIS", true},
                       {"BDSALARIO", "Salário", true}})
{
    setObjectName("frConsultaFuncionario");
    if (WP_EMPRESA > 0) setWindowTitle("Consulta de funcionários - " + WP_NOMEEMPRESA);
    atualiza();
}

bool TfrConsultaFuncionario::preparaConsulta(TSQLMGR *q, const QString &filtro, QString *motivo)
{
    // Returning false before any SQL is set makes atualiza show this reason and leave the grid
    // empty.
    if (WP_EMPRESA <= 0) {
        *motivo = "Nenhuma empresa selecionada. Selecione a empresa (F2) para ver os seus funcionários.";
        return false;
    }
    // The parentheses keep the company condition over all three alternatives; without them a match
    // by CPF or number would bring in employees of other companies.
    q->setSQL("SELECT BDMATRICULA, BDNOMEFUNC, BDCPF, BDPIS, BDCARGO, BDADMISSAO, BDSALARIO FROM TFUNCIONARIOS "
              "WHERE BDCODEMP = :empresa AND (BDNOMEFUNC CONTAINING :filtro OR BDCPF CONTAINING :filtro "
              "OR BDMATRICULA = :matricula) ORDER BY BDNOMEFUNC");
    q->bind("empresa", WP_EMPRESA);
    q->bind("filtro", filtro);
    // "123" is tried as a registration number too; "Ana" is not a number and binds -1.
    bool numero = false;
    const int matricula = filtro.toInt(&numero);
    q->bind("matricula", numero ? matricula : -1);
    return true;
}

QString TfrConsultaFuncionario::mensagemVazia(const QString &filtro) const
{
    if (filtro.isEmpty()) return "A empresa " + WP_NOMEEMPRESA + " não tem funcionários cadastrados.";
    return "Nenhum funcionário encontrado para \"" + filtro + "\" na empresa " + WP_NOMEEMPRESA + ".";
}

bool TfrConsultaFuncionario::escolhe(int linha)
{
    TForm *ficha = TPackagesUtil::criaForm("TfrCadFuncionario", qApp);
    if (!ficha) return true; // payroll's record screen is not installed: the search just closes
    // Fields are found by object name, and one that the form lacks is skipped without an error.
    auto preenche = [ficha](const char *campo, const QString &texto) {
        if (auto *e = ficha->findChild<QLineEdit *>(QLatin1String(campo))) e->setText(texto);
    };
    preenche("edMatricula", valor(linha, "BDMATRICULA").toString());
    preenche("edNome", valor(linha, "BDNOMEFUNC").toString());
    preenche("edCPF", valor(linha, "BDCPF").toString());
    preenche("edPIS", valor(linha, "BDPIS").toString());
    preenche("edCargo", valor(linha, "BDCARGO").toString());
    preenche("edAdmissao", valor(linha, "BDADMISSAO").toDate().toString("dd/MM/yyyy"));
    // A null salary leaves the field as the form made it instead of writing 0,00; 1234.5 is
    // written as 1.234,50.
    const QVariant salario = valor(linha, "BDSALARIO");
    if (!salario.isNull()) preenche("edSalario", QLocale(QLocale::Portuguese, QLocale::Brazil).toString(salario.toDouble(), 'f', 2));
    ficha->Show();
    return true;
}
