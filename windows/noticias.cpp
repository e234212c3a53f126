#include "noticias.h"

#include <QFile>

#include "aplicacao.h"
#include "explode.h"
#include "metodosclient.h"
#include "noticiasarquivo.h"

TfrNoticias::TfrNoticias(QObject *owner)
    : TfrNoticiasBase(owner, QStringLiteral("Notícias"), caminhoArquivo(), Qt::white, QColor(0x1F, 0x4E, 0x79),
                      QPalette::Light)
{
    setObjectName("frNoticias");
    carrega();
}

QString TfrNoticias::caminhoArquivo() { return TApplicationUtil::CaminhoEXEComBarra() + "TEMP/" + TQTXMetodosClient::arquivoNoticias(); }

void TfrNoticias::interpreta(const QStringList &linhas)
{
    // The first two lines are the date and a header; then one entry per line.
    bool apagado = false;
    for (qsizetype i = 2; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().isEmpty()) continue;
        const QStringList f = Uutilglobal::fExplode(linhas[i], TArquivoNoticias::separador());
        if (f.size() > 5) {
            adicionaLinha(f[5], f[2].isEmpty() ? f[1] : f[1] + " - " + f[2], f[3]);
        } else if (!apagado) {
            // A malformed file is fetched again by the server; the other lines are still shown.
            QFile::remove(caminhoArquivo());
            apagado = true;
        }
    }
}
