#include "trabalholinha.h"

#include <QMutex>
#include <QThreadPool>

#include "excecoes.h"

// Shared by the job and its worker: the worker hands the answer over only while the job lives.
struct TTrabalhoEmLinha::Estado {
    QMutex mutex;
    TTrabalhoEmLinha *trabalho = nullptr;
};

TTrabalhoEmLinha::TTrabalhoEmLinha(Funcao funcao, QObject *contexto)
    : TTrabalho(contexto), m_funcao(std::move(funcao)), m_estado(std::make_shared<Estado>())
{
    m_estado->trabalho = this;
}

TTrabalhoEmLinha::~TTrabalhoEmLinha()
{
    QMutexLocker trava(&m_estado->mutex);
    m_estado->trabalho = nullptr;
}

void TTrabalhoEmLinha::comeca()
{
    QThreadPool::globalInstance()->start([estado = m_estado, funcao = std::move(m_funcao)] {
        QVariant valor;
        QString erro;
        try {
            valor = funcao();
        } catch (const std::exception &e) {
            erro = mensagemExcecao(e);
        } catch (...) {
            erro = QStringLiteral("Falha desconhecida.");
        }
        QMutexLocker trava(&estado->mutex);
        // Posted under the lock: the job cannot go between the check and the posting, and an
        // event posted to an object that goes later is dropped with it.
        if (TTrabalhoEmLinha *t = estado->trabalho)
            QMetaObject::invokeMethod(t, [t, valor, erro] {
                t->m_valor = valor;
                if (!erro.isEmpty()) t->defineErro(1, erro);
                t->entregaResultado();
            }, Qt::QueuedConnection);
    });
}

TTrabalhoEmLinha *TTrabalhoEmLinha::executa(QObject *contexto, Funcao funcao,
                                            std::function<void(const QVariant &, const QString &)> aoTerminar)
{
    auto *t = new TTrabalhoEmLinha(std::move(funcao), contexto);
    connect(t, &TTrabalho::resultado, contexto, [aoTerminar](TTrabalho *feito) {
        auto *linha = static_cast<TTrabalhoEmLinha *>(feito);
        if (aoTerminar) aoTerminar(linha->valor(), linha->textoErro());
    });
    t->inicia();
    return t;
}
