#pragma once
// Functions the component library exports by plain name. The suite's packages reach
// them through the host's bridge, which looks each one up at the moment of the call.
#include <QDateTime>
#include <QString>
#include <QStringList>

#define TAVEX_EXPORTA extern "C" Q_DECL_EXPORT

TAVEX_EXPORTA int GetCodigoUsuario();
TAVEX_EXPORTA int GetCodigoUsuarioIntranet();
TAVEX_EXPORTA QString GetNomeUsuario();
TAVEX_EXPORTA QString GetNomeCompletoUsuario();
TAVEX_EXPORTA int getGrupoUsuario();
TAVEX_EXPORTA bool IsGrupoMaster();
TAVEX_EXPORTA int GetSistema();
TAVEX_EXPORTA void SetSistema(int Value);
TAVEX_EXPORTA QString GetReferencia();
TAVEX_EXPORTA QString getPersonalizacao();
TAVEX_EXPORTA int getPersonalizacao_Codigo();
TAVEX_EXPORTA QString getPersonalizacao_Revenda();
TAVEX_EXPORTA QString GetVersaoBanco();
TAVEX_EXPORTA QString GetVersaoTavexEXEBanco();
TAVEX_EXPORTA bool getEhBaseTeste();
TAVEX_EXPORTA QDateTime GetUltimoBackup();
TAVEX_EXPORTA QDateTime GetUltimaManutencao();
TAVEX_EXPORTA bool GetUltimoBackupCorrompido();
TAVEX_EXPORTA QString GetUltimoBackupCorrompidoMsg();
TAVEX_EXPORTA bool GetTemNovaVersao();
TAVEX_EXPORTA bool GetNovaVersao();
TAVEX_EXPORTA void SetNovaVersaoVisualizada();
TAVEX_EXPORTA QString FormataTextoPadraoQTX(const QString &prTexto, bool prMaisculaAposPonto);
TAVEX_EXPORTA QStringList *getPrivilegios(QObject *Sender);
TAVEX_EXPORTA QString getJanelaCheck();
TAVEX_EXPORTA void SetJanelaCheck(const QString &prOpcaoJanela);
