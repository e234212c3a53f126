// Signing the user in, the verifications that follow it, and the session header
// (caption, status bar, period button).
#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QToolButton>

#include "fundotavex.h"
#include "aplicacao.h"
#include "automacao.h"
#include "catalogo.h"
#include "configuracaoservidor.h"
#include "dialogos.h"
#include "dlginfoktimer.h"
#include "encerramento.h"
#include "erro_inicializa.h"
#include "excecoesinicio.h"
#include "externalutils.h"
#include "formatos.h"
#include "ini.h"
#include "inittavex.h"
#include "classestavexbase.h"
#include "logevent.h"
#include "nomesistema.h"
#include "packagesutil.h"
#include "classtemporizador.h"
#include "publicas.h"
#include "favoritos.h"
#include "agendatimers.h"
#include "saudeservidor.h"
#include "tarefas.h"
#include "tavex.h"
#include "temas.h"
#include "temposinicio.h"
#include "webgetsqlproxy.h"
#include "windowmenu_qtx.h"

namespace {
bool dialogosSuprimidos() { return WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO; }
}

// The verifications after sign-in, in their order, each with its own reaction.
void TfrTavex::executaVerificacoes()
{
    TInitPacotes &v = *FInitTavex;
    // The server's clock is asked off the window's thread; the message follows the answer.
    TInitPacotes::VerificaHoraServidor(this, [](const QString &mensagem) {
        Dialogos::mostra(TMsgDlgType::mtInformation, "Atenção", mensagem, {"OK"});
    });
    WP_SISTEMAPADRAO_USUARIO = WP_SISTEMA;
    if (TInitPacotes::ChamadoPorGeradorTestesCarga()) return;
    try {
        v.VerificaSeVirouBaseTeste();
    } catch (const ExceptionVirouBaseDeTeste &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        if (!dialogosSuprimidos()) MessageDlgInformation(e.Message());
    }
    try {
        v.VerificaUltimoBackup();
    } catch (const ExceptionSemBackup &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        if (!dialogosSuprimidos()) {
            const bool semEspera =
                Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO) || WP_PERSONALIZACAO_CODIGO == 50;
            TfrDlgInfOkTimer::Mostra(this, e.Message(), semEspera ? 0 : 10);
        }
    }
    try {
        v.VerificaBackupCorrompido();
    } catch (const ExceptionUltimoBackupCorrompido &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        TEncerraTavex::encerra(7, e.Message());
    }
    try {
        v.VerificaUltimoBackupMsg();
    } catch (const ExceptionTagAbort &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        TEncerraTavex::encerra(8, e.Message());
    }
    try {
        v.VerificaUltimoBackupDoisMeses();
    } catch (const ExceptionDoisMesesManutencao &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        MsgOK(e.Message());
    }
    try {
        v.VerificaUltimoBackupManutencaoEspaco();
    } catch (const ExceptionMensagemAtencaoBackup &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        MsgOK(e.Message());
    }
    try {
        v.VerificaVersaoExeBanco();
    } catch (const ExceptionVersaoBancoErrada &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        TEncerraTavex::encerra(9, e.Message());
    }
    v.VerificaMensagensInicializacao(this);
}

namespace {
// The pending-work entries hidden while a user signs in; once the user is in, the same
// are hidden again, except those a system may have shown, and the payroll auditor too.
const QStringList kPendenciasNaEntrada{
    "barra_TRV", "barra_arquivamento", "barra_speds", "barra_cartaocredito", "barra_mirant", "barra_MirantDirect",
    "barra_PirexSocial_Importacao", "barra_PirexSocial_Erros", "barra_Pirex", "barra_buscaPush", "barra_statusPush",
    "barra_eSocial", "barra_participantes", "barra_tarefasAutomaticas", "barra_depreciacao", "barra_ambienteFenda",
    "barra_dashboard", "barra_Computadorescomconfiguraoregionalincorreta1", "barra_CertificadosVencidos",
    "barra_DCTFWeb", "barra_EmailFinanceiroVencendo", "barra_parcelatributos", "barra_reinf", "barra_AtendimentoWEB",
    "barra_Omie"};

QStringList pendenciasAposEntrada()
{
    QStringList r = kPendenciasNaEntrada;
    for (const char *mantida : {"barra_TRV", "barra_arquivamento", "barra_speds", "barra_cartaocredito",
                                "barra_MirantDirect", "barra_parcelatributos"})
        r.removeOne(QLatin1String(mantida));
    return r << "barra_AuditorFolha";
}
}

// "/autofap" on the command line: the FAP import runs on its own and ends the process.
bool TfrTavex::importacaoAutomaticaFAP()
{
    const QStringList parametros = QCoreApplication::arguments();
    bool pedida = false;
    for (int i = 0; i <= 100 && i < parametros.size() && !parametros[i].isEmpty(); ++i)
        pedida = pedida || parametros[i] == QLatin1String("/autofap");
    if (!pedida) return false;
    const TClasseRegistrada *classe = TClassesTavexBase::GetClass("TfrFiltroImportacaoFAP", true);
    if (!classe) return false;
    // The import form runs in the application's own event loop and ends the process
    // itself; nothing else of the sign-in runs.
    classe->cria(this);
    return true;
}

void TfrTavex::LoadSenhaUsuario()
{
    for (const QString &n : kPendenciasNaEntrada) definePendencia(n, false);
    TWebGetSqlComProxyTavex::instala(); // web statements through the installation's proxy
    if (importacaoAutomaticaFAP()) return;
    FInitTavex->AtribuiVariaveisGlobais();
    const QString secundaria = ExternalUtils::getEhBaseTeste() ? QStringLiteral(" - Base secundária não oficial") : QString();
    setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#") + secundaria);
    const bool cargaAutomatica = TInitPacotes::ChamadoPorGeradorTestesCarga();
    TTemposInicio::marca("Janela mostrada");
    if (cargaAutomatica) {
        WP_DATA_ATUAL = QDate::currentDate().toString("dd/MM/yyyy");
        WP_REFERENCIA = QDate::currentDate().year() * 100 + QDate::currentDate().month();
        TPublicas::SetCodigoUsuario(this, 1);
        TPublicas::setPersonalizacao(this);
        const QSettings config("Quarvel", "tavex");
        WP_NOMEUSUARIO_QTX = config.value("TesteCarga/Usuario").toString();
    } else {
        setEnabled(false);
        int resultado = mrNone;
        try {
            resultado = TPackagesUtil::CarregaFormModal("TfrSenhaUsuario");
        } catch (...) {
            setEnabled(true);
            throw;
        }
        setEnabled(true);
        if (resultado != mrOk) TEncerraTavex::TerminateProcess(0);
    }
    TTemposInicio::marca("Tela de entrada");
    TControlaFavoritos::Instancia()->carregaNovos();
    FInitTavex->setNomeExe(QFileInfo(TApplicationUtil::ExeName()).fileName());
    FInitTavex->AtribuiVariaveisGlobais();
    executaVerificacoes();
    if (!cargaAutomatica) {
        VerificaVersaoTavexIgualBanco();
        if (QScreen *tela = screen()) MensagemResolucaoBaixa(tela->size().width());
        TSaudeServidor::de(this)->checkSaudeDiscoServidor();
    }
    Detoursvcl::CarregaTemaUsuario();
    FVersaoBanco = ExternalUtils::GetVersaoBanco();
    CodClienteMAP = FInitTavex->CodClienteMAP();
    NomClienteMAP = FInitTavex->NomClienteMAP();
    VersaoSisMAP = FInitTavex->VersaoSisMAP();
    UserNameMAP = FInitTavex->UserNameMAP();
    TTemposInicio::marca("Entrada");
    TWindowMenu_QTX::instancia()->usaMenuJanela = usaMenuJanela(WP_PERSONALIZACAO_CODIGO, QDate::currentDate());
    QString usuario = "Usuário: " + ExternalUtils::GetNomeUsuario();
    if (Uutilunificado::ehPersonalizacaoQTX(WP_CODIGOUSUARIOINTRANET)) usuario += " - " + WP_NOMEUSUARIO_QTX;
    StatusText(usuario, stt_Usuario);
    StatusText("Terminal: " + TSaudeServidor::getServerIP(), stt_NomePC);
    for (const QString &n : pendenciasAposEntrada()) definePendencia(n, false);
    CarregaSistema(sistemaPadrao(TPublicas::GetSistema(TTypeSistema(ExternalUtils::GetSistema()))));
    TTemposInicio::marca("Primeiro sistema");
    GetMenuJanela();
    setDataSistema();
    FExecutaTarefaUsuario = 2;
    FExecutaTarefaWeb = 4;
    FExecutaNovaVersao = 6;
    if (ExternalUtils::GetNovaVersao()) {
        ExternalUtils::SetNovaVersaoVisualizada();
        if (!WP_USUARIO_ROBO) abreAjudaDaVersao();
    }
    if (QAction *push = popup("pmSistemas")->findChild<QAction *>("tavex_pushQTX")) push->setVisible(true);
    FSeleciona = true;
    // Each timer runs only when something answers its ticks.
    if (QDate::currentDate().dayOfWeek() == Qt::Monday) TAgendaTimers::liga(timer("TimerTreinoSegunda"));
    TAgendaTimers::liga(timer("timerPushMorto"));
    TAgendaTimers::liga(timer("TimerCheckCloseInatividade"));
    if (!dialogosSuprimidos() && WP_PERSONALIZACAO_CODIGO != 50) TAgendaTimers::liga(timer("TimerNoticias"));
    for (const char *t : {"tmTarefa", "tmTarefaWeb", "tmNovaVersao"}) TAgendaTimers::liga(timer(t));
    TTarefas *tarefas = TTarefas::de(this);
    tarefas->aposEntrada();
    FPodeMostrarPropNaTrocaMod = false;
    setPosPanelBotoesBarraStatus();
    SetBackGroudImage(true); // the user's background and the server's banner
    if (!IsServicoTavexConsole() && WP_TEMPORIZADOR) WP_TEMPORIZADOR->CarregaTempoEspera();
    TPublicas::SetEmpresa(this, WP_EMPRESA, WP_NOMEEMPRESA);
    if (QAction *propaganda = findChild<QAction *>("miPropaganda")) propaganda->setVisible(TFundoTavex::desativaPropagandas());
    // The task panel, unless the user's web permissions hold permission 22.
    if (!IsServicoTavexConsole() && !WP_PERMISSOES_WEB.contains(22)) {
        TSaudeServidor::de(this)->getMigracaoCertificadoPopup();
        tarefas->getPainelTarefas();
    }
    TSaudeServidor::de(this)->checkIndicesDuplicados();
    TTemposInicio::marca("Após o primeiro sistema");
    registraMedicao();
    automacaoAposEntrada();
}

// The system a user lands in by its code; an unknown code opens accounting.
TTypeSistema TfrTavex::sistemaPadrao(int codsis)
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porCodsis(codsis);
    return s ? s->tipo : tsVarel;
}

// The maker's window-menu switch: on for personalisation 50, on the maker's own
// installations until the end of July 2026, off everywhere else.
bool TfrTavex::usaMenuJanela(int personalizacao, const QDate &hoje)
{
    if (personalizacao == 50) return true;
    return Uutilunificado::ehPersonalizacaoQTX(personalizacao) && hoje < QDate(2026, 7, 31);
}

// The help page of a new version: "ajuda/<version>.htm", the version's "/", "." and
// blanks folded into a file name.
QString TfrTavex::arquivoAjudaDaVersao(const QString &versao)
{
    QString nome = versao;
    nome.replace('/', '_').remove(' ').replace('.', '_');
    return "ajuda/" + nome + ".htm";
}

void TfrTavex::abreAjudaDaVersao()
{
    const QString pasta = TApplicationUtil::CaminhoEXEComBarra();
    const QString versao = TIniQTX::le(pasta + "tavex.ver", "Version", "Version");
    const QString arquivo = pasta + arquivoAjudaDaVersao(versao);
    if (!versao.isEmpty() && QFileInfo::exists(arquivo)) QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

// For the start-up benchmark (TAVEX_MEDICAO names the file): the moment the user is
// in, the process's peak memory so far and the start-up steps ("etapa=<name>|<ms>").
void TfrTavex::registraMedicao()
{
    const QString arquivo = qEnvironmentVariable("TAVEX_MEDICAO");
    if (arquivo.isEmpty()) return;
    QString pico = "0";
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &l : status.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) pico = QString::fromLatin1(l.mid(6)).remove("kB").trimmed();
    QString texto = QStringLiteral("entrada_ns=%1\npico_kb=%2\n").arg(QDateTime::currentMSecsSinceEpoch() * 1000000).arg(pico);
    for (const QString &t : TTemposInicio::tempos()) {
        const int dois = t.lastIndexOf(": ");
        texto += "etapa=" + t.left(dois) + "|" + t.mid(dois + 2).remove(" ms") + "\n";
    }
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
}

