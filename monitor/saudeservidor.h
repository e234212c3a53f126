#pragma once
// The server health checks of the main window: the plug-in and DEP questions at the
// first show, stale cache folders, the server disk's alert (and the server's own disk
// check in the background), the certificate-migration notice, duplicate index keys and
// the push-service watch through the tray icon "tiTavex". Owned by the main window. Every
// question to the database runs on a connection of its own off the window's thread; its
// answer comes back as an event, and one that finds the window gone is dropped.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

class QSystemTrayIcon;
class QTimer;
class TfrPopupMigracaoCertificado;
class TfrTavex;

class Q_DECL_EXPORT TSaudeServidor : public QObject {
    Q_OBJECT
public:
    explicit TSaudeServidor(TfrTavex *janela);
    ~TSaudeServidor() override;
    static TSaudeServidor *de(const QObject *janela);

    // The first show: the plug-in and DEP questions (a person at the keyboard only), then
    // the stale cache folders (for everybody).
    void aoPrimeiroMostrar();
    // The messages for a server that reported the banking plug-in, and DEP.
    void checkGBPlugin();
    void checkDEPServidor();
    // Removes the stale "cache*" entries beside the executable.
    static void pApagaPastasCache();
    // The "cache*" entries of a folder older or newer than one day from the moment, other
    // than "CACHE" itself; removed only when there are two or more. Answers the names removed.
    static QStringList apagaPastasCache(const QString &pasta, const QDateTime &agora);

    // At sign-in, once per process: the server's disk alert; then, when the disk check is
    // switched on, the server runs its own check in the background (at most once a day).
    void checkSaudeDiscoServidor();
    // The alert the server left ("SAUDEDISCO" while "RODASAUDEHD" is on), trimmed; empty
    // on any failure. Asked on the connection given, else on the shell's own.
    static QString alertaSaudeDisco(QSqlDatabase db = {});
    // Shows the disk alert (the dialog; tests put a recorder in its place).
    std::function<void(const QString &)> FMostraAlertaDisco;

    // The server's name for the status bar: the configuration's first line after its key.
    static QString getServerIP();
    void getMigracaoCertificadoPopup();
    QPointer<TfrPopupMigracaoCertificado> FPopupMigracao;
    // At the end of sign-in: duplicate index keys, once per process and once a day per
    // database. The keys are counted in the background; the warning follows when they are.
    void checkIndicesDuplicados();
    void mostraIndicesDuplicados(const QString &lista);

    // The push-service watch: the timer's tick and the question itself (one at a time);
    // the icon follows the answer.
    void timerPushMortoTimer();
    void getPushMorto();
    void mostraPushMorto(const QString &mensagem);
    QSystemTrayIcon *tiTavex() const;
    bool animandoIcone() const;

private:
    void iniciaVerificacaoDisco();
    void proximoQuadro();

    TfrTavex *m_janela;
    bool m_perguntandoPush = false;
    QTimer *m_animacao = nullptr;
    int m_quadro = 0;
};
