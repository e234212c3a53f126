/*
 * Builds the splash window, picks its picture and starts the package loading with the gauge as
 * progress display. The constructor lays out the widgets and then calls FormCreate, which chooses
 * the background and creates the loader that LoadPackages later uses. The picture comes from the
 * server under certain conditions, otherwise from the local bundle, so the bundles must be open
 * before the window is built.
 */
#include "splashscreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "aplicacao.h"
#include "configuracaoservidor.h"
#include "excecoes.h"
#include "gravalog.h"
#include "imagens.h"
#include "iniciartavex.h"
#include "inittavex.h"
#include "metodosclient.h"
#include "tavex.h"

TfrSplashScreen::TfrSplashScreen(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName("frSplashScreen");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(450, 200);
    setWindowOpacity(254.0 / 255.0);
    setCursor(Qt::WaitCursor);
    imFundo = new QLabel(this);
    imFundo->setObjectName("imFundo");
    imFundo->setGeometry(0, 0, 450, 200);
    imFundo->setScaledContents(true);
    imFundo->setStyleSheet("background: #2f3865");
    imSelo = new QLabel(this);
    imSelo->setObjectName("imSelo");
    imSelo->setGeometry(208, 80, 242, 120);
    gBarraProgresso = new TGauge(this);
    gBarraProgresso->setObjectName("gBarraProgresso");
    gBarraProgresso->setGeometry(0, 197, 450, 3);
    gBarraProgresso->setCores(QColor(0x2f, 0x38, 0x65), QColor(0xd5, 0xe2, 0xe9));
    if (QScreen *s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    // Runs last because it uses the picture, the seal and the gauge created above.
    FormCreate();
}

TfrSplashScreen::~TfrSplashScreen() = default;

void TfrSplashScreen::FormCreate()
{
    SetBackground();
    imSelo->hide();
    m_init = std::make_unique<TInitPacotes>();
    gBarraProgresso->setMaxValue(0);
}

bool TfrSplashScreen::SetBackground()
{
    // These values choose the local picture when no server is configured or the server fails.
    int tipo = 0, brasao = 0;
    bool novoVisual = true;
    std::optional<QJsonArray> array;
    if (TConfiguracaoServidor::existe()) {
        try {
            auto cliente = TQTXMetodosClient::Create();
            tipo = cliente->GetTipoPersonalizacao();
            brasao = cliente->GetBrasaoPersonalizacao();
            novoVisual = cliente->IsNovoVisual();
            bool ok = false;
            const int codigo = cliente->GetCodigoPersonalizacao().toInt(&ok);
            if (ok && Uutilunificado::ehPersonalizacaoQTX(codigo)) {
                wpWallpaperPersonalizado = TfrTavex::getWallpaperPersonalizado();
                // The server is asked for a picture only when there is no customised wallpaper.
                if (wpWallpaperPersonalizado.isEmpty()) array = cliente->SplashScreen();
            }
        } catch (const EDatabaseError &e) {
            // A database failure is only logged; values read before it stay in use. If the first
            // call succeeds and the second throws, tipo keeps the server's value while brasao
            // stays 0.
            TGravaLogArquivoTXT::setLog("Splash sem dados do servidor: " + e.Message());
        }
    }
    if (array) {
        const QImage doServidor = UIniciarTavex::ImagemDoServidorOuNada(*array);
        if (!doServidor.isNull()) {
            imFundo->setPixmap(QPixmap::fromImage(doServidor));
            return true;
        }
    }
    const QImage img = TPackagesUtils::getSplashScreen(tipo, brasao, novoVisual);
    // With no local picture either, the label keeps its plain background colour.
    if (!img.isNull()) imFundo->setPixmap(QPixmap::fromImage(img));
    return false;
}

void TfrSplashScreen::LoadPackages()
{
    m_init->LoadPackages(this, gBarraProgresso);
    // The main window may not exist after loading; when it does, it receives the shared connection
    // handles.
    if (frTavex) {
        frTavex->FConnection = HConnection;
        frTavex->FQTX = HQTX;
        frTavex->FMQTX = HMQTX;
    }
}

QWidget *CriaSplashScreenTavex()
{
    // Must come before the constructor, which already asks for the splash picture.
    carregaBibliotecasImagens();
    return new TfrSplashScreen(nullptr);
}
