/*
 * Turns an exception that reached the event loop into a message, an error dialog, a start-up error
 * or the end of the process. TExcecaoClassificada::de takes a snapshot of the exception, decide
 * picks the outcome from that snapshot without showing anything, and executa carries it out. With
 * a main window, the object installs itself as the application's exception hook and also follows
 * activation changes; when no hook takes the exception, trataSemJanela goes the same way without a
 * window.
 */
#include "tratadoraplicacao.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "aplicacao.h"
#include "conexaoperdida.h"
#include "constsqtxglobal.h"
#include "dialogoerro.h"
#include "dialogos.h"
#include "encerramento.h"
#include "erro_inicializa.h"
#include "falhas.h"
#include "gravalog.h"
#include "nomesistema.h"
#include "publicas.h"
#include "rastreio.h"
#include "vigiaconexao.h"

// Raised before the access violation dialog opens, so that another violation arriving while it is
// on screen does not open a second one.
bool FInsideAccessViolation = false;

namespace {
QString sistema(const QString &texto) { return TControleNomeSistema::getTextoSubstituindoSistema(texto); }

// A decision after which the program goes on; linha is the number of the rule in decide that
// matched.
TDecisaoExcecao segue(int linha, const QString &mensagem)
{
    TDecisaoExcecao d;
    d.linha = linha;
    d.acao = TDecisaoExcecao::Acao::Mensagem;
    d.mensagem = mensagem;
    return d;
}

// A decision that ends the process with codigo. armaVigia asks executa to start the connection
// watcher's closing timer before anything is shown.
TDecisaoExcecao fatal(int linha, int codigo, const QString &mensagem, const QString &log, bool armaVigia)
{
    TDecisaoExcecao d;
    d.linha = linha;
    d.acao = TDecisaoExcecao::Acao::Encerra;
    d.mensagem = mensagem;
    d.log = log;
    d.codigo = codigo;
    d.armaVigia = armaVigia;
    return d;
}

QString impressora()
{
    return sistema(
        "Existe algum problema com sua impressora que está impedindo que o #SISTEMA# funcione corretamente.\r"
        "Para resolver siga as orientações abaixo:\r\r"
        " 1) No Windows, clique em INICIAR => CONFIGURAÇÕES => DISPOSITIVOS => IMPRESSORAS E SCANNERS;\r\r"
        " 2) Selecione OUTRA impressora (Exemplo: MICROSOFT PRINT TO PDF);\r\r"
        " 3) Clique em GERENCIAR e por fim DEFINIR COMO PADRÃO;\r\r"
        " 4) Ao finalizar esses procedimentos feche e abra novamente o #SISTEMA#;\r\r"
        "Caso não resolva o problema, então será necessário desinstalar e instalar a impressora.");
}
}

TExcecaoClassificada TExcecaoClassificada::de(const std::exception &e, bool janelaPrincipal)
{
    TExcecaoClassificada x;
    x.classe = nomeClasseRastreio(e);
    x.mensagem = mensagemExcecao(e);
    x.pilha = TJCLExceptLogger_QTX::pilhaLocalAtual();
    // The first matching type wins; an exception of none of the three leaves conexao at its
    // default, and decide then has only the message text to go by.
    if (dynamic_cast<const ECredenciaisRecusadas *>(&e)) x.conexao = Conexao::Credenciais;
    else if (TTratadorAplicacao::SocketErroDerivadoDoServidor(e)) x.conexao = Conexao::Recusada;
    else if (dynamic_cast<const EConexaoPerdida *>(&e)) x.conexao = Conexao::Encerrada;
    x.janelaPrincipal = janelaPrincipal;
    x.personalizacao = WP_PERSONALIZACAO_CODIGO;
    return x;
}

bool TTratadorAplicacao::SocketErroDerivadoDoServidor(const std::exception &E)
{
    return dynamic_cast<const EConexaoRecusada *>(&E) != nullptr;
}

// The rules are tried from top to bottom and the first match wins, so their order matters: a text
// with both "Access violation" and "Connection closed gracefully" gives rule 1, not 3. Tests on M
// ignore case, those on m need the exact letters. A new rule must stand above the final fallback
// and have its own linha.
TDecisaoExcecao TTratadorAplicacao::decide(const TExcecaoClassificada &x)
{
    using C = TExcecaoClassificada::Conexao;
    const QString &m = x.mensagem;
    const QString M = m.toUpper();
    if (M.contains("ACCESS VIOLATION")) {
        TDecisaoExcecao d;
        d.linha = 1;
        d.acao = TDecisaoExcecao::Acao::DialogoErro;
        return d;
    }
    // The word is a marker inside the message, cut out before showing: "CONFIGURAWEB porta 80"
    // appears as the fixed text followed by "porta 80".
    if (M.contains("CONFIGURAWEB"))
        return segue(2, QString::fromUtf8(Uconstsqtxglobal::c_msg__SocketErro_configuraWEB) + "\r\r" +
                            QString(m).remove("CONFIGURAWEB "));
    if (M.contains("CONNECTION CLOSED GRACEFULLY") || x.conexao == C::Encerrada) {
        const QString texto = sistema("O #SISTEMA# perdeu conexão com o servidor de aplicação e será encerrado.");
        return fatal(3, 1, texto, texto, true);
    }
    if (m.contains("Connection cannot be nil.  Make sure the connection has been opened.") || x.conexao == C::Recusada) {
        const QString c10060 = QString::fromUtf8(Uconstsqtxglobal::c_msg__SocketErro_10060);
        TDecisaoExcecao d = fatal(4, 2, c10060 + "\r\n" + m, c10060, true);
        // Filling detalhes is what makes executa offer the "Detalhes" button; the other rules
        // leave it empty. The log gets only the fixed text.
        d.detalhes = "Erro original: " + x.classe + " - " + m + "\r\nDetalhes: \r";
        for (const QString &linha : x.pilha) d.detalhes += "\r" + linha;
        return d;
    }
    if (m.contains("Authentication manager rejected user credentials") || x.conexao == C::Credenciais) {
        const QString texto = sistema("O GerenciadorQTX não está aberto no servidor de aplicação. Você deve mantê-lo "
                                      "aberto para poder entrar no #SISTEMA#.");
        return fatal(5, 3, texto, texto, true);
    }
    if (M.contains("CERTIFICADO A3") && M.contains("80090020"))
        return segue(6, "Não foi possível acessar o certificado a3, certifique-se que o certificado está acessível "
                        "para a máquina e usuário local (o certificado a3 não pode ser compartilhado em wts).");
    if (m.contains("Invalid stream format"))
        return segue(7, "Existe algum problema com a rede deste terminal (" + m +
                            "). Tente rodar essa rotina no servidor, se funcionar é algum problema na rede do "
                            "terminal, verifique a rede do terminal");
    // The maker's own installation (code 50) does not get the printer advice.
    if (m.contains("Canvas does not allow drawing") && x.personalizacao != 50) return segue(8, impressora());
    // The two parts are sought separately, so "External exception C0000006" matches whatever
    // stands between them. Unlike rules 3 to 5, this ending does not arm the watcher.
    if (M.contains("EXTERNAL EXCEPTION") && M.contains("C0000006")) {
        const QString texto =
            sistema("Houve um problema na rede e o #SISTEMA# perdeu a conexão com o servidor, o sistema será encerrado.");
        return fatal(9, 13, texto, texto, false);
    }
    // No rule matched: with a main window the error dialog opens (10), without one the failure
    // counts as a start-up error (11).
    TDecisaoExcecao d;
    d.linha = x.janelaPrincipal ? 10 : 11;
    d.acao = x.janelaPrincipal ? TDecisaoExcecao::Acao::DialogoErro : TDecisaoExcecao::Acao::ErroInicializa;
    d.mensagem = m;
    return d;
}

TTratadorAplicacao::TTratadorAplicacao(QWidget *janelaPrincipal) : QObject(janelaPrincipal), m_janela(janelaPrincipal)
{
    setObjectName("FTratadorAplicacao");
    // Passing this as the owner lets the destructor withdraw the hook through limpaDe, since the
    // lambda holds a pointer to the object.
    TApplicationOnException::define([this](QObject *s, const std::exception &e) { EventsTavexException(s, e); }, this);
    // In an application without a graphical interface the cast gives null and activation is simply
    // not followed.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState estado) {
            if (estado == Qt::ApplicationActive) AppOnActivate(this);
            else if (estado == Qt::ApplicationInactive) {
                EventsTavexDeactivate(this);
                AppOnDeactivate(this);
            }
        });
}

TTratadorAplicacao::~TTratadorAplicacao() { TApplicationOnException::limpaDe(this); }

// Finds the handler by the object name set in the constructor, among direct children only;
// changing the name or the parent makes this return null.
TTratadorAplicacao *TTratadorAplicacao::de(const QObject *janelaPrincipal)
{
    return janelaPrincipal
               ? janelaPrincipal->findChild<TTratadorAplicacao *>("FTratadorAplicacao", Qt::FindDirectChildrenOnly)
               : nullptr;
}

void TTratadorAplicacao::EventsTavexException(QObject *, const std::exception &E)
{
    // An unattended run's failure ends (or goes on) without waiting for anybody.
    const TSemPessoa semPessoa;
    const TExcecaoClassificada x = TExcecaoClassificada::de(E, m_janela != nullptr);
    // While a fatal message waits, later failures (the same lost server, mostly) only go to the log.
    if (m_encerrando) {
        TGravaLogArquivoTXT::setLog("Erro durante o encerramento: " + x.classe + " - " + x.mensagem);
        return;
    }
    if (TApplicationUtil::fTemParametroEXE("/showexcept"))
        MsgOK("Exceção: " + x.classe + " - " + x.mensagem + "\r\n" + x.pilha.join("\r\n"));
    const TDecisaoExcecao d = decide(x);
    // Set before executa, because the fatal message runs its own event loop and further exceptions
    // can come in through this method while it is open.
    m_encerrando = d.acao == TDecisaoExcecao::Acao::Encerra;
    executa(d, E, m_janela);
}

// Classifies with no main window, so an exception that matches no rule ends in rule 11 instead of
// 10.
void TTratadorAplicacao::trataSemJanela(const std::exception &E)
{
    const TSemPessoa semPessoa;
    const TExcecaoClassificada x = TExcecaoClassificada::de(E, false);
    if (TApplicationUtil::fTemParametroEXE("/showexcept"))
        MsgOK("Exceção: " + x.classe + " - " + x.mensagem + "\r\n" + x.pilha.join("\r\n"));
    executa(decide(x), E, nullptr);
}

void TTratadorAplicacao::executa(const TDecisaoExcecao &d, const std::exception &E, QWidget *janela)
{
    using A = TDecisaoExcecao::Acao;
    switch (d.acao) {
    case A::Nada: return;
    case A::DialogoErro:
        // Only rule 1 is held to one dialog at a time; rule 10 opens the same dialog without
        // touching the flag.
        if (d.linha == 1) {
            if (FInsideAccessViolation) return;
            FInsideAccessViolation = true;
        }
        pShowMessageDlgAccessViolation(E);
        return;
    case A::Mensagem: MsgOK(d.mensagem); return;
    case A::ErroInicializa: ShowErroInicializa(d.mensagem, "TfrTavex.Create");
    case A::Encerra:
        // Armed ahead of the message, which blocks until somebody answers it.
        if (d.armaVigia)
            if (TVigiaConexao *v = TVigiaConexao::de(janela)) v->AtivaTimerClose();
        if (!d.detalhes.isEmpty()) {
            const int botao = Dialogos::mostra(TMsgDlgType::mtInformation, "Informação", d.mensagem,
                                               {"&OK", "&Detalhes"});
            if (botao == 1) Dialogos::mostra(TMsgDlgType::mtInformation, "Informação", d.detalhes, {"OK"});
            // The message was already shown above with its two buttons, so the ending receives an
            // empty one and does not repeat it.
            TEncerraTavex::encerra(TEncerramento{d.codigo, {}, d.log, true});
        }
        TEncerraTavex::encerra(TEncerramento{d.codigo, d.mensagem, d.log, true});
    }
}

void TavexExcecaoLacoEventos(QObject *sender, const std::exception *e)
{
    if (!e) return;
    // dispara returns false when no hook handled the exception, as before the main window's
    // handler exists; the windowless path then takes over.
    if (!TApplicationOnException::dispara(sender, *e)) TTratadorAplicacao::trataSemJanela(*e);
}

// Must run inside a catch block, where the runtime still knows the current exception's type; with
// none, the name stays "desconhecido". For throw 42 the raw name "i" is turned into "int".
void TavexExcecaoDesconhecidaLacoEventos()
{
    const std::type_info *tipo = abi::__cxa_current_exception_type();
    QString nome = QStringLiteral("desconhecido");
    if (tipo) {
        int estado = 0;
        char *d = abi::__cxa_demangle(tipo->name(), nullptr, nullptr, &estado);
        nome = QString::fromUtf8(estado == 0 && d ? d : tipo->name());
        // The demangled name was allocated with malloc, hence free; nome already holds its own
        // copy, and a null d after a failed conversion does no harm.
        std::free(d);
    }
    TFalhasSinal::encerraComFalha(nome, QStringLiteral("Exceção de tipo desconhecido (%1) chegou ao laço de eventos").arg(nome));
}
