/*
 * Records what the signed-in user does and notices long pauses between actions. Actions gather in
 * m_pendentes and are written together by a single-shot timer, or at once at quiet or final
 * moments. Each sign of activity is compared with m_ultimaAcao; a gap longer than the waiting time
 * is stored as an idle period and opens a window asking for its justification. The comparison must
 * come before m_ultimaAcao is moved forward, or the gap is lost.
 */
#include "classtemporizador.h"

#include <QEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimer>
#include <QWidget>

#include "dialogos.h"
#include "dmqtxconnection.h"
#include "excecoes.h"
#include "extrainfomonitor.h"
#include "gravalog.h"
#include "justificativatemporizador.h"
#include "metodosclient.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "ultimaacao.h"

namespace {
// Records kept while the database cannot take them; beyond this the oldest go.
constexpr int kMaximoPendentes = 10000;
// The queued actions are written this long after the first of them.
constexpr int kAtrasoGravacaoMs = 3000;

// The screen is identified by its class name, not by its object name or title; no form gives an
// empty text.
QString nomeDaTela(const QObject *form)
{
    if (!form) return {};
    return QString::fromLatin1(form->metaObject()->className());
}

// The OnMouseDown of a tool button: the work timer's idle time restarts.
class FiltroItemMouseDown : public QObject {
public:
    // The button owns the filter, so the two are destroyed together. The object name is what
    // ItemMouseDown looks for.
    FiltroItemMouseDown(QObject *botao, QObject *form) : QObject(botao), m_form(form)
    {
        setObjectName("FiltroItemMouseDown");
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress && !IsServicoTavexConsole())
            TClassTemporizador::ReiniciaTempoOcioso(WP_TEMPORIZADOR, m_form);
        // The press is only observed; the button still receives it.
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QObject> m_form;
};
}

TClassTemporizador::TClassTemporizador(QObject *owner) : QObject(owner)
{
    setObjectName("FTemporizador");
    m_gravacao = new QTimer(this);
    m_gravacao->setSingleShot(true);
    m_gravacao->setInterval(kAtrasoGravacaoMs);
    connect(m_gravacao, &QTimer::timeout, this, &TClassTemporizador::GravaAcoes);
    m_ultimaAcao = agoraServidor();
}

TClassTemporizador::~TClassTemporizador()
{
    // Pending actions are written while the object is still whole. WP_TEMPORIZADOR is cleared only
    // if it points to this object, so that a newer timer stays in place.
    GravaAcoes();
    delete m_tela.data();
    if (WP_TEMPORIZADOR == this) WP_TEMPORIZADOR = nullptr;
}

// Local time corrected by the difference measured in CarregaTempoEspera, so records from stations
// with wrong clocks can be compared.
QDateTime TClassTemporizador::agoraServidor() const { return TAcaoUsuario::agora().addMSecs(m_diferencaServidorMs); }

void TClassTemporizador::SetAction(QObject *form, const QString &oque)
{
    const QDateTime agora = agoraServidor();
    // Compares with the previous action, so it runs before m_ultimaAcao takes the new time; the
    // gap then counts once.
    verificaRetorno(agora);
    registra(form, oque);
    m_ultimaAcao = agora;
}

void TClassTemporizador::SetAction(TClassTemporizador *t, QObject *form, const QString &oque)
{
    if (t) t->SetAction(form, oque);
}

void TClassTemporizador::acaoDoUsuario(QObject *form, const QString &oque)
{
    if (!IsServicoTavexConsole()) SetAction(WP_TEMPORIZADOR, form, oque);
}

void TClassTemporizador::IniciaTempo(QObject *)
{
    m_ultimaAcao = agoraServidor();
    GravaAcoes(); // the user left: a quiet moment to write
}

void TClassTemporizador::ReiniciaTempoOcioso(QObject *)
{
    const QDateTime agora = agoraServidor();
    verificaRetorno(agora);
    m_ultimaAcao = agora;
}

void TClassTemporizador::ReiniciaTempoOcioso(TClassTemporizador *t, QObject *form)
{
    if (t) t->ReiniciaTempoOcioso(form);
}

void TClassTemporizador::FimActions(QObject *form)
{
    // Unlike SetAction, this does not check for an idle gap: m_ultimaAcao simply moves forward.
    // PodeFechar calls it after finding the gap within the limit.
    registra(form, QStringLiteral("FimActions"));
    m_ultimaAcao = agoraServidor();
    GravaAcoes();
}

void TClassTemporizador::CarregaTempoEspera()
{
    try {
        TSQLMGRDoPool q;
        q->setSQL("SELECT FIRST 1 BDVALORINT FROM TPARAMETRO WHERE BDPARAM = :p");
        q->bind("p", QString::fromLatin1(kParametroTempoEspera));
        q->Open();
        // No parameter row, a null, zero or a negative number all lead to kTempoEsperaPadrao.
        const int minutos = q->First() ? q->FN("BDVALORINT").toInt() : 0;
        m_tempoEspera = minutos > 0 ? minutos : kTempoEsperaPadrao;
        q->setSQL("SELECT COUNT(*) AS QTD FROM TTEMPORIZADOR_EQUIPE WHERE BDCODUSU = :u");
        q->bind("u", WP_CODIGOUSUARIO);
        q->Open();
        m_equipe = q->First() && q->FN("QTD").toInt() > 0;
        const QDateTime servidor = TQTXMetodosClient::Create()->GetServerDateTime();
        // A server at 10:00:05 against a local 10:00:00 gives +5000 ms. An invalid server time
        // gives no correction.
        m_diferencaServidorMs = servidor.isValid() ? QDateTime::currentDateTime().msecsTo(servidor) : 0;
    } catch (const Exception &e) {
        // A failure does not prevent the session: values read before it are kept, the others stay
        // as they were.
        TGravaLogArquivoTXT::setLog("Temporizador: tempo de espera não lido: " + e.Message());
    }
    m_ultimaAcao = agoraServidor(); // a new session: the idle time counts from here
}

TfrJustificativaTemporizador *TClassTemporizador::telaJustificativa() const
{
    return static_cast<TfrJustificativaTemporizador *>(m_tela.data());
}

bool TClassTemporizador::TelaJustificativaAberta() const
{
    const TfrJustificativaTemporizador *t = telaJustificativa();
    // A window whose periods are already justified no longer counts as open, even if it still
    // exists.
    return t && !t->justificada();
}

bool TClassTemporizador::PodeFechar(QObject *form)
{
    // After too long a pause, the attempt to close is itself the user's return: the idle period is
    // recorded and its justification window may open, which then blocks the closing below.
    // Otherwise the last action is recorded and the queue written.
    if (m_ultimaAcao.isValid() && m_ultimaAcao.secsTo(agoraServidor()) > qint64(m_tempoEspera) * 60)
        ReiniciaTempoOcioso(form);
    else
        FimActions(form);
    if (!TelaJustificativaAberta()) return true;
    Dialogos::mostra(TMsgDlgType::mtInformation, "Informação!", "Tela de atividade executada esta aberta!", {"OK"});
    return false;
}

void TClassTemporizador::ItemMouseDown(QWidget *botao, QObject *form)
{
    // One filter per button: without this test, calling again for the same button would restart
    // the idle time several times per press.
    if (!botao || botao->findChild<QObject *>("FiltroItemMouseDown", Qt::FindDirectChildrenOnly)) return;
    botao->installEventFilter(new FiltroItemMouseDown(botao, form));
}

void TClassTemporizador::registra(QObject *form, const QString &oque)
{
    const QString tela = nomeDaTela(form);
    // The monitor is told even when nobody is signed in; the check below holds back only the
    // database record.
    TExtraInfoMonitor::registra(oque.isEmpty() ? tela : tela + ": " + oque);
    if (WP_CODIGOUSUARIO <= 0) return; // nobody signed in: nothing to account
    // User and time are taken now and not at the write, which may come seconds later or under
    // another user.
    m_pendentes.append({WP_CODIGOUSUARIO, tela.left(150), oque.left(150), agoraServidor()});
    if (m_pendentes.size() > kMaximoPendentes) m_pendentes.removeFirst();
    // A running timer is not restarted, so a steady flow of actions cannot keep postponing the
    // write.
    if (!m_gravacao->isActive()) m_gravacao->start();
}

void TClassTemporizador::GravaAcoes()
{
    // This write covers what the timer was waiting for, whoever called it.
    m_gravacao->stop();
    if (m_pendentes.isEmpty()) return;
    QSqlDatabase db;
    bool transacao = false;
    try {
        db = dmQTXConnection()->GetConexao();
        transacao = db.transaction();
        TSQLMGRDoPool q;
        for (const Acao &a : std::as_const(m_pendentes)) {
            q->setSQL("INSERT INTO TTEMPORIZADOR_ACAO (BDCODIGO, BDCODUSU, BDTELA, BDACAO, BDDATAHORA) "
                      "VALUES (NEXT VALUE FOR GEN_TTEMPORIZADOR_ACAO, :usuario, :tela, :acao, :quando)");
            q->bind("usuario", a.usuario);
            q->bind("tela", a.tela);
            // An empty action is stored as NULL; the screen name is stored even when empty.
            q->bind("acao", a.oque.isEmpty() ? QVariant() : QVariant(a.oque));
            q->bind("quando", a.quando);
            q->ExecSQL();
        }
        // A failed commit is thrown so that the line clearing the queue is not reached. If no
        // transaction could be started, there is nothing to commit here.
        if (transacao && !db.commit()) throw EDatabaseError(db.lastError().text());
        m_pendentes.clear();
    } catch (const Exception &e) {
        // Undoes the rows already inserted; the whole queue is sent again later, and without the
        // rollback those rows would be duplicated.
        if (transacao) db.rollback();
        // Kept for the next write.
        TGravaLogArquivoTXT::setLog("Temporizador: ações não gravadas: " + e.Message());
    }
}

void TClassTemporizador::verificaRetorno(const QDateTime &agora)
{
    // The gap must exceed the limit: with 10 minutes, 600 seconds pass and 601 count as idle.
    if (!m_ultimaAcao.isValid() || m_ultimaAcao.secsTo(agora) <= qint64(m_tempoEspera) * 60) return;
    if (WP_CODIGOUSUARIO <= 0) return;
    try {
        TSQLMGRDoPool q;
        // The number is drawn before the insert because the justification window needs it to refer
        // to this period.
        q->setSQL("SELECT NEXT VALUE FOR GEN_TTEMPORIZADOR_OCIOSO AS CODIGO FROM RDB$DATABASE");
        q->Open();
        const qint64 codigo = q->FN("CODIGO").toLongLong();
        q->setSQL("INSERT INTO TTEMPORIZADOR_OCIOSO (BDCODIGO, BDCODUSU, BDINICIO, BDFIM) "
                  "VALUES (:codigo, :usuario, :inicio, :fim)");
        q->bind("codigo", codigo);
        q->bind("usuario", WP_CODIGOUSUARIO);
        q->bind("inicio", m_ultimaAcao);
        q->bind("fim", agora);
        q->ExecSQL();
        // Reached only when the insert has succeeded, so the user is not asked about a period that
        // was not stored.
        abreJustificativa(codigo, m_ultimaAcao, agora);
    } catch (const Exception &e) {
        TGravaLogArquivoTXT::setLog("Temporizador: período ocioso não gravado: " + e.Message());
    }
}

void TClassTemporizador::abreJustificativa(qint64 periodo, const QDateTime &inicio, const QDateTime &fim)
{
    // Decided before m_tela is replaced, and used again for Show. A window still awaiting
    // justification receives the further period instead of a second window being opened.
    const bool nova = !TelaJustificativaAberta();
    if (nova) m_tela = new TfrJustificativaTemporizador(this);
    telaJustificativa()->adicionaPeriodo(periodo, inicio, fim);
    if (nova) telaJustificativa()->Show();
}
