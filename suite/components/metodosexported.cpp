/*
 * Answers plain function calls from the session's WP_ variables, from rows of TPARAMETRO or from
 * values kept in this file's own variables. Parameter getters query the database when called,
 * except that getEhBaseTeste keeps its answer for the session. The menu-reload and system-change
 * handlers are stored by their setters and called by recarregaMenuHost and TrocaModulo, which do
 * nothing while no handler is set.
 */
#include "metodosexported.h"

#include <QAbstractButton>
#include <QDate>
#include <QPointer>

#include "alteracoesbanco.h"
#include "packagesutil.h"
#include "publicas.h"
#include "relatorios.h"
#include "sqlmgr.h"

namespace {
QString g_janelaCheck;
bool g_novaVersaoVisualizada = false;
// Nothing here drops a handler when its owner goes, so whatever it captures must live until the
// setter replaces it.
std::function<void(QObject *)> g_recarregaMenu;
std::function<void(int)> g_trocaModulo;

// A column name cannot be a bind parameter, so coluna goes straight into the SQL text: pass only
// names fixed in the code. One parameter can use several value columns, as BACKUPCORROMPIDO does
// with its flag, message and date.
QVariant parametro(const QString &nome, const char *coluna)
{
    TSQLMGRDoPool q;
    q->setSQL(QStringLiteral("SELECT FIRST 1 %1 FROM TPARAMETRO WHERE BDPARAM = :p").arg(QLatin1String(coluna)));
    q->bind("p", nome);
    q->Open();
    return q->FN(QLatin1String(coluna));
}

QString parametroTexto(const QString &nome) { return parametro(nome, "BDVALORSTR").toString(); }
}

int GetCodigoUsuario() { return WP_CODIGOUSUARIO; }
int GetCodigoUsuarioIntranet() { return WP_CODIGOUSUARIOINTRANET; }
QString GetNomeUsuario() { return WP_NOMEUSUARIO; }
QString GetNomeCompletoUsuario() { return WP_NOMECOMPLETOUSUARIO; }
int getGrupoUsuario() { return WP_GRUPOUSUARIO; }
bool IsGrupoMaster() { return WP_GRUPO_MASTER; }
int GetSistema() { return WP_SISTEMA; }
// Stored as given: WP_SISTEMA holds a TTypeSistema ordinal, not the database code that
// TPublicas::GetSistema translates.
void SetSistema(int Value) { WP_SISTEMA = Value; }

QString GetReferencia()
{
    // The reference is year * 100 + month: 202403 splits into 2024 and 3 and gives "01/03/2024".
    // Zero or less means none and gives an empty string.
    if (WP_REFERENCIA <= 0) return {};
    return QDate(WP_REFERENCIA / 100, WP_REFERENCIA % 100, 1).toString("dd/MM/yyyy");
}

QString getPersonalizacao() { return WP_PERSONALIZACAO; }
int getPersonalizacao_Codigo() { return WP_PERSONALIZACAO_CODIGO; }
QString getPersonalizacao_Revenda() { return WP_PERSONALIZACAO_REVENDA; }
QString GetVersaoBanco() { return parametroTexto("VERSAOBANCO"); }
QString GetVersaoTavexEXEBanco() { return parametroTexto("VERSAOEXE"); }
bool getEhBaseTeste()
{
    // Shown in the title at every change of system: read again only when the parameters change.
    static TLidoNaSessao<int, bool> teste({"TPARAMETRO"});
    // The key is a constant 0 because there is a single answer to keep. Any non-blank text in the
    // parameter makes it true.
    return teste.valor(0, [] { return !parametroTexto("NEWOFICIALBD").trimmed().isEmpty(); });
}
bool GetBaseAutoTestes()
{
    return parametroTexto("BASEAUTOTESTES").trimmed().compare("TRUE", Qt::CaseInsensitive) == 0;
}
QDateTime GetUltimoBackup() { return parametro("ULTIMOBACKUP", "BDVALORDAT").toDateTime(); }
QDateTime GetUltimaManutencao() { return parametro("ULTIMAMANUTENCAO", "BDVALORDAT").toDateTime(); }
bool GetUltimoBackupCorrompido() { return parametro("BACKUPCORROMPIDO", "BDVALORINT").toInt() != 0; }
QString GetUltimoBackupCorrompidoMsg() { return parametroTexto("BACKUPCORROMPIDO"); }
QDateTime GetUltimoBackupCorrompidoData() { return parametro("BACKUPCORROMPIDO", "BDVALORDAT").toDateTime(); }
bool GetUltimoBackupCorrompidoNoBKP()
{
    return parametroTexto("BACKUPCORROMPIDONOBKP").trimmed().compare("TRUE", Qt::CaseInsensitive) == 0;
}
// The flag is tested first, so once SetNovaVersaoVisualizada has run the parameter is no longer
// queried. Nothing here sets the flag back.
bool GetTemNovaVersao() { return !g_novaVersaoVisualizada && !parametroTexto("NOVAVERSAO").trimmed().isEmpty(); }
bool GetNovaVersao() { return !g_novaVersaoVisualizada; }
void SetNovaVersaoVisualizada() { g_novaVersaoVisualizada = true; }

// "&CADASTRO. NOVO" becomes "&Cadastro. Novo" with the flag and "&Cadastro. novo" without it.
// Digits and spaces leave the pending capital waiting for the next letter, so "1 ABC" gives "1
// Abc".
QString FormataTextoPadraoQTX(const QString &prTexto, bool prMaisculaAposPonto)
{
    // First letter of the text (and, when asked, after a full stop) upper case; the rest lower.
    QString r = prTexto.toLower();
    bool proxima = true;
    for (QChar &c : r) {
        if (c == '&') continue;
        if (c.isLetter()) {
            if (proxima) c = c.toUpper();
            proxima = false;
        } else if (c == '.' && prMaisculaAposPonto) {
            proxima = true;
        }
    }
    return r;
}

// The list is allocated here and handed over: the caller has to delete it. A user without
// privileges gets an empty list, not a null pointer.
QStringList *getPrivilegios(QObject *)
{
    auto *lista = new QStringList;
    TSQLMGRDoPool q;
    // DISTINCT matters because two of the user's groups may grant the same privilege, which would
    // then be listed twice.
    q->setSQL("SELECT DISTINCT P.BDNOMEPRIV FROM TPRIVILEGIO P "
              "JOIN TPRIVILEGIO_GRUPOUSUARIO PG ON PG.BDCODPRIV = P.BDCODPRIV "
              "JOIN TGRUPOUSUARIO_USUARIO GU ON GU.BDCODGRUPO = PG.BDCODGRUPO "
              "WHERE GU.BDCODUSU = :usuario ORDER BY P.BDNOMEPRIV");
    q->bind("usuario", WP_CODIGOUSUARIO);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) lista->append(q->FN("BDNOMEPRIV").toString().trimmed());
    return lista;
}

QString getJanelaCheck() { return g_janelaCheck; }
void SetJanelaCheck(const QString &prOpcaoJanela) { g_janelaCheck = prOpcaoJanela; }

void CarregaFormParamsObj(const QString &prFormulario, QObject *prSender, const TListaObj &prLista)
{
    TPackagesUtil::CarregaFormParamsObj(prFormulario, prSender, prLista);
}

TListaRelatorios *getReportMenu(int Sistema, int TipRel)
{
    // A heap copy that belongs to the caller, who has to delete it.
    return new TListaRelatorios(TControleMenuSistemas::relatorios(Sistema, TipRel));
}

void SetEmpresaControl(QAbstractButton *prControlEmpresaPadrao) { TPublicas::defineBotaoEmpresa(prControlEmpresaPadrao); }

// Each call replaces the earlier handler, and an empty function switches it off.
void SetRechargerMenu(const std::function<void(QObject *)> &Value) { g_recarregaMenu = Value; }
void SetTrocaModulo(const std::function<void(int)> &Value) { g_trocaModulo = Value; }

void TrocaModulo(int prSistema)
{
    if (g_trocaModulo) g_trocaModulo(prSistema);
}

void recarregaMenuHost(QObject *sender)
{
    if (g_recarregaMenu) g_recarregaMenu(sender);
}
