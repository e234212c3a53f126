#pragma once
// The desktop's secret store (Secret Service on Linux, the Credential Manager on Windows)
// reached through QtKeychain, for callers that need an answer before they can go on: the
// start opens its database connection before the application's event loop runs, and worker
// threads open connections of their own.
//
// QtKeychain's jobs are asynchronous and serialised by one queue object that lives on the
// thread of the first job. So every job of the process runs on one thread kept for that
// purpose, with its own event loop (QThread::exec, never a loop nested in a caller's). A
// caller on any other thread posts its question there and waits for the answer up to a
// deadline; a store that does not answer in time (a prompt nobody answers) counts as one
// that did not answer, and its late answer is dropped.
#include <QString>

namespace TCofreServico {
inline constexpr char kServico[] = "Tavex";
// How long a caller waits for the store.
inline constexpr int kPrazoMs = 20000;

struct Resposta {
    enum class Estado {
        Ok,            // read, written or deleted
        NaoEncontrada, // the store answered: no such entry
        SemCofre,      // no store can be reached in this session (no D-Bus session, no service)
        Recusada,      // the store answered with a refusal or a failure (locked, denied)
        SemResposta,   // no answer within the deadline
    };
    Estado estado = Estado::SemResposta;
    QString senha;
    QString erro; // what the store said, for a log line; never the secret
    bool cofreRespondeu() const { return estado == Estado::Ok || estado == Estado::NaoEncontrada; }
};

Q_DECL_EXPORT Resposta le(const QString &chave, int prazoMs = kPrazoMs);
Q_DECL_EXPORT Resposta grava(const QString &chave, const QString &senha, int prazoMs = kPrazoMs);
Q_DECL_EXPORT Resposta apaga(const QString &chave, int prazoMs = kPrazoMs);
} // namespace TCofreServico
