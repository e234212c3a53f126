#pragma once
// The process-wide user context shared by the host and every plug-in, and the
// operations that fill it.
#include <QList>
#include <QString>

#include "qtxtypes.h"

class QAbstractButton;
class QObject;
class TClassTemporizador;

Q_DECL_EXPORT extern int WP_CODIGOUSUARIO;
Q_DECL_EXPORT extern QString WP_NOMEUSUARIO;
Q_DECL_EXPORT extern QString WP_NOMECOMPLETOUSUARIO;
Q_DECL_EXPORT extern int WP_CODIGOUSUARIOINTRANET;
Q_DECL_EXPORT extern int WP_GRUPOUSUARIO;
Q_DECL_EXPORT extern bool WP_GRUPO_MASTER;
Q_DECL_EXPORT extern int WP_EMPRESA;
Q_DECL_EXPORT extern QString WP_NOMEEMPRESA;
Q_DECL_EXPORT extern int WP_REFERENCIA;
Q_DECL_EXPORT extern QString WP_DATA_ATUAL;
Q_DECL_EXPORT extern int WP_SISTEMA;
Q_DECL_EXPORT extern int WP_SISTEMAPADRAO_USUARIO;
Q_DECL_EXPORT extern QString WP_PERSONALIZACAO;
Q_DECL_EXPORT extern int WP_PERSONALIZACAO_CODIGO;
Q_DECL_EXPORT extern QString WP_PERSONALIZACAO_REVENDA;
Q_DECL_EXPORT extern QString WP_CLIENTE_SITUACAO;
Q_DECL_EXPORT extern QString WP_VERSAO_TAVEX;
Q_DECL_EXPORT extern bool WP_USUARIO_ROBO;
Q_DECL_EXPORT extern bool WP_SEQUENCIARELATORIO;
Q_DECL_EXPORT extern QString WP_RETORNO_OMIE; // the last answer of the Omie integration
Q_DECL_EXPORT extern bool WP_IMPRESSORA_ATIVA;
// The finance system's selected customers (the last is the current one) and its name.
Q_DECL_EXPORT extern QList<int> WP_CLI_FINANCEIRO;
Q_DECL_EXPORT extern QString WP_NOMECLIENTE;
Q_DECL_EXPORT extern bool WP_EXECUTANDO_PROCESSO;
Q_DECL_EXPORT extern int WP_CODIGOUSUARIO_FENDA;
Q_DECL_EXPORT extern bool WP_USUARIO_BLOQUEADO_SEM_LOGINSENHA_ACS;
Q_DECL_EXPORT extern QString WP_NOMEUSUARIO_QTX;
Q_DECL_EXPORT extern bool WP_PODE_VER_LOG_EXECUCAO;
Q_DECL_EXPORT extern QList<int> WP_PERMISSOES_WEB;
// The work timer; null until the main window creates it (never in the console service).
Q_DECL_EXPORT extern TClassTemporizador *WP_TEMPORIZADOR;

// Host helpers around the user context.
class Q_DECL_EXPORT TPublicas {
public:
    // CODSIS of a system, and the system of a CODSIS (tsTavex for codes of no system).
    static int GetSistema(TTypeSistema sistema);
    static TTypeSistema GetSistema(int codsis);
    static void SetEmpresa(QObject *owner, int empresa, const QString &nome);
    // The company button in the finance system: the customer at that index of the list.
    static void SetCliente(QObject *owner, const QList<int> &clientes, const QString &nome, int indice);
    // Loads the user's row into the context; false when the user does not exist.
    static bool SetCodigoUsuario(QObject *owner, int codigo);
    static void setPersonalizacao(QObject *owner);
    // Clears the user part of the context (before a new sign-in).
    static void limpaUsuario();
    // The button that shows the selected company; SetEmpresa keeps its caption.
    static void defineBotaoEmpresa(QAbstractButton *botao);
};
