// tavex-banco cria <arquivo.fdb>                 creates the database and its schema
// tavex-banco atualiza <arquivo.fdb>             brings an older database up to date
// tavex-banco semeia <arquivo.fdb> <pasta-menus> fills the demo installation
// The engine's lock folder and Firebird root are those of the database's folder
// ("lock" and "firebird" beside the file), as for the shell of the installation.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

#include "ambientefirebird.h"
#include "esquema.h"
#include "excecoes.h"
#include "semente.h"

namespace {
QSqlDatabase abre(const QString &arquivo)
{
    TAmbienteFirebird::prepara(QFileInfo(arquivo).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE");
    db.setDatabaseName(arquivo);
    db.setUserName("SYSDBA");
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    if (!db.open()) throw EDatabaseError("Não foi possível abrir " + arquivo + ": " + db.lastError().text());
    return db;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "uso: tavex-banco cria|atualiza|semeia <arquivo.fdb> [pasta-menus]\n");
        return 2;
    }
    const QString arquivo = QFileInfo(a[2]).absoluteFilePath();
    try {
        if (a[1] == "cria") {
            if (QFileInfo::exists(arquivo)) throw EDatabaseError("O banco já existe: " + arquivo);
            QDir().mkpath(QFileInfo(arquivo).absolutePath());
            TAmbienteFirebird::prepara(QFileInfo(arquivo).absolutePath());
            TEsquemaBanco::criaBanco(arquivo);
            const int n = TEsquemaBanco::atualiza(abre(arquivo));
            std::printf("banco criado: %s (%d script(s))\n", qPrintable(arquivo), n);
        } else if (a[1] == "atualiza") {
            std::printf("%d script(s) aplicado(s)\n", TEsquemaBanco::atualiza(abre(arquivo)));
        } else if (a[1] == "semeia" && a.size() >= 4) {
            std::printf("%d entradas de menu gravadas\n", Semente::semeia(abre(arquivo), a[3]));
        } else {
            std::fprintf(stderr, "comando desconhecido: %s\n", qPrintable(a[1]));
            return 2;
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
