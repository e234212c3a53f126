#include "noticiasarquivo.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "gravalog.h"
#include "leituraarquivo.h"
#include "metodosclient.h"

QString TArquivoNoticias::separador() { return TQTXMetodosClient::separadorNoticias(); }

namespace {
// Bytes of a UTF-8 sequence cut at the end of the data (0 when the last one is whole).
int sequenciaCortada(const QByteArray &d)
{
    for (int volta = 1; volta <= 3 && volta <= d.size(); ++volta) {
        const uchar c = uchar(d[d.size() - volta]);
        if ((c & 0xC0) == 0x80) continue; // a continuation byte: look further back
        const int tamanho = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return tamanho > volta ? volta : 0;
    }
    return 0;
}
}

QString TArquivoNoticias::decodifica(QByteArray dados)
{
    if (dados.startsWith("\xEF\xBB\xBF")) dados.remove(0, 3);
    dados.chop(sequenciaCortada(dados));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(dados);
    if (!utf8.hasError()) return texto;
    return QString::fromLatin1(dados);
}

QStringList TArquivoNoticias::linhas(const QString &texto)
{
    QStringList r = texto.split(QLatin1Char('\n'));
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    if (r.size() > kLimiteLinhas) r.resize(kLimiteLinhas);
    for (QString &l : r)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return r;
}

std::optional<QStringList> TArquivoNoticias::le(const QString &arquivo)
{
    QByteArray dados;
    QString motivo;
    bool cortado = false;
    // The files lie in a shared folder: never read through a link, never waiting on a FIFO.
    switch (TLeituraArquivo::le(arquivo, &dados, {kLimiteBytes, TLeituraArquivo::SemLigacoes, true}, &motivo, &cortado)) {
    case TLeituraArquivo::Ausente: return std::nullopt;
    case TLeituraArquivo::Danificado:
        // Like a malformed news line: the file goes, and the server writes it again.
        TGravaLogArquivoTXT::setLog("Arquivo de notícias danificado (" + motivo + "), apagado: " + arquivo);
        if (!QFile::remove(arquivo)) QDir().rmdir(arquivo); // an empty folder under the name goes too
        return std::nullopt;
    case TLeituraArquivo::Lido: break;
    }
    if (cortado) {
        // Cut at the limit: the line that was cut is left out with the rest.
        const qsizetype fim = dados.lastIndexOf('\n');
        dados.truncate(fim < 0 ? 0 : fim + 1);
    }
    return linhas(decodifica(dados));
}
