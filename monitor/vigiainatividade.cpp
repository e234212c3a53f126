/*
 * Ends the shell with exit code 11 at night once two hours have passed without activity. Each tick
 * compares a fingerprint of the open child windows with the saved one, and a difference moves
 * FDataHoraUltimaAcao, which is declared outside this class, to the present. The timer is looked
 * up by name on the main window and is not started here; after each tick it is set again from
 * proximoTickMs. The event filter brings the tick forward when screens or captions change.
 */
#include "vigiainatividade.h"

#include <QMdiArea>
#include <algorithm>
#include <QMdiSubWindow>
#include <QChildEvent>
#include <QRandomGenerator>
#include <QTimer>

#include "aplicacao.h"
#include "classestavexbase.h"
#include "encerramento.h"
#include "gravalog.h"
#include "nomesistema.h"
#include "ultimaacao.h"

namespace {
constexpr qint64 kMinutosSemAtividade = 120;
// Compared with "greater than" on whole minutes, so the next log line is due after 16 minutes: 959
// s count as 15, 960 s as 16.
constexpr qint64 kMinutosEntreLogs = 15;

qint64 minutosEntre(const QDateTime &de, const QDateTime &ate) { return de.secsTo(ate) / 60; }
}

TVigiaInatividade::TVigiaInatividade(QWidget *janelaPrincipal, QMdiArea *area) : QObject(janelaPrincipal), m_area(area)
{
    setObjectName("FVigiaInatividade");
    TAcaoUsuario::instala();
    reinicia();
    m_timer = janelaPrincipal->findChild<QTimer *>("TimerCheckCloseInatividade");
    if (m_timer) {
        m_timer->setSingleShot(true);
        // A coarse timer may fire slightly early, and a tick at 119 whole minutes would not close
        // the shell.
        m_timer->setTimerType(Qt::PreciseTimer);
        connect(m_timer, &QTimer::timeout, this, [this] {
            TimerCheckCloseInatividadeTimer();
            // The tick comes first because it refreshes m_telaLongaAberta and the last action
            // time, which the calculation reads.
            m_timer->start(int(proximoTickMs(TAcaoUsuario::agora(), m_telaLongaAberta)));
        });
    }
    // Screens opened, closed or renamed are activity at that moment, not at the next tick.
    if (m_area) {
        m_viewport = m_area->viewport();
        m_area->viewport()->installEventFilter(this);
    }
}

bool TVigiaInatividade::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    const bool daArea = objeto == m_viewport;
    // Captions are watched on the screens and on the frames that hold them.
    if (tipo == QEvent::ChildAdded && (daArea || qobject_cast<QMdiSubWindow *>(objeto)))
        if (QObject *filho = static_cast<QChildEvent *>(evento)->child(); filho && filho->isWidgetType())
            filho->installEventFilter(this);
    const bool atividade = tipo == QEvent::WindowTitleChange ||
                           (daArea && (tipo == QEvent::ChildAdded || tipo == QEvent::ChildRemoved));
    // An inactive timer is left alone, so events before its first start do not set it going. The
    // zero delay lets the current event finish and merges a burst of changes into one tick.
    if (atividade && m_timer && m_timer->isActive()) m_timer->start(0);
    return QObject::eventFilter(objeto, evento);
}

// Without a long screen, a last action at 17:30 gives 19:30, while one at 10:00 gives 12:00, which
// is in office hours and so moves to 18:00. The limits then apply: 110 minutes ahead becomes 10,
// and an overdue moment becomes 1 s.
qint64 TVigiaInatividade::proximoTickMs(const QDateTime &agora, bool telaLongaAberta) const
{
    constexpr qint64 kMinimo = 1000, kMaximo = 10 * 60 * 1000;
    // The next moment office hours begin or end, after agora.
    auto virada = [](const QDateTime &m) {
        const QDate dia = m.date();
        if (m.time().hour() < 6) return QDateTime(dia, QTime(6, 0));
        if (m.time().hour() < 18) return QDateTime(dia, QTime(18, 0));
        return QDateTime(dia.addDays(1), QTime(6, 0));
    };
    QDateTime quando;
    if (telaLongaAberta) {
        // Always active: only the night log of the open screen is due.
        quando = virada(agora);
        if (horarioNoturno(agora)) {
            // The extra minute matches the strict comparison in GetCheckSumUltimaAcao: after a
            // line at 20:00 the next is due at 20:16, and the 10-minute cap only adds a tick in
            // between.
            const QDateTime log = FDataUltimoLogTelasAbertas.isValid()
                                      ? FDataUltimoLogTelasAbertas.addSecs((kMinutosEntreLogs + 1) * 60)
                                      : agora;
            quando = std::min(quando, log);
        }
    } else {
        quando = FDataHoraUltimaAcao.isValid() ? FDataHoraUltimaAcao.addSecs(kMinutosSemAtividade * 60) : agora;
        if (!horarioNoturno(quando)) quando = virada(quando);
    }
    return std::clamp(agora.msecsTo(quando), kMinimo, kMaximo);
}

TVigiaInatividade *TVigiaInatividade::de(const QObject *janelaPrincipal)
{
    return janelaPrincipal
               ? janelaPrincipal->findChild<TVigiaInatividade *>("FVigiaInatividade", Qt::FindDirectChildrenOnly)
               : nullptr;
}

// An invalid time makes the next tick count as activity, so the two hours start there.
void TVigiaInatividade::reinicia()
{
    FDataHoraUltimaAcao = QDateTime();
    FCheckSumUltimaAcao.clear();
    FDataUltimoLogTelasAbertas = QDateTime();
}

const QStringList &TVigiaInatividade::telasLongas()
{
    static const QStringList nomes{"TfrImportacaoConcorrentes",
                                   "TfrProcessoAuditoreSocial",
                                   "TfrIntegracao_Padrao",
                                   "TfrOrganizaDadosDownloadESocial",
                                   "TfrImportacaoDownloadEsocial",
                                   "TImportacao_EmpresaDataIniFim_Mirant_MGR",
                                   "TfrFiltroImportacaoMirant",
                                   "TfrProcessoComplementoDadosCargaNFe",
                                   "TfrFiltroImportacao_Padrao_QTX"};
    return nomes;
}

bool TVigiaInatividade::horarioNoturno(const QDateTime &momento)
{
    const int hora = momento.time().hour();
    return hora < 6 || hora >= 18;
}

QString TVigiaInatividade::nomeLogNoturno() { return "TimerInatividade_" + TWindowsFunctions_QTX::getWinUser(); }

bool TVigiaInatividade::ehTelaLonga(const QWidget *tela, const QStringList &registradas) const
{
    for (const QMetaObject *m = tela->metaObject(); m; m = m->superClass())
        if (registradas.contains(QLatin1String(m->className()), Qt::CaseInsensitive)) return true;
    return false;
}

// Two windows titled "A" and "B" give "2_AB". The call also sets m_telaLongaAberta and may write
// the night log, so it is more than a query.
QString TVigiaInatividade::GetCheckSumUltimaAcao()
{
    const QList<QMdiSubWindow *> filhas = m_area ? m_area->subWindowList() : QList<QMdiSubWindow *>();
    QString r = QString::number(filhas.size()) + '_';
    m_telaLongaAberta = false;
    if (filhas.isEmpty()) return r;
    QStringList registradas; // only the names a loaded library registered count
    for (const QString &nome : telasLongas())
        if (TClassesTavexBase::GetClass(nome, false)) registradas << nome;
    const QDateTime agora = TAcaoUsuario::agora();
    for (const QMdiSubWindow *sub : filhas) {
        const QWidget *tela = sub->widget() ? sub->widget() : sub;
        const QString caption = tela->windowTitle();
        r += caption;
        if (registradas.isEmpty() || !ehTelaLonga(tela, registradas)) continue;
        m_telaLongaAberta = true;
        r += QString::number(QRandomGenerator::global()->bounded(2147483647));
        // One log time serves all the long screens, so a call writes at most one line.
        if (horarioNoturno(agora) &&
            (!FDataUltimoLogTelasAbertas.isValid() || minutosEntre(FDataUltimoLogTelasAbertas, agora) > kMinutosEntreLogs)) {
            FDataUltimoLogTelasAbertas = agora;
            TGravaLogArquivoTXT::setLogNomeado(nomeLogNoturno(), "Tela aberta: " + caption);
        }
    }
    return r;
}

void TVigiaInatividade::TimerCheckCloseInatividadeTimer()
{
    const QString atual = GetCheckSumUltimaAcao();
    // The first fingerprint is adopted as the reference, so it does not count as a change against
    // an empty one.
    if (FCheckSumUltimaAcao.isEmpty()) FCheckSumUltimaAcao = atual;
    const QDateTime agora = TAcaoUsuario::agora();
    if (atual != FCheckSumUltimaAcao || !FDataHoraUltimaAcao.isValid()) {
        FDataHoraUltimaAcao = agora;
        // Taken again after the time is set; the log time just stored keeps this second call from
        // repeating the night line.
        FCheckSumUltimaAcao = GetCheckSumUltimaAcao();
    }
    // Daytime idleness counts too: with the last activity at 15:00 nothing happens at 17:59, but a
    // tick at 18:00 finds 180 minutes and ends the shell.
    if (!horarioNoturno(agora) || !FDataHoraUltimaAcao.isValid() ||
        minutosEntre(FDataHoraUltimaAcao, agora) < kMinutosSemAtividade)
        return;
    const QString detalhe = TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMA#") +
                            " aberto a mais de duas horas sem atividade";
    TEncerraTavex::encerra(TEncerramento{11, QString(), detalhe, true});
}
