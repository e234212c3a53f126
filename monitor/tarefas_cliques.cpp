// The handlers of the pending-work pop-up and of the version buttons: each opens its
// screen by registered class name and clears the flags the click answers.
#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QSet>
#include <QToolButton>
#include <QUrl>

#include "aplicacao.h"
#include "classtemporizador.h"
#include "dialogos.h"
#include "externalutils.h"
#include "forms.h"
#include "nomesistema.h"
#include "packages.h"
#include "packagesutil.h"
#include "publicas.h"
#include "recursosusados.h"
#include "tarefas.h"
#include "tavex.h"

namespace {
// A named value handed to a screen in its parameter list.
QObject *parametro(const QString &nome, const QVariant &valor)
{
    // Created without a parent; abreComLista recognises it by the parametroDaTela mark and takes
    // over its ownership. An invalid QVariant as the value leaves the object without a Value
    // property.
    auto *o = new QObject;
    o->setObjectName(nome);
    o->setProperty("Value", valor);
    o->setProperty("parametroDaTela", true);
    return o;
}

// Opens a screen with a parameter list; the parameters live as long as the screen.
void abreComLista(const QString &form, QObject *owner, const TListaObj &lista)
{
    TForm *f = TPackagesUtil::CarregaFormParamsObj(form, owner, lista);
    for (QObject *o : lista) {
        if (!o || !o->property("parametroDaTela").toBool()) continue; // the window or an entry: not ours
        // With no screen to adopt them the parameters are deleted here, otherwise they would leak.
        if (f) o->setParent(f);
        else delete o;
    }
}

void abreTP(const QString &form)
{
    TPackages pacotes;
    pacotes.CarregaForm(form);
}
}

// Ties each pop-up item to its handler, with this object as context so the connections end with
// it. Call it once per window: lambda connections are not deduplicated, and after a second call
// one click would run its handler twice. Names with no matching item are skipped.
void TTarefas::ligaCliques()
{
    TfrTavex *j = m_janela;
    // The clicks that count as a use of the pending-work option (usage counter 19).
    static const QSet<QString> contados{
        "barra_TarefasUsuarioTreeView", "barra_mirant", "barra_MirantDirect", "barra_PirexSocial_Importacao",
        "barra_Pirex", "barra_PirexSocial_Erros", "barra_buscaPush", "barra_TRV", "barra_eSocial",
        "barra_participantes", "barra_tarefasAutomaticas", "barra_depreciacao", "barra_cartaocredito",
        "barra_ambienteFenda", "barra_statusPush", "barra_dashboard",
        "barra_Computadorescomconfiguraoregionalincorreta1", "barra_reinf"};
    auto liga = [this, j](const char *nome, std::function<void(QAction *)> acao) {
        // Decided once at connection time; the click only reads the stored result.
        const bool conta = contados.contains(QLatin1String(nome));
        if (QAction *a = item(nome))
            connect(a, &QAction::triggered, this, [a, acao, conta, j] {
                // Counted before the handler, so a use is not lost when opening the screen throws.
                if (conta) TResourceCountQTX::Increment(j, 19, 0);
                acao(a);
            });
    };
    liga("barra_TarefasUsuarioTreeView", [j](QAction *) {
        TPackagesUtil::CarregaForm(j, "TfrTarefasUsuarioTreeView");
        // Reset after the opening call, here and in most handlers below: if that call throws, the
        // notice keeps its state.
        j->FPiscaTarefa = 0;
    });
    liga("barra_paineltarefas", [j](QAction *) {
        TPackagesUtil::CarregaForm(j, "TfrPainelTarefas");
        j->FPiscaTarefa = 0;
    });
    liga("barra_mirant", [j](QAction *) {
        abreTP("TfrFiltroImportacaoMirant");
        j->FPiscaTarefa = 0;
        // This field is text, and the handler leaves "0" in it, not an empty string.
        j->FNotasMirant = "0";
    });
    liga("barra_MirantDirect", [j](QAction *) {
        abreTP("TfrFiltroAmbienteConferenciaMirantDirect");
        j->FPiscaTarefa = 0;
        j->FNotasMirantDirect = "0";
    });
    liga("barra_PirexSocial_Importacao", [j](QAction *) {
        abreTP("TfrProcessoImportacaoPirex");
        j->FPiscaTarefa = 0;
        j->FArquivosImpPirex = false;
    });
    liga("barra_Pirex", [this, j](QAction *) {
        // Asks again at the click instead of relying on FPreviaRescPirex, which may be out of
        // date. The flag and the blinking are cleared whichever way the answer goes, and robot or
        // report-sequence sessions get no message.
        if (fontes.GetPreviaRescPirexErro())
            abreTP("TfrConsultaPrevRescInconsistencia");
        else if (!WP_USUARIO_ROBO && !WP_SEQUENCIARELATORIO)
            MessageDlgInformation("Não há prévias de rescisão a serem processadas manualmente!");
        j->FPiscaTarefa = 0;
        j->FPreviaRescPirex = false;
    });
    liga("barra_PirexSocial_Erros", [j](QAction *) {
        abreTP("TfrConsultaLogPIREXSocial");
        // The error notice has a blink counter of its own; FPiscaTarefa stays as it is.
        j->FPiscaTarefaErro = 0;
        j->FArquivosPirexErros = false;
    });
    liga("barra_buscaPush", [j](QAction *) {
        abreTP("TfrFiltroImportacaoPushIncons");
        j->FNotasErro = 0;
    });
    liga("barra_TRV", [j](QAction *) {
        abreTP("TfrFiltroImportacaoExtratoBancarioTRVNotificacoes");
        j->FPiscaTarefa = 0;
        j->FExtratosTRV = false;
    });
    liga("barra_eSocial", [j](QAction *a) {
        TPackagesUtil::CarregaForm(a, "TfrAmbienteTransmissaoeSocial");
        j->FPiscaTarefa = 0;
        j->FEventoseSocial = false;
    });
    liga("barra_tarefasAutomaticas", [j](QAction *a) {
        abreComLista("TfrAmbienteTarefasAutomaticas", a, {});
        j->FPiscaTarefa = 0;
        j->FTarefasAutomaticas = false;
    });
    liga("barra_depreciacao", [j](QAction *) {
        abreTP("TfrConsultaInconDepAuto");
        j->FPiscaTarefa = 0;
        j->FDepreciacaoAutomatica = false;
    });
    liga("barra_cartaocredito", [j](QAction *) {
        abreTP("TfrFiltroImportacaoCartaoNotificacao");
        j->FPiscaTarefa = 0;
        j->FExtratosCartaoCredito = false;
    });
    liga("barra_ambienteFenda", [j](QAction *a) {
        // System 5 has its own screen and filter name. In the others the filter also carries the
        // system number as Modulo, so system 8 opens TfrAmbienteFenda with Modulo 8.
        const bool financeiro = WP_SISTEMA == 5;
        QObject *filtro = parametro(financeiro ? "TFiltroFendaFin" : "TFiltroFenda", QVariant());
        if (!financeiro) filtro->setProperty("Modulo", WP_SISTEMA);
        abreComLista(financeiro ? "TfrAmbienteFendaFin" : "TfrAmbienteFenda", a,
                     {parametro("somenteErros", true), filtro});
        j->FPiscaTarefa = 0;
        j->FProcessosFenda = false;
    });
    liga("barra_statusPush", [j](QAction *) {
        abreTP("TfrConsultaProcessoPush");
        // Has to test FProcessoPush before the next line zeroes it; with nothing above 0 the push
        // blinking is left alone.
        if (j->FProcessoPush > 0) j->FPiscaTarefaPush = 0;
        j->FProcessoPush = 0;
    });
    liga("barra_dashboard", [j](QAction *a) {
        abreComLista("TfrConsultaImpostosEnvioDashboardFiscal", a, {});
        j->FPiscaTarefa = 0;
        j->FDashboard = false;
    });
    liga("barra_Computadorescomconfiguraoregionalincorreta1", [j](QAction *) {
        // Only shows the list already gathered in the field; nothing is cleared, so the notice
        // stays after the click.
        MsgOK("Os seguintes computadores/usuários estão com as configurações regionais incorretas:\n" +
              j->FPendenciasConfigRegionais + "\n" +
              "Peça para o seu TI verificar as configurações, pois as configurações incorretas " +
              "poderão gerar valores errados em relatórios e integrações.");
    });
    liga("barra_CertificadosVencidos", [](QAction *) { abreTP("TfrConsultaCadCertificado"); });
    liga("barra_DCTFWeb", [](QAction *a) { TPackagesUtil::CarregaForm(a, "TfrPainelESocial"); });
    liga("barra_EmailFinanceiroVencendo",
         [j](QAction *) { abreComLista("TfrEnvioDocEmailTreeview", j, {parametro(QString(), QVariant())}); });
    liga("barra_AuditorFolha", [j](QAction *) {
        abreComLista("TfrFiltroAuditorFolha", j, {parametro(QString(), QVariant())});
        j->FPiscaTarefa = 0;
    });
    // The clicked action itself goes in the list. It lacks the parametroDaTela mark, so
    // abreComLista neither reparents nor deletes it.
    liga("barra_parcelatributos", [j](QAction *a) { abreComLista("TfrFiltroImpostosParcelados", j, {a}); });
    liga("barra_reinf", [j](QAction *a) {
        TPackagesUtil::CarregaForm(a, "TfrAmbienteTransmissaoeSocial");
        j->FPiscaTarefa = 0;
        j->FEvtReinf = false;
    });
    liga("barra_AtendimentoWEB", [j](QAction *a) {
        TPackagesUtil::CarregaForm(a, "TfrAtendimentoWeb");
        j->FPiscaTarefa = 0;
        j->FAtendimentoWeb = false;
    });
    liga("barra_arquivamento", [j](QAction *) {
        // The window comes first and the parameter second; only the parameter is handed over to
        // the screen, as the window carries no mark.
        abreComLista("TfrConsultaTreeViewArquivamentoContabil", j, {j, parametro("TString_Padrao_QTX", QString())});
        j->FArquivamentosNovos = false;
    });
    liga("barra_Omie", [j](QAction *) {
        // Without a stored answer there is nothing to import, so no screen opens and the blinking
        // is not touched.
        if (WP_RETORNO_OMIE.isEmpty()) return;
        abreComLista("TfrImportacaoOmie", j, {parametro("TString_Padrao_QTX", WP_RETORNO_OMIE)});
        // The parameter holds its own copy, so clearing here does not affect the screen. Text
        // beginning with '0' is used up by one click; text beginning with '1' stays and opens the
        // screen again next time.
        if (WP_RETORNO_OMIE.startsWith('0')) WP_RETORNO_OMIE.clear();
        j->FPiscaTarefa = 0;
    });
    liga("barra_speds", [j](QAction *) {
        TPackagesUtil::CarregaForm(j, "TfrProcessoValidacaoSpeds");
        j->FValidacoesSpedsNovas = false;
    });
    liga("barra_tarefasInternet", [this](QAction *) { barra_tarefasInternetClick(); });
    // Version buttons are tool buttons, not actions, so they bypass liga and its usage counter.
    if (QToolButton *b = j->botao("barra_novaversao"))
        connect(b, &QToolButton::clicked, this, &TTarefas::barra_novaversaoClick);
    if (QToolButton *b = j->botao("barra_versao"))
        connect(b, &QToolButton::clicked, this, &TTarefas::barra_versaoClick);
}

// Web tasks blink on FPiscaTarefaWeb, apart from FPiscaTarefa, so opening this screen does not
// silence the other notices.
void TTarefas::barra_tarefasInternetClick()
{
    abreTP("TfrConsultaImportaTarefaWeb");
    m_janela->FPiscaTarefaWeb = 0;
}

// Not tied to an item in ligaCliques; it resets the shared blink counter itself, after the screen
// call.
void TTarefas::AbreEscalaFeriasPIREX()
{
    abreTP("TfrProcessoExportacaoPirexEscala");
    m_janela->FPiscaTarefa = 0;
}

void TTarefas::barra_novaversaoClick()
{
    TClassTemporizador::acaoDoUsuario(m_janela, "barra_novaversao");
    // Checked afresh at the click; when there is no new version the user gets no message.
    if (fontes.GetTemNovaVersao())
        MessageDlgInformation("Existe uma nova versão disponível no sistema " +
                              TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMA#") + ".");
}

void TTarefas::barra_versaoClick()
{
    // The folder is joined without a separator, so it must already end in a slash; fromLocalFile
    // then turns the path into a file URL for the system's default program.
    const QString ajuda = TApplicationUtil::CaminhoEXEComBarra() + "ajuda/index.html";
    QDesktopServices::openUrl(QUrl::fromLocalFile(ajuda));
}
