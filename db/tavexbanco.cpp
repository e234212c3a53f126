// tavex-banco cria <arquivo.fdb> [--usuario NOME]                 creates the database and its schema
// tavex-banco atualiza <arquivo.fdb> [--usuario NOME]             brings an older database up to date
// tavex-banco semeia <arquivo.fdb> <pasta-menus> [--usuario NOME] fills the demo installation
// tavex-banco guarda-senha [<instalação>]                         stores the server password read from
//                                                                 standard input for the server that the
//                                                                 installation's ServerConfiguration.con
//                                                                 names (by default the one beside this
//                                                                 program): in the desktop's secret store,
//                                                                 or the user settings where none runs
// tavex-banco raiz <pasta-dos-programas>                          makes the embedded engine's root
//                                                                 <pasta>/firebird of an installation
// The engine's lock folder is the one beside the database ("lock"), as for the shell of the
// installation; its Firebird root is the one of tavex-banco's own folder ("firebird" beside
// the program, made at first use when that folder is the user's own), whatever folder the
// database is in: every root made here holds the same settings.
// --usuario names the embedded connection's user (SYSDBA by default); a database created
// with it is owned by that user, so the server's login of that name may do everything in it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

#include "ambientefirebird.h"
#include "cofresenha.h"
#include "cofresenha_servico.h"
#include "configuracaoservidor.h"
#include "configuracoesusuario.h"
#include "esquema.h"
#include "excecoes.h"
#include "semente.h"

namespace {
QString g_usuario = QStringLiteral("SYSDBA");

QSqlDatabase abre(const QString &arquivo)
{
    TAmbienteFirebird::prepara(QFileInfo(arquivo).absolutePath());
    QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE");
    db.setDatabaseName(arquivo);
    db.setUserName(g_usuario);
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    if (!db.open()) throw EDatabaseError("Não foi possível abrir " + arquivo + ": " + db.lastError().text());
    return db;
}

// A Firebird user name: a plain identifier, kept in capitals as the server keeps it.
bool usuarioValido(const QString &u)
{
    if (u.isEmpty() || u.size() > 31 || !u.at(0).isLetter()) return false;
    for (const QChar c : u)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == '_')) return false;
    return true;
}

// The server password from standard input (one trailing line end dropped) into the place
// where the shell of that installation looks for it (TCofreSenha).
int guardaSenha(const QString &instalacao)
{
    const QString arquivo = instalacao.isEmpty()
                                ? TConfiguracaoServidor::caminhoArquivo()
                                : QDir(instalacao).absoluteFilePath(QStringLiteral("modulos/ServerConfiguration.con"));
    const TConfiguracaoServidor conta = TConfiguracaoServidor::leSemSenha(arquivo);
    if (conta.embutido())
        throw Exception("A instalação usa o banco embutido (" + arquivo + "): não há senha de servidor a guardar.");
    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly)) throw Exception("Não foi possível ler a senha da entrada padrão.");
    QByteArray bruta;
    termios antes{};
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0) {
        // Typed at a terminal: one line, not shown on the screen.
        termios sem_eco = antes;
        sem_eco.c_lflag &= ~tcflag_t(ECHO);
        std::fprintf(stderr, "Senha do servidor: ");
        std::fflush(stderr);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sem_eco);
        bruta = entrada.readLine();
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        std::fprintf(stderr, "\n");
    } else {
        bruta = entrada.readAll();
    }
    if (bruta.endsWith('\n')) bruta.chop(1);
    if (bruta.endsWith('\r')) bruta.chop(1);
    const QString senha = QString::fromUtf8(bruta);
    if (senha.isEmpty()) throw Exception("Nenhuma senha recebida na entrada padrão.");
    if (senha.contains('\n') || senha.contains('\r'))
        throw Exception("A senha do servidor não pode ter quebras de linha.");
    const QString chave = conta.chaveCofre();
    if (TCofreSenha::grava(chave, senha) == TCofreSenha::Origem::Cofre)
        std::printf("senha do servidor guardada no cofre de senhas da sessão (serviço %s, chave %s)\n",
                    TCofreServico::kServico, qPrintable(chave));
    else
        std::printf("senha do servidor guardada em %s (Servidor/Senha): não há cofre de senhas nesta sessão\n",
                    qPrintable(TConfiguracoesUsuario::arquivo()));
    return 0;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments();
    if (const qsizetype i = a.indexOf("--usuario"); i > 0) {
        if (i + 1 >= a.size() || !usuarioValido(a[i + 1])) {
            std::fprintf(stderr, "--usuario pede um nome de usuário do Firebird (letras, números e _, até 31)\n");
            return 2;
        }
        g_usuario = a[i + 1].toUpper();
        a.remove(i, 2);
    }
    try {
        if ((a.size() == 2 || a.size() == 3) && a[1] == "guarda-senha") return guardaSenha(a.value(2));
        if (a.size() == 3 && a[1] == "raiz") {
            const QString raiz = QDir::cleanPath(QFileInfo(a[2]).absoluteFilePath() + "/firebird");
            TAmbienteFirebird::criaRaiz(raiz);
            TAmbienteFirebird::confereRaiz(raiz);
            std::printf("raiz do Firebird pronta: %s\n", qPrintable(raiz));
            return 0;
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (a.size() < 3) {
        std::fprintf(stderr, "uso: tavex-banco cria|atualiza|semeia <arquivo.fdb> [pasta-menus] [--usuario NOME]\n"
                             "     tavex-banco guarda-senha [pasta-da-instalação]   (a senha na entrada padrão)\n"
                             "     tavex-banco raiz <pasta-dos-programas>\n");
        return 2;
    }
    const QString arquivo = QFileInfo(a[2]).absoluteFilePath();
    try {
        if (a[1] == "cria") {
            if (QFileInfo::exists(arquivo)) throw EDatabaseError("O banco já existe: " + arquivo);
            QDir().mkpath(QFileInfo(arquivo).absolutePath());
            TAmbienteFirebird::prepara(QFileInfo(arquivo).absolutePath());
            TEsquemaBanco::criaBanco(arquivo, g_usuario);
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
