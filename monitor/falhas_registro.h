#pragma once
// The crash record a fault-signal handler hands to the reporter program: what faulted
// (signal, code, instruction and data addresses, the cause of an abort), the raw stack,
// the module map, the memory of the crashed process, its pre-serialised session and last
// actions. Read by the reporter, which turns it into the failure text the error dialog
// classifies and into named stack frames.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// One mapping of /proc/<pid>/maps.
struct TMapeamento {
    quintptr inicio = 0, fim = 0, deslocamento = 0;
    QString arquivo; // empty for anonymous memory
};

struct Q_DECL_EXPORT TRegistroFalha {
    int sinal = 0;
    int codigo = 0;             // si_code
    bool escrita = false;       // the faulting access was a write
    quintptr pc = 0;            // instruction that faulted
    quintptr endereco = 0;      // data address (si_addr)
    qint64 pid = 0;
    qint64 thread = 0;          // the thread that faulted
    bool linhaPrincipal = false; // it was the main thread
    bool principalParada = false; // another thread faulted and the main thread was stopped
    qint64 memoria = 0;         // resident memory of the crashed process, in bytes
    bool semDialogos = false;   // nobody at the keyboard (robot user, report sequence)
    QString pastaInstalacao;    // the installation's root, with a trailing separator
    QVector<quintptr> quadros;  // raw return addresses, the faulting instruction first
    QVector<quintptr> lancamento; // raise-time stack of the exception that ended the process
    QByteArray mapas;           // text of /proc/<pid>/maps
    QByteArray contexto;        // TContextoRelatorio::serializa() of the crashed process
    QByteArray acoes;           // the user's last actions (JSON) of the crashed process
    QString causa;              // the abort's known cause: class ("qFatal", a type name) ...
    QString motivo;             // ... and message; empty when unknown

    // False when the data is no crash record.
    static bool le(const QByteArray &dados, TRegistroFalha &r);

    QVector<TMapeamento> mapeamentos() const;
    // The mapping holding the address (nullptr when none).
    static const TMapeamento *mapeamentoDe(const QVector<TMapeamento> &mapas, quintptr endereco);
    // File name (no folder) of the module holding the address; "desconhecido" when none.
    QString moduloDe(quintptr endereco) const;

    // The failure's class and message, worded as the error dialog's classification reads them.
    QString classe() const;
    QString mensagem() const;
    // The stack as "[address] module+0xoffset function (file:line)", innermost first.
    QStringList pilha() const;
    // The raise-time stack, likewise.
    QStringList pilhaLancamento() const;

private:
    QStringList nomeia(const QVector<quintptr> &enderecos, bool primeiroExato) const;
};

// Addresses as the failure texts write them: 16 upper-case hexadecimal digits.
Q_DECL_EXPORT QString enderecoFalha(quintptr endereco);
