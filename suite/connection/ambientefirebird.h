#pragma once
// The embedded engine's surroundings for one installation: a Firebird root of its own
// (shared-lock server mode, so several processes of the installation open one database)
// in the program folder ("modulos/firebird", made at installation time and checked like
// code before the engine is pointed at it), and the installation's one lock folder
// beside the database.
#include <QString>

class Q_DECL_EXPORT TAmbienteFirebird {
public:
    // Points this process at <pasta>/lock and at the engine root (the program folder's
    // "firebird" unless another is given). The root is made when missing only where the
    // program folder belongs to the user; it is then checked, with every entry and links
    // resolved, like code of the installation. The engine reads both once per process, so
    // only the first call counts; an inherited FIREBIRD_LOCK or FIREBIRD is replaced.
    // Raises EDatabaseError when the lock folder cannot be made or the root is missing or
    // refused.
    static void prepara(const QString &pasta, const QString &raiz = QString());
    // The folder given to the first prepara() of this process (empty before it).
    static QString pastaPreparada();
    // The engine root of this process (empty before prepara()).
    static QString raizPreparada();
    // "<program folder>/firebird".
    static QString raizDoPrograma();
    // The packaged Firebird root the private root links to.
    static QString raizInstalada();
    // Makes (or repairs) a private root in <destino> linking to the packaged one, with
    // rights of its owner only whatever the umask.
    static void criaRaiz(const QString &destino);
    // Makes the root when missing (only where its folder is the user's own) and checks it;
    // raises EDatabaseError with the reason when it may not be used.
    static void confereRaiz(const QString &raiz);
};
