#pragma once
// The error dialog and the error report: a failure nobody handled is shown to the user
// (plain box or the monitoring questionnaire), a picture of the screen is taken, and the
// report is left as a mail message file in the monitoring folder "mon" beside the
// executable. The shell calls it for exceptions that reach the event loop; the crash
// reporter program calls it for a fault signal of the shell.
#include <QByteArray>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// How much the user is asked: in mmDetalhado the questionnaire is also offered for
// ordinary exceptions. The shell never changes it; other packages may.
enum TModoMap { mmNormal, mmDetalhado };
Q_DECL_EXPORT extern TModoMap ModoMAP;

// What is known of a failure to report.
struct Q_DECL_EXPORT TFalhaRelatada {
    QString classe;          // class name shown with the message ("EAccessViolation")
    QString mensagem;        // the message the classification reads
    QStringList pilha;       // call stack, one frame per entry
    bool conversao = false;  // a conversion error (EConvertError)
    bool silenciosa = false; // a failure that is only reported, never shown
    QString retornoHttp;     // a web service's reply text, when the failure came from one
    bool fatal = false;      // the process is ending after a fault (the crash reporter's case)
    QByteArray imagemTela;   // a picture of the screen taken beforehand (JPEG); empty: taken now
    QString origem;          // where the report comes from when it is no process's own (heads the report)

    // From an exception object (class, message, the raise-time stack of the calling thread).
    static TFalhaRelatada de(const std::exception &e);
};

// The installation and session the report describes. The shell collects it; the crash
// reporter receives it serialised from the crashed shell.
struct Q_DECL_EXPORT TContextoRelatorio {
    int codCliente = 0;        // CodClienteMAP
    QString nomeCliente;       // NomClienteMAP
    QString versaoSis;         // VersaoSisMAP
    QString usuario;           // UserNameMAP
    QString sistema;           // name of the current system for the subject ("CONTÁBIL")
    int codsis = 0;            // WP_SISTEMA
    QString pastaExe;          // the executable's folder, with a trailing separator
    QStringList janelas;       // open child windows, "<name>: <caption>"
    QStringList temposInicio;  // "<step>: <ms> ms", the start-up steps of this process
    QString executavel;        // the shell's executable (full path)
    QRect telaJanela;          // the main window's screen (available area): the questionnaire is centred there
    // Filled by the crash reporter from the crash record; empty or 0 means this process's own.
    QByteArray acoes;          // the user's last actions (JSON)
    qint64 memoria = 0;        // resident memory in bytes
    qint64 processo = 0;       // process id

    // The current process's context (main thread only).
    static TContextoRelatorio coleta();
    QByteArray serializa() const;
    static TContextoRelatorio deserializa(const QByteArray &dados);
};

class Q_DECL_EXPORT TDialogoErro {
public:
    // The dialog and the report, without ending the process. Nested calls do nothing.
    // Answers whether the process must now end with exit code 13 (address or network fault).
    static bool mostra(const TFalhaRelatada &falha, const TContextoRelatorio &contexto);
    // The clock of the 5-minute throttle (an empty function: the system's clock).
    static void defineRelogio(std::function<QDateTime()> relogio);
    static QDateTime agora();
    // Waits until the reports being written in the background are written.
    static void aguardaEnvios();
    // A picture of the whole screen as JPEG (empty when none can be taken).
    static QByteArray capturaTela();
};

// Nobody is at the keyboard: the robot user or a running report sequence. For the lifetime
// of the object every dialog of the suite is suppressed (an unattended run that fails ends
// with its code, never waiting for a person); the previous state comes back after.
class Q_DECL_EXPORT TSemPessoa {
public:
    TSemPessoa();
    ~TSemPessoa();
    static bool agora();
    TSemPessoa(const TSemPessoa &) = delete;
    TSemPessoa &operator=(const TSemPessoa &) = delete;

private:
    bool m_antes;
};

// The dialog and report for an exception of this process; for an address or network
// fault it then writes the event-log line and ends the process with exit code 13.
Q_DECL_EXPORT void pShowMessageDlgAccessViolation(const std::exception &E);

// Writes one report into "<pastaExe>mon/" (temporary name, then renamed to its ".tmp"
// name; secrets scrubbed first). False, with a log line, when it could not be written.
Q_DECL_EXPORT bool pEnviaEmailErrosQTX(const QString &wMsg, const QString &wAVImg, const TContextoRelatorio &contexto);
