#pragma once
// Settings in INI form kept in a shared folder: read through the safe reader (a FIFO, a link
// or an oversized file counts as empty) and written back whole under a new name, so the
// file in the shared folder is never opened through whatever a member planted there.
#include <QSettings>
#include <QString>
#include <QTemporaryFile>

#include <memory>

class Q_DECL_EXPORT TIniCompartilhado {
public:
    explicit TIniCompartilhado(const QString &arquivo);
    ~TIniCompartilhado(); // writes the settings back
    TIniCompartilhado(const TIniCompartilhado &) = delete;
    TIniCompartilhado &operator=(const TIniCompartilhado &) = delete;

    QSettings &settings() { return *m_settings; }

private:
    QString m_arquivo;
    QTemporaryFile m_copia;
    std::unique_ptr<QSettings> m_settings;
};
