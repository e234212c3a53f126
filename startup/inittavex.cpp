/*
 * Brings the process from bare start to a state where the suite can work. LoadPackages registers
 * the handle variables, then loads the connection package and the base packages in dependency
 * order, creating data modules through TPackages along the way. AtribuiVariaveisGlobais copies the
 * identity read from ExternalUtils into this object and the WP_ globals into the monitoring
 * statics. LoadAutomatico signs an unattended process in against TUSUARIO and needs a working
 * database connection, as does CriaArquivoConexaoComServidor. Results are shared through globals,
 * so the order of these calls matters.
 */
#include "inittavex.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "aplicacao.h"
#include "classestavexbase.h"
#include "dialogos.h"
#include "externalutils.h"
#include "forms.h"
#include "gravalog.h"
#include "metodosclient.h"
#include "packages.h"
#include "publicas.h"
#include "pushqtx.h"
#include "segredos.h"
#include "senha.h"
#include "sqlmgr.h"
#include "temposinicio.h"
#include "travas.h"

HMODULE_QTX HQTX = 0, HMQTX = 0, HConnection = 0, HVarel = 0, HOrni = 0, HLaluR = 0, HEF = 0, HRH = 0,
            HFolha = 0, HControles = 0, HOrcamento = 0, HProtocolos = 0, HIntegracao = 0, HTemporizador = 0,
            HGestorImpostos = 0, HCentralNotificacoes = 0, HFinanceiro = 0, HFinanceiroContabilidade = 0,
            HAuditoria = 0, HPonto = 0, HSST = 0, HFenda = 0, HBI = 0, HQTX2 = 0;

// Pairs the address of each listed global with its package file name. The names are resolved on
// every call, so a later call sees the file names valid at that moment, while the addresses stay
// the same for the life of the process.
QList<QPair<HMODULE_QTX *, QString>> TInitPacotes::paresHandles()
{
    const QList<QPair<HMODULE_QTX *, const char *>> variaveis{
        {&HQTX, "HQTX"}, {&HMQTX, "HMQTX"}, {&HConnection, "HConnection"}, {&HVarel, "HVarel"},
        {&HOrni, "HOrni"}, {&HLaluR, "HLaluR"}, {&HEF, "HEF"}, {&HRH, "HRH"}, {&HFolha, "HFolha"},
        {&HControles, "HControles"}, {&HOrcamento, "HOrcamento"}, {&HProtocolos, "HProtocolos"},
        {&HIntegracao, "HIntegracao"}, {&HTemporizador, "HTemporizador"}, {&HGestorImpostos, "HGestorImpostos"},
        {&HCentralNotificacoes, "HCentralNotificacoes"}, {&HFinanceiro, "HFinanceiro"},
        {&HFinanceiroContabilidade, "HFinanceiroContabilidade"}, {&HAuditoria, "HAuditoria"},
        {&HPonto, "HPonto"}, {&HSST, "HSST"}, {&HFenda, "HFenda"}, {&HBI, "HBI"}};
    QList<QPair<HMODULE_QTX *, QString>> r;
    for (const auto &v : variaveis) r.append({v.first, TClassesTavexBase::arquivoPacote(v.second)});
    return r;
}

namespace {
// At library load every handle variable is registered with its package file. The file
// names are settings of the installation, so a library loaded before the application
// object exists registers them again when the base packages load.
struct RegistraHandles {
    RegistraHandles()
    {
        if (QCoreApplication::instance()) TClassesTavexBase::initHandles(TInitPacotes::paresHandles());
    }
} g_registraHandles;
}

// Handles are registered first, then each package is loaded before the data modules that follow
// it. A failing LoadPackage leaves by exception: handles already assigned keep their values and
// the caller decides what happens next. A data module that fails with a standard exception doesn't
// come back here, because CarregarDataModulo ends the process itself.
void TInitPacotes::LoadPackages(QObject *AOwner, TGauge *prBarraProgresso)
{
    // A null bar is allowed and simply shows nothing. The maximum is set only when it is still 0,
    // and 7 equals the number of calls to this lambda below; a step added or removed must change
    // that number too, or the bar no longer ends exactly full.
    auto AtualizaProgressBar = [prBarraProgresso] {
        if (!prBarraProgresso) return;
        if (prBarraProgresso->MaxValue() == 0) prBarraProgresso->setMaxValue(7);
        prBarraProgresso->setProgress(prBarraProgresso->Progress() + 1);
    };
    TClassesTavexBase::initHandles(paresHandles());
    auto *pacotes = new TPackages(AOwner);
    try {
        HConnection = TClassesTavexBase::LoadPackage(TClassesTavexBase::arquivoPacote("HConnection"));
        AtualizaProgressBar();
        pacotes->CarregarDataModulo("TdmProviders");
        TTemposInicio::marca("Conexão");
        AtualizaProgressBar();
        HQTX = TClassesTavexBase::LoadPackage(TClassesTavexBase::arquivoPacote("HQTX"));
        AtualizaProgressBar();
        HQTX2 = TClassesTavexBase::LoadPackage(TClassesTavexBase::arquivoPacote("HQTX2"));
        AtualizaProgressBar();
        HMQTX = TClassesTavexBase::LoadPackage(TClassesTavexBase::arquivoPacote("HMQTX"));
        AtualizaProgressBar();
        pacotes->CarregarDataModulo("TdmQTX");
        AtualizaProgressBar();
        pacotes->CarregarDataModulo("TdmQTXConsulta");
        AtualizaProgressBar();
    } catch (...) {
        // The helper is freed on both ways out, here and at the end of the method; the exception
        // itself goes on unchanged.
        delete pacotes;
        throw;
    }
    // Only the four base handles and HQTX2's group above receive a loaded package here; these
    // start from 0, which means not loaded.
    for (HMODULE_QTX *h : {&HVarel, &HOrni, &HLaluR, &HEF, &HRH, &HFolha, &HControles, &HOrcamento, &HProtocolos,
                           &HIntegracao, &HTemporizador, &HGestorImpostos, &HCentralNotificacoes, &HFinanceiro,
                           &HFinanceiroContabilidade, &HAuditoria, &HPonto, &HSST, &HFenda, &HBI})
        *h = 0;
    delete pacotes;
}

// Reads the WP_ globals for the monitoring statics, so they must hold their values before this
// runs; later changes to them are not carried over.
void TInitPacotes::AtribuiVariaveisGlobais()
{
    FVersaoBanco = ExternalUtils::GetVersaoBanco();
    FCodClienteMAP = ExternalUtils::GetPersonalizacao_Codigo();
    FNomClienteMAP = ExternalUtils::GetPersonalizacao();
    // Keeps what follows the first "- ". For "12 - Loja Sul" the dash is at 3, mid(4) gives " Loja
    // Sul" and trimming gives "Loja Sul". A name without the separator is only trimmed.
    const int traco = FNomClienteMAP.indexOf("- ");
    if (traco >= 0) FNomClienteMAP = FNomClienteMAP.mid(traco + 1);
    FNomClienteMAP = FNomClienteMAP.trimmed();
    FVersaoSisMAP = FVersaoBanco;
    FUserNameMAP = ExternalUtils::GetNomeUsuario();
    WP_IMPRESSORA_ATIVA = false;
    TMonitoramentoQTX::WP_PASTA_MONITORAMENTOS = TApplicationUtil::CaminhoEXEComBarra() + "mon";
    TMonitoramentoQTX::WP_SISTEMA = QFileInfo(TApplicationUtil::ExeName()).fileName();
    TMonitoramentoQTX::WP_COD_CLIENTE = WP_PERSONALIZACAO_CODIGO;
    TMonitoramentoQTX::WP_NOME_CLIENTE = WP_PERSONALIZACAO;
    TMonitoramentoQTX::WP_VERSAO_SISTEMA = WP_VERSAO_TAVEX;
    TMonitoramentoQTX::WP_SITUACAO_CLIENTE = WP_CLIENTE_SITUACAO;
}

// Marks this database connection as alive through a lock named after its number. Installations
// outside the ehPersonalizacaoQTX group do so only when the parameter HEALTHCHECKCONEXOES reads
// TRUE, ignoring case and surrounding blanks.
void TInitPacotes::CriaArquivoConexaoComServidor(QObject *AOwner)
{
    TSQLMGRDoPool q;
    if (!Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO)) {
        q->setSQL("SELECT FIRST 1 BDVALORSTR FROM TPARAMETRO WHERE BDPARAM = :p");
        q->bind("p", "HEALTHCHECKCONEXOES");
        q->Open();
        if (q->FN("BDVALORSTR").toString().trimmed().toUpper() != "TRUE") return;
    }
    // RDB$DATABASE holds exactly one row in Firebird, so this yields one value: the number of the
    // connection that runs the query.
    q->setSQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    q->Open();
    const QString conexao = q->FN("CURRENT_CONNECTION").toString();
    const QString pasta = TApplicationUtil::CaminhoEXEComBarra() + "TEMP/conexoes";
    QDir().mkpath(pasta);
    auto *acesso = new TAcessoExclusivo(AOwner, pasta);
    acesso->fTravaManual("currentConnection_" + conexao);
}

// Signs in as "fenda" in the service console and as "push" elsewhere. Only the push account is
// created or refreshed here; "fenda" must already exist with a hash that the configured password
// proves. Without a valid sign-in the method still sets the date globals, then returns without a
// user code.
void TInitPacotes::LoadAutomatico(QObject *AOwner)
{
    // The technical account's password and e-mail are settings of the machine (never
    // shipped, never in a file of the installation); the password is kept as a salted hash.
    const QSettings config("Quarvel", "tavex");
    // The environment variable is only the default for an absent key: a key stored with an empty
    // value wins over it and leaves the password empty.
    const QString senha = config.value("Tecnico/Senha", qEnvironmentVariable("TAVEX_SENHA_TECNICA")).toString();
    TSegredos::registra(senha);
    const QString email = config.value("Tecnico/Email", qEnvironmentVariable("TAVEX_EMAIL_TECNICO")).toString();
    const QString nome = IsServicoTavexConsole() ? "fenda" : "push";
    TSQLMGRDoPool q;
    if (!IsServicoTavexConsole() && !senha.isEmpty()) {
        // The stored hash is kept while it still proves the configured password at the
        // current cost; a changed password (or an older cost) is hashed again.
        q->setSQL("SELECT BDSENUSU FROM TUSUARIO WHERE BDNOMUSU = :nome");
        q->bind("nome", nome);
        q->Open();
        const QString guardada = q->IsEmpty() ? QString() : q->FN("BDSENUSU").toString();
        // All three conditions must hold to reuse the stored hash. Since hashes are salted,
        // hashing again would give a different text for the same password, so comparing texts
        // could not answer this.
        const bool vale = !guardada.isEmpty() && TSenhaQTX::confere(senha, guardada) &&
                          !TSenhaQTX::precisaRefazer(guardada);
        // One statement covers both the first start and later ones. An existing account is brought
        // back to these values at every start, so manual changes to the listed columns don't last.
        q->setSQL("MERGE INTO TUSUARIO U USING RDB$DATABASE ON U.BDNOMUSU = :nome "
                  "WHEN MATCHED THEN UPDATE SET BDNOMCOMPLUSU = 'Push QTX', BDDESCUSU = 'Administrador', BDSENUSU = :senha, "
                  "BDALTSENUSU = 'FALSE', BDNAOALTSENUSU = 'FALSE', BDCONTDESATIVOUSU = 'FALSE', BDCODSIS = 4, "
                  "BDEMAIL = :email, BDINTEGRASERV = 'TRUE', BDNOVA_VERSAO = 'FALSE' "
                  "WHEN NOT MATCHED THEN INSERT (BDCODUSU, BDNOMUSU, BDNOMCOMPLUSU, BDDESCUSU, BDSENUSU, BDALTSENUSU, "
                  "BDNAOALTSENUSU, BDCONTDESATIVOUSU, BDCODSIS, BDEMAIL, BDINTEGRASERV, BDNOVA_VERSAO) VALUES "
                  "(NEXT VALUE FOR GEN_TUSUARIO, :nome, 'Push QTX', 'Administrador', :senha, 'FALSE', 'FALSE', "
                  "'FALSE', 4, :email, 'TRUE', 'FALSE')");
        q->bind("nome", nome);
        q->bind("email", email);
        q->bind("senha", vale ? guardada : TSenhaQTX::gera(senha));
        q->ExecSQL();
    }
    q->setSQL("SELECT BDCODUSU, BDNOMUSU, BDSENUSU, BDCODSIS FROM TUSUARIO WHERE BDNOMUSU = :nome");
    q->bind("nome", nome);
    q->Open();
    // The account is read again after the merge, so the check runs against what is really stored.
    // An empty configured password is refused before any comparison, and code 0 stands for not
    // signed in.
    const bool valido = !q->IsEmpty() && !senha.isEmpty() && TSenhaQTX::confere(senha, q->FN("BDSENUSU").toString());
    const int codigo = valido ? q->FN("BDCODUSU").toInt() : 0;
    const QVariant codsis = q->FN("BDCODSIS");
    if (codigo && IsServicoTavexConsole()) WP_CODIGOUSUARIO_FENDA = codigo;
    if (codigo && !IsServicoTavexConsole()) {
        TSQLMGRDoPool g;
        // MATCHING on both columns makes this repeatable: a second start finds the same pair and
        // adds no duplicate membership.
        g->setSQL("UPDATE OR INSERT INTO TGRUPOUSUARIO_USUARIO (BDCODGRUPO, BDCODUSU) VALUES (1, :usuario) "
                  "MATCHING (BDCODGRUPO, BDCODUSU)");
        g->bind("usuario", codigo);
        g->ExecSQL();
    }
    WP_DATA_ATUAL = QDate::currentDate().toString("dd/MM/yyyy");
    // Year and month in one sortable number: March 2025 gives 2025 * 100 + 3 = 202503.
    WP_REFERENCIA = QDate::currentDate().year() * 100 + QDate::currentDate().month();
    if (!codigo) return;
    TPublicas::SetCodigoUsuario(AOwner, codigo);
    TPublicas::setPersonalizacao(AOwner);
    // A null BDCODSIS leaves WP_SISTEMA as it was; if the result is still 0, the next line falls
    // back to 4.
    if (!codsis.isNull()) WP_SISTEMA = TPublicas::GetSistema(codsis.toInt());
    if (WP_SISTEMA == 0) WP_SISTEMA = 4;
}

// Any failure, in connecting or in a single release, becomes false rather than an exception.
// Releases made before the failure are not undone here, so false doesn't mean that nothing was
// released.
bool TInitPacotes::LiberarFuncoesPush(QObject *AOwner)
{
    std::unique_ptr<TMetodosPushQTXServiceClient> cliente;
    try {
        cliente = TProcessoTavex::ConfigurarConexaoPush(AOwner);
        cliente->LiberarFuncao(1, 3, 2);
        cliente->LiberarFuncao(1, 8, 2);
        for (int f : {10, 13, 14, 15, 11, 12, 19, 20, 21, 22, 25, 28, 29, 30, 31, 32, 33, 34, 41, 42, 43, 44, 45})
            cliente->LiberarFuncao(1, f, 1);
        cliente->fecha();
        return true;
    } catch (...) {
        // The pointer is still null when configuring the connection itself failed, and then there
        // is nothing to close.
        if (cliente) cliente->fecha();
        return false;
    }
}

void TInitPacotes::EnviarMensagemLogServidor(const QString &AMensagem)
{
    TQTXMetodosClient::Create()->MeuLogMessage(AMensagem, true);
}

QString fGetComputerNetName() { return TWindowsFunctions_QTX::getPCname().left(256); }
QString fGetUserName() { return TWindowsFunctions_QTX::getWinUser().left(256); }

// Keeps ASCII digits only, in their order: "12.345-6" gives "123456". Digits of other scripts are
// dropped, and a text without digits gives an empty string.
QString fSohNumeros(const QString &prStr)
{
    QString r;
    for (QChar c : prStr)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Keeps unaccented ASCII letters only: "José_1" gives "Jos". TestLeituraGravacao relies on this to
// put a user name into a file name without separators or other special characters.
QString fSohLetras(const QString &prStr)
{
    QString r;
    for (QChar c : prStr)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
    return r;
}
