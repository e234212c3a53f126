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

void TGravaLogArquivoTXT::setLog(const QString &texto, bool dataHora, bool quebraLinha, bool)
{
    if (PastaPadrao.isEmpty()) return;
    TArquivoCompartilhado::preparaPasta(PastaPadrao);
    QFile f;
    if (!TArquivoCompartilhado::abreParaAcrescentar(f, QDir(PastaPadrao).filePath("tavex.log"))) return;
    QString linha = dataHora ? QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss ") + texto : texto;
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
    f.write((QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss ") + texto + '\n').toUtf8());
}
