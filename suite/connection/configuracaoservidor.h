#pragma once
// "ServerConfiguration.con" in the executable's folder: which database the
// installation uses. Lines are KEY=value; the first is always HOST=<address>.
//   HOST=local (or empty)   the embedded database file of the installation
//   HOST=<address>          a Firebird server; DATABASE names the file or alias there
//   DATABASE=<path>         optional; relative paths are taken from the executable's folder
//   USER=<name>             the server's login, required with a server; the password comes
//                           from the desktop's secret store (TCofreSenha), the user settings
//                           where no store runs, or the ISC_PASSWORD environment variable. The
//                           embedded engine is not a network login: it runs as SYSDBA unless USER= says.
// A file whose first line is not a HOST= line is damaged: it never means the local database.
#include <QString>

#include "leituraarquivo.h"

struct Q_DECL_EXPORT TConfiguracaoServidor {
    QString host;
    QString banco;
    QString usuario;
    QString senha;
    bool embutido() const;

    enum class Estado { Ausente, Danificado, Valido };
    static Estado estado();
    static Estado estado(const QString &arquivo);

    static QString caminhoArquivo();
    // The file's bytes, read as every reader of it must: a regular file of at most 1 MiB,
    // never waiting on a FIFO; anything else is Danificado (the dialog's "ilegível" case).
    static TLeituraArquivo::Resultado leArquivo(QByteArray *dados, QString *motivo = nullptr);
    static TLeituraArquivo::Resultado leArquivo(const QString &arquivo, QByteArray *dados, QString *motivo = nullptr);
    // True when the file exists and is not damaged.
    static bool existe();
    // Reads the file; raises EDatabaseError when it is missing or damaged, or names a
    // server without USER=.
    static TConfiguracaoServidor le();
    // The lines of a configuration file without the password (raises as le() does).
    static TConfiguracaoServidor leSemSenha(const QString &arquivo);
    // The secret store's key of this server login.
    QString chaveCofre() const;
    // For a server login without a password, or one the server refused: the server, the
    // database, the user and where the password is set (never the password itself).
    QString mensagemSenhaAusente() const;
    QString mensagemSenhaRecusada() const;
    // The first line of the file from its sixth character on (empty when missing).
    static QString enderecoServidor();
    // Writes the file atomically: readers see the old file or the whole new one.
    static bool grava(const QString &host, const QString &banco, QString *erro = nullptr);
    // The embedded database file of an installation: <root>/servidor/TAVEX.FDB.
    static QString bancoEmbutidoPadrao();
    // The folder of the embedded database's engine files (lock folder, Firebird root).
    static QString pastaServidor();
};
