#pragma once
// The embedded engine's surroundings for one installation: a Firebird root of its own
// (shared-lock server mode, so several processes of the installation open one database)
// and the installation's one lock folder, both inside the database's folder.
#include <QString>

class Q_DECL_EXPORT TAmbienteFirebird {
public:
    // Points this process at <pasta>/lock and <pasta>/firebird, making them when missing.
    // The engine reads both once per process, so only the first call counts; an inherited
    // FIREBIRD_LOCK or FIREBIRD is replaced. Raises EDatabaseError when they cannot be made.
    static void prepara(const QString &pasta);
    // The folder given to the first prepara() of this process (empty before it).
    static QString pastaPreparada();
    // The packaged Firebird root the private root links to.
    static QString raizInstalada();
    // Makes (or repairs) a private root in <destino> linking to the packaged one.
    static void criaRaiz(const QString &destino);
};
