#pragma once
// Reading the installation's configuration and content files (edicao.ini, tavex.ver,
// ServerConfiguration.con, pacotes.ini, the news files and the other small files the shell
// reads): only a regular file is read, opened without waiting (a FIFO or a device planted
// under the name is never opened and never holds the shell), never through a link when it
// lies in a shared folder, and never past a size limit. Anything else reads as damaged.
#include <QByteArray>
#include <QString>

class Q_DECL_EXPORT TLeituraArquivo {
public:
    enum Resultado { Lido, Ausente, Danificado };
    enum Ligacoes { SegueLigacoes, SemLigacoes };
    static constexpr qint64 kLimitePadrao = 1024 * 1024;

    struct Opcoes {
        qint64 limite = kLimitePadrao;
        // SemLigacoes for files of the shared folders: a link there is damage.
        Ligacoes ligacoes = SegueLigacoes;
        // A larger file gives its first `limite` bytes (and *cortado) instead of damage.
        bool cortaNoLimite = false;
    };

    // The file's bytes in *dados. Ausente when nothing stands at the name; Danificado (with
    // *motivo) for a link where none is allowed, a FIFO, a device, a folder, a file larger
    // than the limit or one that cannot be read.
    static Resultado le(const QString &caminho, QByteArray *dados, const Opcoes &opcoes, QString *motivo = nullptr,
                        bool *cortado = nullptr);
    // With the default options: links followed, at most 1 MiB.
    static Resultado le(const QString &caminho, QByteArray *dados);
};
