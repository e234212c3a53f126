// The toast's body as a web page or a video in the embedded browser, with the plain
// label standing in whenever the browser is switched off or fails.
#include "notificacaopadrao.h"

#include <QLabel>
#include <QLayout>
#include <QTimer>

#include "centralajuda.h"
#include "navegadorembutido.h"

#ifdef TAVEX_NAVEGADOR_EMBUTIDO
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#endif

namespace {
#ifdef TAVEX_NAVEGADOR_EMBUTIDO
// Pages post their messages as the other browser's pages do; here they travel as console
// lines with this mark.
const QString kMarcaMensagem = QStringLiteral("tavex-webview-mensagem:");

const char *const kPonteMensagens =
    "(function(){window.chrome=window.chrome||{};if(!window.chrome.webview){window.chrome.webview={"
    "postMessage:function(m){console.log('tavex-webview-mensagem:'+String(m));}};}})();";

const char *const kCamadaPrimeiroClique =
    "const overlay = document.createElement(\"div\");overlay.style.position=\"fixed\";overlay.style.left=\"0\";"
    "overlay.style.top=\"0\";overlay.style.width=\"100%\";overlay.style.height=\"100%\";"
    "overlay.style.zIndex=\"999999\";overlay.style.background=\"rgba(0,0,0,0)\";overlay.onclick=function(){  "
    "window.chrome.webview.postMessage(\"PrimeiroClique\");  overlay.remove();};document.body.appendChild(overlay);";

const char *const kAvisoFimVideo =
    "var videoRodando = document.querySelector(\"video\");if(videoRodando){  "
    "videoRodando.addEventListener(\"ended\", function(){    window.chrome.webview.postMessage(\"TerminouVideo\");  "
    "});}";

QWebEngineScript roteiro(const QString &nome, const QString &codigo, QWebEngineScript::InjectionPoint quando)
{
    QWebEngineScript s;
    s.setName(nome);
    s.setSourceCode(codigo);
    s.setInjectionPoint(quando);
    s.setWorldId(QWebEngineScript::MainWorld);
    s.setRunsOnSubFrames(false);
    return s;
}

// The toast's page: hands the marked console lines over as web messages.
class TPaginaNotificacao : public QWebEnginePage {
public:
    TPaginaNotificacao(QObject *pai, std::function<void(const QString &)> aoReceber)
        : QWebEnginePage(pai), m_aoReceber(std::move(aoReceber))
    {
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &mensagem, int, const QString &) override
    {
        if (mensagem.startsWith(kMarcaMensagem)) m_aoReceber(mensagem.mid(kMarcaMensagem.size()));
    }

private:
    std::function<void(const QString &)> m_aoReceber;
};
#endif
}

void TfrNotificacaoPadrao::MostraCorpoSemNavegador()
{
    WVWindowParent1->hide();
    lbCorpo->show();
}

void TfrNotificacaoPadrao::CreateBrowser()
{
    if (WVBrowser1) return;
    if (navegadorEmbutidoDesativado(false)) {
        MostraCorpoSemNavegador();
        return;
    }
#ifdef TAVEX_NAVEGADOR_EMBUTIDO
    auto *view = new QWebEngineView(WVWindowParent1);
    view->setObjectName("WVBrowser1");
    QPointer<TfrNotificacaoPadrao> eu(this);
    auto *pagina = new TPaginaNotificacao(view, [eu](const QString &m) {
        if (eu) eu->WVBrowser1WebMessageReceived(m);
    });
    view->setPage(pagina);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    pagina->scripts().insert(roteiro("ponte", kPonteMensagens, QWebEngineScript::DocumentCreation));
    if (FOnFirstClickVideo)
        pagina->scripts().insert(roteiro("primeiroClique", kCamadaPrimeiroClique, QWebEngineScript::DocumentReady));
    if (FFecharAutomaticoConformeTempoVideo)
        pagina->scripts().insert(roteiro("fimVideo", kAvisoFimVideo, QWebEngineScript::DocumentReady));
    connect(pagina, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &pedido) {
        // Not opened here: the user's browser gets the address and the toast folds.
        TCentralAjuda::abre(pedido.requestedUrl());
        btXClick();
    });
    connect(pagina, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        constexpr int kConexaoAbortada = -3; // the navigation was replaced or stopped
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kConexaoAbortada)
            MostraCorpoSemNavegador();
    });
    WVWindowParent1->layout()->addWidget(view);
    WVBrowser1 = view;
    if (!FURLLoadVideoVimeoSemControles.isEmpty()) LoadVideoVimeoSemControles(FURLLoadVideoVimeoSemControles);
    else if (EnderecoPadrao.isValid()) view->load(EnderecoPadrao);
#else
    MostraCorpoSemNavegador();
#endif
}

QString TfrNotificacaoPadrao::PaginaVideo(const QString &prURL, bool iniciarPausado)
{
    QString endereco = prURL.toHtmlEscaped();
    QString script = QStringLiteral("document.addEventListener('contextmenu', function(e){ e.preventDefault(); });");
    if (iniciarPausado)
        script += QStringLiteral(
            "var video = document.getElementById('video');"
            "function primeiroQuadro(){ if (video.currentTime > 0.05) {"
            " video.removeEventListener('timeupdate', primeiroQuadro); video.pause(); video.currentTime = 0.001; } }"
            "video.addEventListener('timeupdate', primeiroQuadro);");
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
#ifdef TAVEX_NAVEGADOR_EMBUTIDO
    if (auto *view = qobject_cast<QWebEngineView *>(WVBrowser1))
        view->setHtml(PaginaVideo(prURL, FIniciarVideoPausado));
#else
    Q_UNUSED(prURL);
#endif
}

void TfrNotificacaoPadrao::WVBrowser1WebMessageReceived(const QString &mensagem)
{
    if (FFecharAutomaticoConformeTempoVideo && mensagem == QLatin1String("TerminouVideo"))
        ttimerFechaNotificacao->start();
    if (FOnFirstClickVideo) FOnFirstClickVideo(this);
}
