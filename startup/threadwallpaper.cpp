/*
 * Refreshes the main window's banner from a background thread. The loop in run calls passo about
 * once a second; passo loads a picture when the planned time has come or runAgora asked for it,
 * queues the window change to the main thread and plans the next run. Stop and refresh requests
 * reach the loop through atomic flags and a wait condition. Living threads are kept in a registry
 * so that unloading the library can stop them.
 */
#include "threadwallpaper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>

#include "aplicacao.h"
#include "fundotavex.h"
#include "imagens.h"
#include "ini.h"
#include "publicas.h"
#include "tavex.h"

QImage wpBrasao;

namespace {
// Guards both hashes, which the static accessors may reach from different threads.
QMutex g_hashes;
QString g_wallpaperHash, g_seloHash;

// Threads still alive; the library stops them before it unloads.
QMutex g_vivas;
QSet<TThreadWallpaper *> g_threads;
struct ParaAoDescarregar {
    ~ParaAoDescarregar()
    {
        QList<TThreadWallpaper *> vivas;
        {
            QMutexLocker t(&g_vivas);
            // Copied under the lock and stopped outside it, so the mutex is not held while waiting
            // for a thread to end.
            vivas = g_threads.values();
        }
        for (TThreadWallpaper *t : vivas) t->para();
    }
} g_paraAoDescarregar;

constexpr int kSegundosPadrao = 60;

void aplicaNaJanela(const QImage &banner, bool prDaWeb)
{
    if (!banner.isNull()) wpWallpaper = banner; // null: the loader wrote nothing new
    if (TFundoTavex *fundo = TFundoTavex::de(frTavex)) fundo->globalSetBackgroundImage(prDaWeb);
}
}

TThreadWallpaper::TThreadWallpaper(QObject *dono, Carregador carregador, Aplicador aplicador)
    : QThread(dono), m_carregador(std::move(carregador)), m_aplicador(std::move(aplicador))
{
    if (!m_carregador)
        m_carregador = [](int largura, int altura, bool resize, QImage *imagem) {
            return LoadWallpaper(largura, altura, resize, false, imagem, 0);
        };
    if (!m_aplicador) m_aplicador = aplicaNaJanela;
    const QWidget *janela = frTavex;
    const QScreen *tela = janela ? janela->screen() : QGuiApplication::primaryScreen();
    // Converted to physical pixels: 1920 x 1080 at a ratio of 1.25 gives 2400 x 1350.
    if (tela) m_tela = tela->size() * tela->devicePixelRatio();
    m_banner = wpWallpaper;
    if (wpBrasao.isNull()) wpBrasao = QImage(1, 1, QImage::Format_ARGB32);
    // Makes the first pass due at once.
    m_proxima = QDateTime::currentDateTime();
    QMutexLocker t(&g_vivas);
    g_threads.insert(this);
}

TThreadWallpaper *TThreadWallpaper::Create(QObject *dono, Carregador carregador, Aplicador aplicador, bool suspenso)
{
    auto *t = new TThreadWallpaper(dono, std::move(carregador), std::move(aplicador));
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, t, &TThreadWallpaper::para);
    if (!suspenso) t->start();
    return t;
}

TThreadWallpaper::~TThreadWallpaper()
{
    // The thread must have ended before the QThread base is destroyed.
    para();
    QMutexLocker t(&g_vivas);
    g_threads.remove(this);
}

void TThreadWallpaper::para()
{
    // The flag is set before the wake-up, and run tests it under m_pausa before waiting. The
    // signal therefore cannot fall unnoticed between that test and the wait.
    m_parar = true;
    requestInterruption();
    {
        QMutexLocker l(&m_pausa);
        m_acorda.wakeAll();
    }
    // A thread cannot wait for itself, so a call from inside the loop only raises the flags.
    if (QThread::currentThread() != this) wait();
}

void TThreadWallpaper::runAgora()
{
    FRun = true;
    QMutexLocker l(&m_pausa);
    m_acorda.wakeAll();
}

QString TThreadWallpaper::WallpaperHash()
{
    QMutexLocker t(&g_hashes);
    return g_wallpaperHash;
}
void TThreadWallpaper::setWallpaperHash(const QString &prHash)
{
    QMutexLocker t(&g_hashes);
    g_wallpaperHash = prHash;
}
QString TThreadWallpaper::SeloHash()
{
    QMutexLocker t(&g_hashes);
    return g_seloHash;
}
void TThreadWallpaper::setSeloHash(const QString &prHash)
{
    QMutexLocker t(&g_hashes);
    g_seloHash = prHash;
}

QSize TThreadWallpaper::tamanhoPedido() const
{
    const QPoint p = getWallapaperSizePara(m_tela, m_tela.width(), m_tela.height(), true);
    return {p.x(), p.y()};
}

QDateTime TThreadWallpaper::proximaPeloIni(const QString &arquivoIni, const QDateTime &agora, const QDateTime &atual)
{
    if (!QFileInfo::exists(arquivoIni)) return agora.addSecs(kSegundosPadrao);
    // Read as every configuration file is: a FIFO or a huge file is damage, never a wait.
    QDateTime proxima = atual;
    if (TIniQTX::existe(arquivoIni, "CONFIG", "REFRESH")) {
        bool ok = false;
        const int segundos = TIniQTX::le(arquivoIni, "CONFIG", "REFRESH").trimmed().toInt(&ok);
        // With REFRESH=120 a refresh at 10:00:00 plans 10:02:00; "0" or "abc" plans 10:01:00.
        proxima = agora.addSecs(ok && segundos > 0 ? segundos : kSegundosPadrao);
    } else {
        // Only writes the default: this call still returns the time it was given, and the 30
        // counts from the next reading.
        TIniQTX::grava(arquivoIni, "CONFIG", "REFRESH", "30");
    }
    return proxima;
}

bool TThreadWallpaper::passo(const QDateTime &agora)
{
    if (agora < m_proxima && !FRun) return true;
    const QString ini = TApplicationUtil::CaminhoEXEComBarra() + "WALLPAPER.INI";
    try {
        FConcluido = false;
        const QSize t = tamanhoPedido();
        // A QImage's cache key changes when its contents are modified, so comparing it afterwards
        // shows whether the loader touched the picture.
        const qint64 antes = m_banner.cacheKey();
        const bool mudou = m_carregador(t.width(), t.height(), FResize, &m_banner);
        // After a change the loader runs a second time without resizing, and that second answer is
        // what the window receives as prDaWeb.
        const bool daWeb = mudou ? m_carregador(t.width(), t.height(), false, &m_banner) : WP_PERSONALIZACAO_CODIGO != 50;
        FConcluido = true;
        // Only a picture the loader wrote goes to the window; otherwise the window keeps its own.
        const QImage banner = m_banner.cacheKey() != antes && !m_banner.isNull() ? m_banner : QImage();
        // Copied into the queued call so that the main thread reads no member of this object.
        const Aplicador aplica = m_aplicador;
        // Window work belongs to the main thread; it is dropped when this object goes first.
        QMetaObject::invokeMethod(this, [aplica, banner, daWeb] { aplica(banner, daWeb); }, Qt::QueuedConnection);
        m_proxima = agora.addSecs(kSegundosPadrao);
        FRun = false;
        // False skips the pause in run, but the next run is already 60 seconds ahead, so the
        // following pass returns true at once and the loop rests then.
        if (!mudou) return false;
        m_proxima = proximaPeloIni(ini, agora, m_proxima);
    } catch (...) {
        // Swallowed; the next attempt follows the usual schedule, not the next second.
        FConcluido = true;
        FRun = false;
        try {
            // Reading the INI file can itself throw, hence the inner fallback to 60 seconds.
            m_proxima = proximaPeloIni(ini, agora, agora.addSecs(kSegundosPadrao));
        } catch (...) {
            m_proxima = agora.addSecs(kSegundosPadrao);
        }
    }
    return true;
}

void TThreadWallpaper::run()
{
    while (!m_parar && !isInterruptionRequested()) {
        const bool pausa = passo(QDateTime::currentDateTime());
        if (!pausa || m_parar) continue;
        QMutexLocker l(&m_pausa);
        // The one-second limit lets the schedule be checked again without a signal; para and
        // runAgora end the wait early.
        if (!m_parar && !FRun) m_acorda.wait(&m_pausa, 1000);
    }
}
