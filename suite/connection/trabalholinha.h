#pragma once
// Work that may wait (statements on a connection of its own, a web call that waits for its
// answer) run on a worker thread as a job: the answer comes back on the context's thread,
// only while the context lives. A cancelled job's work still ends on its thread; its
// answer is dropped.
#include <QVariant>
#include <functional>
#include <memory>

#include "trabalho.h"

class Q_DECL_EXPORT TTrabalhoEmLinha : public TTrabalho {
    Q_OBJECT
public:
    using Funcao = std::function<QVariant()>;
    TTrabalhoEmLinha(Funcao funcao, QObject *contexto);
    ~TTrabalhoEmLinha() override;
    // What the work answered (invalid when it raised: see textoErro()).
    const QVariant &valor() const { return m_valor; }

    // Starts `funcao` and hands its answer, or the text of what it raised, to `aoTerminar`.
    static TTrabalhoEmLinha *executa(QObject *contexto, Funcao funcao,
                                     std::function<void(const QVariant &valor, const QString &erro)> aoTerminar);

protected:
    void comeca() override;

public:
    struct Estado;

private:
    Funcao m_funcao;
    QVariant m_valor;
    std::shared_ptr<Estado> m_estado;
};
