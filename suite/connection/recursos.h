#pragma once
// A picture library opened as data, never run: a Qt binary resource bundle (.rcc)
// or a folder laid out the same way, one subfolder per resource type (JPG, PNG,
// BITMAP) holding files named exactly as the resources. Names compare without case.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class Q_DECL_EXPORT TBibliotecaRecursos {
public:
    // Opens the bundle or folder; nullptr when it cannot be opened.
    static std::unique_ptr<TBibliotecaRecursos> abre(const QString &arquivo);
    ~TBibliotecaRecursos();

    QString arquivo() const { return m_arquivo; }
    QStringList tipos() const;
    // Names of one type, or of every type when the type is empty (in type order).
    QStringList nomes(const QString &tipo = {}) const;
    bool existe(const QString &nome, const QString &tipo) const;
    QByteArray dados(const QString &nome, const QString &tipo) const;
    // The picture; a null image when the resource is missing or not a picture.
    QImage imagem(const QString &nome, const QString &tipo) const;

private:
    TBibliotecaRecursos() = default;
    QString caminho(const QString &nome, const QString &tipo) const;
    QString m_arquivo;
    QString m_raiz;      // where the types are listed (":/..." or a folder)
    QString m_registro;  // mapping root of a registered bundle
    // A bundle never changes once registered: its paths by folded "type/name", made once.
    QHash<QString, QString> m_indice;
};
