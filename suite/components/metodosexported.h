#pragma once
// Functions the component library exports by plain name. The suite's packages reach
// them through the host's bridge, which looks each one up at the moment of the call.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "qtxtypes.h"

class QAbstractButton;
class QObject;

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
// Whether the database is the maker's automated-test base (parameter BASEAUTOTESTES "TRUE").
TAVEX_EXPORTA bool GetBaseAutoTestes();
TAVEX_EXPORTA QDateTime GetUltimoBackup();
TAVEX_EXPORTA QDateTime GetUltimaManutencao();
TAVEX_EXPORTA bool GetUltimoBackupCorrompido();
TAVEX_EXPORTA QString GetUltimoBackupCorrompidoMsg();
TAVEX_EXPORTA QDateTime GetUltimoBackupCorrompidoData();
TAVEX_EXPORTA bool GetUltimoBackupCorrompidoNoBKP();
TAVEX_EXPORTA bool GetTemNovaVersao();
TAVEX_EXPORTA bool GetNovaVersao();
TAVEX_EXPORTA void SetNovaVersaoVisualizada();
TAVEX_EXPORTA QString FormataTextoPadraoQTX(const QString &prTexto, bool prMaisculaAposPonto);
TAVEX_EXPORTA QStringList *getPrivilegios(QObject *Sender);
TAVEX_EXPORTA QString getJanelaCheck();
TAVEX_EXPORTA void SetJanelaCheck(const QString &prOpcaoJanela);
TAVEX_EXPORTA void CarregaFormParamsObj(const QString &prFormulario, QObject *prSender, const TListaObj &prLista);
// The report files of a system and kind (0 and 2 reports, 1 integrations, 4 queries).
TAVEX_EXPORTA TListaRelatorios *getReportMenu(int Sistema, int TipRel);
// The company button the host keeps up to date with the selected company.
TAVEX_EXPORTA void SetEmpresaControl(QAbstractButton *prControlEmpresaPadrao);
// The main window's menu-reload handler, for plug-ins that change what a user may see.
TAVEX_EXPORTA void SetRechargerMenu(const std::function<void(QObject *)> &Value);
// Plug-ins ask the shell for another system (by its TTypeSistema ordinal).
TAVEX_EXPORTA void SetTrocaModulo(const std::function<void(int)> &Value);
TAVEX_EXPORTA void TrocaModulo(int prSistema);
// Calls the menu-reload handler handed over by the host, if any.
Q_DECL_EXPORT void recarregaMenuHost(QObject *sender);
