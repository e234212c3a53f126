#include "gravalog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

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
    QDir().mkpath(PastaPadrao);
    QFile f(QDir(PastaPadrao).filePath("tavex.log"));
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QString linha = dataHora ? QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss ") + texto : texto;
    if (quebraLinha) linha += '\n';
    f.write(linha.toUtf8());
}
