#pragma once
// The pending-work poll of a main window: the 2-second task tick with its staggered
// checks, the notification button's blinking, the web-task and new-version checks, the
// database events that run a check at once, and the handlers of the pending-work pop-up.
// The flags it keeps are the main window's fields. From sign-in the shell's own queries of
// the tick (statements, push notices, the maker's notices) run on a line of their own and
// come back as queued answers; the component library's exports stay on this thread.
#include <QBasicTimer>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSqlDriver>
#include <QString>
#include <exception>
#include <functional>

#include "tarefas_linha.h"

class QAction;
class QTimer;
class TfrTavex;
class TSentinelaConexao;

// Where the poll gets its answers; the defaults ask the component library and the
// database, tests put their own in.
struct TFontesTarefas {
    std::function<bool()> getTarefasUsuario, GetArquivosImpPirex, GetArquivosPirexErros, GetPreviaRescPirexErro,
        GetDepreciaFaltanteProc, GetEventoseSocialProc, getTarefasAutomaticas, getProcessosFenda,
        GetExportacoesDashboard, GetEmailFinanceiroVencendo, GetOmieLancProntos, GetParcelasTributosAtrasadas,
        getPossuiDCTFWEBNaoIntegrada, getPossuiAuditorFolha, GetEvtErroReinf, getTarefasWeb, GetTemNovaVersao;
    std::function<QString()> getNotasMirant, getNotasMirantDirect, getPendenciaConfiguracaoRegionalTavex;
    std::function<int()> getPossuiCertificadosVencendoOuVencidos, GetCodigoMicro;
    // BDVALORINT of a TTHREAD key (0 when it has no row).
    std::function<int(const QString &chave)> valorThread;
    // BDPRECISAABRIRTELA of a workstation of the SPED validation scheduler.
    std::function<bool(int codigoMicro)> precisaAbrirSpeds;
    std::function<QDateTime()> agora;
    static TFontesTarefas padrao();
};

class Q_DECL_EXPORT TTarefas : public QObject {
    Q_OBJECT
public:
    explicit TTarefas(TfrTavex *janela);
    ~TTarefas() override;
    // The poll of a main window (nullptr when it has none).
    static TTarefas *de(const QObject *janela);

    TFontesTarefas fontes;
    // Entries from Omie are ready for import (the one pending-work flag the window lacks).
    bool FOmieLancProntos = false;

    // One tick of tmTarefa (the timer is off while it runs and on again afterwards).
    void tmTarefaTimer();
    // One 200-ms tick of the web-task and of the new-version check.
    void tmTarefaWebTimer();
    void tmNovaVersaoTimer();
    // Sign-in done: the 200-ms countdowns are armed (as single shots for the time left),
    // the database events are listened to and the database line starts.
    void aposEntrada();
    // The window closes: every countdown stops; the line is told to end and answers still
    // on their way are dropped.
    void para();
    // The line the tick's queries run on (nullptr before sign-in: they run here then).
    TLinhaTarefas *linha() const { return m_linha; }

    // The steps of the tick, in their order.
    void consultaHoraria();
    void consultaExtratos();
    void passoDoisMinutos();
    void passoPush();
    void passoConfigRegional();
    void atualizaBotaoNotificacao();
    void MontaEmpresasMirant(const QString &prLista);
    // Whether anything shown by the notification button waits.
    bool temPendencia() const;

    // Pop-up and tool-bar handlers.
    void AbreEscalaFeriasPIREX();
    void barra_tarefasInternetClick();
    void barra_novaversaoClick();
    void barra_versaoClick();
    // Task panel, missing depreciation and HR-web items.
    void getPainelTarefas();
    void getAvisoDepreciacaoAutomatica();
    void VerificaNotificacoesPirex();
    // The first company whose automatic depreciation was not done (0 when none), for a
    // working date and a system.
    static int empresaSemDepreciacao(const QDate &dataAtual, int sistema);
    // Milliseconds until the web-task and new-version countdowns wake (-1 when stopped).
    int esperaTarefaWeb() const;
    int esperaNovaVersao() const;
    // The database event names listened to; true when the connection accepted them.
    bool escutandoEventos() const { return m_escutando; }

    // Runs one step of the checks. A failure never reaches the steps after it: it is logged
    // when the step starts failing (once per run of failures; a lost connection goes to the
    // application's handler instead) and the step waits for its own next turn. Answers
    // whether the step ran clean.
    bool passo(const QString &nome, const std::function<void()> &f);
    // Whether that step failed at its last run.
    bool falhando(const QString &nome) const { return m_falhando.contains(nome); }

protected:
    void timerEvent(QTimerEvent *e) override;

private:
    void ligaCliques();
    void defineCaptions();
    bool visivel(const char *nome) const;
    void mostra(const char *nome, bool visivel);
    QAction *item(const char *nome) const;
    void imagem(const char *botao, const char *recurso, int indice);
    void armaContagens(bool web, bool novaVersao);
    void aoNotificar(const QString &nome);
    void assinaEventos();
    void largaEventos();
    // A lost connection goes to the application's handler (once); other failures are logged.
    static void registraFalha(const std::exception &e);
    void falhou(const QString &nome, std::exception_ptr falha);
    // The database part of a step: asked on the line (here when there is none) and its
    // answer applied here under the step's guard. A step asked again while its last
    // question is on its way is asked once more when that answer is in.
    void pedeAoBanco(const QString &nome, TLinhaTarefas::Pergunta pergunta);
    // A write that must not be dropped (the marks of the notices shown).
    void gravaNoBanco(const QString &nome, std::function<void()> gravacao);
    void respondeu(quint64 geracao, const QString &nome, const TLinhaTarefas::Aplica &aplica, bool leitura);

    TfrTavex *m_janela;
    // The 200-ms countdowns sleep as single shots until their next tick that matters.
    QBasicTimer m_web, m_novaVersao;
    int m_ticksWeb = 0, m_ticksNovaVersao = 0;
    bool m_escutando = false;
    QPointer<QSqlDriver> m_driver;
    QMetaObject::Connection m_notificacao;
    bool m_ativo = false;
    TSentinelaConexao *m_sentinela = nullptr;
    // The steps whose last run failed (their failure was logged already).
    QSet<QString> m_falhando;
    TLinhaTarefas *m_linha = nullptr;
    // Answers of an earlier sign-in (or of a closed window) are dropped.
    quint64 m_geracao = 0;
    QSet<QString> m_emCurso;
    QHash<QString, TLinhaTarefas::Pergunta> m_deNovo;
};
