#include "cofresenha_servico.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <future>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {
using TCofreServico::Resposta;
enum class Operacao { Le, Grava, Apaga };

// The one thread of the process that talks to the store.
class TLinhaCofre : public QThread {
public:
    TLinhaCofre()
    {
        setObjectName(QStringLiteral("cofre-senhas"));
        m_alvo.moveToThread(this);
    }
    QObject *alvo() { return &m_alvo; }

private:
    QObject m_alvo; // receives the questions on the thread
};

QMutex g_mutex;
TLinhaCofre *g_linha = nullptr;

void encerraLinha()
{
    QMutexLocker trava(&g_mutex);
    if (!g_linha) return;
    g_linha->quit();
    // A store still holding an answer (and so the thread) is left behind at exit.
    if (g_linha->wait(2000)) delete g_linha;
    g_linha = nullptr;
}

// Started on first use; null without an application object (D-Bus needs one).
TLinhaCofre *linha()
{
    QMutexLocker trava(&g_mutex);
    if (!g_linha && QCoreApplication::instance()) {
        g_linha = new TLinhaCofre;
        g_linha->start();
        qAddPostRoutine(encerraLinha);
    }
    return g_linha;
}

Resposta traduz(const QKeychain::Job *job, Operacao op)
{
    Resposta r;
    switch (job->error()) {
    case QKeychain::NoError: r.estado = Resposta::Estado::Ok; break;
    case QKeychain::EntryNotFound: r.estado = Resposta::Estado::NaoEncontrada; break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: r.estado = Resposta::Estado::SemCofre; break;
    case QKeychain::OtherError:
        // A read that fails other than by not finding the entry never reached a store (no
        // session bus, no service behind it); a failed write or deletion may come from a
        // store that runs and cannot do it (a keyring that cannot be made or unlocked).
        r.estado = op == Operacao::Le ? Resposta::Estado::SemCofre : Resposta::Estado::Recusada;
        break;
    default: r.estado = Resposta::Estado::Recusada; break;
    }
    if (r.estado != Resposta::Estado::Ok && r.estado != Resposta::Estado::NaoEncontrada) r.erro = job->errorString();
    if (r.estado == Resposta::Estado::Ok && op == Operacao::Le)
        if (auto *leitura = qobject_cast<const QKeychain::ReadPasswordJob *>(job)) r.senha = leitura->textData();
    return r;
}

Resposta executa(Operacao op, const QString &chave, const QString &senha, int prazoMs)
{
    TLinhaCofre *l = linha();
    if (!l) return {Resposta::Estado::SemCofre, {}, QStringLiteral("sem aplicação")};
    if (QThread::currentThread() == l) return {Resposta::Estado::SemResposta, {}, QStringLiteral("chamada na própria linha")};
    auto promessa = std::make_shared<std::promise<Resposta>>();
    std::future<Resposta> futuro = promessa->get_future();
    QMetaObject::invokeMethod(
        l->alvo(),
        [op, chave, senha, promessa] {
            QKeychain::Job *job = nullptr;
            switch (op) {
            case Operacao::Le: job = new QKeychain::ReadPasswordJob(QLatin1String(TCofreServico::kServico)); break;
            case Operacao::Grava: {
                auto *g = new QKeychain::WritePasswordJob(QLatin1String(TCofreServico::kServico));
                g->setTextData(senha);
                job = g;
                break;
            }
            case Operacao::Apaga: job = new QKeychain::DeletePasswordJob(QLatin1String(TCofreServico::kServico)); break;
            }
            job->setKey(chave);
            job->setInsecureFallback(false); // the clear-text fallback is the shell's own, 0600
            QObject::connect(job, &QKeychain::Job::finished, job,
                             [op, promessa](QKeychain::Job *j) { promessa->set_value(traduz(j, op)); });
            job->start(); // deletes itself once finished
        },
        Qt::QueuedConnection);
    if (futuro.wait_for(std::chrono::milliseconds(prazoMs)) != std::future_status::ready)
        return {Resposta::Estado::SemResposta, {}, QStringLiteral("o cofre de senhas não respondeu em %1 s").arg(prazoMs / 1000)};
    return futuro.get();
}
} // namespace

namespace TCofreServico {
Resposta le(const QString &chave, int prazoMs) { return executa(Operacao::Le, chave, {}, prazoMs); }
Resposta grava(const QString &chave, const QString &senha, int prazoMs)
{
    return executa(Operacao::Grava, chave, senha, prazoMs);
}
Resposta apaga(const QString &chave, int prazoMs) { return executa(Operacao::Apaga, chave, {}, prazoMs); }
} // namespace TCofreServico
