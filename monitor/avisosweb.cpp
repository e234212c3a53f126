#include "avisosweb.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "atendimentowebnotificacao.h"
#include "catalogo.h"
#include "gestornotificacoes.h"
#include "nomesistema.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
const QString kSolicitacoes = QStringLiteral(
    "select sol.BDSOLICITACAOID, sol.BDCODSIS, sol.BDTITULO, sol.BDVERSAOLIB, sol.BDTIPO, sol.BDDATALIBERACAO "
    "from TSOLICITACOESLIBERADAS sol left join TSOLICITACOESLIBERADAS_USU usu "
    "on usu.BDSOLICITACAOID = sol.BDSOLICITACAOID and usu.BDCODUSU = :usuario "
    "where (sol.BDCODSIS = :sistema or sol.BDCODSIS = :geral) and (sol.BDDATALIBERACAO > :versao) "
    "and ((usu.BDDATANOTIFICOU < CURRENT_DATE) or (usu.BDDATANOTIFICOU is null))");

const QString kInformativos = QStringLiteral(
    "select inf.BDIDWEB, inf.BDLINK, inf.BDDATAINI, inf.BDDATAFIN, inf.BDTITULO "
    "from TINFORMATIVOSQTX inf left join TINFORMATIVOSQTX_USU usu "
    "on usu.BDIDWEB = inf.BDIDWEB and usu.BDCODUSU = :usuario "
    "where (usu.BDDATAVISUALIZOU is null) and inf.BDDATAINI >= :desde "
    "and ((LOCALTIMESTAMP between inf.BDDATAINI and inf.BDDATAFIN) or (inf.BDDATAFIN is null)) "
    "order by inf.BDIDWEB desc");

// Whole seconds from the database's now to the end of the period.
const char *const kSegundosAteOFim = "DATEDIFF(SECOND FROM LOCALTIMESTAMP TO BDDATAFIN) AS SEGUNDOS";
}

TAvisosWeb::TAvisosWeb(TfrTavex *janela) : QObject(janela), m_janela(janela)
{
    setObjectName("FAvisosWeb");
    TAtendimentoWEBNotificacao::esquece();
}

TAvisosWeb *TAvisosWeb::de(const QObject *janela)
{
    return janela ? janela->findChild<TAvisosWeb *>("FAvisosWeb", Qt::FindDirectChildrenOnly) : nullptr;
}

int TAvisosWeb::sistemaWebUsuario()
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(TTypeSistema(WP_SISTEMAPADRAO_USUARIO));
    return s ? s->idWeb : 0;
}

int TAvisosWeb::sistemaWebGeral() { return TControleNomeSistema::isNovoVisual() ? 1500 : 50; }

bool TAvisosWeb::notificaTodos(std::exception_ptr *falha)
{
    std::exception_ptr primeira;
    auto tenta = [&primeira](auto &&aviso) {
        try {
            return aviso();
        } catch (...) {
            if (!primeira) primeira = std::current_exception();
            return false;
        }
    };
    const QMenu *tarefas = m_janela->popup("pmTarefas");
    const QAction *item = tarefas ? tarefas->findChild<QAction *>("barra_AtendimentoWEB") : nullptr;
    const bool atendimento = item && item->isVisible() && tenta([this] { return internalNotificaAtendimentoWeb(); });
    tenta([this] { return internalNotificaSolicitacaoLiberada(); });
    const bool aoVivo = tenta([this] { return internalNotificaQTXTalk(); });
    const TGestorDeNotificacoes *gestor = TGestorDeNotificacoes::de(m_janela);
    if (!aoVivo && !(gestor && gestor->TemNotificacaoRodandoAgora()))
        tenta([this] { return internalNotificaInformativos(); });
    if (falha) *falha = primeira;
    else if (primeira) std::rethrow_exception(primeira);
    return atendimento;
}

bool TAvisosWeb::internalNotificaAtendimentoWeb()
{
    const QToolButton *botao = m_janela->botao("barra_notificacao");
    if (!botao || !botao->isEnabled()) return false;
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDVALORINT, BDVALORSTR FROM TTHREAD WHERE BDPARAM = :param");
    q->bind("param", QStringLiteral("NotificaAtendWeb"));
    q->Open();
    if (q->IsEmpty()) return false;
    const QDateTime interacao = TAtendimentoWEBNotificacao::converte(q->FN("BDVALORSTR").toString());
    if (!interacao.isValid()) return false;
    const QDateTime ultima = TAtendimentoWEBNotificacao::getUltNotificacaoUsuario();
    if (ultima.isValid() && ultima >= interacao) return false;
    TAtendimentoWEBNotificacao::addUltNotificacaoUsuario(interacao);

    entregaSimples("Atendimento WEB", "Houve uma nova interação", "atendimentoWeb72", "Atendimento WEB", 6);
    return true;
}

bool TAvisosWeb::internalNotificaSolicitacaoLiberada()
{
    QDate versao = dataVersaoInstalada();
    if (!versao.isValid()) versao = QDate(1900, 1, 1);
    TSQLMGRDoPool q;
    q->setSQL(kSolicitacoes);
    q->bind("usuario", WP_CODIGOUSUARIO);
    q->bind("sistema", sistemaWebUsuario());
    q->bind("geral", sistemaWebGeral());
    q->bind("versao", versao);
    q->Open();
    if (q->IsEmpty()) return false;
    QList<int> solicitacoes;
    for (bool ha = q->First(); ha; ha = q->Next()) solicitacoes << q->FN("BDSOLICITACAOID").toInt();

    entregaSimples("Solicitações", "Sua solicitação foi liberada.", "barra_NovaVersao72", "Solicitações liberadas",
                   10);

    q->setSQL("UPDATE OR INSERT INTO TSOLICITACOESLIBERADAS_USU (BDSOLICITACAOID, BDCODUSU, BDDATANOTIFICOU) "
              "VALUES (:solicitacao, :usuario, CURRENT_DATE) MATCHING (BDSOLICITACAOID, BDCODUSU)");
    for (int id : solicitacoes) {
        q->bind("solicitacao", id);
        q->bind("usuario", WP_CODIGOUSUARIO);
        q->ExecSQL();
    }
    return true;
}

bool TAvisosWeb::internalNotificaQTXTalk()
{
    TSQLMGRDoPool q;
    q->setSQL(QStringLiteral("select first 1 BDIDWEB, BDLINK, BDTITULO, %1 from TPODCASTS "
                             "where LOCALTIMESTAMP between BDDATAINI and BDDATAFIN order by BDIDWEB desc")
                  .arg(QLatin1String(kSegundosAteOFim)));
    q->Open();
    if (!q->IsEmpty()) {
        const QString link = q->FN("BDLINK").toString().trimmed();
        if (!link.isEmpty() && link != m_janela->FUltimoLinkPodcast) {
            m_janela->FUltimoLinkPodcast = link;
            entregaAoVivo(link, q->FN("BDTITULO").toString(), q->FN("SEGUNDOS").toInt(), false);
            return true;
        }
    }
    q->setSQL(QStringLiteral("select first 1 BDIDWEB, BDLINK, BDDATAFIN, BDTITULO, %1 from TCURSOS "
                             "where (BDCODSIS = :sistema or BDCODSIS = :geral) "
                             "and LOCALTIMESTAMP between BDDATAINI and BDDATAFIN order by BDIDWEB desc")
                  .arg(QLatin1String(kSegundosAteOFim)));
    q->bind("sistema", sistemaWebUsuario());
    q->bind("geral", sistemaWebGeral());
    q->Open();
    if (q->IsEmpty()) return false;
    const QString link = q->FN("BDLINK").toString().trimmed();
    if (link.isEmpty() || link == m_janela->FUltimoLinkCurso) return false;
    m_janela->FUltimoLinkCurso = link;
    m_janela->FCursoIdRodando = q->FN("BDIDWEB").toInt();
    entregaAoVivo(link, q->FN("BDTITULO").toString(), q->FN("SEGUNDOS").toInt(), true);
    return true;
}

bool TAvisosWeb::internalNotificaInformativos()
{
    TSQLMGRDoPool q;
    if (!FDataUltVisuInformativos.isValid()) {
        q->setSQL("select first 1 BDDATAVISUALIZOU from TINFORMATIVOSQTX_USU where BDCODUSU = :usuario "
                  "order by BDDATAVISUALIZOU desc");
        q->bind("usuario", WP_CODIGOUSUARIO);
        q->Open();
        if (!q->IsEmpty() && !q->FN("BDDATAVISUALIZOU").isNull())
            FDataUltVisuInformativos = q->FN("BDDATAVISUALIZOU").toDateTime();
    }
    // Never seen: every video counts; seen: those that started since, to the second.
    QDateTime desde = FDataUltVisuInformativos.isValid() ? FDataUltVisuInformativos
                                                         : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    desde.setTime(QTime(desde.time().hour(), desde.time().minute(), desde.time().second()));
    q->setSQL(kInformativos);
    q->bind("usuario", WP_CODIGOUSUARIO);
    q->bind("desde", desde);
    q->Open();
    if (q->IsEmpty()) return false;
    const QString link = q->FN("BDLINK").toString().trimmed();
    if (link.isEmpty() || link == m_janela->FUltimoLinkInformativos) return false;
    m_janela->FUltimoLinkInformativos = link;
    const int id = q->FN("BDIDWEB").toInt();
    entregaInformativo(link, q->FN("BDTITULO").toString());

    q->setSQL("INSERT INTO TINFORMATIVOSQTX_USU (BDIDWEB, BDCODUSU, BDDATAVISUALIZOU) "
              "VALUES (:id, :usuario, CURRENT_TIMESTAMP)");
    q->bind("id", id);
    q->bind("usuario", WP_CODIGOUSUARIO);
    q->ExecSQL();
    return true;
}
