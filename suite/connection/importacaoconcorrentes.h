#pragma once
// Whether an import of another program's data runs in this process. Such an import
// holds the database busy for long; the shell's unasked-for windows wait until it ends.
#include <QtGlobal>

namespace Uutilglobal {
Q_DECL_EXPORT bool EstaImportandoConcorrentes();
// Set by the import while it runs.
Q_DECL_EXPORT void defineImportandoConcorrentes(bool importando);
}
