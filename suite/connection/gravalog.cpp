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
