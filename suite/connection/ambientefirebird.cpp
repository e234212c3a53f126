/*
 * Prepares what the embedded Firebird engine finds through its environment variables: a lock
 * folder, and a private root made of links to the installed one plus a firebird.conf of its own.
 * prepara does its work once per process, under g_mutex, and has to come before the engine is
 * first used. It calls confereRaiz, which has a missing root made by criaRaiz and the whole tree
 * checked by TConfiancaCodigo. The variables and the remembered paths are set only after those
 * steps succeed; failures are raised as EDatabaseError.
 */
#include "ambientefirebird.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>

#include <dlfcn.h>
#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

#include "aplicacao.h"
#include "confiancacodigo.h"
#include "excecoes.h"

namespace {
QMutex g_mutex;
// A filled value marks the preparation as done; a failed prepara leaves it empty, so it can be
// tried again.
QString g_pasta;
QString g_raiz;

bool raizValida(const QString &raiz)
{
    return !raiz.isEmpty() && QFileInfo::exists(raiz + "/plugins") && QFileInfo::exists(raiz + "/firebird.msg");
}

bool raizPropriaPronta(const QString &raiz)
{
    QFile conf(raiz + "/firebird.conf");
    if (!raizValida(raiz) || !conf.open(QIODevice::ReadOnly)) return false;
    // Looks for the exact line configuracao writes, so a commented "#ServerMode = SuperClassic"
    // does not count.
    return conf.readAll().contains("\nServerMode = SuperClassic\n");
}

QByteArray configuracao(const QString &instalada)
{
    // The packaged settings without its server mode, then the shared-lock mode.
    QByteArray r = "# Made by the installation: the packaged settings in shared-lock server mode.\n";
    QFile f(instalada + "/firebird.conf");
    // Lines commented out with "#" do not start with the key and are kept; if the file cannot be
    // read, only the heading and the mode remain.
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &linha : f.readAll().split('\n'))
            if (!linha.trimmed().toLower().startsWith("servermode")) r += linha + '\n';
    r += "\nServerMode = SuperClassic\n";
    return r;
}
}

QString TAmbienteFirebird::raizInstalada()
{
    QStringList candidatas;
    Dl_info info{};
    // Asks the loader which file the engine's client library came from. With links resolved, a
    // library in /opt/firebird/lib yields /opt/firebird through "..", and one in a system folder
    // yields its firebird/3.0 subfolder.
    if (dladdr(reinterpret_cast<void *>(&isc_attach_database), &info) && info.dli_fname) {
        const QString pasta = QFileInfo(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath()).absolutePath();
        candidatas << pasta + "/firebird/3.0" << QDir::cleanPath(pasta + "/..");
    }
    candidatas << "/opt/firebird";
    // A root made by criaRaiz is passed over, so a private root is not linked to another private
    // one.
    for (const QString &c : candidatas)
        if (raizValida(c) && !raizPropriaPronta(c)) return QDir(c).canonicalPath();
    return {};
}

void TAmbienteFirebird::criaRaiz(const QString &destino)
{
    if (raizPropriaPronta(destino)) return;
    const QString instalada = raizInstalada();
    if (instalada.isEmpty())
        throw EDatabaseError("Os arquivos do Firebird não foram encontrados nesta máquina.");
    // Made beside the final place and renamed over it, so a process starting at the same
    // time sees no root or a whole one. Its rights do not depend on the creator's umask:
    // nobody but its owner may write it.
    const QString temp = destino + ".novo-" + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(temp);
    ::chmod(QFile::encodeName(temp).constData(), 0755);
    for (const QFileInfo &i : QDir(instalada).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        // The headers are no part of the engine (and lead to a large tree).
        if (i.fileName() == "firebird.conf" || i.fileName() == "include") continue;
        QFile::link(i.absoluteFilePath(), temp + "/" + i.fileName());
    }
    QFile conf(temp + "/firebird.conf");
    // The chain stops at the first failure, and the unfinished folder is then removed.
    const bool gravou = conf.open(QIODevice::WriteOnly) && conf.write(configuracao(instalada)) > 0 &&
                        conf.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    conf.close();
    if (!gravou) {
        QDir(temp).removeRecursively();
        throw EDatabaseError("Não foi possível preparar a pasta do Firebird " + destino + ".");
    }
    // rename() can replace a directory only when it is empty, so an incomplete root is moved aside
    // first.
    if (QFileInfo::exists(destino) && !raizPropriaPronta(destino)) {
        const QString velha = destino + ".velha-" + QUuid::createUuid().toString(QUuid::Id128);
        QFile::rename(destino, velha);
        QDir(velha).removeRecursively();
    }
    // Another process may have put its root in place meanwhile; the rename then fails, but a ready
    // root there is just as good.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(destino).constData()) != 0 &&
        !raizPropriaPronta(destino)) {
        QDir(temp).removeRecursively();
        throw EDatabaseError("Não foi possível preparar a pasta do Firebird " + destino + ".");
    }
    // Does nothing after a successful rename; after a lost race it removes this process's spare
    // copy.
    QDir(temp).removeRecursively();
}

QString TAmbienteFirebird::raizDoPrograma()
{
    return QDir::cleanPath(TApplicationUtil::CaminhoEXEComBarra() + "firebird");
}

void TAmbienteFirebird::confereRaiz(const QString &raiz)
{
    const QString programa = QFileInfo(raiz).absolutePath();
    // A negative owner means none could be determined: the root is then not made here, and the
    // tree check below gets 0, the id of root.
    const qint64 dono = TConfiancaCodigo::donoDe(programa);
    if (!raizPropriaPronta(raiz)) {
        // Made at first use only where the program folder is the user's own (one desk, the
        // tests) or by root; in an office the installation makes it.
        if (dono < 0 || (::geteuid() != 0 && uint(dono) != uint(::geteuid())))
            throw EDatabaseError("A pasta do Firebird " + raiz + " não existe ou está incompleta. Ela é criada na "
                                 "instalação do sistema pelo dono da pasta dos programas (scripts/cria-instalacao.sh "
                                 "ou \"tavex-banco raiz " + programa + "\").");
        criaRaiz(raiz);
    }
    // Runs for a root found ready as well as for one just made.
    const QString motivo = TConfiancaCodigo::motivoRecusaArvore(raiz, uint(qMax<qint64>(dono, 0)));
    if (!motivo.isEmpty())
        throw EDatabaseError("A pasta do Firebird " + raiz + " não será usada: " + motivo +
                             ". Ela e tudo o que ela contém devem pertencer a root ou ao dono da instalação, sem "
                             "permissão de escrita para o grupo ou para outros usuários.");
}

void TAmbienteFirebird::prepara(const QString &pasta, const QString &raiz)
{
    QMutexLocker l(&g_mutex);
    if (!g_pasta.isEmpty()) return;
    const QString base = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    const QString trava = base + "/lock";
    // Made absolute, so a later change of working directory does not move what the engine reads.
    const QString motor = QDir::cleanPath(QFileInfo(raiz.isEmpty() ? raizDoPrograma() : raiz).absoluteFilePath());
    if (!QDir().mkpath(trava))
        throw EDatabaseError("Não foi possível criar a pasta de travas do banco de dados: " + trava);
    confereRaiz(motor);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(trava));
    qputenv("FIREBIRD", QFile::encodeName(motor));
    g_pasta = base;
    g_raiz = motor;
}

QString TAmbienteFirebird::raizPreparada()
{
    QMutexLocker l(&g_mutex);
    return g_raiz;
}

QString TAmbienteFirebird::pastaPreparada()
{
    QMutexLocker l(&g_mutex);
    return g_pasta;
}
