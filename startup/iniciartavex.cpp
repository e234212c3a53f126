/*
 * Starts the application: prepares the splash, creates the main window, makes sure there is a
 * server configuration and then runs the event loop. IniciarTavex is the entry and hands over to
 * IniciarSistema, either at once when the configuration is valid or after the configuration form
 * closes without a cancel. The splash and the mutex handle are shared through file-level
 * variables; the splash is deleted once the main window is shown. Its picture has to be set before
 * it becomes visible. The picture routines turn the server's JSON arrays into images, which the
 * background loader uses too.
 */
#include "iniciartavex.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include "aplicacao.h"
#include "automacao.h"
#include "configuracaoservidor.h"
#include "excecoes.h"
#include "forms.h"
#include "gravalog.h"
#include "imagemexterna.h"
#include "inittavex.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "serverconfiguration.h"
#include "falhas.h"
#include "sinais_encerramento.h"
#include "temposinicio.h"
#include "vigiatravamento.h"
#include "imagens.h"
#include "tavex.h"
#include "travas.h"

namespace {
// A QPointer turns null when the widget is destroyed elsewhere, which is why the code here tests
// it before use.
QPointer<QWidget> wSplash;
quint32 wMutex = 0;

void IniciarSistema()
{
    if (wSplash) wSplash->show();
    TAutomacaoDialogos::instancia().captura(wSplash, "splash");
    TTemposInicio::marca("Janela principal");
    {
        // The inner block destroys pacotes before the main window receives the handles and is
        // shown.
        TInitPacotes pacotes;
        pacotes.LoadPackages(wSplash, UIniciarTavex::BarraSplash());
    }
    TTemposInicio::marca("Pacotes base");
    frTavex->FConnection = HConnection;
    frTavex->FQTX = HQTX;
    frTavex->FMQTX = HMQTX;
    TApplicationQTX::setTitle(Uconstsqtxglobal::cTavexTitle(false));
    frTavex->show();
    frTavex->repaint();
    // From here on BarraSplash answers nullptr, so a late call to ProgressoSplash does nothing.
    delete wSplash.data();
    wSplash = nullptr;
    // The handle is held through the whole loading and let go once the main window is on screen.
    TMutexQTX::CloseHandle(wMutex);
    frTavex->LoadSenhaUsuario();
    QApplication::exec();
}
}

void UIniciarTavex::defineSplash(QWidget *splash) { wSplash = splash; }

TGauge *UIniciarTavex::BarraSplash()
{
    return wSplash ? wSplash->findChild<TGauge *>("gBarraProgresso") : nullptr;
}

void UIniciarTavex::ProgressoSplash(int prPercentual)
{
    TGauge *g = BarraSplash();
    if (!g) return;
    // The bar does not go back: with 80 already shown, a call with 75 leaves it there.
    if (g->Progress() < prPercentual) g->setProgress(prPercentual);
    if (wSplash) wSplash->repaint();
    // The start is running on this thread, so events are handled here to let the splash paint.
    // User input stays queued; a click handled now could reach windows that are only half
    // prepared.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {
// The server's pictures come from outside: bounded before they are decoded.
QImage imagemDoServidor(const QByteArray &bytes)
{
    QString motivo;
    const QImage img = TImagemExterna::decodifica(bytes, "png", &motivo);
    if (img.isNull()) TGravaLogArquivoTXT::setLog("Imagem do servidor recusada: " + motivo);
    return img;
}
}

// Accepts two layouts. With "base64" at index 3, element 0 is the encoded picture and element 1
// its size in bytes. Otherwise element 0 lists decimal bytes and element 1 tells how many to use:
// "1,2,255" with 3 gives the bytes 01 02 FF. A size or value that does not hold raises an
// exception.
QImage UIniciarTavex::ImagemDoServidor(const QJsonArray &prRetorno)
{
    if (prRetorno.size() > 3 && prRetorno.at(3).toString() == QLatin1String("base64")) {
        // The bytes as they are (the banner service's picture): no decimal text to split.
        const QByteArray bytes = QByteArray::fromBase64(prRetorno.at(0).toString().toLatin1());
        // Qt's default decoding skips invalid characters without an error, so comparing the length
        // is what reveals damaged or cut text.
        if (bytes.size() != prRetorno.at(1).toInt())
            throw EListError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(bytes.size()));
        return imagemDoServidor(bytes);
    }
    const QStringList valores = prRetorno.at(0).toString().split(',');
    const QJsonValue qtd = prRetorno.at(1);
    // The count may come as a number or as text; text that is not a number counts as 0.
    const int n = qtd.isDouble() ? qtd.toInt() : qtd.toString().trimmed().toInt();
    // The count is checked against the values that came before anything is allocated.
    if (n > valores.size()) throw EListError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(valores.size()));
    // A negative count gives an empty buffer, and the loop below does not run.
    QByteArray bytes(qMax(0, n), '\0');
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const int v = valores[i].trimmed().toInt(&ok);
        if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(valores[i].trimmed()));
        bytes[i] = char(v);
    }
    return imagemDoServidor(bytes);
}

QImage UIniciarTavex::ImagemDoServidorOuNada(const QJsonArray &prRetorno)
{
    // A decorative picture never stops a start: a bad one is logged and left out.
    try {
        const QImage img = ImagemDoServidor(prRetorno);
        if (img.isNull()) TGravaLogArquivoTXT::setLog("Imagem do servidor ignorada: não é um PNG válido");
        return img;
    } catch (const Exception &e) {
        TGravaLogArquivoTXT::setLog("Imagem do servidor ignorada: " + e.Message());
    } catch (const std::bad_alloc &) {
        TGravaLogArquivoTXT::setLog("Imagem do servidor ignorada: grande demais");
    }
    // The null image tells the caller to fall back on the installation's own picture.
    return {};
}

void UIniciarTavex::AtualizaImagemSplash()
{
    // A splash already on screen keeps its picture, so this has to run before the first show.
    if (!wSplash || wSplash->isVisible()) return;
    const QString wPasta = TApplicationUtil::CaminhoEXEComBarra();
    // These defaults serve when the server cannot be asked. If a call fails halfway, the values
    // already read are kept and the others stay as set here.
    int wTipoTavex = 0, wQtdBrasao = 0;
    bool wNovoVisual = TControleNomeSistema::isNovoVisual();
    std::optional<QJsonArray> retorno;
    // Without a reachable server the installation's own picture is composed; the
    // connection's failure is reported where the data modules are created.
    if (TConfiguracaoServidor::existe()) {
        try {
            auto cliente = TQTXMetodosClient::Create();
            wTipoTavex = cliente->GetTipoPersonalizacao();
            wQtdBrasao = cliente->GetBrasaoPersonalizacao();
            wNovoVisual = cliente->IsNovoVisual();
            bool ok = false;
            int codigo = cliente->GetCodigoPersonalizacao().toInt(&ok);
            if (!ok) codigo = 0;
            if (Uutilunificado::ehPersonalizacaoQTX(codigo)) {
                wpWallpaperPersonalizado = TfrTavex::getWallpaperPersonalizado();
                // The server's splash is requested only when there is no personalised wallpaper,
                // which takes precedence.
                if (wpWallpaperPersonalizado.isEmpty()) retorno = cliente->SplashScreen();
            }
        } catch (const EDatabaseError &e) {
            TGravaLogArquivoTXT::setLog("Splash sem dados do servidor: " + e.Message());
        }
    }
    QImage imagem;
    if (retorno) imagem = ImagemDoServidorOuNada(*retorno);
    if (imagem.isNull() && !wpWallpaperPersonalizado.isEmpty())
        imagem = TSplashModulos::MontaImagem(wPasta, wTipoTavex, wQtdBrasao, wNovoVisual, wpWallpaperPersonalizado);
    else if (imagem.isNull()) {
        imagem = TSplashModulos::MontaImagem(wPasta, wTipoTavex, wQtdBrasao, wNovoVisual, {});
        // Only this general composition is saved as "splash.bmp"; a personalised picture or one
        // sent by the server is shown but not kept there.
        if (!imagem.isNull()) TSplashModulos::Grava(wPasta, imagem);
    }
    if (!imagem.isNull())
        if (auto *fundo = wSplash->findChild<QLabel *>("imFundo")) fundo->setPixmap(QPixmap::fromImage(imagem));
}

void IniciarTavex(QWidget *prSplash, quint32 prMutex)
{
    TTemposInicio::comeca();
    wSplash = prSplash;
    wMutex = prMutex;
    TSinaisEncerramento::instala();
    TFalhasSinal::instala();
    TVigiaTravamento::inicia();
    // Comes before the show below, because a visible splash is no longer changed.
    UIniciarTavex::AtualizaImagemSplash();
    if (wSplash) {
        wSplash->show();
        wSplash->repaint();
    }
    TControleNomeSistema::loadResStr();
    TfrTavex::StartDetoursVCL();
    UIniciarTavex::ProgressoSplash(75);
    // Created before the configuration is checked, since both the configuration form and
    // IniciarSistema need it.
    frTavex = new TfrTavex;
    TApplicationQTX::setMainForm(frTavex);
    UIniciarTavex::ProgressoSplash(80);
    const auto estado = TConfiguracaoServidor::estado();
    if (estado == TConfiguracaoServidor::Estado::Valido) {
        IniciarSistema();
        return;
    }
    // A damaged file never means the local database: it is asked again, as when missing.
    if (estado == TConfiguracaoServidor::Estado::Danificado)
        TGravaLogArquivoTXT::setLog("Configuração do servidor ilegível: " + TConfiguracaoServidor::caminhoArquivo());
    // Hidden while the form asks for the configuration; IniciarSistema shows it again.
    if (wSplash) wSplash->hide();
    frServerConficuration = new TfrServerConficuration(frTavex);
    const int r = frServerConficuration->ShowModal();
    // A cancel ends the start before packages are loaded or the event loop runs; any other result
    // goes on.
    if (r == mrCancel) {
        TApplicationQTX::Terminate();
        return;
    }
    IniciarSistema();
}
