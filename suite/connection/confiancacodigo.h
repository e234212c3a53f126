#pragma once
// Whether a file may be loaded or run as code of the installation: with links resolved,
// the file and its folder belong to root or to the installation's owner (the owner of the
// program folder), and neither the group nor other users can write them. The launcher
// compiles this file in too, so the check before anything of the program folder is loaded
// is the same one the connection library makes before each plug-in.
#include <QString>
#include <QtGlobal>

class Q_DECL_EXPORT TConfiancaCodigo {
public:
    // Why the file may not be loaded or run; empty when it may. The installation's owner is
    // the owner of pastaPrograma (links resolved).
    static QString motivoRecusa(const QString &arquivo, const QString &pastaPrograma);
    // The same with the installation owner's user id given.
    static QString motivoRecusaDono(const QString &arquivo, uint donoInstalacao);
    // The program folder itself and every library file in it (names ending in ".so" or
    // holding ".so."): the first reason found, empty when all may be loaded.
    static QString motivoRecusaPastaProgramas(const QString &pastaPrograma);
    // A small tree of code (the embedded engine's root): the folder, its own folder and
    // every entry below it, links resolved, each followed into folders; a tree deeper or
    // larger than such a root is refused too.
    static QString motivoRecusaArvore(const QString &raiz, uint donoInstalacao);
    // Whether a bundle the installation ships into a shared folder (the picture bundles of
    // dll/) may be opened: the file as for code, its folder writable by the group only when
    // it has the sticky bit, so that no member can rename, replace or plant a file of
    // someone else's name there.
    static QString motivoRecusaConteudo(const QString &arquivo, const QString &pastaPrograma);
    // The user id that owns the path (links resolved); -1 when it cannot be read.
    static qint64 donoDe(const QString &pasta);
};
