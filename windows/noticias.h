#pragma once
// The maker's news ("Notícias"), read from "TEMP/atunews.qtx" of the installation folder.
#include "noticiasbase.h"

class Q_DECL_EXPORT TfrNoticias : public TfrNoticiasBase {
    Q_OBJECT
public:
    explicit TfrNoticias(QObject *owner);
    // The news file of the installation.
    static QString caminhoArquivo();

protected:
    void interpreta(const QStringList &linhas) override;
};
