#pragma once
// The bridge to the functions the component library exports by name. Each routine
// looks its export up at the moment of the call and forwards to it; before the
// library is loaded, or when it lacks the export, it answers a neutral default.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "qtxtypes.h"

class QObject;
class QAbstractButton;

namespace ExternalUtils {

Q_DECL_EXPORT bool HQTX();
Q_DECL_EXPORT void *GetMetodoPointer(const char *prMetodo);

// Boolean getters (default false)
Q_DECL_EXPORT bool GetUltimoBackupCorrompido();
Q_DECL_EXPORT bool getTarefasUsuario();
Q_DECL_EXPORT bool getTarefasWeb();
Q_DECL_EXPORT bool GetTemNovaVersao();
Q_DECL_EXPORT bool GetBaseAutoTestes();
Q_DECL_EXPORT bool getArquivosPirex();
Q_DECL_EXPORT bool getArquivosPirexErros();
Q_DECL_EXPORT bool getArquivosImpPirex();
Q_DECL_EXPORT bool getPreviaRescPirexErro();
Q_DECL_EXPORT bool getPreviaRescPirexProc();
Q_DECL_EXPORT bool getExtratoTRVProc();
Q_DECL_EXPORT bool getExtratoCartaoCreditoProc();
Q_DECL_EXPORT bool getDepreciaFaltanteProc();
Q_DECL_EXPORT bool getEventoseSocialProc();
Q_DECL_EXPORT bool getTarefasAutomaticas();
Q_DECL_EXPORT bool GetEmailFinanceiroVencendo();
Q_DECL_EXPORT bool getProcessosFenda();
Q_DECL_EXPORT bool getExportacoesDashboard();
Q_DECL_EXPORT bool GetTemNovaVersaoGerenciador();
Q_DECL_EXPORT bool IsGrupoMaster();
Q_DECL_EXPORT bool getPossuiDCTFWEBNaoIntegrada();
Q_DECL_EXPORT bool getPossuiAuditorFolha();
Q_DECL_EXPORT bool GetOmieLancProntos();
Q_DECL_EXPORT bool GetParcelasTributosAtrasadas();
Q_DECL_EXPORT bool GetEvtErroReinf();

// Integer getters (default 0)
Q_DECL_EXPORT int GetCodigoUsuario();
Q_DECL_EXPORT int GetCodigoUsuarioIntranet();
Q_DECL_EXPORT int GetPersonalizacao_Codigo();
Q_DECL_EXPORT int getGrupoUsuario();
Q_DECL_EXPORT int GetSistema();
Q_DECL_EXPORT int getParticipantesInconsistentes();
Q_DECL_EXPORT int getNotasInconsistentesPush();
Q_DECL_EXPORT int getProcessosErroPush();
Q_DECL_EXPORT int getPossuiCertificadosVencendoOuVencidos();

// Date-and-time getters (default: the zero date, an invalid QDateTime)
Q_DECL_EXPORT QDateTime GetUltimoBackup();
Q_DECL_EXPORT QDateTime GetUltimaManutencao();

// Text getters (default empty)
Q_DECL_EXPORT QString GetReferencia();
Q_DECL_EXPORT QString GetUltimoBackupCorrompidoMsg();
Q_DECL_EXPORT QString GetPersonalizacao();
Q_DECL_EXPORT QString GetPersonalizacao_Revenda();
Q_DECL_EXPORT QString GetNomeUsuario();
// Whether the database is a secondary copy, not the office's official one.
Q_DECL_EXPORT bool getEhBaseTeste();
Q_DECL_EXPORT QString GetNomeCompletoUsuario();
Q_DECL_EXPORT QString GetVersaoTavexEXEBanco();
Q_DECL_EXPORT QString GetVersaoBanco();
Q_DECL_EXPORT QString getNotasMirant();
Q_DECL_EXPORT QString getNotasMirantDirect();
Q_DECL_EXPORT QString getJanelaCheck();
Q_DECL_EXPORT QString getPendenciaConfiguracaoRegionalTavex();

// Procedures without arguments
Q_DECL_EXPORT void GeraMonitoramentosAdvertencia();
Q_DECL_EXPORT void GetBaixaTarefa();
Q_DECL_EXPORT void GetFinalizaBaixaTarefa();
Q_DECL_EXPORT void GetThreadBaixaTarefa();
Q_DECL_EXPORT void SetNovaVersaoVisualizada();

// Procedures recording the version of one plug-in, and the window arrangement
Q_DECL_EXPORT void SetVersaoModuloPellum(const QString &prVersao);
Q_DECL_EXPORT void SetVersaoModuloEscrita(const QString &prVersao);
Q_DECL_EXPORT void SetVersaoModuloVarel(const QString &prVersao);
Q_DECL_EXPORT void SetVersaoModuloControles(const QString &prVersao);
Q_DECL_EXPORT void SetVersaoModuloFolha(const QString &prVersao);
Q_DECL_EXPORT void SetVersaoModuloPonto(const QString &prVersao);
Q_DECL_EXPORT void SetVersaoModuloOrni(const QString &prVersao);
Q_DECL_EXPORT void SetVersaoModuloLalur(const QString &prVersao);
Q_DECL_EXPORT void SetVersaoModuloBI(const QString &prVersao);
Q_DECL_EXPORT void SetJanelaCheck(const QString &prOpcaoJanela);

// Routines with other arguments or defaults
Q_DECL_EXPORT void SetSistema(int Value);
Q_DECL_EXPORT QString FormataTextoPadraoQTX(const QString &prTexto, bool prMaisculaAposPonto);
Q_DECL_EXPORT void SetEmpresaControl(QAbstractButton *prControlEmpresaPadrao);
// The report list of a system and kind; nullptr when the library does not answer.
Q_DECL_EXPORT std::unique_ptr<TListaRelatorios> getReportMenu(int Sistema, int TipRel);
Q_DECL_EXPORT void CarregaFormParamsObj(const QString &prFormulario, QObject *prSender, const TListaObj &prLista);
Q_DECL_EXPORT void RechargerMenu(const std::function<void(QObject *)> &Value);
// Always a new list (empty when the library does not answer).
Q_DECL_EXPORT std::unique_ptr<QStringList> getPrivilegios(QObject *Sender);
// Whether a new version was installed ("tavex.ver"), as the library confirms it.
Q_DECL_EXPORT bool GetNovaVersao();

// The handle the bridge uses before the main window exists (tests set it too).
Q_DECL_EXPORT void defineHandleQTX(HMODULE_QTX h);
}
