#pragma once
// An embedded web view whose engine lives in a library of its own (libTavexNavegador.so),
// loaded the first time a view is asked for: a shell that never shows a page never maps
// the browser engine and its forty libraries.
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// A script the page runs in its main world, on the main frame only.
struct TRoteiroNavegador {
    QString nome;
    QString codigo;
    bool aoCriarDocumento = false; // at the document's creation; otherwise once it is ready
};

// What a view is made with: its settings and the news it hands back.
struct TOpcoesNavegadorWeb {
    QString nomeObjeto;
    bool javascript = true;
    bool conteudoLocalAcessaArquivos = true;
    bool semMenuDeContexto = false;
    // Empty: the process's default profile. Otherwise one profile per folder for the whole
    // process (named nomePerfil), its cache and storage in that folder.
    QString pastaPerfil;
    QString nomePerfil;
    QList<TRoteiroNavegador> roteiros;
    std::function<void(const QString &)> aoMensagemDoConsole;
    std::function<void(const QUrl &)> aoPedirNovaJanela; // the address; nothing is opened
    std::function<void()> aoRecusarJanela;               // a new tab, pop-up or window refused
    std::function<void(bool carregando)> aoMudarCarga;   // load started / finished
    std::function<void()> aoFalharCarga;                 // a load failed (not one replaced or stopped)
    std::function<void(const QString &)> aoPassarSobreLink;
    std::function<void()> aoPedirFechamento;             // the page asked to close its window
    // A download the page started, with the name it gave (from outside): answers the path to
    // save it to, or empty to refuse it. Without it every download is refused.
    std::function<QString(const QString &nomeSugerido)> aoPedirDownload;
    // Whether a page may go where a link, a form or a redirect leads (not the addresses the
    // shell loads itself, nor a jump inside the same page). The host sets the shell's link
    // policy here when the caller leaves it empty.
    std::function<bool(const QUrl &)> aoNavegarPorLink;
};

// The view's controls, whatever engine stands behind it.
class INavegadorWeb {
public:
    virtual ~INavegadorWeb() = default;
    virtual QWidget *visao() = 0;
    virtual void carrega(const QUrl &endereco) = 0;
    virtual void mostraHtml(const QString &html) = 0;
    virtual void para() = 0;
    // Asks the page to close; a "leave this page?" question it asks meanwhile is answered yes.
    virtual void fechaPagina() = 0;
};

// A view inside pai, or nullptr when the engine cannot be had (built without it, its library
// missing or refused: the reason goes to the text log once). The view belongs to pai.
Q_DECL_EXPORT QWidget *criaNavegadorWeb(QWidget *pai, const TOpcoesNavegadorWeb &opcoes);
// Whether the engine's library is in the installation (looked at, not loaded).
Q_DECL_EXPORT bool navegadorWebInstalado();
// The controls of a view made by criaNavegadorWeb; nullptr for any other widget or none.
Q_DECL_EXPORT INavegadorWeb *navegadorDe(QWidget *visao);

// The name of the view's property that carries its controls, shared with the engine's library.
inline constexpr char kPropriedadeNavegadorWeb[] = "tavexNavegadorWeb";
// The engine library's one entry: makes the view and returns it.
using TCriaNavegadorWeb = QWidget *(*)(QWidget *pai, const TOpcoesNavegadorWeb *opcoes);
inline constexpr char kFuncaoCriaNavegadorWeb[] = "TavexNavegador_Cria";
