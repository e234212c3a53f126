#pragma once
// The maker's notices for the signed-in user, raised as toasts: web-support replies,
// released requests, live broadcasts and courses, informative videos. What was shown
// is remembered so that nothing shows twice.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <exception>
#include <functional>

class TfrTavex;
class TfrNotificacaoPadrao;

class Q_DECL_EXPORT TAvisosWeb : public QObject {
    Q_OBJECT
public:
    explicit TAvisosWeb(TfrTavex *janela);
    // The notices of a main window (nullptr when it has none).
    static TAvisosWeb *de(const QObject *janela);

    // Each answers whether it raised a toast.
    bool internalNotificaAtendimentoWeb();
    bool internalNotificaSolicitacaoLiberada();
    bool internalNotificaQTXTalk();
    bool internalNotificaInformativos();
    // The four in the order of the two-minute step: web support only while its pending-work
    // entry is visible, informative videos only when no broadcast was raised and no toast
    // is on the screen. Answers whether the web-support toast was raised. A failing notice
    // does not keep the others from being asked: the first failure goes to *falha, or is
    // raised once all were asked when falha is null.
    bool notificaTodos(std::exception_ptr *falha = nullptr);

    // Toast clicks: the broadcast's page; the informative videos' screen (menu entry or the
    // "Mostrar todos" button) or the video's address (the body label); the course's page;
    // the enrolment in the running course (once per run of the shell).
    void QTXTalkClick();
    void OnClickInformativos(QObject *Sender);
    void OnCursoClick();
    void OnClickCursoInscricao();

    // When the user last saw an informative video (invalid until read).
    QDateTime FDataUltVisuInformativos;

    // Called with every toast just before it is handed to the toast manager.
    std::function<void(const QString &tipo, TfrNotificacaoPadrao *toast, int segundos)> FAoEntregar;

    // The maker's video page of a YouTube address: the installation's setting "SiteVideos"
    // (section "Edicao" of edicao.ini) + "loginTavex/youtube/" + the video's id; invalid
    // when the installation has no such setting.
    static QUrl paginaVideo(const QString &link);
    // The day of the installed version ("Data" of tavex.ver as yyyy-mm-dd, else the first
    // day of the month its version "yyyy.mm" names; invalid when neither reads).
    static QDate dataVersaoInstalada();
    // The web code of the user's default system, and the code common to every system.
    static int sistemaWebUsuario();
    static int sistemaWebGeral();

private:
    // Toasts built and handed to the manager (avisosweb_notificacoes.cpp).
    void entrega(const QString &tipo, TfrNotificacaoPadrao *toast, int segundos);
    void entregaSimples(const QString &titulo, const QString &corpo, const char *bitmap, const QString &tipo,
                        int segundos);
    void entregaAoVivo(const QString &link, const QString &titulo, int segundos, bool curso);
    void entregaInformativo(const QString &link, const QString &titulo);
    TfrNotificacaoPadrao *novaNotificacaoVideo(const QString &tituloBarra);

    TfrTavex *m_janela;
};

// The 11-character id of a YouTube video address (watch, embed, live or short link, with or
// without scheme and "www."/"m."); empty when the address is none of these.
Q_DECL_EXPORT QString ExtractYouTubeID(const QString &url);
// An address that may be opened or played: absolute http or https with a host; invalid otherwise.
Q_DECL_EXPORT QUrl enderecoWebValido(const QString &link);
