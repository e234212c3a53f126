#pragma once
// The maker's courses in the office's region ("Cursos e treinamentos"), read from
// "TEMP/atucursos.qtx" of the installation folder.
#include "noticiasbase.h"

class Q_DECL_EXPORT TfrCursosTreinamentos : public TfrNoticiasBase {
    Q_OBJECT
public:
    explicit TfrCursosTreinamentos(QObject *owner);
    static QString caminhoArquivo();
    // The page body of a course line's fields (at least 17).
    static QString corpoCurso(const QStringList &f);

protected:
    void interpreta(const QStringList &linhas) override;

private:
    struct Contato {
        QString area, telefone;
    };
    static Contato contato();
    static QString corpoCurso(const QStringList &f, const Contato &contato);
};
