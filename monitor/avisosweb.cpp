/*
 * Finds which notices the signed-in user has not been shown yet, raises them as toasts and records
 * that they were shown. Each round runs in a fixed order: pedido copies what is needed from the
 * window, the pergunta functions only read the database and fill a TRespostaAvisos, the aplica
 * methods raise toasts and collect marks, and grava writes those marks. The last links shown live
 * in the main window, the last web-support time in TAtendimentoWEBNotificacao, and the last video
 * viewing in this object. Because that state may change between question and toast, the aplica
 * methods check it again.
 */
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
// The user is tested in the join rather than in the where clause, so a request with no row for
// this user still comes back, with a null date. One notified yesterday returns today; one notified
// today does not.
const QString kSolicitacoes = QStringLiteral(
    "select sol.BDSOLICITACAOID, sol.BDCODSIS, sol.BDTITULO, sol.BDVERSAOLIB, sol.BDTIPO, sol.BDDATALIBERACAO "
    "from TSOLICITACOESLIBERADAS sol left join TSOLICITACOESLIBERADAS_USU usu "
    "on usu.BDSOLICITACAOID = sol.BDSOLICITACAOID and usu.BDCODUSU = :usuario "
    "where (sol.BDCODSIS = :sistema or sol.BDCODSIS = :geral) and (sol.BDDATALIBERACAO > :versao) "
    "and ((usu.BDDATANOTIFICOU < CURRENT_DATE) or (usu.BDDATANOTIFICOU is null))");

// The null test on the viewing date leaves out videos this user has already seen, and a null end
// date means the video does not expire. The highest id comes first because perguntaInformativos
// reads the first row alone.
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
    // This name is the key that de() searches for, so both places must change together.
    setObjectName("FAvisosWeb");
    // The web-support time is held outside this object and would outlive an earlier window, so it
    // is dropped whenever a new instance is built.
    TAtendimentoWEBNotificacao::esquece();
}

TAvisosWeb *TAvisosWeb::de(const QObject *janela)
{
    // Works because the constructor makes the window the direct parent; an instance parented
    // deeper would not be found.
    return janela ? janela->findChild<TAvisosWeb *>("FAvisosWeb", Qt::FindDirectChildrenOnly) : nullptr;
}

int TAvisosWeb::sistemaWebUsuario()
{
    const TSistemaCatalogo *s = TCatalogoSistemas::porTipo(TTypeSistema(WP_SISTEMAPADRAO_USUARIO));
    // A system missing from the catalogue gives 0, and the queries then still match on the general
    // code.
    return s ? s->idWeb : 0;
}

int TAvisosWeb::sistemaWebGeral() { return TControleNomeSistema::isNovoVisual() ? 1500 : 50; }

bool TAvisosWeb::atendimentoVisivel() const
{
    // A missing menu or a missing entry counts as not visible, which switches the web-support
    // notice off.
    const QMenu *tarefas = m_janela->popup("pmTarefas");
    const QAction *item = tarefas ? tarefas->findChild<QAction *>("barra_AtendimentoWEB") : nullptr;
    return item && item->isVisible();
}

bool TAvisosWeb::botaoHabilitado() const
{
    const QToolButton *botao = m_janela->botao("barra_notificacao");
    return botao && botao->isEnabled();
}

// Reads widgets and globals, so it belongs on the window's thread. Everything is copied by value,
// which lets pergunta work without going back to the window.
TPedidoAvisos TAvisosWeb::pedido() const
{
    TPedidoAvisos p;
    p.usuario = WP_CODIGOUSUARIO;
    p.sistemaWeb = sistemaWebUsuario();
    p.sistemaGeral = sistemaWebGeral();
    p.versao = dataVersaoInstalada();
    // With no readable version date, a very old one is used so that the released-requests query
    // treats releases as newer than the installation.
    if (!p.versao.isValid()) p.versao = QDate(1900, 1, 1);
    p.atendimento = atendimentoVisivel() && botaoHabilitado();
    const TGestorDeNotificacoes *gestor = TGestorDeNotificacoes::de(m_janela);
    // Without a toast manager nothing can be running, so videos are allowed.
    p.informativos = !(gestor && gestor->TemNotificacaoRodandoAgora());
    p.ultimaAtendimento = TAtendimentoWEBNotificacao::guardada();
    p.ultimaVisualizacao = FDataUltVisuInformativos;
    p.ultimoPodcast = m_janela->FUltimoLinkPodcast;
    p.ultimoCurso = m_janela->FUltimoLinkCurso;
    p.ultimoInformativo = m_janela->FUltimoLinkInformativos;
    return p;
}

TRespostaAvisos TAvisosWeb::pergunta(const TPedidoAvisos &p)
{
    TRespostaAvisos r;
    // Runs one question and keeps its exception instead of letting it out, so the next questions
    // still run. An exception_ptr can be carried to another thread and rethrown there; only the
    // first one is kept.
    auto tenta = [&r, &p](void (*aviso)(const TPedidoAvisos &, TRespostaAvisos &)) {
        try {
            aviso(p, r);
        } catch (...) {
            if (!r.falha) r.falha = std::current_exception();
        }
    };
    if (p.atendimento) tenta(perguntaAtendimento);
    tenta(perguntaSolicitacoes);
    tenta(perguntaAoVivo);
    // Informative videos wait while a toast is on the screen or a broadcast is new.
    if (p.informativos && !r.aoVivo) tenta(perguntaInformativos);
    return r;
}

bool TAvisosWeb::aplica(const TRespostaAvisos &r, TMarcasAvisos &marcas)
{
    marcas.usuario = WP_CODIGOUSUARIO;
    // The entry's visibility is tested again because it may have changed since pedido was taken.
    const bool atendimento = atendimentoVisivel() && aplicaAtendimento(r, marcas);
    aplicaSolicitacoes(r, marcas);
    // Must come before the video step, which depends on whether a broadcast was raised.
    const bool aoVivo = aplicaAoVivo(r);
    const TGestorDeNotificacoes *gestor = TGestorDeNotificacoes::de(m_janela);
    // The manager is asked after the toasts above were handed over, so one it already reports as
    // running holds the video back. A video held back is neither remembered nor marked, and can
    // come up again in a later round.
    if (!aoVivo && !(gestor && gestor->TemNotificacaoRodandoAgora())) aplicaInformativo(r, marcas);
    return atendimento;
}

// Writes the three kinds of marks independently: a failure in one does not stop the others, and
// the first failure is rethrown at the end. Fields left at their defaults write nothing.
void TAvisosWeb::grava(const TMarcasAvisos &m)
{
    std::exception_ptr falha;
    auto tenta = [&falha](auto &&f) {
        try {
            f();
        } catch (...) {
            if (!falha) falha = std::current_exception();
        }
    };
    if (m.atendimento.isValid())
        tenta([&] { TAtendimentoWEBNotificacao::gravaNoBanco(m.usuario, m.atendimento); });
    if (!m.solicitacoes.isEmpty()) {
        tenta([&] {
            TSQLMGRDoPool q;
            // Keeps one row per request and user, and a later notice only moves its date. That
            // date is what kSolicitacoes compares with the current day.
            q->setSQL("UPDATE OR INSERT INTO TSOLICITACOESLIBERADAS_USU (BDSOLICITACAOID, BDCODUSU, BDDATANOTIFICOU) "
                      "VALUES (:solicitacao, :usuario, CURRENT_DATE) MATCHING (BDSOLICITACAOID, BDCODUSU)");
            // A failure here leaves the loop, so the ids after it stay unmarked and are found
            // again by the next question.
            for (int id : m.solicitacoes) {
                q->bind("solicitacao", id);
                q->bind("usuario", m.usuario);
                q->ExecSQL();
            }
        });
    }
    if (m.informativo != 0) {
        tenta([&] {
            TSQLMGRDoPool q;
            // The time stored here takes the video out of kInformativos and later serves
            // perguntaInformativos as the user's last viewing.
            q->setSQL("INSERT INTO TINFORMATIVOSQTX_USU (BDIDWEB, BDCODUSU, BDDATAVISUALIZOU) "
                      "VALUES (:id, :usuario, CURRENT_TIMESTAMP)");
            q->bind("id", m.informativo);
            q->bind("usuario", m.usuario);
            q->ExecSQL();
        });
    }
    if (falha) std::rethrow_exception(falha);
}

// Toasts are raised and marks written even when a question failed, using whatever the others
// found. A question's failure takes precedence over one from grava.
bool TAvisosWeb::notificaTodos(std::exception_ptr *falha)
{
    const TRespostaAvisos r = pergunta(pedido());
    std::exception_ptr primeira = r.falha;
    TMarcasAvisos marcas;
    const bool atendimento = aplica(r, marcas);
    try {
        grava(marcas);
    } catch (...) {
        if (!primeira) primeira = std::current_exception();
    }
    // The pointer is written on success too, so the caller gets null rather than an old value.
    if (falha) *falha = primeira;
    else if (primeira) std::rethrow_exception(primeira);
    return atendimento;
}

// --- each notice: its question and its toast

void TAvisosWeb::perguntaAtendimento(const TPedidoAvisos &p, TRespostaAvisos &r)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDVALORINT, BDVALORSTR FROM TTHREAD WHERE BDPARAM = :param");
    q->bind("param", QStringLiteral("NotificaAtendWeb"));
    q->Open();
    if (q->IsEmpty()) return;
    r.interacao = TAtendimentoWEBNotificacao::converte(q->FN("BDVALORSTR").toString());
    // The user's last time is read from the database only when there is an interaction to compare
    // and none is held in memory, which spares a query in later rounds.
    if (r.interacao.isValid() && !p.ultimaAtendimento.isValid())
        r.ultimaAtendimento = TAtendimentoWEBNotificacao::leDoBanco(p.usuario);
}

bool TAvisosWeb::aplicaAtendimento(const TRespostaAvisos &r, TMarcasAvisos &marcas)
{
    if (!botaoHabilitado() || !r.interacao.isValid()) return false;
    // Read again instead of taken from the request, since another notice may have updated it
    // meanwhile. The database value is used only when nothing is held.
    QDateTime ultima = TAtendimentoWEBNotificacao::guardada();
    if (!ultima.isValid() && r.ultimaAtendimento.isValid()) {
        ultima = r.ultimaAtendimento;
        TAtendimentoWEBNotificacao::lembra(ultima);
    }
    // Equal times count as already shown: with 10:00 held, an interaction at 10:00 stays silent
    // and one at 10:05 raises the toast.
    if (ultima.isValid() && ultima >= r.interacao) return false;
    // Remembered before the toast goes out, so the same interaction is not repeated even if
    // writing the mark fails later.
    TAtendimentoWEBNotificacao::lembra(r.interacao);
    marcas.atendimento = r.interacao;

    entregaSimples("Atendimento WEB", "Houve uma nova interação", "atendimentoWeb72", "Atendimento WEB", 6);
    return true;
}

bool TAvisosWeb::notificaAgora(void (*pergunta)(const TPedidoAvisos &, TRespostaAvisos &),
                               bool (TAvisosWeb::*aplica)(const TRespostaAvisos &, TMarcasAvisos &))
{
    // Nothing is caught here: a failing question raises no toast, while a failure in grava reaches
    // the caller after the toast was already delivered.
    const TPedidoAvisos p = pedido();
    TRespostaAvisos r;
    pergunta(p, r);
    TMarcasAvisos marcas;
    marcas.usuario = p.usuario;
    const bool notificou = (this->*aplica)(r, marcas);
    grava(marcas);
    return notificou;
}

bool TAvisosWeb::internalNotificaAtendimentoWeb()
{
    // Saves the query when the button is disabled. Unlike the full round, this path does not
    // require the menu entry to be visible.
    if (!botaoHabilitado()) return false;
    return notificaAgora(&TAvisosWeb::perguntaAtendimento, &TAvisosWeb::aplicaAtendimento);
}

void TAvisosWeb::perguntaSolicitacoes(const TPedidoAvisos &p, TRespostaAvisos &r)
{
    TSQLMGRDoPool q;
    q->setSQL(kSolicitacoes);
    q->bind("usuario", p.usuario);
    q->bind("sistema", p.sistemaWeb);
    q->bind("geral", p.sistemaGeral);
    q->bind("versao", p.versao);
    q->Open();
    for (bool ha = q->First(); ha; ha = q->Next()) r.solicitacoes << q->FN("BDSOLICITACAOID").toInt();
}

bool TAvisosWeb::aplicaSolicitacoes(const TRespostaAvisos &r, TMarcasAvisos &marcas)
{
    // One toast covers the whole list, but every id is marked: three requests give one toast and
    // three rows. Nothing is remembered in memory, so only those rows prevent a repeat on the same
    // day.
    if (r.solicitacoes.isEmpty()) return false;
    entregaSimples("Solicitações", "Sua solicitação foi liberada.", "barra_NovaVersao72", "Solicitações liberadas",
                   10);
    marcas.solicitacoes = r.solicitacoes;
    return true;
}

bool TAvisosWeb::internalNotificaSolicitacaoLiberada()
{
    return notificaAgora(&TAvisosWeb::perguntaSolicitacoes, &TAvisosWeb::aplicaSolicitacoes);
}

// Looks for a running broadcast first and for a course only when there is no new broadcast. A
// broadcast whose link was already shown falls through to the courses. Only the highest id of each
// is considered.
void TAvisosWeb::perguntaAoVivo(const TPedidoAvisos &p, TRespostaAvisos &r)
{
    TSQLMGRDoPool q;
    // The remaining seconds are computed by the database, so the workstation's clock has no
    // influence on them.
    q->setSQL(QStringLiteral("select first 1 BDIDWEB, BDLINK, BDTITULO, %1 from TPODCASTS "
                             "where LOCALTIMESTAMP between BDDATAINI and BDDATAFIN order by BDIDWEB desc")
                  .arg(QLatin1String(kSegundosAteOFim)));
    q->Open();
    if (!q->IsEmpty()) {
        const QString link = q->FN("BDLINK").toString().trimmed();
        if (!link.isEmpty() && link != p.ultimoPodcast) {
            r.aoVivo = true;
            r.linkAoVivo = link;
            r.tituloAoVivo = q->FN("BDTITULO").toString();
            r.segundosAoVivo = q->FN("SEGUNDOS").toInt();
            return;
        }
    }
    // Courses are filtered by system, while broadcasts are not.
    q->setSQL(QStringLiteral("select first 1 BDIDWEB, BDLINK, BDDATAFIN, BDTITULO, %1 from TCURSOS "
                             "where (BDCODSIS = :sistema or BDCODSIS = :geral) "
                             "and LOCALTIMESTAMP between BDDATAINI and BDDATAFIN order by BDIDWEB desc")
                  .arg(QLatin1String(kSegundosAteOFim)));
    q->bind("sistema", p.sistemaWeb);
    q->bind("geral", p.sistemaGeral);
    q->Open();
    if (q->IsEmpty()) return;
    const QString link = q->FN("BDLINK").toString().trimmed();
    if (link.isEmpty() || link == p.ultimoCurso) return;
    r.aoVivo = r.curso = true;
    r.linkAoVivo = link;
    r.tituloAoVivo = q->FN("BDTITULO").toString();
    r.segundosAoVivo = q->FN("SEGUNDOS").toInt();
    r.idCurso = q->FN("BDIDWEB").toInt();
}

bool TAvisosWeb::aplicaAoVivo(const TRespostaAvisos &r)
{
    if (!r.aoVivo) return false;
    // The reference selects the window field for this kind, so the comparison and the update below
    // use the same one.
    QString &ultimo = r.curso ? m_janela->FUltimoLinkCurso : m_janela->FUltimoLinkPodcast;
    if (r.linkAoVivo == ultimo) return false; // shown meanwhile
    // Set before delivery because the toast's click handlers open the link stored in this field.
    ultimo = r.linkAoVivo;
    if (r.curso) m_janela->FCursoIdRodando = r.idCurso;
    entregaAoVivo(r.linkAoVivo, r.tituloAoVivo, r.segundosAoVivo, r.curso);
    return true;
}

bool TAvisosWeb::internalNotificaQTXTalk()
{
    TRespostaAvisos r;
    // Does not go through notificaAgora because live notices collect no marks; the window's field
    // is what stops a repeat.
    perguntaAoVivo(pedido(), r);
    return aplicaAoVivo(r);
}

void TAvisosWeb::perguntaInformativos(const TPedidoAvisos &p, TRespostaAvisos &r)
{
    TSQLMGRDoPool q;
    QDateTime vista = p.ultimaVisualizacao;
    if (!vista.isValid()) {
        q->setSQL("select first 1 BDDATAVISUALIZOU from TINFORMATIVOSQTX_USU where BDCODUSU = :usuario "
                  "order by BDDATAVISUALIZOU desc");
        q->bind("usuario", p.usuario);
        q->Open();
        // Also placed in the answer, so that aplicaInformativo can keep it and later rounds skip
        // this query.
        if (!q->IsEmpty() && !q->FN("BDDATAVISUALIZOU").isNull())
            vista = r.ultimaVisualizacao = q->FN("BDDATAVISUALIZOU").toDateTime();
    }
    // Never seen: every video counts; seen: those that started since, to the second.
    QDateTime desde = vista.isValid() ? vista : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // Drops the milliseconds: 14:03:27.581 becomes 14:03:27.000, so a video that started within
    // that same second still counts.
    desde.setTime(QTime(desde.time().hour(), desde.time().minute(), desde.time().second()));
    q->setSQL(kInformativos);
    q->bind("usuario", p.usuario);
    q->bind("desde", desde);
    q->Open();
    if (q->IsEmpty()) return;
    r.informativo = true;
    r.linkInformativo = q->FN("BDLINK").toString().trimmed();
    r.tituloInformativo = q->FN("BDTITULO").toString();
    r.idInformativo = q->FN("BDIDWEB").toInt();
}

bool TAvisosWeb::aplicaInformativo(const TRespostaAvisos &r, TMarcasAvisos &marcas)
{
    // Done before the early returns, so the date is kept even when there is no video to show. A
    // date already known is not overwritten.
    if (!FDataUltVisuInformativos.isValid() && r.ultimaVisualizacao.isValid())
        FDataUltVisuInformativos = r.ultimaVisualizacao;
    if (!r.informativo) return false;
    if (r.linkInformativo.isEmpty() || r.linkInformativo == m_janela->FUltimoLinkInformativos) return false;
    m_janela->FUltimoLinkInformativos = r.linkInformativo;
    entregaInformativo(r.linkInformativo, r.tituloInformativo);
    marcas.informativo = r.idInformativo;
    return true;
}

bool TAvisosWeb::internalNotificaInformativos()
{
    // Called directly, this does not wait for a running toast or give way to a broadcast; only
    // notificaTodos applies those rules.
    return notificaAgora(&TAvisosWeb::perguntaInformativos, &TAvisosWeb::aplicaInformativo);
}
