#pragma once
// The pending work of each kind, as the component library reports it to the shell's
// poll. Each kind is a row of TPENDENCIAS_TAREFAS (count above 0: something waits).
#include <QString>

#include "metodosexported.h"

TAVEX_EXPORTA bool getTarefaUsuario();
TAVEX_EXPORTA QString GetNotaMirant();
TAVEX_EXPORTA QString GetArquivosMirantDirect();
TAVEX_EXPORTA bool GetArquivosImpPirex();
TAVEX_EXPORTA bool GetArquivosPirexErros();
TAVEX_EXPORTA bool GetPreviaRescPirexErro();
TAVEX_EXPORTA bool GetDepreciaFaltanteProc();
TAVEX_EXPORTA bool GetEventoseSocialProc();
TAVEX_EXPORTA bool GetTarefasAutomaticasProc();
TAVEX_EXPORTA bool GetProcessandoFenda();
TAVEX_EXPORTA bool GetExportacoesDashboard();
TAVEX_EXPORTA bool GetEmailFinanceiroVencendo();
TAVEX_EXPORTA bool GetOmieLancProntos();
TAVEX_EXPORTA bool GetParcelasTributosAtrasadas();
TAVEX_EXPORTA bool getPossuiDCTFWEBNaoIntegrada();
TAVEX_EXPORTA bool getPossuiAuditoriaFolha();
TAVEX_EXPORTA bool GetEvtErroReinf();
TAVEX_EXPORTA bool getTarefaWeb();
TAVEX_EXPORTA int getPossuiCertificadosVencendoOuVencidos();
// "micro/user" of every computer whose regional settings are wrong, one a line.
TAVEX_EXPORTA QString getPendenciaConfiguracaoRegionalTavex();

// The count recorded for a kind (0 when it has no row).
Q_DECL_EXPORT int quantidadePendente(const QString &tipo);
