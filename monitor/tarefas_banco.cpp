// The database part of the pending-work steps: asked on the poll's line after sign-in and
// answered back to the window's thread, where each answer is applied under its step's guard.
#include "tarefas.h"

void TTarefas::pedeAoBanco(const QString &nome, TLinhaTarefas::Pergunta pergunta)
{
    if (!m_linha) {
        // No line (before sign-in, after the window closed): here and now.
        passo(nome, [&] { pergunta()(); });
        return;
    }
    if (m_emCurso.contains(nome)) {
        m_deNovo.insert(nome, std::move(pergunta)); // the latest question wins
        return;
    }
    m_emCurso.insert(nome);
    const quint64 geracao = m_geracao;
    // The answer is built on the line, but only ever run by this object's own queued slot.
    m_linha->pede([this, nome, geracao, pergunta = std::move(pergunta)]() -> TLinhaTarefas::Aplica {
        TLinhaTarefas::Aplica aplica = pergunta();
        return [this, nome, geracao, aplica] { respondeu(geracao, nome, aplica, true); };
    });
}

void TTarefas::gravaNoBanco(const QString &nome, std::function<void()> gravacao)
{
    if (!m_linha) {
        passo(nome, gravacao);
        return;
    }
    const quint64 geracao = m_geracao;
    m_linha->pede([this, nome, geracao, gravacao = std::move(gravacao)]() -> TLinhaTarefas::Aplica {
        std::exception_ptr falha;
        try {
            gravacao();
        } catch (...) {
            falha = std::current_exception();
        }
        return [this, nome, geracao, falha] {
            respondeu(geracao, nome, [falha] { if (falha) std::rethrow_exception(falha); }, false);
        };
    });
}

void TTarefas::respondeu(quint64 geracao, const QString &nome, const TLinhaTarefas::Aplica &aplica, bool leitura)
{
    if (geracao != m_geracao) return; // asked before a sign-out or the window's close
    if (leitura) m_emCurso.remove(nome);
    passo(nome, aplica);
    if (leitura && m_deNovo.contains(nome)) pedeAoBanco(nome, m_deNovo.take(nome));
}
