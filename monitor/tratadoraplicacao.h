#pragma once
// The main window's handler of the exceptions that reach the event loop: known failures
// (lost server, certificate, terminal network, printer) get their fixed message and, for
// the fatal ones, the end with their exit code; everything else goes to the error dialog.
// The decision is a pure function of the failure, so it can be checked by itself.
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>

class QWidget;

// Set when the first access violation is handled; later ones are ignored.
Q_DECL_EXPORT extern bool FInsideAccessViolation;

// What the classification reads of an exception.
struct Q_DECL_EXPORT TExcecaoClassificada {
    enum class Conexao { Nenhuma, Encerrada, Recusada, Credenciais };
    QString classe;
    QString mensagem;
    QStringList pilha;
    Conexao conexao = Conexao::Nenhuma; // the data layer's lost connection, by kind
    bool janelaPrincipal = true;        // the main window exists
    int personalizacao = 0;             // WP_PERSONALIZACAO_CODIGO

    static TExcecaoClassificada de(const std::exception &e, bool janelaPrincipal);
};

// The row that matched and what it does.
struct Q_DECL_EXPORT TDecisaoExcecao {
    enum class Acao { Nada, DialogoErro, Mensagem, Encerra, ErroInicializa };
    int linha = 0;
    Acao acao = Acao::Nada;
    QString mensagem;       // shown to the user (empty: none)
    QString detalhes;       // row 4: the "&Detalhes" text
    QString log;            // event-log detail after "ExitCode <n>\r"
    int codigo = -1;        // exit code, -1 when the shell goes on
    bool armaVigia = false; // the connection watchdog is armed first
};

class Q_DECL_EXPORT TTratadorAplicacao : public QObject {
    Q_OBJECT
public:
    // Owned by the main window; installs itself as the application's exception hook.
    explicit TTratadorAplicacao(QWidget *janelaPrincipal);
    ~TTratadorAplicacao() override;
    static TTratadorAplicacao *de(const QObject *janelaPrincipal);

    // The rows of the classification, first match wins.
    static TDecisaoExcecao decide(const TExcecaoClassificada &x);
    // The connection to the application server failed (refused or unreachable).
    static bool SocketErroDerivadoDoServidor(const std::exception &E);

    // Handles an exception that reached the event loop.
    void EventsTavexException(QObject *Sender, const std::exception &E);
    // Handles one without a main window (before it exists): rows 1 to 9, then row 11.
    static void trataSemJanela(const std::exception &E);
    // The active child window's deactivation handler runs when the application loses focus.
    void EventsTavexDeactivate(QObject *Sender);
    // The system beep switch: not performed on this platform (logged once).
    void AppOnActivate(QObject *Sender);
    void AppOnDeactivate(QObject *Sender);

private:
    static void executa(const TDecisaoExcecao &d, const std::exception &E, QWidget *janela);
    QWidget *m_janela;
    bool m_encerrando = false; // a fatal row waits for the user
};

// Entry the launcher's event loop calls for an exception nobody caught: the installed
// hook, or without one the handling of the time before the main window.
extern "C" Q_DECL_EXPORT void TavexExcecaoLacoEventos(QObject *sender, const std::exception *e);
// Entry the launcher's event loop calls, inside its catch block, for an exception of a type
// that is no std::exception: the process ends as after a fault (report, exit code 13).
extern "C" [[noreturn]] Q_DECL_EXPORT void TavexExcecaoDesconhecidaLacoEventos();
