/*
 * Copies a shared INI file into a temporary one, lets callers edit that copy through QSettings,
 * and on destruction hands the whole copy back to the shared path.
 */
#include "inicompartilhado.h"

#include <QDir>
#include <QFile>

#include "arquivocompartilhado.h"
#include "leituraarquivo.h"

TIniCompartilhado::TIniCompartilhado(const QString &arquivo)
    : m_arquivo(arquivo), m_copia(QDir::temp().filePath(QStringLiteral("tavex-ini-XXXXXX.ini")))
{
    QByteArray dados;
    TLeituraArquivo::Opcoes opcoes;
    opcoes.ligacoes = TLeituraArquivo::SemLigacoes;
    if (m_copia.open()) {
        if (TLeituraArquivo::le(arquivo, &dados, opcoes) == TLeituraArquivo::Lido) m_copia.write(dados);
        // Closed, not removed: QSettings opens the copy by name.
        m_copia.close();
    }
    m_settings = std::make_unique<QSettings>(m_copia.fileName(), QSettings::IniFormat);
}

TIniCompartilhado::~TIniCompartilhado()
{
    // Pending changes must reach the copy before it is read back.
    m_settings->sync();
    m_settings.reset();
    // QSettings replaces the copy under its name: read it back by that name.
    QFile copia(m_copia.fileName());
    if (copia.open(QIODevice::ReadOnly)) TArquivoCompartilhado::substitui(m_arquivo, copia.readAll());
}
