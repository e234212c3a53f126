// The browser engine behind the shell's embedded views: Qt WebEngine, in a library that
// the shell loads only when a page is first shown.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "navegadorweb.h"

namespace {
// One profile per folder for the whole process; the pages of several windows share it. The
// folder (the user's own) is readable by its owner only: it keeps cookies and site storage.
QWebEngineProfile *perfilDaPasta(const QString &pasta, const QString &nome)
{
    static QHash<QString, QPointer<QWebEngineProfile>> perfis;
    QPointer<QWebEngineProfile> &p = perfis[pasta];
    if (!p) {
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        p = new QWebEngineProfile(nome, qApp);
        p->setCachePath(pasta + "/cache");
        p->setPersistentStoragePath(pasta + "/armazenamento");
    }
    return p;
}

QWebEngineScript roteiro(const TRoteiroNavegador &r)
{
    QWebEngineScript s;
    s.setName(r.nome);
    s.setSourceCode(r.codigo);
    s.setInjectionPoint(r.aoCriarDocumento ? QWebEngineScript::DocumentCreation : QWebEngineScript::DocumentReady);
    s.setWorldId(QWebEngineScript::MainWorld);
    s.setRunsOnSubFrames(false);
    return s;
}

// The page: console lines, refused windows and the forced close go back through the options.
class TPagina : public QWebEnginePage {
public:
    TPagina(QWebEngineProfile *perfil, QObject *pai, const TOpcoesNavegadorWeb &o)
        : QWebEnginePage(perfil, pai), m_console(o.aoMensagemDoConsole), m_recusa(o.aoRecusarJanela),
          m_navega(o.aoNavegarPorLink)
    {
    }
    bool fechando = false;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel nivel, const QString &mensagem, int linha,
                                  const QString &origem) override
    {
        if (m_console) m_console(mensagem);
        else QWebEnginePage::javaScriptConsoleMessage(nivel, mensagem, linha, origem);
    }
    QWebEnginePage *createWindow(WebWindowType tipo) override
    {
        if (!m_recusa) return QWebEnginePage::createWindow(tipo);
        m_recusa();
        return nullptr;
    }
    // Where a link, a form or a redirect leads goes through the host's policy; what the shell
    // loads itself (typed, reloads, history) and a jump inside the page do not.
    bool acceptNavigationRequest(const QUrl &endereco, NavigationType tipo, bool principal) override
    {
        const bool seguida = tipo == NavigationTypeLinkClicked || tipo == NavigationTypeFormSubmitted ||
                             tipo == NavigationTypeRedirect;
        if (!m_navega || !seguida) return QWebEnginePage::acceptNavigationRequest(endereco, tipo, principal);
        if (endereco.adjusted(QUrl::RemoveFragment) == url().adjusted(QUrl::RemoveFragment)) return true;
        return m_navega(endereco);
    }
    bool javaScriptConfirm(const QUrl &origem, const QString &mensagem) override
    {
        return fechando || QWebEnginePage::javaScriptConfirm(origem, mensagem);
    }

private:
    std::function<void(const QString &)> m_console;
    std::function<void()> m_recusa;
    std::function<bool(const QUrl &)> m_navega;
};

// No Q_OBJECT of its own: to whoever looks, it is a plain QWebEngineView.
class TNavegadorWeb : public QWebEngineView, public INavegadorWeb {
public:
    TNavegadorWeb(QWidget *pai, const TOpcoesNavegadorWeb &o) : QWebEngineView(pai)
    {
        setObjectName(o.nomeObjeto);
        QWebEngineProfile *perfil =
            o.pastaPerfil.isEmpty() ? QWebEngineProfile::defaultProfile() : perfilDaPasta(o.pastaPerfil, o.nomePerfil);
        m_pagina = new TPagina(perfil, this, o);
        setPage(m_pagina);
        m_pagina->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, o.javascript);
        m_pagina->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls,
                                           o.conteudoLocalAcessaArquivos);
        if (o.semMenuDeContexto) setContextMenuPolicy(Qt::NoContextMenu);
        for (const TRoteiroNavegador &r : o.roteiros) m_pagina->scripts().insert(roteiro(r));
        if (auto f = o.aoPedirNovaJanela)
            connect(m_pagina, &QWebEnginePage::newWindowRequested, this,
                    [f](QWebEngineNewWindowRequest &pedido) { f(pedido.requestedUrl()); });
        if (auto f = o.aoFalharCarga)
            connect(m_pagina, &QWebEnginePage::loadingChanged, this, [f](const QWebEngineLoadingInfo &info) {
                constexpr int kConexaoAbortada = -3; // the navigation was replaced or stopped
                if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kConexaoAbortada)
                    f();
            });
        if (auto f = o.aoMudarCarga) {
            connect(m_pagina, &QWebEnginePage::loadStarted, this, [f] { f(true); });
            connect(m_pagina, &QWebEnginePage::loadFinished, this, [f] { f(false); });
        }
        if (o.aoPassarSobreLink) connect(m_pagina, &QWebEnginePage::linkHovered, this, o.aoPassarSobreLink);
        if (o.aoPedirFechamento) connect(m_pagina, &QWebEnginePage::windowCloseRequested, this, o.aoPedirFechamento);
        if (auto f = o.aoPedirDownload)
            connect(perfil, &QWebEngineProfile::downloadRequested, this, [pagina = m_pagina, f](QWebEngineDownloadRequest *d) {
                if (d->page() != pagina) return; // another view of the same profile
                // Decided inside the signal: a request not accepted by then is cancelled.
                const QString destino = f(d->suggestedFileName());
                if (destino.isEmpty()) {
                    d->cancel();
                    return;
                }
                const QFileInfo info(destino);
                d->setDownloadDirectory(info.absolutePath());
                d->setDownloadFileName(info.fileName());
                // The place was taken empty for it: a download that does not come leaves nothing.
                QObject::connect(d, &QWebEngineDownloadRequest::stateChanged, d, [destino](auto estado) {
                    if ((estado == QWebEngineDownloadRequest::DownloadCancelled ||
                         estado == QWebEngineDownloadRequest::DownloadInterrupted) &&
                        QFileInfo(destino).size() == 0)
                        QFile::remove(destino);
                });
                d->accept();
            });
        setProperty(kPropriedadeNavegadorWeb, QVariant::fromValue(static_cast<void *>(static_cast<INavegadorWeb *>(this))));
    }

    QWidget *visao() override { return this; }
    void carrega(const QUrl &endereco) override { load(endereco); }
    void mostraHtml(const QString &html) override { setHtml(html); }
    void para() override { stop(); }
    void fechaPagina() override
    {
        m_pagina->fechando = true;
        m_pagina->triggerAction(QWebEnginePage::RequestClose);
    }

private:
    TPagina *m_pagina = nullptr;
};
} // namespace

extern "C" Q_DECL_EXPORT QWidget *TavexNavegador_Cria(QWidget *pai, const TOpcoesNavegadorWeb *opcoes)
{
    return new TNavegadorWeb(pai, *opcoes);
}
