/*
 * Defines the session's shared WP_ variables and the functions that fill them: SetCodigoUsuario
 * from the user's row, setPersonalizacao from TPARAMETRO and SetEmpresa from its arguments. A
 * registered button mirrors the chosen company or client. Signing in and clearing the user also
 * call TAlteracoesBanco::tudo, so that data kept from the previous user is read again.
 */
#include "publicas.h"

#include <QAbstractButton>
#include <QPointer>

#include "alteracoesbanco.h"
#include "sqlmgr.h"

// 0 means that nobody is signed in; limpaUsuario puts it back.
int WP_CODIGOUSUARIO = 0;
QString WP_NOMEUSUARIO;
QString WP_NOMECOMPLETOUSUARIO;
int WP_CODIGOUSUARIOINTRANET = 0;
int WP_GRUPOUSUARIO = 0;
bool WP_GRUPO_MASTER = false;
int WP_EMPRESA = 0;
QString WP_NOMEEMPRESA;
int WP_REFERENCIA = 0;
QString WP_DATA_ATUAL;
int WP_SISTEMA = 0;
int WP_SISTEMAPADRAO_USUARIO = 0;
QString WP_PERSONALIZACAO;
int WP_PERSONALIZACAO_CODIGO = 0;
QString WP_PERSONALIZACAO_REVENDA;
QString WP_CLIENTE_SITUACAO;
QString WP_VERSAO_TAVEX;
bool WP_USUARIO_ROBO = false;
bool WP_SEQUENCIARELATORIO = false;
QString WP_RETORNO_OMIE;
bool WP_IMPRESSORA_ATIVA = false;
QList<int> WP_CLI_FINANCEIRO;
QString WP_NOMECLIENTE;
bool WP_EXECUTANDO_PROCESSO = false;
TClassTemporizador *WP_TEMPORIZADOR = nullptr;
int WP_CODIGOUSUARIO_FENDA = 0;
bool WP_USUARIO_BLOQUEADO_SEM_LOGINSENHA_ACS = false;
QString WP_NOMEUSUARIO_QTX;
bool WP_PODE_VER_LOG_EXECUCAO = false;
QList<int> WP_PERMISSOES_WEB;

// From enum to database code: tsPonto, tsBI and tsTavex have fixed codes and the rest use their
// ordinal. The overload below is the way back, so a change to one needs the same change in the
// other.
int TPublicas::GetSistema(TTypeSistema s)
{
    switch (s) {
    case tsPonto: return 17;
    case tsBI: return 18;
    case tsTavex: return 0;
    default: return int(s);
    }
}

TTypeSistema TPublicas::GetSistema(int codsis)
{
    // Only listed codes are cast, so a stray number cannot become an invalid enum value: 17 gives
    // tsPonto, while 12 or -1 falls to tsTavex. A new system needs its case here.
    switch (codsis) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 13: case 14: case 15:
        return TTypeSistema(codsis);
    case 17: return tsPonto;
    case 18: return tsBI;
    default: return tsTavex;
    }
}

namespace {
// Turns null when the button is destroyed, so later updates skip it.
QPointer<QAbstractButton> g_botaoEmpresa;
}

void TPublicas::defineBotaoEmpresa(QAbstractButton *botao) { g_botaoEmpresa = botao; }

void TPublicas::SetEmpresa(QObject *, int empresa, const QString &nome)
{
    WP_EMPRESA = empresa;
    WP_NOMEEMPRESA = nome;
    // Company 12 named "Alfa" shows as "12 - Alfa". The name is filled in last, so a "%1" inside
    // it stays as plain text.
    if (g_botaoEmpresa)
        g_botaoEmpresa->setText(empresa > 0 ? QStringLiteral("%1 - %2").arg(empresa).arg(nome)
                                            : QStringLiteral("Nenhuma empresa selecionada"));
}

// Changes only the button's text. indice is a position in clientes, not a client code; a negative
// one, one past the end or an empty list gives the no-client text.
void TPublicas::SetCliente(QObject *, const QList<int> &clientes, const QString &nome, int indice)
{
    if (!g_botaoEmpresa) return;
    g_botaoEmpresa->setText(indice >= 0 && indice < clientes.size()
                                ? QStringLiteral("%1 - %2").arg(clientes[indice]).arg(nome)
                                : QStringLiteral("Nenhum cliente selecionado"));
}

bool TPublicas::SetCodigoUsuario(QObject *, int codigo)
{
    TSQLMGRDoPool q;
    // A user may belong to several groups and the lowest code wins: groups 4 and 1 give 1, which
    // makes the user a master below. A user in no group gets null, which toInt turns into 0.
    q->setSQL("SELECT U.BDCODUSU, U.BDNOMUSU, U.BDNOMCOMPLUSU, U.BDCODSIS, "
              "(SELECT FIRST 1 G.BDCODGRUPO FROM TGRUPOUSUARIO_USUARIO G WHERE G.BDCODUSU = U.BDCODUSU "
              "ORDER BY G.BDCODGRUPO) AS BDCODGRUPO FROM TUSUARIO U WHERE U.BDCODUSU = :codigo");
    q->bind("codigo", codigo);
    q->Open();
    // An unknown code leaves the previous user's variables untouched.
    if (q->IsEmpty()) return false;
    TAlteracoesBanco::tudo(); // a sign-in reads the user's data afresh
    WP_CODIGOUSUARIO = q->FN("BDCODUSU").toInt();
    WP_NOMEUSUARIO = q->FN("BDNOMUSU").toString();
    WP_NOMECOMPLETOUSUARIO = q->FN("BDNOMCOMPLUSU").toString();
    WP_GRUPOUSUARIO = q->FN("BDCODGRUPO").toInt();
    WP_GRUPO_MASTER = WP_GRUPOUSUARIO == 1;
    const QVariant codsis = q->FN("BDCODSIS");
    WP_SISTEMA = codsis.isNull() ? int(tsVarel) : int(GetSistema(codsis.toInt()));
    // Code 0 and unlisted codes come back from GetSistema as tsTavex; they start in tsVarel, as a
    // null code does.
    if (WP_SISTEMA == tsTavex) WP_SISTEMA = tsVarel;
    return true;
}

void TPublicas::setPersonalizacao(QObject *)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDPARAM, BDVALORINT, BDVALORSTR FROM TPARAMETRO WHERE BDPARAM IN "
              "('PERSONALIZACAO_CODIGO', 'PERSONALIZACAO_NOME', 'PERSONALIZACAO_REVENDA', 'CLIENTE_SITUACAO', "
              "'VERSAOTAVEX')");
    q->Open();
    // Nothing is cleared first, so a parameter without a row keeps the value it had.
    for (q->First(); !q->Eof(); q->Next()) {
        const QString p = q->FN("BDPARAM").toString().trimmed();
        const QString v = q->FN("BDVALORSTR").toString();
        if (p == "PERSONALIZACAO_CODIGO") WP_PERSONALIZACAO_CODIGO = v.trimmed().toInt();
        else if (p == "PERSONALIZACAO_NOME") WP_PERSONALIZACAO = v;
        else if (p == "PERSONALIZACAO_REVENDA") WP_PERSONALIZACAO_REVENDA = v;
        else if (p == "CLIENTE_SITUACAO") WP_CLIENTE_SITUACAO = v;
        else if (p == "VERSAOTAVEX") WP_VERSAO_TAVEX = v;
    }
}

// Clears the user's code, names, group and master flag; the company, reference and system stay as
// they are.
void TPublicas::limpaUsuario()
{
    TAlteracoesBanco::tudo();
    WP_CODIGOUSUARIO = 0;
    WP_NOMEUSUARIO.clear();
    WP_NOMECOMPLETOUSUARIO.clear();
    WP_GRUPOUSUARIO = 0;
    WP_GRUPO_MASTER = false;
}
