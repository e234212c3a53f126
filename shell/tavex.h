#pragma once
// The one main window of the process: a maximised MDI window with the tool bars, the
// status bar, the systems pop-up, one main menu per system, the image lists and the
// timers that drive the shell's periodic work. Its methods live in the files of the
// capability they belong to (tavex_*.cpp).
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QPoint>
#include <memory>

#include "menus.h"
#include "qtxtypes.h"

class QLabel;
class QLocalServer;
class QMdiArea;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;
class TAcessoExclusivo;
class TForm;
class TImageList;
class TInitPacotes;
class TMainMenu;
class TMenuItem;

enum TStatusTypeText { stt_Usuario, stt_NomePC, stt_Hint };

// A timer's or tool bar's enabled state, saved around a change of system.
struct TEnabledList {
    QPointer<QObject> Component;
    bool Enabled;
};

class Q_DECL_EXPORT TfrTavex : public QMainWindow {
    Q_OBJECT
public:
    TfrTavex();
    ~TfrTavex() override;

    // --- public fields the start-up sequence and the plug-in bridge use
    HMODULE_QTX FQTX = 0, FMQTX = 0, FConnection = 0;
    HMODULE_QTX FContabilidade = 0, FOrni = 0, FLaluR = 0, FEscritaFiscal = 0, FRH = 0, FFolhaPagamento = 0;
    TMainMenu *FMenu = nullptr;        // the window's menu at creation (mmPrinc)
    QPointer<TForm> FLancamento;       // the last form opened through the plug-in form loader
    bool FExtratosCartaoCredito = false;

    // --- pending work found by the polls; an entry of pmTarefas is bold while its flag holds
    bool FPreviaRescPirex = false, FExtratosTRV = false, FArquivamentosNovos = false, FValidacoesSpedsNovas = false,
         FEventoseSocial = false, FTarefasAutomaticas = false, FProcessosFenda = false, FDashboard = false,
         FDepreciacaoAutomatica = false, FTemDCTFWebNaoIntegrada = false, FEmailFinanceiroVencendo = false,
         FArquivosPirexErros = false, FTarefasUsuario = false, FArquivosImpPirex = false, FAuditorFolha = false,
         FParcelasTributosAtrasadas = false, FEvtReinf = false, FAtendimentoWeb = false;
    int FParticipantesErro = 0, FNotasErro = 0, FProcessoPush = 0, FQtdCertificadosVencidos = 0;
    QString FPendenciasConfigRegionais, FNotasMirant = "0", FNotasMirantDirect = "0";
    // Whether the pending-work entry of that name is drawn bold.
    bool IsNegrito(const QString &nome) const;

    // --- state of the window (the capability files read and write it)
    int FTrocaModuloLock = 0;
    std::unique_ptr<TInitPacotes> FInitTavex;
    QString FVersaoBanco, FVersaoBranch, FSoftwareActive, FCaptionAux;
    bool FPodeMostrarPropNaTrocaMod = false;
    bool FJaSeIncreveuCurso = false;
    int FCursoIdRodando = -1;
    bool FSaudeDiscoVerificada = false, FIndicesDuplicadosVerificado = false;
    int FControlaSenhaUsu = 0;
    int wQtdJanelas = 0;
    QPointer<QObject> FForm;
    bool FJaEntrouFormShow = false;
    int FSistema = -1;
    TTypeSistema FTypeSistema = tsTavex;
    int FIndex_Notificacao = -1, FIndex_NotificacaoAlerta = -1, FIndex_tarefaWeb = -1, FIndex_TarefaWebAlerta = -1,
        FIndex_NovaVersao = -1, FIndex_NovaVersaoAlerta = -1, FIndex_NotificacaoErro = -1;
    QString FDiretorioCorrente;
    int FPiscaTarefa = 0, FPiscaTarefaWeb = 0, FPiscaNovaVersao = 0, FPiscaTarefaPush = 0,
        FPiscaPendenciaConfigRegional = 0, FPiscaTarefaErro = 0;
    int FExecutaTarefaUsuario = 18000, FExecutaTarefaWeb = 18000, FExecutaNovaVersao = 18000,
        FExecutaCartaoCredito = 54000;
    QDateTime FContDoisMinutos;
    QPoint FOLDSize;
    QList<TEnabledList> FComponentListEnabled;
    bool FLoadingMenus = false;
    int FNewReleaseImagem = -1;
    QString FDiretorioPush2;
    bool FFezSubstituicaoSistema = false;
    bool FSeleciona = false;
    QString FUltimoLinkInformativos, FUltimoLinkCurso, FUltimoLinkPodcast;

    // --- child windows: the arrangement entries of the current "&Janelas" menu
    QPointer<TMenuItem> FMaximizar, FHorizontal, FVertical, FCascata, FPadrao;
    QList<QPointer<QWidget>> FormOrder;
    bool FEstavaDesacopladoNaSequencia = false;

    int Sistema() const { return FSistema; }
    TTypeSistema TypeSistema() const { return FTypeSistema; }
    bool LoadingMenus() const { return FLoadingMenus; }

    // --- components looked up by the capability files
    QMdiArea *areaMDI() const { return m_mdi; }
    QMenuBar *barraMenu() const;
    TMainMenu *menuPrincipal(const QString &nome) const;   // mmPrinc, mmQuirel, ...
    TMainMenu *Menu() const { return m_menu; }               // the window's current menu
    void setMenu(TMainMenu *menu);
    QMenu *popup(const QString &nome) const;                 // pmSistemas, pmTarefas, ...
    QToolButton *botao(const QString &nome) const;
    QTimer *timer(const QString &nome) const;
    TImageList *imagens(const QString &nome) const;

    // --- operations
    void LoadSenhaUsuario();
    void StatusText(const QString &valor, TStatusTypeText tipo);
    void HintQTX(const QString &dica);
    void setDataSistema();
    void setCaptionTavex(const QString &prModulo, const QString &prDataModule);
    void barra_loginClick();
    void barra_empresasClick();
    void barra_calendarioClick();
    // Opens a plug-in's event-log query ("TfrConsultaLogEvent"); bound by name only.
    Q_INVOKABLE void LogTeste1Click();
    void setPosPanelBotoesBarraStatus();
    // --- hot keys
    void HotKeysRegister(bool UnRegister);
    void CapturarHotKeys(int id);
    void OpenSistemMenu(bool SelectModulo);
    QPointer<QWidget> FSelecionaModulo, FSelecionaPesquisa;
    QPointer<QWidget> FPanelBotoesBarraStatus; // the host's buttons on the status bar
    // The window-menu switch of the host for an installation on a given day.
    static bool usaMenuJanela(int personalizacao, const QDate &hoje);
    static TTypeSistema sistemaPadrao(int codsis);
    // The help page of a version, relative to the executable's folder.
    static QString arquivoAjudaDaVersao(const QString &versao);
    // Runs a menu entry as a click on it does.
    void acionaEntrada(TMenuItem *entrada);
    // A system's loader: its plug-in, its menu, its button, its own adjustments.
    bool CarregaSistema(TTypeSistema sistema);
    // A click on a systems pop-up entry: controls off, screens restored, load, window menu.
    void tavexSistemaClick(TTypeSistema sistema);
    void tavex_pushQTXClick();
    void ShowCronometro(const QString &texto, qint64 milissegundos);
    // The redraw lock around a rebuild; it nests.
    void BeginTrocaModulo();
    void EndTrocaModulo();
    // A plug-in (or the screen search) asks for another system.
    void MenuChangeModulo(TTypeSistema prSistema);
    void OnAfterLoadModulos();
    // A plug-in asks for the report entries of the current menu to be read again.
    void setReChargerMenu(QObject *Sender);
    // Payroll's own adjustments of its menu.
    void extrasFolha();
    void VerificaEscalaFeriasPirex(TAcessoExclusivo &acesso);
    void AvisoCagedJaneiro2020(const QDateTime &agora);
    void CopiaRelatoriosCovid();
    void LiberaSefipSemMovimento();
    static QString caminhoAutoPonto();
    // Builds a system's menu from its plug-in's menu form; false when the form is unknown.
    bool MontarMenu(TMainMenu *prMenu, TTypeSistema prSistema);
    void SetSistemaSelecionado(QAction *MenuItem);
    // Staff-only entries by tag (784, -799, 799, -7991, -7992, -1) over the current menu.
    void VerificaMenusExclusivosQTX();
    void mostraPendenciasDoSistema(TTypeSistema sistema);
    // Shows or hides one entry of the pending-work pop-up.
    void definePendencia(const QString &nome, bool visivel);
    void FechaTelas();
    // --- child windows
    void GetMenuJanela();
    void GetMenuUtilitarios();
    void PosicionaJanelas(bool prClickItemMenu);
    void OnClickItemJanela(TMenuItem *Sender);
    static void OnClickJanelas();
    void RestauraTelas();
    void AjustaTelasFilhas();
    void SaveFormOrder();
    void RestoreFormOrder();
    void StartSequencia();
    void FinishSequencia();
    void OnClickMudarTema();
    void OnClickMostrarFAQsOcultos();
    void OnClickInformativos();
    void SetEnabledControls(bool Value);
    void LoadResources();
    void SetDiretorioCorrente();
    void RestauraDiretorioCorrente();
    QString getVersaoTavex() const;
    void SetConfiguracoesRegionais();
    void AlterarWin32PrioritySeparation();
    void OnCreateForm();
    void VerificaVersaoTavexIgualBanco() {}
    void MontaMenuSistema();
    // The background and banner for the window's monitor (TFundoTavex does the work).
    void SetBackGroudImage(bool Resize = false, int formShow = 0);
    QAction *getMenuItemSisSelecionado() const;
    static void StartDetoursVCL();
    static QString getWallpaperPersonalizado();
    static bool isWallpaperPersonalizado();
    // The name of the local channel through which a program of the same user closes the shell.
    static QString nomeCanalFechamento();

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void criaComponentes();
    void criaBarras();
    void criaPopups();
    void criaTimers();
    void criaAtalhos();
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormDeactivate();
    void FormResize();
    bool FormCloseQuery();
    bool FormClose();
    void FormDestroy();
    bool ClientWndProcTavex(QEvent *evento);
    void iniciaCanalFechamento();
    bool formatoDataCorreto() const;
    void registraMedicao();
    bool importacaoAutomaticaFAP();
    void abreAjudaDaVersao();
    void automacaoAposEntrada();
    void executaPassoAutomatico(int indice);
    void agendaEncerramentoAutomatico();
    bool teclasGlobaisLiberadas() const;
    void executaVerificacoes();
    void renderizaMenu();
    void copiaMenu(TMenuItem *origem, QWidget *destino);
    void abreTelaDoMenu(const TMenuItem *item);
    void renderizaTopo(TMenuItem *topo);
    void redesenha(QWidget *destino, TMenuItem *origem);
    void configuraDesenhoMenus();
    void caudaDoSistema(TTypeSistema tipo);
    void sincronizaMarcas(QMenu *menu);
    TMenuItem *menuDoTopo(const QString &caption) const;
    void ladrilha(Qt::Orientation orientacao);

    QMdiArea *m_mdi = nullptr;
    class TEstiloMenuTavex *m_estiloMenus = nullptr;
    class TTeclasModificadoras *m_teclasGlobais = nullptr;
    TMainMenu *m_menu = nullptr;
    QList<QLabel *> m_paineis;
    QLocalServer *m_canalFechamento = nullptr;
    bool m_fechando = false;
    bool m_ativadoUmaVez = false;
    bool m_automacaoFeita = false;
};

Q_DECL_EXPORT extern TfrTavex *frTavex;
Q_DECL_EXPORT extern QString FVersaoTavex;
Q_DECL_EXPORT extern QString wpWallpaperPersonalizado;
Q_DECL_EXPORT extern QString CLASSE_FINANCEIRO;
Q_DECL_EXPORT extern bool wpEntrouModuloBI;
Q_DECL_EXPORT extern bool FTransacoesAutomaticasLigadoMsg;
Q_DECL_EXPORT extern int wpTavexTipo, wpTavexBrasao;
Q_DECL_EXPORT extern int CodClienteMAP;
Q_DECL_EXPORT extern QString NomClienteMAP, VersaoSisMAP, UserNameMAP;
Q_DECL_EXPORT extern bool InsideAccessViolation;
Q_DECL_EXPORT extern QString UltimoErroMonitorado;
Q_DECL_EXPORT extern QDateTime DataUltErroMonitorado;
Q_DECL_EXPORT extern QString cPasswordMonitoramento;
// True when the current system is tax books and the monitoring switch file exists.
Q_DECL_EXPORT bool AtivaMonitoramentosFiscal();
