// The database events that wake the pending-work checks at once: the triggers of the
// schema post them when pending work changes, the shell's connection listens for them.
#include <QSqlDatabase>

#include "dmqtxconnection.h"
#include "excecoes.h"
#include "logevent.h"
#include "sentinelaconexao.h"
#include "tarefas.h"

namespace {
// aoNotificar compares these names literally, so a name added here also needs a branch there;
// without one its event arrives and wakes nothing.
const char *const kEventos[] = {"TAVEX_TTHREAD", "TAVEX_PENDENCIAS", "TAVEX_CONFIG_REGIONAL"};
}

// Can be called again at any time: it compares the current driver with the remembered one and
// subscribes only what is still missing.
void TTarefas::assinaEventos()
{
    try {
        QSqlDatabase db = dmQTXConnection()->GetConexao();
        if (!m_sentinela) m_sentinela = new TSentinelaConexao(this);
        m_sentinela->vigia(db);
        QSqlDriver *driver = db.driver();
        if (!driver || !driver->hasFeature(QSqlDriver::EventNotifications)) return;
        // After a partial failure m_escutando is false, so a later call gets past this line and
        // tries the missing names again.
        if (m_driver == driver && m_escutando) return;
        if (m_driver != driver) {
            // The old driver's signal is let go before the new one is connected, so aoNotificar
            // hears a single driver.
            disconnect(m_notificacao);
            m_notificacao = connect(
                driver, &QSqlDriver::notification, this,
                [this](const QString &nome, QSqlDriver::NotificationSource, const QVariant &) { aoNotificar(nome); });
            m_driver = driver;
        }
        bool todos = true;
        for (const char *e : kEventos)
            if (!driver->subscribedToNotifications().contains(QLatin1String(e)))
                todos = driver->subscribeToNotification(QLatin1String(e)) && todos;
        m_escutando = todos;
    } catch (const std::exception &e) {
        registraFalha(e); // the 2-s poll stays
    }
}

// The client library must not find event requests still queued when the connection
// closes at the end of the process.
void TTarefas::largaEventos()
{
    if (m_sentinela) m_sentinela->larga();
    disconnect(m_notificacao);
    if (m_driver)
        for (const QString &e : m_driver->subscribedToNotifications()) m_driver->unsubscribeFromNotification(e);
    // Forgetting the driver makes the next assinaEventos connect and subscribe from the beginning.
    m_driver = nullptr;
    m_escutando = false;
}

void TTarefas::aoNotificar(const QString &nome)
{
    // para() clears m_ativo before it drops the events, so a notification delivered late starts no
    // check.
    if (!m_ativo) return;
    if (nome == QLatin1String("TAVEX_TTHREAD")) {
        consultaExtratos();
        passoPush();
    } else if (nome == QLatin1String("TAVEX_PENDENCIAS")) {
        passo(QStringLiteral("horária"), [this] { consultaHoraria(); });
    } else if (nome == QLatin1String("TAVEX_CONFIG_REGIONAL")) {
        passo(QStringLiteral("configuração regional"), [this] { passoConfigRegional(); });
    }
}

// Call it only from inside a catch block: std::current_exception() is null elsewhere, and e alone
// serves just to tell the type.
void TTarefas::registraFalha(const std::exception &e)
{
    if (dynamic_cast<const EConexaoPerdida *>(&e)) TSentinelaConexao::relata(std::current_exception());
    else TLogEvent::registra("TfrTavex", QString::fromUtf8(e.what()));
}

bool TTarefas::passo(const QString &nome, const std::function<void()> &f)
{
    try {
        f();
    } catch (...) {
        falhou(nome, std::current_exception());
        return false;
    }
    // A success ends the run of failures, so the next failure is reported again: fail, fail,
    // success, fail gives two reports.
    m_falhando.remove(nome);
    return true;
}

void TTarefas::falhou(const QString &nome, std::exception_ptr falha)
{
    if (m_falhando.contains(nome)) return; // this run of failures was logged already
    m_falhando.insert(nome);
    // Rethrowing recovers the type from the pointer. The lost connection is caught ahead of
    // std::exception, which would otherwise take it and merely log it.
    try {
        std::rethrow_exception(falha);
    } catch (const EConexaoPerdida &) {
        TSentinelaConexao::relata(falha);
    } catch (const std::exception &e) {
        TLogEvent::registra("TfrTavex", QStringLiteral("A verificação de pendências \"%1\" falhou e será repetida "
                                                       "na sua próxima vez: %2")
                                            .arg(nome, mensagemExcecao(e)));
    } catch (...) {
        TLogEvent::registra("TfrTavex",
                            QStringLiteral("A verificação de pendências \"%1\" falhou e será repetida na sua próxima "
                                           "vez: falha desconhecida.")
                                .arg(nome));
    }
}
