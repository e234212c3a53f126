#pragma once
// Files and folders the office shares (logs, exception dumps): created so that the
// office's group may write them too, never open to everybody.
#include <QString>

class QFile;

class Q_DECL_EXPORT TArquivoCompartilhado {
public:
    // Creates the folder (and its parents) and opens it to the group when it is ours.
    static bool preparaPasta(const QString &pasta);
    // Opens the file for appending; a file this call creates is made group-writable.
    static bool abreParaAcrescentar(QFile &f, const QString &caminho);
    // Creates a new file exclusively (never an existing one), group-writable.
    static bool criaExclusivo(QFile &f, const QString &caminho);
};
