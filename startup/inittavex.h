#pragma once
// The package initialiser: loads the suite's base packages at start-up, prepares the
// process while the main window is created (formats, writable folders), publishes
// the installation's identity after sign-in, and offers the unattended host's steps.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "qtxtypes.h"

class QObject;
class TGauge;

// Package handles; 0 while the package is not loaded.
Q_DECL_EXPORT extern HMODULE_QTX HQTX, HMQTX, HConnection, HVarel, HOrni, HLaluR, HEF, HRH, HFolha,
    HControles, HOrcamento, HProtocolos, HIntegracao, HTemporizador, HGestorImpostos, HCentralNotificacoes,
    HFinanceiro, HFinanceiroContabilidade, HAuditoria, HPonto, HSST, HFenda, HBI, HQTX2;

class Q_DECL_EXPORT TInitPacotes {
public:
    // The handle variables and their package files, in registration order.
    static QList<QPair<HMODULE_QTX *, QString>> paresHandles();

    void LoadPackages(QObject *AOwner, TGauge *prBarraProgresso);
    void FormCreateEvent();
    void AtribuiVariaveisGlobais();
    static void CriaArquivoConexaoComServidor(QObject *AOwner);
    void LoadAutomatico(QObject *AOwner);
    bool LiberarFuncoesPush(QObject *AOwner);
    void EnviarMensagemLogServidor(const QString &AMensagem);
    static void TestLeituraGravacao(const QString &prDir);
    // Sets the sticky bit on the folder of the installation's picture bundles (when ours).
    static void fixaPastaDeBibliotecas(const QString &pasta);

    // Start-up verifications: each returns when its condition holds and raises its own
    // exception class otherwise.
    void VerificaHoraServidor();
    // The same question on a connection of its own, off the window's thread: divergente
    // gets the message when the days differ, on the context's thread while it is there.
    // A failure of the question reaches the application's handler.
    static void VerificaHoraServidor(QObject *contexto, std::function<void(const QString &mensagem)> divergente);
    void VerificaSeVirouBaseTeste();
    void VerificaUltimoBackup();
    void VerificaBackupCorrompido();
    void VerificaUltimoBackupMsg();
    void VerificaUltimoBackupDoisMeses();
    void VerificaUltimoBackupManutencaoEspaco();
    void VerificaVersaoExeBanco();
    // Shows the server's start-up messages; "fechar" ends the process with exit code 31.
    void VerificaMensagensInicializacao(QObject *AOwner);
    static void tentaAplicarConfiguracaoRegionalCorreta();

    // The rules behind the verifications, for a given moment.
    static bool backupFeito(const QDateTime &ultimo);
    static bool backupAtrasado(const QDateTime &ultimo, const QDateTime &agora);
    static bool manutencaoVencida(const QDateTime &ultima, const QDate &hoje);
    static bool diaDiferenteDoServidor(const QDateTime &servidor, const QDateTime &local);
    static QString mensagemSemBackup(const QDateTime &ultimo);
    // The process runs under the component library's load-test generator.
    static bool ChamadoPorGeradorTestesCarga();
    // The subfolders of the executable's folder that must be writable, in test order.
    static const QStringList &pastasTestadas();

    QString VersaoBanco() const { return FVersaoBanco; }
    void setVersaoBanco(const QString &v) { FVersaoBanco = v; }
    int CodClienteMAP() const { return FCodClienteMAP; }
    void setCodClienteMAP(int v) { FCodClienteMAP = v; }
    QString NomClienteMAP() const { return FNomClienteMAP; }
    void setNomClienteMAP(const QString &v) { FNomClienteMAP = v; }
    QString VersaoSisMAP() const { return FVersaoSisMAP; }
    void setVersaoSisMAP(const QString &v) { FVersaoSisMAP = v; }
    QString UserNameMAP() const { return FUserNameMAP; }
    void setUserNameMAP(const QString &v) { FUserNameMAP = v; }
    QString NomeExe() const { return FNomeExe; }
    void setNomeExe(const QString &v) { FNomeExe = v; }

private:
    QString FVersaoBanco;
    int FCodClienteMAP = 0;
    QString FNomClienteMAP;
    QString FVersaoSisMAP;
    QString FUserNameMAP;
    QString FNomeExe;
};

Q_DECL_EXPORT QString fGetComputerNetName();
Q_DECL_EXPORT QString fGetUserName();
Q_DECL_EXPORT QString fSohNumeros(const QString &prStr);
Q_DECL_EXPORT QString fSohLetras(const QString &prStr);
