#include "gravalog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "arquivocompartilhado.h"

QString TGravaLogArquivoTXT::PastaPadrao;
QString TMonitoramentoQTX::WP_PASTA_MONITORAMENTOS;
QString TMonitoramentoQTX::WP_SISTEMA;
int TMonitoramentoQTX::WP_COD_CLIENTE = 0;
QString TMonitoramentoQTX::WP_NOME_CLIENTE;
QString TMonitoramentoQTX::WP_VERSAO_SISTEMA;
QString TMonitoramentoQTX::WP_SITUACAO_CLIENTE;

QString TGravaLogArquivoTXT::umaLinha(const QString &texto, int limite)
{
    QString r;
    r.reserve(qMin<qsizetype>(texto.size(), limite) + 16);
    qsizetype i = 0;
    for (; i < texto.size() && r.size() < limite; ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c == u'\n') r += QLatin1String("\\n");
        else if (c == u'\r') r += QLatin1String("\\r");
        else if (c == u'\t') r += QLatin1String("\\t");
        else if (c < 0x20 || (c >= 0x7f && c < 0xa0))
            r += QStringLiteral("\\x%1").arg(unsigned(c), 2, 16, QLatin1Char('0'));
        else if (c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069))
            r += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
        else r += QChar(c);
    }
    if (i < texto.size()) r += QStringLiteral(" [... %1 caracteres omitidos]").arg(texto.size() - i);
    return r;
}

void TGravaLogArquivoTXT::setLog(const QString &texto, bool dataHora, bool quebraLinha, bool)
{
    if (PastaPadrao.isEmpty()) return;
    TArquivoCompartilhado::preparaPasta(PastaPadrao);
    QFile f;
    if (!TArquivoCompartilhado::abreParaAcrescentar(f, QDir(PastaPadrao).filePath("tavex.log"))) return;
    QString linha = umaLinha(dataHora ? QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss ") + texto : texto);
    if (quebraLinha) linha += '\n';
    f.write(linha.toUtf8());
}

QString TGravaLogArquivoTXT::arquivoLogNomeado(const QString &nomeLog)
{
    QString nome;
    for (const QChar c : nomeLog) {
        const bool aceito = (c.unicode() < 128 && c.isLetterOrNumber()) || c == '_' || c == '-' || c == '.';
        nome += aceito ? c : QChar('_');
    }
    while (nome.startsWith('.')) nome[0] = '_';
    if (nome.isEmpty()) nome = QStringLiteral("_");
    return QDir(PastaPadrao).filePath(nome + ".log");
}

void TGravaLogArquivoTXT::setLogNomeado(const QString &nomeLog, const QString &texto)
{
    if (PastaPadrao.isEmpty()) return;
    TArquivoCompartilhado::preparaPasta(PastaPadrao);
    QFile f;
    if (!TArquivoCompartilhado::abreParaAcrescentar(f, arquivoLogNomeado(nomeLog))) return;
    f.write((umaLinha(QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss ") + texto) + '\n').toUtf8());
}
