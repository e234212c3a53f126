#pragma once
// A background thread that refreshes the main window's banner: it loads the pictures
// away from the window and hands every window change to the main thread. Made for the
// suite's packages; the thread stops and is waited for when its owner goes or the
// application quits, so none runs while the library unloads.
#include <QDateTime>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>

// The seal picture the server sends (the banner is wpWallpaper).
Q_DECL_EXPORT extern QImage wpBrasao;

class Q_DECL_EXPORT TThreadWallpaper : public QThread {
    Q_OBJECT
public:
    // The loader: (width, height, resize flag, image) -> repaint; LoadWallpaper by default.
    using Carregador = std::function<bool(int, int, bool, QImage *)>;
    // The main thread's share: globalSetBackgroundImage(prDaWeb) with the new banner (a null
    // one when the loader wrote none: the window keeps its own).
    using Aplicador = std::function<void(const QImage &banner, bool prDaWeb)>;

    // Makes the thread, owned by `dono`, and starts it at once (unless `suspenso`: then
    // start() runs it, or passo() drives it by hand).
    static TThreadWallpaper *Create(QObject *dono, Carregador carregador = {}, Aplicador aplicador = {},
                                    bool suspenso = false);
    ~TThreadWallpaper() override;

    // The last refresh finished.
    bool Concluido() const { return FConcluido; }
    // Refresh now (the original's `run`; QThread::run is the thread's body here).
    void runAgora();
    bool Resize() const { return FResize; }
    void setResize(bool valor) { FResize = valor; }
    // Stops the loop and waits for it.
    void para();

    static QString WallpaperHash();
    static void setWallpaperHash(const QString &prHash);
    static QString SeloHash();
    static void setSeloHash(const QString &prHash);

    // One pass of the loop at `agora`: refreshes when due and plans the next run. Answers
    // whether the loop pauses before the next pass.
    bool passo(const QDateTime &agora);
    QDateTime proximaExecucao() const { return m_proxima; }
    // The next run after a refresh, by "WALLPAPER.INI" [CONFIG] REFRESH (written as 30 when
    // missing, 60 seconds when unreadable or without the file).
    static QDateTime proximaPeloIni(const QString &arquivoIni, const QDateTime &agora, const QDateTime &atual);

protected:
    void run() override;

private:
    TThreadWallpaper(QObject *dono, Carregador carregador, Aplicador aplicador);
    QSize tamanhoPedido() const;

    std::atomic<bool> FConcluido{false};
    std::atomic<bool> FRun{false};
    std::atomic<bool> FResize{false};
    Carregador m_carregador;
    Aplicador m_aplicador;
    QDateTime m_proxima;
    QImage m_banner; // the thread's own copy; the window's is set on the main thread
    QSize m_tela;    // the main window's monitor, taken on the main thread
    QMutex m_pausa;
    QWaitCondition m_acorda;
    std::atomic<bool> m_parar{false};
};
