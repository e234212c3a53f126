/*
 * Writes the pictures of a bundle to disk one by one and remembers each success, so that
 * escreveQrc, called after the last grava, can list them.
 */
#include "pacote.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

Pacote::Pacote(const QString &pasta, const QString &nome) : m_pasta(pasta), m_nome(nome) {}

bool Pacote::grava(const QString &tipo, const QString &nome, const QImage &imagem, QString *erro)
{
    if (!QDir().mkpath(m_pasta + '/' + tipo)) {
        *erro = m_pasta + '/' + tipo + ": cannot be created";
        return false;
    }
    const QString relativo = tipo + '/' + nome;
    const bool jpeg = tipo == QLatin1String("JPG");
    // PNG quality 0 asks for the strongest compression
    if (!imagem.save(m_pasta + '/' + relativo, jpeg ? "JPG" : "PNG", jpeg ? 90 : 0)) {
        *erro = m_pasta + '/' + relativo + ": cannot be written";
        return false;
    }
    // Recorded after the save succeeded, so a picture that failed is not listed in the .qrc.
    m_arquivos.append(relativo);
    return true;
}

bool Pacote::escreveQrc(QString *erro) const
{
    QSaveFile f(m_pasta + '/' + m_nome + ".qrc");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *erro = f.fileName() + ": cannot be written";
        return false;
    }
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &a : m_arquivos) qrc += "  <file>" + a.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    f.write(qrc);
    // QSaveFile writes to a temporary file and replaces the target at commit, which also reports
    // earlier write errors; on failure an existing .qrc stays as it was.
    if (!f.commit()) {
        *erro = f.fileName() + ": cannot be written";
        return false;
    }
    return true;
}
