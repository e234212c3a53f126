#include "instalacao_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "ambientefirebird.h"
#include "aplicacao.h"
#include "automacao.h"
#include "dmqtxconnection.h"
#include "esquema.h"
#include "excecoes.h"
#include "semente.h"

namespace {
void preparaTravaFirebird()
{
    // The embedded engine reads its lock folder and root once per process: one pair per
    // test process, so that no test process can lock another one's database.
    static const bool pronto = [] {
        const QString pasta =
            QDir::temp().filePath(QStringLiteral("tavex-teste-firebird-%1").arg(QCoreApplication::applicationPid()));
        // Folders of processes that are gone (this number included: it can only be left by a
        // dead process of an earlier run) are removed, so runs do not pile them up.
        QDir(pasta).removeRecursively();
        for (const QFileInfo &velha : QDir::temp().entryInfoList({"tavex-teste-firebird-*"}, QDir::Dirs)) {
            bool ok = false;
            const qint64 pid = velha.fileName().section('-', -1).toLongLong(&ok);
            if (ok && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid))) QDir(velha.filePath()).removeRecursively();
        }
        TAmbienteFirebird::prepara(pasta, pasta + "/firebird");
        return true;
    }();
    (void)pronto;
}
}

QString InstalacaoTeste::pastaModulosBuild() { return qEnvironmentVariable("TAVEX_MODULOS"); }
QString InstalacaoTeste::pastaFontes() { return qEnvironmentVariable("TAVEX_FONTES"); }

InstalacaoTeste::InstalacaoTeste(bool comBanco, bool semeado)
{
    preparaTravaFirebird();
    dmQTXConnection()->fecha();
    QDir().mkpath(modulos());
    QDir().mkpath(raiz() + "/servidor");
    // The shared folder of run-time files, as the start's folder check leaves it.
    QDir().mkpath(modulos() + "TEMP");
    const QDir build(pastaModulosBuild());
    for (const QString &lib : build.entryList({"*.so"}, QDir::Files))
        QFile::link(build.filePath(lib), modulos() + lib);
    // The picture bundles are copied: tests write into the installation's folders.
    QDir().mkpath(modulos() + "dll");
    for (const QString &b : QDir(build.filePath("dll")).entryList(QDir::Files))
        QFile::copy(build.filePath("dll/" + b), modulos() + "dll/" + b);
    grava("ServerConfiguration.con", "HOST=local\n");
    TApplicationUtil::definePastaExecutavel(modulos());
    // Locks and local channels of its own, so that test processes running side by side
    // never meet (a close request sent by one would end another).
    m_travasAnteriores = qgetenv("TAVEX_PASTA_TRAVAS");
    qputenv("TAVEX_PASTA_TRAVAS", QFile::encodeName(raiz() + "/travas"));
    if (comBanco) {
        TEsquemaBanco::criaBanco(banco());
        QSqlDatabase db = dmQTXConnection()->GetConexao();
        if (semeado) Semente::semeia(db, pastaFontes() + "/modules/menus");
    }
}

InstalacaoTeste::~InstalacaoTeste()
{
    dmQTXConnection()->fecha();
    if (m_roteiro) {
        qunsetenv("TAVEX_AUTOMACAO");
        qunsetenv("TAVEX_TRANSCRICAO");
        TAutomacaoDialogos::instancia().recarrega();
    }
    if (m_navegador) qunsetenv("BROWSER");
    if (m_travasAnteriores.isEmpty()) qunsetenv("TAVEX_PASTA_TRAVAS");
    else qputenv("TAVEX_PASTA_TRAVAS", m_travasAnteriores);
}

void InstalacaoTeste::navegadorGravador()
{
    // Every call's whole argument list goes to "argumentos.txt"; the address (after "--")
    // to "abertos.txt".
    grava("navegador.sh", "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nprintf '%s\\n' \"$*\" >> \"$d/argumentos.txt\"\n"
                          "[ \"$1\" = \"--\" ] && shift\nprintf '%s\\n' \"$1\" >> \"$d/abertos.txt\"\n");
    QFile::setPermissions(modulos() + "navegador.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("BROWSER", QFile::encodeName(modulos() + "navegador.sh"));
    m_navegador = true;
}

QStringList InstalacaoTeste::enderecosAbertos() const
{
    QFile f(modulos() + "abertos.txt");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList InstalacaoTeste::argumentosDoNavegador() const
{
    QFile f(modulos() + "argumentos.txt");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

void InstalacaoTeste::roteiro(const QByteArray &linhas)
{
    grava("roteiro.aut", linhas);
    qputenv("TAVEX_AUTOMACAO", QFile::encodeName(modulos() + "roteiro.aut"));
    qputenv("TAVEX_TRANSCRICAO", QFile::encodeName(modulos() + "transcricao.txt"));
    TAutomacaoDialogos::instancia().recarrega();
    m_roteiro = true;
}

QString InstalacaoTeste::transcricao() const
{
    QFile f(modulos() + "transcricao.txt");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void InstalacaoTeste::grava(const QString &relativo, const QByteArray &conteudo) const
{
    QFile f(modulos() + relativo);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
}

void InstalacaoTeste::bibliotecasProprias() const
{
    QDir(modulos() + "dll").removeRecursively();
    QDir().mkpath(modulos() + "dll");
}

void executaEmOutraEstacao(const QStringList &comandos)
{
    const QString nome = QStringLiteral("outra-estacao");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", nome);
        loadConnectionParams(db);
        if (!db.open()) throw EDatabaseError("Outra estação sem conexão: " + db.lastError().text());
        for (const QString &c : comandos) {
            QSqlQuery q(db);
            if (!q.exec(c)) throw EDatabaseError("Outra estação: " + q.lastError().text() + " em " + c);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

QString falhaDe(const std::function<void()> &chamada)
{
    try {
        chamada();
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return {};
}
