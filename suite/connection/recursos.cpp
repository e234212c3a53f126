/*
 * Shows a Qt resource bundle and a plain folder as the same tree of types and names. abre() fixes
 * the root, the listings read it through QDir, and existe(), dados() and imagem() all resolve
 * names through caminho(). A bundle answers from the index made at opening; a folder is listed
 * again at each lookup, so changes on disk are seen.
 */
#include "recursos.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

namespace {
// Numbers the mapping roots ("/tavex-biblioteca-0", then "-1"), so that bundles open together
// never merge their trees.
QAtomicInt g_proximo = 0;
}

std::unique_ptr<TBibliotecaRecursos> TBibliotecaRecursos::abre(const QString &arquivo)
{
    std::unique_ptr<TBibliotecaRecursos> b(new TBibliotecaRecursos);
    b->m_arquivo = arquivo;
    const QFileInfo info(arquivo);
    if (info.isDir()) {
        b->m_raiz = info.absoluteFilePath();
        return b;
    }
    if (!info.isFile()) return nullptr;
    b->m_registro = QStringLiteral("/tavex-biblioteca-%1").arg(g_proximo.fetchAndAddRelaxed(1));
    if (!QResource::registerResource(info.absoluteFilePath(), b->m_registro)) {
        // Cleared so that the destructor, which runs on this return, does not unregister a bundle
        // that was never registered.
        b->m_registro.clear();
        return nullptr;
    }
    b->m_raiz = ":" + b->m_registro;
    for (const QString &t : b->tipos())
        for (const QString &n : QDir(b->m_raiz + "/" + t).entryList(QDir::Files)) {
            const QString chave = t.toCaseFolded() + "/" + n.toCaseFolded();
            // Of names that differ only in case the first listed wins, as in the folder search of
            // caminho().
            if (!b->m_indice.contains(chave)) b->m_indice.insert(chave, b->m_raiz + "/" + t + "/" + n);
        }
    return b;
}

TBibliotecaRecursos::~TBibliotecaRecursos()
{
    // Unregistering needs the same file and root as registering; a folder has no root here and
    // skips it.
    if (!m_registro.isEmpty()) QResource::unregisterResource(QFileInfo(m_arquivo).absoluteFilePath(), m_registro);
}

QStringList TBibliotecaRecursos::tipos() const
{
    return QDir(m_raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList TBibliotecaRecursos::nomes(const QString &tipo) const
{
    if (tipo.isEmpty()) {
        QStringList todos;
        for (const QString &t : tipos()) todos += nomes(t);
        return todos;
    }
    for (const QString &t : tipos())
        if (t.compare(tipo, Qt::CaseInsensitive) == 0)
            return QDir(m_raiz + "/" + t).entryList(QDir::Files, QDir::Name);
    return {};
}

QString TBibliotecaRecursos::caminho(const QString &nome, const QString &tipo) const
{
    // Type "JPG" and name "Logo" look up "jpg/logo"; an unknown key gives an empty path, which
    // callers read as missing.
    if (!m_registro.isEmpty()) return m_indice.value(tipo.toCaseFolded() + "/" + nome.toCaseFolded());
    for (const QString &t : tipos()) {
        if (t.compare(tipo, Qt::CaseInsensitive) != 0) continue;
        for (const QString &n : QDir(m_raiz + "/" + t).entryList(QDir::Files))
            if (n.compare(nome, Qt::CaseInsensitive) == 0) return m_raiz + "/" + t + "/" + n;
    }
    return {};
}

bool TBibliotecaRecursos::existe(const QString &nome, const QString &tipo) const
{
    return !caminho(nome, tipo).isEmpty();
}

QByteArray TBibliotecaRecursos::dados(const QString &nome, const QString &tipo) const
{
    const QString c = caminho(nome, tipo);
    if (c.isEmpty()) return {};
    QFile f(c);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage TBibliotecaRecursos::imagem(const QString &nome, const QString &tipo) const
{
    QImage img;
    img.loadFromData(dados(nome, tipo));
    return img;
}
