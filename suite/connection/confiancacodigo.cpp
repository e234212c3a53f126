/*
 * Judges whether a file, a program folder with its libraries or a whole folder tree could be
 * changed by someone other than root or the installation's owner. The answer is the first reason
 * for refusal found, as text for the user, or an empty string when there is none. On Unix the
 * public methods resolve links, read owner and mode, and pass them to motivoPosse for the entry
 * and for the folder holding it. The installation's owner is either given by the caller or taken
 * from the program folder. On other systems no rights are examined.
 */
#include "confiancacodigo.h"

#include <QByteArray>
#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

#ifdef Q_OS_UNIX
namespace {
// How much of a tree is looked at before it counts as no engine root at all.
constexpr int kProfundidadeMaxima = 4;
constexpr int kEntradasMaximas = 400;

QString caminho(const QByteArray &c) { return QFile::decodeName(c); }

// The path with every link resolved; empty when it does not exist.
QByteArray resolvido(const QByteArray &c)
{
    char real[PATH_MAX];
    if (!::realpath(c.constData(), real)) return {};
    return QByteArray(real);
}

// Expects an absolute path from resolvido: "/opt/app/a.so" gives "/opt/app", and "/a.so", whose
// only slash is at 0, gives "/".
QByteArray pastaDe(const QByteArray &real)
{
    const qsizetype barra = real.lastIndexOf('/');
    return barra <= 0 ? QByteArray("/") : real.left(barra);
}

// Owner and write rights of one resolved path; empty when they are sound.
QString motivoPosse(const QByteArray &real, const struct stat &st, uint dono, bool pasta)
{
    const QString oque = pasta ? QStringLiteral("a pasta") : QStringLiteral("o arquivo");
    const QString alterado = pasta ? QStringLiteral("alterada") : QStringLiteral("alterado");
    if (st.st_uid != 0 && st.st_uid != dono)
        return QStringLiteral("%1 %2 pertence a outro usuário (uid %3), que não é root nem o dono da instalação")
            .arg(oque, caminho(real)).arg(st.st_uid);
    if (st.st_mode & S_IWOTH)
        return QStringLiteral("%1 %2 pode ser %3 por qualquer usuário").arg(oque, caminho(real), alterado);
    // Mode 0775 is refused here even when the owner is accepted, while 0755 passes all three
    // tests.
    if (st.st_mode & S_IWGRP)
        return QStringLiteral("%1 %2 pode ser %3 pelo grupo").arg(oque, caminho(real), alterado);
    return {};
}

QString motivoPasta(const QByteArray &real, uint dono)
{
    struct stat st {};
    if (::stat(real.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("a pasta %1 não pôde ser lida").arg(caminho(real));
    return motivoPosse(real, st, dono, true);
}

// One entry, links resolved: the file (or folder) and the folder holding it.
QString motivoEntrada(const QByteArray &nome, uint dono, bool pastaAceita, QByteArray *real, bool *ehPasta)
{
    *real = resolvido(nome);
    // realpath fails for a dangling link as well as for a missing name, so both end with this
    // reason.
    if (real->isEmpty()) return QStringLiteral("o arquivo %1 não foi encontrado").arg(caminho(nome));
    struct stat st {};
    if (::stat(real->constData(), &st) != 0) return QStringLiteral("o arquivo %1 não pôde ser lido").arg(caminho(*real));
    *ehPasta = S_ISDIR(st.st_mode);
    if (!S_ISREG(st.st_mode) && !(pastaAceita && *ehPasta))
        return QStringLiteral("%1 não é um arquivo comum").arg(caminho(*real));
    if (QString m = motivoPosse(*real, st, dono, *ehPasta); !m.isEmpty()) return m;
    // Whoever can write to a folder can replace a file in it whatever the file's own mode. For a
    // link, this is the folder of its target.
    return motivoPasta(pastaDe(*real), dono);
}

// Checks the entries below a folder that the caller has already checked. The root is depth 1, so
// root/a/b/c (depth 4) is still read and a folder below it is refused. vistas is one count shared
// by the whole recursion, not one per folder: the 401st entry ends the walk with a refusal.
QString motivoArvore(const QByteArray &pasta, uint dono, int profundidade, int &vistas)
{
    if (profundidade > kProfundidadeMaxima)
        return QStringLiteral("a pasta %1 está funda demais para a raiz do Firebird").arg(caminho(pasta));
    DIR *d = ::opendir(pasta.constData());
    if (!d) return QStringLiteral("a pasta %1 não pôde ser lida").arg(caminho(pasta));
    // Names are gathered first so that the directory is closed before the early returns and the
    // recursion below; otherwise each level would keep a handle open.
    std::vector<QByteArray> nomes;
    while (dirent *e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        nomes.emplace_back(e->d_name);
    }
    ::closedir(d);
    for (const QByteArray &n : nomes) {
        if (++vistas > kEntradasMaximas)
            return QStringLiteral("a pasta %1 tem entradas demais para a raiz do Firebird").arg(caminho(pasta));
        QByteArray real;
        bool ehPasta = false;
        if (QString m = motivoEntrada(pasta + '/' + n, dono, true, &real, &ehPasta); !m.isEmpty()) return m;
        // The walk goes on from the resolved path, so a link may lead outside the tree or back to
        // a parent; the depth and entry limits end such a loop.
        if (ehPasta)
            if (QString m = motivoArvore(real, dono, profundidade + 1, vistas); !m.isEmpty()) return m;
    }
    return {};
}

// Accepts "libx.so" and versioned names such as "libx.so.5"; a bare ".so" fails the length test,
// and "libx.sox" matches neither form.
bool ehBiblioteca(const char *nome)
{
    const size_t n = std::strlen(nome);
    return (n > 3 && std::strcmp(nome + n - 3, ".so") == 0) || std::strstr(nome, ".so.") != nullptr;
}
} // namespace
#endif

// The result is wider than a uid so that -1 can mean an unreadable folder without clashing with a
// real owner; callers must test for it before casting to uint.
qint64 TConfiancaCodigo::donoDe(const QString &pasta)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0) return -1;
    return st.st_uid;
#else
    Q_UNUSED(pasta);
    return 0;
#endif
}

QString TConfiancaCodigo::motivoRecusaDono(const QString &arquivo, uint donoInstalacao)
{
#ifdef Q_OS_UNIX
    QByteArray real;
    bool ehPasta = false;
    // With folders not accepted, a path that resolves to a directory is refused as not being a
    // regular file.
    return motivoEntrada(QFile::encodeName(arquivo), donoInstalacao, false, &real, &ehPasta);
#else
    // Windows keeps its rights in access lists, set by the installer.
    Q_UNUSED(arquivo);
    Q_UNUSED(donoInstalacao);
    return {};
#endif
}

QString TConfiancaCodigo::motivoRecusaConteudo(const QString &arquivo, const QString &pastaPrograma)
{
#ifdef Q_OS_UNIX
    const qint64 dono = donoDe(pastaPrograma);
    if (dono < 0) return QStringLiteral("a pasta do programa %1 não pôde ser lida").arg(pastaPrograma);
    const QByteArray real = resolvido(QFile::encodeName(arquivo));
    if (real.isEmpty()) return QStringLiteral("o arquivo %1 não foi encontrado").arg(arquivo);
    struct stat st {};
    if (::stat(real.constData(), &st) != 0) return QStringLiteral("o arquivo %1 não pôde ser lido").arg(caminho(real));
    if (!S_ISREG(st.st_mode)) return QStringLiteral("%1 não é um arquivo comum").arg(caminho(real));
    if (QString m = motivoPosse(real, st, uint(dono), false); !m.isEmpty()) return m;
    const QByteArray pasta = pastaDe(real);
    struct stat sp {};
    if (::stat(pasta.constData(), &sp) != 0 || !S_ISDIR(sp.st_mode))
        return QStringLiteral("a pasta %1 não pôde ser lida").arg(caminho(pasta));
    // In a sticky folder only root, the folder's owner or a file's owner can remove or rename that
    // file, so group write access does not let others replace it. Mode 1775 owned by root is
    // therefore accepted here, while 0775 and 1777 go on to motivoPosse and are refused for group
    // and for world write access.
    if ((sp.st_mode & S_ISVTX) && !(sp.st_mode & S_IWOTH) && (sp.st_uid == 0 || sp.st_uid == uint(dono))) return {};
    return motivoPosse(pasta, sp, uint(dono), true);
#else
    Q_UNUSED(arquivo);
    Q_UNUSED(pastaPrograma);
    return {};
#endif
}

QString TConfiancaCodigo::motivoRecusa(const QString &arquivo, const QString &pastaPrograma)
{
    const qint64 dono = donoDe(pastaPrograma);
    if (dono < 0) return QStringLiteral("a pasta do programa %1 não pôde ser lida").arg(pastaPrograma);
    return motivoRecusaDono(arquivo, uint(dono));
}

QString TConfiancaCodigo::motivoRecusaPastaProgramas(const QString &pastaPrograma)
{
#ifdef Q_OS_UNIX
    const QByteArray pasta = resolvido(QFile::encodeName(pastaPrograma));
    const qint64 dono = donoDe(pastaPrograma);
    if (pasta.isEmpty() || dono < 0) return QStringLiteral("a pasta do programa %1 não pôde ser lida").arg(pastaPrograma);
    // The folder comes first: if others could write to it, checking the libraries one by one would
    // prove nothing.
    if (QString m = motivoPasta(pasta, uint(dono)); !m.isEmpty()) return m;
    DIR *d = ::opendir(pasta.constData());
    if (!d) return QStringLiteral("a pasta do programa %1 não pôde ser lida").arg(caminho(pasta));
    std::vector<QByteArray> bibliotecas;
    while (dirent *e = ::readdir(d))
        if (ehBiblioteca(e->d_name)) bibliotecas.emplace_back(e->d_name);
    ::closedir(d);
    // Each library is resolved again, so one that is a link is judged by its target and the
    // target's folder. Files with other names are not examined.
    for (const QByteArray &b : bibliotecas)
        if (QString m = motivoRecusaDono(caminho(pasta + '/' + b), uint(dono)); !m.isEmpty()) return m;
    return {};
#else
    Q_UNUSED(pastaPrograma);
    return {};
#endif
}

QString TConfiancaCodigo::motivoRecusaArvore(const QString &raiz, uint donoInstalacao)
{
#ifdef Q_OS_UNIX
    QByteArray real;
    bool ehPasta = false;
    // Also covers the folder that holds the root, which the walk below does not visit.
    if (QString m = motivoEntrada(QFile::encodeName(raiz), donoInstalacao, true, &real, &ehPasta); !m.isEmpty())
        return m;
    if (!ehPasta) return QStringLiteral("%1 não é uma pasta").arg(raiz);
    int vistas = 0;
    return motivoArvore(real, donoInstalacao, 1, vistas);
#else
    Q_UNUSED(raiz);
    Q_UNUSED(donoInstalacao);
    return {};
#endif
}
