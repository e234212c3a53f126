// Changing system: the frame of a click on the systems pop-up, the change a plug-in
// asks for, the redraw lock that hides the rebuild, the common end of every load and
// the refresh of the report entries that plug-ins ask for.
#include <QAction>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QMenu>
#include <QProcess>

#include "alteracoesbanco.h"
#include "aplicacao.h"
#include "faqsprincipal.h"
#include "catalogo.h"
#include "classestavexbase.h"
#include "dialogos.h"
#include "externalutils.h"
#include "favoritos.h"
#include "gravalog.h"
#include "ini.h"
#include "menugroup.h"
#include "metodosclient.h"
#include "publicas.h"
#include "tarefas.h"
#include "tavex.h"

namespace {
// The text the stopwatch reports for each system ("Módulo ... aberto ").
QString textoCronometro(TTypeSistema tipo)
{
    switch (tipo) {
    case tsQuirel: return "Módulo folha aberto ";
    case tsDovra: return "Módulo fiscal aberto ";
    case tsVarel: return "Módulo contábil aberto ";
    case tsOrni: return "Módulo patrimônio aberto ";
    case tsLalur: return "Módulo lalur aberto ";
    case tsFinanceiro: return "Módulo financeiro aberto ";
    case tsTarefas: return "Módulo tarefas aberto ";
    case tsOrcamento: return "Módulo orçamento aberto ";
    case tsProtocolos: return "Módulo protocolos aberto ";
    case tsNotificacoes: return "Módulo central de notificações aberto as ";
    case tsImpostos: return "Módulo gestor de impostos aberto ";
    case tsTemporizador: return "Módulo temporizador aberto ";
    case tsPonto: return "Módulo apuração de ponto aberto ";
    case tsBI: return "Módulo BI aberto ";
    default: return {};
    }
}
} // namespace

void TfrTavex::tavexSistemaClick(TTypeSistema sistema)
{
    if (sistema == tsMirant) {
        tavex_pushQTXClick();
        return;
    }
    QElapsedTimer cronometro;
    cronometro.start();
    SetEnabledControls(false);
    RestauraTelas();
    CarregaSistema(sistema);
    GetMenuJanela();
    SetEnabledControls(true);
    ShowCronometro(textoCronometro(sistema) + QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss") + " - ",
                   cronometro.elapsed());
    TTarefas::de(this)->getPainelTarefas();
}

// The host's stopwatch display: one line of the text log per change of system.
void TfrTavex::ShowCronometro(const QString &texto, qint64 milissegundos)
{
    TGravaLogArquivoTXT::setLog(texto + QString::number(milissegundos) + " ms");
}

void TfrTavex::tavex_pushQTXClick()
{
    SetEnabledControls(false);
    RestauraTelas();
    auto servidor = TQTXMetodosClient::Create();
    if (servidor && servidor->fTemPushServidor()) {
        if (servidor->getPushRodando()) {
            QProcess::startDetached(QDir(FDiretorioPush2).filePath("PushQTX"), {}, FDiretorioPush2);
        } else {
            Dialogos::mostra(TMsgDlgType::mtWarning, "Atenção",
                             "Não foi possível carregar o módulo Push QTX! Verifique se o Push QTX está atualizado e "
                             "tente novamente!",
                             {"&Ok"});
        }
    } else if (!(WP_USUARIO_ROBO && !WP_SEQUENCIARELATORIO)) {
        const QString telefone =
            TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Edicao", "TelefoneSuporte");
        Dialogos::mostra(TMsgDlgType::mtInformation, "Informação",
                         "Você não possui o Push QTX instalado. Entre em contato com o suporte técnico da QTX pelo "
                         "telefone " + telefone,
                         {"ok"});
    }
    SetEnabledControls(true);
}

void TfrTavex::BeginTrocaModulo()
{
    if (FTrocaModuloLock++ == 0) setUpdatesEnabled(false);
}

void TfrTavex::EndTrocaModulo()
{
    if (FTrocaModuloLock <= 0) return;
    if (--FTrocaModuloLock == 0) {
        setUpdatesEnabled(true);
        update();
    }
}

void TfrTavex::MenuChangeModulo(TTypeSistema prSistema)
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(prSistema);
    QAction *entrada = s ? popup("pmSistemas")->findChild<QAction *>(QLatin1String(s->itemMenu)) : nullptr;
    if (!entrada || prSistema == FTypeSistema) return;
    BeginTrocaModulo();
    struct Fim {
        TfrTavex *j;
        ~Fim() { j->EndTrocaModulo(); }
    } fim{this};
    entrada->trigger();
}

void TfrTavex::OnAfterLoadModulos()
{
    if (TFAQsPrincipal *faqs = TFAQsPrincipal::de(this); faqs && !isWallpaperPersonalizado()) faqs->mostraFAQs();
    TControlaFavoritos::Instancia()->AtualizarFavoritosDaSessao();
    FPodeMostrarPropNaTrocaMod = true;
}

void TfrTavex::setReChargerMenu(QObject *)
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(TTypeSistema(ExternalUtils::GetSistema()));
    if (!s || !m_menu) return;
    QString classe = QString::fromLatin1(s->formMenu);
    if (s->tipo == tsFinanceiro) // the loaded finance variant when the generic class is absent
        classe = TClassesTavexBase::GetClass("TfrFinanceiro", true) ? QStringLiteral("TfrFinanceiro") : CLASSE_FINANCEIRO;
    if (classe.isEmpty() || !TClassesTavexBase::GetClass(classe, true)) return;
    // The group answers the clicks of the report entries, so it lives with the menu form.
    auto *grupo = new TMenuGroup(FForm ? FForm.data() : static_cast<QObject *>(this));
    TAlteracoesBanco::alterou("TREPOSITORIO"); // the plug-in may have written it on another connection
    TMenuGroup::ReLoadPrivilegios();
    grupo->MontaMenuRelatorio(m_menu);
    renderizaMenu();
}
