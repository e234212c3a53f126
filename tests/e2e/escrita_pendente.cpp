// Test helper for the office end-to-end case: opens the installation's database through the
// suite's connection, writes one pending-work row in a transaction it never ends, prints
// "GRAVANDO" and waits until it is killed.
//   tavex-escrita-pendente <modulos folder> <kind>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <unistd.h>

#include "aplicacao.h"
#include "dmqtxconnection.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: tavex-escrita-pendente <pasta modulos> <tipo>\n");
        return 2;
    }
    TApplicationUtil::definePastaExecutavel(QString::fromLocal8Bit(argv[1]));
    try {
        QSqlDatabase db = dmQTXConnection()->GetConexao();
        if (!db.transaction()) {
            std::fprintf(stderr, "transação não iniciada: %s\n", qPrintable(db.lastError().text()));
            return 3;
        }
        QSqlQuery q(db);
        q.prepare("INSERT INTO TPENDENCIAS_TAREFAS (BDTIPO, BDQUANTIDADE) VALUES (?, 1)");
        q.addBindValue(QString::fromLocal8Bit(argv[2]));
        if (!q.exec()) {
            std::fprintf(stderr, "gravação recusada: %s\n", qPrintable(q.lastError().text()));
            return 3;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    std::printf("GRAVANDO\n");
    std::fflush(stdout);
    for (;;) pause();
}
