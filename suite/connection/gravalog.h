#pragma once
// The connection library's text log and the monitoring identity of the installation.
#include <QString>

class Q_DECL_EXPORT TGravaLogArquivoTXT {
public:
    static QString PastaPadrao;
    // Appends one time-stamped line to "tavex.log" in PastaPadrao; failures are ignored.
    static void setLog(const QString &texto, bool dataHora = true, bool quebraLinha = true, bool flush = true);
    // Appends one time-stamped line to "<nomeLog>.log" in PastaPadrao; characters other than
    // letters, digits, "_", "-" and "." in the name become "_" (a name never leaves the folder).
    static void setLogNomeado(const QString &nomeLog, const QString &texto);
    static QString arquivoLogNomeado(const QString &nomeLog);
    // One entry as one line of a log: every control character, whatever its source (the
    // web, the database, a file), is written as an escape (a line break as a backslash and
    // "n", then "r", "t", "xHH"; line separators and direction overrides as "uHHHH"), and the
    // text is cut at the limit. Every logger of the suite writes its entries through it.
    static constexpr int kLimiteLinha = 16 * 1024;
    static QString umaLinha(const QString &texto, int limite = kLimiteLinha);
};

class Q_DECL_EXPORT TMonitoramentoQTX {
public:
    static QString WP_PASTA_MONITORAMENTOS;
    static QString WP_SISTEMA;
    static int WP_COD_CLIENTE;
    static QString WP_NOME_CLIENTE;
    static QString WP_VERSAO_SISTEMA;
    static QString WP_SITUACAO_CLIENTE;
};
