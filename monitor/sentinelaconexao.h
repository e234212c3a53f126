#pragma once
// Notices at once that the database server of the shell's connection went away, without
// polling: an event request nobody posts waits on the connection, and the client library
// answers it without counts only when the connection dies. A lost connection found here
// (or by the pending-work poll) is raised into the event loop once, so the application's
// exception handler ends the session.
#include <QObject>
#include <QSqlDatabase>
#include <exception>

class Q_DECL_EXPORT TSentinelaConexao : public QObject {
    Q_OBJECT
public:
    explicit TSentinelaConexao(QObject *pai);
    ~TSentinelaConexao() override;
    // Watches the connection of a server (the embedded engine dies only with the process).
    void vigia(QSqlDatabase db);
    void larga();
    bool vigiando() const { return m_id != 0 || m_aguardando; }

    // Raises the failure (a lost connection) into the event loop; only the first of the
    // process goes there, later ones are logged.
    static void relata(std::exception_ptr falha);

private:
    static void retorno(void *arg, unsigned short tamanho, const unsigned char *atualizado);
    void enfileira();
    void morreu();

    QString m_conexao;
    unsigned int m_handle = 0;
    int m_id = 0;
    bool m_aguardando = false;
    unsigned char *m_eventos = nullptr;
    unsigned char *m_resultado = nullptr;
    int m_tamanho = 0;
    // Which request an answer belongs to: bumped by every request and every release, so an
    // answer of an earlier request (of an older connection) is never taken for the current one.
    unsigned long long m_geracao = 0;
};
