#include "externalutils.h"

#include <QAbstractButton>
#include <QFile>

#include "alteracoesbanco.h"
#include "aplicacao.h"
#include "classestavexbase.h"
#include "dialogos.h"
#include "ini.h"
#include "inittavex.h"
#include "tavex.h"

namespace ExternalUtils {

namespace {
HMODULE_QTX g_handleTeste = 0;
bool g_usaHandleTeste = false;

HMODULE_QTX handleAtual()
{
    if (g_usaHandleTeste) return g_handleTeste;
    return frTavex ? frTavex->FQTX : ::HQTX;
}

// Calls the export of that name with the given signature, or answers the default.
template <typename R, typename... A, typename... V>
R chama(const char *nome, R padrao, V &&...args)
{
    if (!HQTX()) return padrao;
    auto f = reinterpret_cast<R (*)(A...)>(GetMetodoPointer(nome));
    return f ? f(std::forward<V>(args)...) : padrao;
}

template <typename... A, typename... V>
void executa(const char *nome, V &&...args)
{
    if (!HQTX()) return;
    if (auto f = reinterpret_cast<void (*)(A...)>(GetMetodoPointer(nome))) f(std::forward<V>(args)...);
}
}

void defineHandleQTX(HMODULE_QTX h)
{
    g_handleTeste = h;
    g_usaHandleTeste = true;
    TAlteracoesBanco::tudo(); // another library answers the reads
}

bool HQTX() { return handleAtual() != 0; }

void *GetMetodoPointer(const char *prMetodo) { return TClassesTavexBase::GetProcAddress(handleAtual(), prMetodo); }

#define BOOL_(rotina, exp) bool rotina() { return chama<bool>(exp, false); }
#define INT_(rotina, exp) int rotina() { return chama<int>(exp, 0); }
#define TEXTO_(rotina, exp) QString rotina() { return chama<QString>(exp, QString()); }
#define DATA_(rotina, exp) QDateTime rotina() { return chama<QDateTime>(exp, QDateTime()); }
#define PROC_(rotina, exp) void rotina() { executa<>(exp); }
#define VERSAO_(rotina) void rotina(const QString &v) { executa<const QString &>(#rotina, v); }

BOOL_(GetUltimoBackupCorrompido, "GetUltimoBackupCorrompido")
BOOL_(getTarefasUsuario, "getTarefaUsuario")
BOOL_(getTarefasWeb, "getTarefaWeb")
BOOL_(GetTemNovaVersao, "GetTemNovaVersao")
BOOL_(GetBaseAutoTestes, "GetBaseAutoTestes")
BOOL_(getArquivosPirex, "GetArquivosPirex")
BOOL_(getArquivosPirexErros, "GetArquivosPirexErros")
BOOL_(getArquivosImpPirex, "GetArquivosImpPirex")
BOOL_(getPreviaRescPirexErro, "GetPreviaRescPirexErro")
BOOL_(getPreviaRescPirexProc, "GetPreviaRescPirexProc")
BOOL_(getExtratoTRVProc, "GetExtratoTRVProc")
BOOL_(getExtratoCartaoCreditoProc, "GetExtratoCartaoCreditoProc")
BOOL_(getDepreciaFaltanteProc, "GetDepreciaFaltanteProc")
BOOL_(getEventoseSocialProc, "GetEventoseSocialProc")
BOOL_(getTarefasAutomaticas, "GetTarefasAutomaticasProc")
BOOL_(GetEmailFinanceiroVencendo, "GetEmailFinanceiroVencendo")
BOOL_(getProcessosFenda, "GetProcessandoFenda")
BOOL_(getExportacoesDashboard, "GetExportacoesDashboard")
BOOL_(GetTemNovaVersaoGerenciador, "GetTemNovaVersaoGerenciador")
BOOL_(IsGrupoMaster, "IsGrupoMaster")
BOOL_(getPossuiDCTFWEBNaoIntegrada, "getPossuiDCTFWEBNaoIntegrada")
BOOL_(getPossuiAuditorFolha, "getPossuiAuditoriaFolha")
BOOL_(GetOmieLancProntos, "GetOmieLancProntos")
BOOL_(GetParcelasTributosAtrasadas, "GetParcelasTributosAtrasadas")
BOOL_(GetEvtErroReinf, "GetEvtErroReinf")

INT_(GetCodigoUsuario, "GetCodigoUsuario")
INT_(GetCodigoUsuarioIntranet, "GetCodigoUsuarioIntranet")
INT_(GetPersonalizacao_Codigo, "getPersonalizacao_Codigo")
INT_(getGrupoUsuario, "getGrupoUsuario")
INT_(GetSistema, "GetSistema")
INT_(getParticipantesInconsistentes, "GetParticipantesInconsistentes")
INT_(getNotasInconsistentesPush, "GetNotasInconsistentesPush")
INT_(getProcessosErroPush, "GetProcessosErroPush")
INT_(getPossuiCertificadosVencendoOuVencidos, "getPossuiCertificadosVencendoOuVencidos")

DATA_(GetUltimoBackup, "GetUltimoBackup")
DATA_(GetUltimaManutencao, "GetUltimaManutencao")

BOOL_(getEhBaseTeste, "getEhBaseTeste")
TEXTO_(GetReferencia, "GetReferencia")
TEXTO_(GetUltimoBackupCorrompidoMsg, "GetUltimoBackupCorrompidoMsg")
TEXTO_(GetPersonalizacao, "getPersonalizacao")
TEXTO_(GetPersonalizacao_Revenda, "getPersonalizacao_Revenda")
TEXTO_(GetNomeUsuario, "GetNomeUsuario")
TEXTO_(GetNomeCompletoUsuario, "GetNomeCompletoUsuario")
TEXTO_(GetVersaoTavexEXEBanco, "GetVersaoTavexEXEBanco")
TEXTO_(GetVersaoBanco, "GetVersaoBanco")
TEXTO_(getNotasMirant, "GetNotaMirant")
TEXTO_(getNotasMirantDirect, "GetArquivosMirantDirect")
TEXTO_(getJanelaCheck, "getJanelaCheck")
TEXTO_(getPendenciaConfiguracaoRegionalTavex, "getPendenciaConfiguracaoRegionalTavex")

PROC_(GeraMonitoramentosAdvertencia, "GeraMonitoramentosAdvertencia")
PROC_(GetBaixaTarefa, "GetBaixaTarefa")
PROC_(GetFinalizaBaixaTarefa, "GetFinalizaBaixaTarefa")
PROC_(GetThreadBaixaTarefa, "GetThreadBaixaTarefa")
PROC_(SetNovaVersaoVisualizada, "SetNovaVersaoVisualizada")

VERSAO_(SetVersaoModuloPellum)
VERSAO_(SetVersaoModuloEscrita)
VERSAO_(SetVersaoModuloVarel)
VERSAO_(SetVersaoModuloControles)
VERSAO_(SetVersaoModuloFolha)
VERSAO_(SetVersaoModuloPonto)
VERSAO_(SetVersaoModuloOrni)
VERSAO_(SetVersaoModuloLalur)
VERSAO_(SetVersaoModuloBI)
void SetJanelaCheck(const QString &v) { executa<const QString &>("SetJanelaCheck", v); }

void SetSistema(int Value) { executa<int>("SetSistema", Value); }

QString FormataTextoPadraoQTX(const QString &prTexto, bool prMaisculaAposPonto)
{
    if (!HQTX()) return {};
    return chama<QString, const QString &, bool>("FormataTextoPadraoQTX", prTexto, prTexto, prMaisculaAposPonto);
}

void SetEmpresaControl(QAbstractButton *prControlEmpresaPadrao)
{
    if (!HQTX()) return;
    if (auto f = reinterpret_cast<void (*)(QAbstractButton *)>(GetMetodoPointer("SetEmpresaControl")))
        f(prControlEmpresaPadrao);
    else
        MsgOK("não");
}

std::unique_ptr<TListaRelatorios> getReportMenu(int Sistema, int TipRel)
{
    return std::unique_ptr<TListaRelatorios>(
        chama<TListaRelatorios *, int, int>("getReportMenu", nullptr, Sistema, TipRel));
}

void CarregaFormParamsObj(const QString &prFormulario, QObject *prSender, const TListaObj &prLista)
{
    executa<const QString &, QObject *, const TListaObj &>("CarregaFormParamsObj", prFormulario, prSender, prLista);
}

void RechargerMenu(const std::function<void(QObject *)> &Value)
{
    executa<const std::function<void(QObject *)> &>("SetRechargerMenu", Value);
}

std::unique_ptr<QStringList> getPrivilegios(QObject *Sender)
{
    auto lista = std::make_unique<QStringList>();
    std::unique_ptr<QStringList> doExport(chama<QStringList *, QObject *>("getPrivilegios", nullptr, Sender));
    if (doExport) *lista = *doExport;
    return lista;
}

bool GetNovaVersao()
{
    const QString arquivo = TApplicationUtil::CaminhoEXEComBarra() + "tavex.ver";
    const QString versao = TIniQTX::le(arquivo, "Version", "Version");
    const QString anterior = TIniQTX::le(arquivo, "VersionOld", "VersionOld");
    if (versao == anterior) return false;
    return chama<bool>("GetNovaVersao", true);
}

} // namespace ExternalUtils
