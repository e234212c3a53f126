/*
 * Reports waiting work by reading the count stored for a kind in TPENDENCIAS_TAREFAS, with one
 * query per call. The boolean getters go through pendente, which tests for a count above zero; the
 * others hand on the number itself, as text or as an int. The regional-settings getter stands
 * apart and lists rows of TPENDENCIA_CONFIG_REG.
 */
#include "metodosexported_tarefas.h"

#include <QStringList>

#include "sqlmgr.h"

int quantidadePendente(const QString &tipo)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDQUANTIDADE FROM TPENDENCIAS_TAREFAS WHERE BDTIPO = :tipo");
    q->bind("tipo", tipo);
    q->Open();
    // A null count also ends up as 0, through toInt.
    return q->IsEmpty() ? 0 : q->FN("BDQUANTIDADE").toInt();
}

namespace {
bool pendente(const char *tipo) { return quantidadePendente(QString::fromLatin1(tipo)) > 0; }
}

// The literals here and below are matched against BDTIPO, so a misspelt one raises no error: its
// getter just answers false or 0.
bool getTarefaUsuario() { return pendente("TarefasUsuario"); }
// The count as text: "0" when nothing waits, not an empty string.
QString GetNotaMirant() { return QString::number(quantidadePendente("NotasMirant")); }
QString GetArquivosMirantDirect() { return QString::number(quantidadePendente("NotasMirantDirect")); }
bool GetArquivosImpPirex() { return pendente("ArquivosImpPirex"); }
bool GetArquivosPirexErros() { return pendente("ArquivosPirexErros"); }
bool GetPreviaRescPirexErro() { return pendente("PreviaRescPirex"); }
bool GetDepreciaFaltanteProc() { return pendente("DepreciacaoAutomatica"); }
bool GetEventoseSocialProc() { return pendente("EventoseSocial"); }
bool GetTarefasAutomaticasProc() { return pendente("TarefasAutomaticas"); }
bool GetProcessandoFenda() { return pendente("ProcessosFenda"); }
bool GetExportacoesDashboard() { return pendente("Dashboard"); }
bool GetEmailFinanceiroVencendo() { return pendente("EmailFinanceiroVencendo"); }
bool GetOmieLancProntos() { return pendente("OmieLancProntos"); }
bool GetParcelasTributosAtrasadas() { return pendente("ParcelasTributosAtrasadas"); }
bool getPossuiDCTFWEBNaoIntegrada() { return pendente("DCTFWebNaoIntegrada"); }
bool getPossuiAuditoriaFolha() { return pendente("AuditorFolha"); }
bool GetEvtErroReinf() { return pendente("EvtReinf"); }
bool getTarefaWeb() { return pendente("TarefasWeb"); }
int getPossuiCertificadosVencendoOuVencidos() { return quantidadePendente("CertificadosVencidos"); }

QString getPendenciaConfiguracaoRegionalTavex()
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDMICRO, BDUSUARIO FROM TPENDENCIA_CONFIG_REG ORDER BY BDMICRO, BDUSUARIO");
    q->Open();
    // Rows PC1/ana and PC2/rui give two lines with no line break after the last; no rows give an
    // empty string.
    QStringList linhas;
    for (q->First(); !q->Eof(); q->Next())
        linhas << q->FN("BDMICRO").toString().trimmed() + "/" + q->FN("BDUSUARIO").toString().trimmed();
    return linhas.join('\n');
}
