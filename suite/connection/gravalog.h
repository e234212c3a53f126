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
