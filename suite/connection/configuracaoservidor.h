#pragma once
// "ServerConfiguration.con" in the executable's folder: which database the
// installation uses. Lines are KEY=value; the first is always HOST=<address>.
//   HOST=local (or empty)   the embedded database file of the installation
//   HOST=<address>          a Firebird server; DATABASE names the file or alias there
//   DATABASE=<path>         optional; relative paths are taken from the executable's folder
//   USER=<name>             optional; the password comes from the user settings
//                           (Servidor/Senha) or the ISC_PASSWORD environment variable
#include <QString>

struct Q_DECL_EXPORT TConfiguracaoServidor {
    QString host;
    QString banco;
    QString usuario;
    QString senha;
    bool embutido() const;

    static QString caminhoArquivo();
    static bool existe();
    // Reads the file; a damaged or unreadable file gives the embedded defaults.
    static TConfiguracaoServidor le();
    // The first line of the file from its sixth character on (empty when missing).
    static QString enderecoServidor();
    // Writes the file atomically: readers see the old file or the whole new one.
    static bool grava(const QString &host, const QString &banco, QString *erro = nullptr);
    // The embedded database file of an installation: <root>/servidor/TAVEX.FDB.
    static QString bancoEmbutidoPadrao();
};
