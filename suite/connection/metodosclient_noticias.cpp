// The server's news refresh: the news and the region's courses written out as the
// content files the news and course windows read.
#include "metodosclient.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "aplicacao.h"
#include "arquivocompartilhado.h"
#include "conexaoperdida.h"
#include "explode.h"

namespace {
QString umaLinha(QString texto, const QString &quebra)
{
    texto.replace(QLatin1String("\r\n"), quebra);
    texto.replace(QLatin1Char('\n'), quebra);
    texto.replace(QLatin1Char('\r'), quebra);
    return texto;
}

QString data(const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// Replaces the file in one step, so that a reader never sees half of it; in the shared
// folder it is the group's (0660), and a link or FIFO at the name is replaced, never followed.
void grava(const QString &nome, const QStringList &linhas)
{
    const QString arquivo = TApplicationUtil::CaminhoEXEComBarra() + QStringLiteral("TEMP/") + nome;
    QByteArray dados;
    for (const QString &l : linhas) dados += (l + QLatin1String("\r\n")).toUtf8();
    TArquivoCompartilhado::substitui(arquivo, dados);
}
}

void TQTXMetodosClientBanco::rodaAgoraNoticias()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec("SELECT BDIDWEB, BDTITULO, BDCOMPLEMENTO, BDTEXTO, BDDATA FROM TNOTICIAS_WEB "
                "ORDER BY BDDATA DESC, BDIDWEB DESC"))
        TConexaoPerdida::lanca(m_db, q.lastError(), "Falha ao ler as notícias: ");
    // First line: the day after the newest news, the day the news window opens by itself
    // on the day before it; second line: a header.
    QStringList noticias{QString(), QStringLiteral("Notícias QTX")};
    QDate maisRecente;
    while (q.next()) {
        if (!maisRecente.isValid()) maisRecente = q.value(4).toDate();
        noticias << Uutilglobal::fImplode({q.value(0).toString(), umaLinha(q.value(1).toString(), " "),
                                           umaLinha(q.value(2).toString(), " "), umaLinha(q.value(3).toString(), "]_"),
                                           QString(), data(q.value(4))},
                                          TQTXMetodosClient::separadorNoticias());
    }
    noticias[0] = (maisRecente.isValid() ? maisRecente.addDays(1) : QDate::currentDate()).toString("dd/MM/yyyy");

    if (!q.exec("SELECT BDIDWEB, BDCODSIS, BDNOME, BDDATA, BDHORAINI, BDHORAFIN, BDLOCAL, BDUF, BDCIDADE, BDTEXTO "
                "FROM TCURSOS_REGIAO WHERE BDDATA >= CURRENT_DATE ORDER BY BDDATA, BDIDWEB"))
        TConexaoPerdida::lanca(m_db, q.lastError(), "Falha ao ler os cursos: ");
    QStringList cursos;
    while (q.next()) {
        QStringList campos(17);
        campos[0] = q.value(0).toString();
        campos[1] = q.value(1).toString();
        campos[8] = umaLinha(q.value(2).toString(), " ");
        campos[9] = data(q.value(3));
        campos[10] = data(q.value(3));
        campos[11] = q.value(4).toString();
        campos[12] = q.value(5).toString();
        campos[13] = umaLinha(q.value(6).toString(), " ");
        campos[14] = q.value(7).toString();
        campos[15] = umaLinha(q.value(8).toString(), " ");
        campos[16] = umaLinha(q.value(9).toString(), "<br>");
        cursos << Uutilglobal::fImplode(campos, TQTXMetodosClient::separadorNoticias());
    }
    grava(TQTXMetodosClient::arquivoNoticias(), noticias);
    grava(TQTXMetodosClient::arquivoCursos(), cursos);
}
