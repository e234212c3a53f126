#pragma once
// Base of the exception handler objects that plug-ins install: it sees every exception
// raised in the process, decides what deserves monitoring and writes monitoring messages
// into the folder "mon" beside the executable.
#include <QString>
#include <QStringList>
#include <exception>

#include "monitoramento_mail.h"
#include "rastreio.h"

class QObject;

class Q_DECL_EXPORT TTratadorExcecoesDeriva {
public:
    // The monitoring folder "mon" below the executable's folder, with a trailing separator
    // and "servidor" as a folder name replaced by "modulos".
    QString FPasta;
    // Exception classes that never produce monitoring (exact classes).
    TClassArray FExcecoesNaoGerarMonitoramento;
    // The installation's identity, filled by the deriving plug-in.
    int FPersonalizacao = 0;
    QString FPersonalizacaoNome;
    QString FSituacaoCliente;
    QString FVersao;
    QString FSistema;
    // End the process at once (exit code 1) when memory runs out.
    bool FFecharEmCasoDeOutOfMemory = false;

    // Starts the custom exception tracking.
    TTratadorExcecoesDeriva();

    // The application's exception hook when it had none; does nothing here.
    virtual void tratadorExcecoesHandleException(QObject *Sender, const std::exception &E);
    // Whether the object's exact class is one that never produces monitoring.
    virtual bool ehExcecaoQueNaoDeveGerarMonitoramento(const std::exception &prObjExcecao) const;
    // Every exception raised in the process, at raise time, with its call stack.
    virtual void GerouExcessao(const std::exception &ExceptObj, void *ExceptAddr, bool OSException,
                               void *BaseOfStack, const QStringList &prClassStack) = 0;
    // Whether the exception goes to the exceptions folder outside debug mode.
    virtual bool PrecisaLogarErroPastaExcecao(const std::exception &prException);
    // Stops the custom exception tracking.
    virtual ~TTratadorExcecoesDeriva();

    // Writes one monitoring message into FPasta, unless the customer's situation or the
    // personalisation rules it out. Without prCallStack, the stack is the current one
    // (prCreateCallStack) or that of the last exception.
    void LogExcessao(const QString &prErro, const QString &prCallStack = QString(), bool prCreateCallStack = false,
                     const TComplementaMonitoramentoProc &prComplemento = {});
    // Access violations, invalid pointers and script failures, subclasses included.
    bool excecaoQueSempreDeveGerarMonitoramento(const std::exception &prObjExcecao) const;

    TTratadorExcecoesDeriva(const TTratadorExcecoesDeriva &) = delete;
    TTratadorExcecoesDeriva &operator=(const TTratadorExcecoesDeriva &) = delete;
};
