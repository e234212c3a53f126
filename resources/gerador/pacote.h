// A bundle being written: its pictures as <folder>/<TYPE>/<name> and the .qrc that lists them.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class Pacote {
public:
    Pacote(const QString &pasta, const QString &nome);

    // Saves a picture as JPEG (type JPG) or PNG (types PNG and BITMAP), without extension.
    bool grava(const QString &tipo, const QString &nome, const QImage &imagem, QString *erro);
    // Writes <folder>/<bundle>.qrc, with the entries at /<TYPE>/<name>.
    bool escreveQrc(QString *erro) const;
    int quantidade() const { return int(m_arquivos.size()); }

private:
    QString m_pasta;
    QString m_nome;
    QStringList m_arquivos;
};
