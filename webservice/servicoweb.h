#pragma once
// The local stand-in of the maker's web SQL service: answers POST /sql with a JSON
// body {"sql": text, "values": {name: value}} by running the statement on its own
// SQLite database, but only when the statement is one the suite sends. Bodies over
// about 1 MB are refused (413) before they are read.
#include <QByteArray>
#include <QHttpServer>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include "limitecorpo.h"

class TServicoWeb {
public:
    // The error text of a statement the service does not know.
    static inline const char *kNaoReconhecida = "Instrução não reconhecida pelo serviço web";

    explicit TServicoWeb(const QString &arquivoBanco);
    ~TServicoWeb();
    // Opens (and on first use creates) the database; false with a reason when it cannot.
    bool abre(QString *erro);
    // Listens on 127.0.0.1 (port 0 picks a free one); the port, or 0 when it cannot. A
    // request body over about 1 MB is answered 413 before it is read.
    quint16 escuta(quint16 porta);
    // One request's answer: the HTTP status and the JSON body.
    struct Resposta {
        int status = 200;
        QByteArray corpo;
    };
    Resposta atende(const QByteArray &corpoRequisicao);
    // The text a statement is compared by: blanks collapsed, lower case, no final ";".
    static QString normaliza(const QString &sql);

private:
    Resposta executa(const QString &sql, const QVariantMap &valores);
    QString m_arquivo;
    QString m_conexao;
    QHttpServer m_servidor;
};
