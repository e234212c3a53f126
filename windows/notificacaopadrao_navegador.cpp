// The toast's body as a web page or a video in the embedded browser, with the plain
// label standing in whenever the browser is switched off or fails.
#include "notificacaopadrao.h"

#include <QLabel>
#include <QLayout>
#include <QTimer>

#include "centralajuda.h"
#include "navegadorembutido.h"
#include "navegadorweb.h"
#include "politicalinks.h"

namespace {
// Pages post their messages as the other browser's pages do; here they travel as console
// lines with this mark.
const QString kMarcaMensagem = QStringLiteral("tavex-webview-mensagem:");

// Gives the page a chrome.webview.postMessage only where it has none. The prefix must stay equal
// to kMarcaMensagem: postMessage("TerminouVideo") is logged as
// "tavex-webview-mensagem:TerminouVideo", and CreateBrowser strips the mark before passing the
// message on.
const char *const kPonteMensagens =
    "(function(){window.chrome=window.chrome||{};if(!window.chrome.webview){window.chrome.webview={"
    "postMessage:function(m){console.log('tavex-webview-mensagem:'+String(m));}};}})();";

// A transparent layer above the whole page catches the first click, reports it and removes itself.
// That click does not reach the page's own controls; later ones do.
const char *const kCamadaPrimeiroClique =
    "const overlay = document.createElement(\"div\");overlay.style.position=\"fixed\";overlay.style.left=\"0\";"
    "overlay.style.top=\"0\";overlay.style.width=\"100%\";overlay.style.height=\"100%\";"
    "overlay.style.zIndex=\"999999\";overlay.style.background=\"rgba(0,0,0,0)\";overlay.onclick=function(){  "
    "window.chrome.webview.postMessage(\"PrimeiroClique\");  overlay.remove();};document.body.appendChild(overlay);";

// Watches the first video element present when the script runs; on a page without one it does
// nothing.
const char *const kAvisoFimVideo =
    "var videoRodando = document.querySelector(\"video\");if(videoRodando){  "
    "videoRodando.addEventListener(\"ended\", function(){    window.chrome.webview.postMessage(\"TerminouVideo\");  "
    "});}";
}

void TfrNotificacaoPadrao::MostraCorpoSemNavegador()
{
    WVWindowParent1->hide();
    lbCorpo->show();
}

void TfrNotificacaoPadrao::CreateBrowser()
{
    // One browser per toast. After an attempt that created no view the pointer is still null, so a
    // later call tries again.
    if (WVBrowser1) return;
    if (navegadorEmbutidoDesativado(false)) {
        MostraCorpoSemNavegador();
        return;
    }
    // The page and the video pass the link policy; a refused one leaves the plain body.
    const QString origem = QStringLiteral("notificação");
    // Tells a refused address from one that was never given: with neither address set, the browser
    // is still created, but empty.
    bool recusado = false;
    if (!FURLLoadVideoVimeoSemControles.isEmpty() &&
        TPoliticaLinks::confere(QUrl(FURLLoadVideoVimeoSemControles), origem).isEmpty()) {
        FURLLoadVideoVimeoSemControles.clear();
        recusado = true;
    }
    QUrl pagina;
    if (!EnderecoPadrao.isEmpty()) {
        pagina = TPoliticaLinks::confere(EnderecoPadrao, origem);
        recusado = recusado || pagina.isEmpty();
    }
    // One accepted address is enough to go on: a refused video with an accepted EnderecoPadrao
    // opens that page.
    if (recusado && FURLLoadVideoVimeoSemControles.isEmpty() && pagina.isEmpty()) {
        MostraCorpoSemNavegador();
        return;
    }
    // The browser's callbacks may arrive when the toast is already gone, so each one checks this
    // pointer first.
    QPointer<TfrNotificacaoPadrao> eu(this);
    TOpcoesNavegadorWeb o;
    o.nomeObjeto = QStringLiteral("WVBrowser1");
    o.semMenuDeContexto = true;
    o.roteiros << TRoteiroNavegador{QStringLiteral("ponte"), kPonteMensagens, true};
    // The optional scripts are chosen here, so FOnFirstClickVideo and
    // FFecharAutomaticoConformeTempoVideo must be set before the browser is created.
    if (FOnFirstClickVideo) o.roteiros << TRoteiroNavegador{QStringLiteral("primeiroClique"), kCamadaPrimeiroClique};
    if (FFecharAutomaticoConformeTempoVideo)
        o.roteiros << TRoteiroNavegador{QStringLiteral("fimVideo"), kAvisoFimVideo};
    o.aoMensagemDoConsole = [eu](const QString &m) {
        // Console lines without the mark are the page's own output and are ignored.
        if (eu && m.startsWith(kMarcaMensagem)) eu->WVBrowser1WebMessageReceived(m.mid(kMarcaMensagem.size()));
    };
    o.aoPedirNovaJanela = [eu](const QUrl &endereco) {
        // Not opened here: the user's browser gets the address and the toast folds.
        if (!eu) return;
        TCentralAjuda::abre(endereco, QStringLiteral("notificação"));
        eu->btXClick();
    };
    o.aoFalharCarga = [eu] {
        if (eu) eu->MostraCorpoSemNavegador();
    };
    QWidget *view = criaNavegadorWeb(WVWindowParent1, o);
    if (!view) {
        MostraCorpoSemNavegador();
        return;
    }
    WVWindowParent1->layout()->addWidget(view);
    // Must come before the load below, as LoadVideoVimeoSemControles finds the browser through
    // WVBrowser1. A video takes precedence over the page.
    WVBrowser1 = view;
    if (!FURLLoadVideoVimeoSemControles.isEmpty()) LoadVideoVimeoSemControles(FURLLoadVideoVimeoSemControles);
    else if (!pagina.isEmpty()) navegadorDe(view)->carrega(pagina);
}

QString TfrNotificacaoPadrao::PaginaVideo(const QString &prURL, bool iniciarPausado)
{
    // The address goes inside a quoted attribute, where a raw quote would end it.
    QString endereco = prURL.toHtmlEscaped();
    QString script = QStringLiteral("document.addEventListener('contextmenu', function(e){ e.preventDefault(); });");
    // The video plays until just past 0.05 s, so that a frame is drawn, then pauses and goes back
    // to nearly the start. The listener is removed first, or it would pause the video again when
    // the user pressed play.
    if (iniciarPausado)
        script += QStringLiteral(
            "var video = document.getElementById('video');"
            "function primeiroQuadro(){ if (video.currentTime > 0.05) {"
            " video.removeEventListener('timeupdate', primeiroQuadro); video.pause(); video.currentTime = 0.001; } }"
            "video.addEventListener('timeupdate', primeiroQuadro);");
    // The two-argument arg() fills both marks in one pass, so a "%2F" within the address is not
    // mistaken for the script's place. The video is muted because browsers commonly block autoplay
    // with sound.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><style>"
               "html, body { margin: 0; width: 100%; height: 100%; background: #000; overflow: hidden; }"
               "video { width: 100%; height: 100%; }</style></head><body>"
               "<video id=\"video\" autoplay muted controls controlsList=\"nodownload nofullscreen noplaybackrate\" "
               "disablePictureInPicture><source src=\"%1\" type=\"video/mp4\"></video>"
               "<script>%2</script></body></html>")
        .arg(endereco, script);
}

void TfrNotificacaoPadrao::LoadVideoVimeoSemControles(const QString &prURL)
{
    // Does nothing without a browser. Before the first show, set FURLLoadVideoVimeoSemControles
    // instead, which CreateBrowser loads.
    if (INavegadorWeb *n = navegadorDe(WVBrowser1)) n->mostraHtml(PaginaVideo(prURL, FIniciarVideoPausado));
}

void TfrNotificacaoPadrao::WVBrowser1WebMessageReceived(const QString &mensagem)
{
    // The toast does not close on the video's last frame: the timer's full interval runs from
    // here, and starts over if it was already running.
    if (FFecharAutomaticoConformeTempoVideo && mensagem == QLatin1String("TerminouVideo"))
        ttimerFechaNotificacao->start();
    if (FOnFirstClickVideo) executaAcao([acao = FOnFirstClickVideo, eu = this] { acao(eu); });
}
