#pragma once
// The maker's notices for the signed-in user, raised as toasts: web-support replies,
// released requests, live broadcasts and courses, informative videos. What was shown
// is remembered so that nothing shows twice.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <exception>
#include <functional>

class TfrTavex;
class TfrNotificacaoPadrao;

// What the notices need to know of the window, taken on its thread before they are asked.
struct TPedidoAvisos {
    int usuario = 0, sistemaWeb = 0, sistemaGeral = 0;
    QDate versao;
    bool atendimento = false;  // the web-support entry is visible and the button enabled
    bool informativos = false; // no toast is on the screen
    QDateTime ultimaAtendimento, ultimaVisualizacao; // invalid while not known yet
    QString ultimoPodcast, ultimoCurso, ultimoInformativo;
};

// What the notices found in the database, on any thread; applied on the window's.
struct TRespostaAvisos {
    QDateTime interacao, ultimaAtendimento;
    QList<int> solicitacoes;
    bool aoVivo = false, curso = false;
    QString linkAoVivo, tituloAoVivo;
    int segundosAoVivo = 0, idCurso = 0;
    bool informativo = false;
    QString linkInformativo, tituloInformativo;
    int idInformativo = 0;
    QDateTime ultimaVisualizacao;
    std::exception_ptr falha; // the first notice that failed (the others were still asked)
};

// What was shown and must be remembered in the database.
struct TMarcasAvisos {
    int usuario = 0;
    QDateTime atendimento;
    QList<int> solicitacoes;
    int informativo = 0;
    bool vazia() const { return !atendimento.isValid() && solicitacoes.isEmpty() && informativo == 0; }
};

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

    // The two-minute step in its parts: what it needs of the window; the questions, on the
    // calling thread's connection (no window is touched, so they may run on another
    // thread); the toasts of what was found, in the step's order (answers whether the
    // web-support toast was raised); and the marks of what was shown.
    TPedidoAvisos pedido() const;
    static TRespostaAvisos pergunta(const TPedidoAvisos &p);
    bool aplica(const TRespostaAvisos &r, TMarcasAvisos &marcas);
    static void grava(const TMarcasAvisos &marcas);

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
    static void perguntaAtendimento(const TPedidoAvisos &p, TRespostaAvisos &r);
    static void perguntaSolicitacoes(const TPedidoAvisos &p, TRespostaAvisos &r);
    static void perguntaAoVivo(const TPedidoAvisos &p, TRespostaAvisos &r);
    static void perguntaInformativos(const TPedidoAvisos &p, TRespostaAvisos &r);
    bool aplicaAtendimento(const TRespostaAvisos &r, TMarcasAvisos &marcas);
    bool aplicaSolicitacoes(const TRespostaAvisos &r, TMarcasAvisos &marcas);
    bool aplicaAoVivo(const TRespostaAvisos &r);
    bool aplicaInformativo(const TRespostaAvisos &r, TMarcasAvisos &marcas);
    // One notice asked, shown and marked at once, on the calling thread.
    bool notificaAgora(void (*pergunta)(const TPedidoAvisos &, TRespostaAvisos &),
                       bool (TAvisosWeb::*aplica)(const TRespostaAvisos &, TMarcasAvisos &));
    bool atendimentoVisivel() const;
    bool botaoHabilitado() const;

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
