// Creation, show, activation and resizing of the main window.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "aplicacao.h"
#include "configuracaoservidor.h"
#include "dialogos.h"
#include "encerramento.h"
#include "erro_inicializa.h"
#include "excecoesinicio.h"
#include "favoritostavex.h"
#include "fundotavex.h"
#include "externalutils.h"
#include "formatos.h"
#include "gravalog.h"
#include "ini.h"
#include "inittavex.h"
#include "linkstavex.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "publicas.h"
#include "rastreio.h"
#include "saudeservidor.h"
#include "recursos_qtx.h"
#include "metodosexported.h"
#include "agendatimers.h"
#include "faqsprincipal.h"
#include "gestornotificacoes.h"
#include "tavex.h"
#include "classtemporizador.h"
#include "vigiainatividade.h"

// Two dates are tried. The fixed one has a different day and month, so a swapped order shows up as
// 08/07/1982; today's must have ten characters and a slash, which a two-digit year would not
// reach.
bool TfrTavex::formatoDataCorreto() const
{
    const QString hoje = DateToStr(QDate::currentDate());
    return DateToStr(QDate(1982, 8, 7)) == "07/08/1982" && hoje.size() == 10 && hoje.contains('/');
}

void TfrTavex::FormCreate()
{
    FUltimoLinkInformativos.clear();
    FJaEntrouFormShow = false;
    FNewReleaseImagem = -1;
    // While the start is under way the global pointer is null, so the key-release callback
    // registered below does nothing until the pointer is set again after the menu is loaded.
    frTavex = nullptr;
    SetTrocaModulo([this](int sistema) { MenuChangeModulo(TTypeSistema(sistema)); });
    TEncerraTavex::defineLiberaTeclas([] {
        if (frTavex) frTavex->HotKeysRegister(true);
    });
    wpWallpaperPersonalizado.clear();
    FCaptionAux.clear();
    FFezSubstituicaoSistema = false;
    FJaSeIncreveuCurso = false;
    FCursoIdRodando = -1;
    TControleNomeSistema::substituiSistemaEmComponente(this);
    TGravaLogArquivoTXT::setLog("Plano de energia não alterado: não disponível nesta plataforma.");
    FTransacoesAutomaticasLigadoMsg = false;
    {
        QByteArray configuracao;
        // The word is looked for anywhere in the file, in upper or lower case and whatever value
        // follows it. A file that could not be read leaves the flag false.
        if (TConfiguracaoServidor::leArquivo(&configuracao) == TLeituraArquivo::Lido)
            FTransacoesAutomaticasLigadoMsg = QString::fromUtf8(configuracao).toLower().contains("transacoesautomaticas");
    }
    FSeleciona = false;
    FLoadingMenus = false;
    const QString pasta = TApplicationUtil::CaminhoEXEComBarra();
    // An Exception from the steps in this block skips the rest of them and is shown with the name
    // of this method. The link icon and the exception tracking come after the catch and do not
    // depend on the block having finished.
    try {
        TGravaLogArquivoTXT::PastaPadrao = pasta + "Temp/Logs/";
        QFile::remove(pasta + "debug.qtx");
        FInitTavex = std::make_unique<TInitPacotes>();
        // Two start-up failures are handled here with end codes of their own, 4 and 5. Another
        // kind of exception passes this inner block and goes to the outer one.
        try {
            FInitTavex->FormCreateEvent();
        } catch (const ExceptionSemPermissaoGravacaoLeitura &e) {
            TEncerraTavex::encerra(4, e.Message());
        } catch (const ExceptionFormatoHoraErrado &e) {
            TEncerraTavex::encerra(5, e.Message());
        }
        QFile::remove(pasta + "ajuda.pak");
        FVersaoTavex = TIniQTX::le(pasta + "tavex.ver", "Version", "Version");
        FVersaoBranch = TIniQTX::le(pasta + "tavex.ver", "Version", "Branch");
        // The file holds the word without its accent; it is put right here because getVersaoTavex
        // shows the branch, in that case as "PRÓXIMA".
        if (FVersaoBranch == "proxima") FVersaoBranch = "próxima";
        wQtdJanelas = 0;
        FDiretorioPush2 = qEnvironmentVariable("TAVEX_PASTA_PUSH");
        // Without a configuration there is no server yet: the dialog comes first.
        if (TConfiguracaoServidor::existe()) {
            auto cliente = TQTXMetodosClient::Create();
            wpTavexTipo = cliente->GetTipoPersonalizacao();
            wpTavexBrasao = cliente->GetBrasaoPersonalizacao();
        }
        FMenu = Menu();
        // The window can be reached through the global pointer from this point on, with FMenu
        // already set. An exception in an earlier step of the block leaves the pointer null.
        frTavex = this;
        FControlaSenhaUsu = 0;
        TVigiaInatividade::de(this)->reinicia(); // no user action yet
        // Checked before setDataSistema, so that a wrong date format is reported, with end code 6,
        // ahead of the work on the system date.
        if (!formatoDataCorreto())
            TEncerraTavex::encerra(6, "Suas configurações de data e/ou hora no Windows estão incorretas. "
                                      "Altere e entre novamente no sistema.");
        setDataSistema();
        FPiscaTarefa = FPiscaTarefaPush = FPiscaNovaVersao = FPiscaTarefaErro = 0;
        FExecutaTarefaUsuario = FExecutaTarefaWeb = FExecutaNovaVersao = 18000;
        FExecutaCartaoCredito = 54000;
    } catch (const Exception &e) {
        ShowErroInicializa(e.Message(), "FormCreate");
    }
    TLinksTavex::de(this)->AtualizaIconeAtalho();
    TGravaLogArquivoTXT::setLog("Aviso sonoro do sistema mantido: não disponível nesta plataforma.");
    TJCLExceptLogger_QTX::startCustomExceptTracking();
}

void TfrTavex::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // This runs at every show, while the body of FormShow runs once. The closing code makes the
    // opposite call, with true.
    HotKeysRegister(false);
    FormShow();
}

void TfrTavex::FormShow()
{
    if (FJaEntrouFormShow) return;
    // Set before the work and not after it: a show event raised by one of the steps below then
    // returns at once, and a failed start is not repeated at the next show. FormActivate and
    // FormResize also wait for this flag before they touch the background.
    FJaEntrouFormShow = true;
    // Maximised; without a window manager the work area is taken explicitly.
    if (QScreen *tela = screen()) setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Placed before the try, so a failure in the steps below still leaves the closing channel and
    // the signal handlers installed.
    iniciaCanalFechamento();
    try {
        // Stopped first, because setting an interval on a running timer would leave it running
        // with the new one.
        timer("TimerTreinoSegunda")->stop();
        timer("TimerTreinoSegunda")->setInterval(1000);
        new TFavoritosTavex(this); // the favourites pop-up and its handlers
        TPublicas::setPersonalizacao(this);
        TInitPacotes::CriaArquivoConexaoComServidor(this);
        TSaudeServidor::de(this)->aoPrimeiroMostrar(); // plug-in and DEP questions, stale cache folders
        TFundoTavex::de(this)->trataPopupWallpaperPersonalizado();
        wpWallpaperPersonalizado = getWallpaperPersonalizado();
        TAgendaTimers::liga(timer("TimerCheckClose"));
        ExternalUtils::SetEmpresaControl(botao("barra_empresas"));
        setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#"));
        if (TResources_QTX *r = FTavexResource()) {
            const QImage marca = r->bitmap("tavex_tavex");
            // The icon is set for the whole application; a null picture leaves the present icon in
            // place.
            if (!marca.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(marca)));
        }
        SetBackGroudImage(false, 1);
        MontaMenuSistema();
        LoadResources();
        TLinksTavex::de(this)->OrganizaBotoesWhatsapp();
        TInitPacotes::tentaAplicarConfiguracaoRegionalCorreta();
        QFile::remove(TApplicationUtil::CaminhoEXEComBarra() + "iphist.dat"); // never the launch folder's
        AlterarWin32PrioritySeparation();
        // The object is global and is created when none exists yet, but not in the console
        // service. Its waiting time is loaded only if there is a server configuration.
        if (!IsServicoTavexConsole() && !WP_TEMPORIZADOR) {
            WP_TEMPORIZADOR = TClassTemporizador::Create(this);
            if (TConfiguracaoServidor::existe()) WP_TEMPORIZADOR->CarregaTempoEspera();
        }
    } catch (const Exception &e) {
        ShowErroInicializa(e.Message(), "FormShow");
    }
}

void TfrTavex::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // ActivationChange comes both when the window gains and when it loses activation, so
    // isActiveWindow() has to tell the two cases apart.
    if (e->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) FormActivate();
    else FormDeactivate();
}

void TfrTavex::FormActivate()
{
    // FormCreate already ran this replacement. The first activation runs it once more, over what
    // the window has gained since, and later activations skip it.
    if (!m_ativadoUmaVez) {
        m_ativadoUmaVez = true;
        TControleNomeSistema::substituiSistemaEmComponente(this);
        FFezSubstituicaoSistema = true;
    }
    // An activation that comes before FormShow has begun leaves the background alone.
    if (FJaEntrouFormShow) SetBackGroudImage(false, 0);
}

void TfrTavex::FormDeactivate()
{
    if (!IsServicoTavexConsole() && WP_TEMPORIZADOR) {
        WP_TEMPORIZADOR->SetAction(this, "FormDeactivate");
        WP_TEMPORIZADOR->IniciaTempo(this);
    }
    if (TFAQsPrincipal *faqs = TFAQsPrincipal::de(this)) faqs->janelaDesativada();
}

void TfrTavex::resizeEvent(QResizeEvent *e)
{
    FOLDSize = QPoint(width(), height());
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TfrTavex::FormResize()
{
    // Nothing is placed while the window is minimised, since its size then says nothing about the
    // room for the background and the screens.
    if (isMinimized()) return;
    if (FJaEntrouFormShow) SetBackGroudImage(false, 0);
    TPublicas::SetEmpresa(this, WP_EMPRESA, WP_NOMEEMPRESA);
    AjustaTelasFilhas();
    if (TFundoTavex *fundo = TFundoTavex::de(this)) fundo->PosicionaImagemOstrelBI();
    if (TGestorDeNotificacoes *gestao = TGestorDeNotificacoes::de(this)) gestao->Resized();
}

// The start-up object is destroyed here, ahead of the window's own members. A second call finds
// the pointer empty and does nothing.
void TfrTavex::FormDestroy() { FInitTavex.reset(); }
