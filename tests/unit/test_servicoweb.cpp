// Web statements: the stand-in service's statement list, the shell's transport with and
// without the installation's proxy, a service that does not answer or answers garbage,
// "Novo Servidor" end to end, and the version strings of the suite's files.
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTest>
#include <future>
#include <gtest/gtest.h>
#include <optional>

#include <QApplication>

#include "aplicacao.h"
#include "automacao.h"
#include "classestavexbase.h"
#include "externalutils.h"
#include "excecoes.h"
#include "gravalog.h"
#include "instalacao_teste.h"
#include "sessao_teste.h"
#include "instrucoesweb.h"
#include "mensagemtimer.h"
#include "packagesutils.h"
#include "servicoweb.h"
#include "servicoweb_teste.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "versao.h"
#include "webgetsqlproxy.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
void executa(const QString &sql, const QVariantMap &valores = {})
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it) q->bind(it.key(), it.value());
    q->ExecSQL();
}

// A statement as the window sends it: a job, its answer awaited by the test's own loop
// (which also serves the test's proxy and broken services).
TWebGetSql pede(const QString &sql, const QVariantMap &valores = {})
{
    QObject contexto;
    std::optional<TWebGetSql> r;
    TWebGetSqlComProxyTavex::ExecSQLAsync(sql, valores, &contexto, [&](const TWebGetSql &x) { r = x; });
    EXPECT_FALSE(r.has_value()); // the call itself never waits
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 30000));
    return r.value_or(TWebGetSql::falha("sem resposta"));
}

// The waiting form, on a worker thread, while this thread serves the test's services; the
// text of what it raised goes to `falha`.
TWebGetSql pedeEsperando(const QString &sql, const QVariantMap &valores, bool levanta, QString *falha = nullptr)
{
    auto f = std::async(std::launch::async, [&] {
        try {
            return TWebGetSqlComProxyTavex::ExecSQL(sql, valores, levanta);
        } catch (const std::exception &e) {
            if (falha) *falha = mensagemExcecao(e);
            return TWebGetSql::falha(mensagemExcecao(e));
        }
    });
    while (f.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return f.get();
}

void gravaProxy(const QString &host, int porta, const QString &usa, const QString &usuario = "joao",
                const QString &senha = "s3nh@")
{
    executa("INSERT INTO TPROXY (BDHOST, BDUSERNAME, BDPASSWORD, BDPORTA, BDUSAPROXY) VALUES (:h, :u, :s, :p, :usa)",
            {{"h", host}, {"u", usuario}, {"s", senha}, {"p", porta}, {"usa", usa}});
}

// A small HTTP proxy: asks for credentials first, then forwards each request to the
// address it names and writes down what it saw.
class ProxyGravador : public QObject {
public:
    QStringList linhas;       // request lines received
    QStringList autorizacoes; // Proxy-Authorization headers received
    ProxyGravador()
    {
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *c = m_servidor.nextPendingConnection()) {
                auto *buffer = new QByteArray;
                connect(c, &QObject::destroyed, [buffer] { delete buffer; });
                connect(c, &QTcpSocket::readyRead, this, [this, c, buffer] {
                    *buffer += c->readAll();
                    trata(c, *buffer);
                });
                connect(c, &QTcpSocket::disconnected, c, &QObject::deleteLater);
            }
        });
    }
    int porta() const { return m_servidor.serverPort(); }

private:
    void trata(QTcpSocket *cliente, QByteArray &buffer)
    {
        const int fim = buffer.indexOf("\r\n\r\n");
        if (fim < 0) return;
        const QList<QByteArray> cabecalhos = buffer.left(fim).split('\n');
        int tamanho = 0;
        QByteArray autorizacao;
        for (const QByteArray &h : cabecalhos) {
            if (h.toLower().startsWith("content-length:")) tamanho = h.mid(15).trimmed().toInt();
            if (h.toLower().startsWith("proxy-authorization:")) autorizacao = h.mid(20).trimmed();
        }
        if (buffer.size() < fim + 4 + tamanho) return;
        const QByteArray corpo = buffer.mid(fim + 4, tamanho);
        buffer.remove(0, fim + 4 + tamanho);
        const QByteArray linha = cabecalhos.first().trimmed();
        linhas << QString::fromLatin1(linha);
        if (autorizacao.isEmpty()) {
            cliente->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"teste\"\r\n"
                           "Content-Length: 0\r\n\r\n");
            return;
        }
        autorizacoes << QString::fromLatin1(autorizacao);
        // "POST http://127.0.0.1:<port>/sql HTTP/1.1" goes on as "POST /sql HTTP/1.1".
        const QList<QByteArray> partes = linha.split(' ');
        const QUrl destino(QString::fromLatin1(partes.value(1)));
        QTcpSocket servico;
        servico.connectToHost(destino.host(), quint16(destino.port()));
        if (!servico.waitForConnected(5000)) return;
        servico.write(partes.value(0) + ' ' + destino.path().toLatin1() + " HTTP/1.1\r\nHost: " +
                      destino.authority().toLatin1() + "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
        QByteArray resposta;
        while (servico.waitForReadyRead(5000)) {
            resposta += servico.readAll();
            const int f = resposta.indexOf("\r\n\r\n");
            if (f < 0) continue;
            int n = 0;
            for (const QByteArray &h : resposta.left(f).split('\n'))
                if (h.toLower().startsWith("content-length:")) n = h.mid(15).trimmed().toInt();
            if (resposta.size() >= f + 4 + n) break;
        }
        cliente->write(resposta);
        cliente->disconnectFromHost();
    }
    QTcpServer m_servidor;
};

// A service that accepts connections and answers with a fixed text, or never.
class ServicoFalho : public QObject {
public:
    explicit ServicoFalho(QByteArray resposta) : m_resposta(std::move(resposta))
    {
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *c = m_servidor.nextPendingConnection()) {
                m_clientes << c;
                if (!m_resposta.isEmpty())
                    connect(c, &QTcpSocket::readyRead, c, [this, c] {
                        c->readAll();
                        c->write(m_resposta);
                        c->disconnectFromHost();
                    });
            }
        });
    }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_servidor.serverPort()); }

private:
    QByteArray m_resposta;
    QTcpServer m_servidor;
    QList<QTcpSocket *> m_clientes;
};

QString logDe(const InstalacaoTeste &inst)
{
    QFile f(inst.raiz() + "/logs/tavex.log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct ComLog {
    explicit ComLog(const InstalacaoTeste &inst) { TGravaLogArquivoTXT::PastaPadrao = inst.raiz() + "/logs/"; }
    ~ComLog() { TGravaLogArquivoTXT::PastaPadrao.clear(); }
};
}

TEST(ServicoWeb, SoExecutaAsInstrucoesConhecidas)
{
    QTemporaryDir dir;
    TServicoWeb servico(dir.filePath("web.sqlite"));
    ASSERT_TRUE(servico.abre(nullptr));
    struct Caso { QString sql; int status; };
    const QString conhecida = InstrucoesWeb::PerguntaFAQ;
    for (const Caso &c : {Caso{conhecida, 200},
                          {"  " + conhecida.toUpper().replace(" ", "\n\t ") + " ;", 200}, // blanks and case
                          {"select * from faq", 400},
                          {"DROP TABLE faq", 400},
                          {conhecida + "; DROP TABLE faq", 400}}) {
        const QJsonObject pedido{{"sql", c.sql}, {"values", QJsonObject{{"faqid", 101}}}};
        const TServicoWeb::Resposta r = servico.atende(QJsonDocument(pedido).toJson());
        EXPECT_EQ(r.status, c.status) << c.sql.toStdString();
        const TWebGetSql w = TWebGetSql::deJson(r.corpo);
        if (c.status == 200) {
            ASSERT_EQ(w.RecordCount(), 1);
            EXPECT_EQ(w.AsString(0, 0), "Como emitir a guia do FGTS?");
        } else {
            EXPECT_EQ(w.Erro, "Instrução não reconhecida pelo serviço web");
        }
    }
    EXPECT_EQ(servico.atende("não é json").status, 400);
    // The refused statements changed nothing.
    const TServicoWeb::Resposta r = servico.atende(
        QJsonDocument(QJsonObject{{"sql", conhecida}, {"values", QJsonObject{{"faqid", 102}}}}).toJson());
    EXPECT_EQ(TWebGetSql::deJson(r.corpo).RecordCount(), 1);
}

TEST(ServicoWeb, InscricaoNoCursoRepetidaAtualizaALinha)
{
    QTemporaryDir dir;
    TServicoWeb servico(dir.filePath("web.sqlite"));
    ASSERT_TRUE(servico.abre(nullptr));
    auto inscreve = [&](const QString &login, const QString &quando) {
        const QJsonObject valores{{"curso", 7}, {"cliente", 1234}, {"login", login}, {"loginInscricao", login},
                                  {"datahora", quando}};
        return servico.atende(QJsonDocument(QJsonObject{{"sql", InstrucoesWeb::InscreveCurso}, {"values", valores}})
                                  .toJson());
    };
    EXPECT_EQ(inscreve("ana'; drop table faq; --", "2026-12-01 10:00:00").status, 200);
    EXPECT_EQ(inscreve("ana'; drop table faq; --", "2026-12-02 11:00:00").status, 200);
    EXPECT_EQ(inscreve("bia", "2026-12-02 11:00:00").status, 200);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "inscricoes");
    db.setDatabaseName(dir.filePath("web.sqlite"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("select usuarioAdicionalACSLogin, dataHoraInscricao, fichaOK, filaEspera from cursoinscricoes "
                       "order by 1"));
    QStringList linhas;
    while (q.next())
        linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                      .join('|');
    EXPECT_EQ(linhas, (QStringList{"ana'; drop table faq; --|2026-12-02 11:00:00|1|0", "bia|2026-12-02 11:00:00|1|0"}));
    EXPECT_TRUE(q.exec("select count(*) from faq") && q.next() && q.value(0).toInt() == 5);
    q = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("inscricoes");
}

namespace {
// One request written by hand to the service; the answer's status line and body, read until
// the service closes or a while passes. With `soCabecalho` the body is never sent.
QByteArray pedeCru(int porta, const QByteArray &cabecalho, const QByteArray &corpo, bool soCabecalho = false)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(porta));
    if (!s.waitForConnected(5000)) return {};
    s.write(cabecalho + "\r\n");
    if (!soCabecalho)
        for (qsizetype i = 0; i < corpo.size() && s.state() == QAbstractSocket::ConnectedState; i += 64 * 1024) {
            s.write(corpo.mid(i, 64 * 1024));
            s.waitForBytesWritten(1000);
        }
    QByteArray resposta;
    for (int i = 0; i < 100 && !resposta.contains("\r\n\r\n{") && s.state() == QAbstractSocket::ConnectedState; ++i)
        if (s.waitForReadyRead(100)) resposta += s.readAll();
    resposta += s.readAll();
    return resposta;
}

QByteArray emPedacos(const QByteArray &corpo)
{
    QByteArray r;
    for (qsizetype i = 0; i < corpo.size(); i += 60000) {
        const QByteArray parte = corpo.mid(i, 60000);
        r += QByteArray::number(parte.size(), 16) + "\r\n" + parte + "\r\n";
    }
    return r + "0\r\n\r\n";
}
}

TEST(ServicoWeb, CorpoAcimaDeUmMegaRecusadoAntesDeSerLido)
{
    ServicoWebTeste servico;
    ASSERT_GT(servico.porta(), 0);
    const QByteArray valido = QJsonDocument(QJsonObject{{"sql", "nada"}, {"values", QJsonObject{}}}).toJson();
    const QByteArray grande = QByteArray(2 * 1024 * 1024, ' ') + valido;
    const QByteArray perto = QByteArray(900 * 1024, ' ') + valido;
    const QByteArray post = "POST /sql HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    struct Caso {
        const char *nome;
        QByteArray cabecalho, corpo;
        bool soCabecalho;
        int status;
        const char *texto;
    };
    const Caso casos[] = {
        {"tamanho anunciado de 2 MB, corpo nunca enviado",
         post + "Content-Length: " + QByteArray::number(grande.size()) + "\r\n", grande, true, 413, "tamanho máximo"},
        {"2 MB em pedaços", post + "Transfer-Encoding: chunked\r\n", emPedacos(grande), false, 413, "tamanho máximo"},
        {"900 KB anunciados", post + "Content-Length: " + QByteArray::number(perto.size()) + "\r\n", perto, false, 400, TServicoWeb::kNaoReconhecida},
        {"900 KB em pedaços", post + "Transfer-Encoding: chunked\r\n", emPedacos(perto), false, 400, TServicoWeb::kNaoReconhecida},
        {"pedaço de tamanho ilegível", post + "Transfer-Encoding: chunked\r\n", "zz\r\nabc\r\n0\r\n\r\n", false, 400, "malformada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray r = pedeCru(servico.porta(), c.cabecalho, c.corpo, c.soCabecalho);
        EXPECT_TRUE(r.startsWith("HTTP/1.1 " + QByteArray::number(c.status))) << r.left(200).toStdString();
        EXPECT_TRUE(r.contains(c.texto)) << r.left(300).toStdString();
    }
    // The service goes on answering after refusing.
    const QByteArray r = pedeCru(servico.porta(), post + "Content-Length: " + QByteArray::number(valido.size()) + "\r\n", valido);
    EXPECT_TRUE(r.contains(TServicoWeb::kNaoReconhecida)) << r.toStdString();
}

TEST(WebGetSqlProxy, DiretoSemProxyEmUsoEPeloProxyQuandoEmUso)
{
    InstalacaoTeste inst;
    ServicoWebTeste servico;
    ASSERT_GT(servico.porta(), 0);
    servico.configura(inst);
    ProxyGravador proxy;
    // A row that is not in use points at the proxy: it must be ignored.
    gravaProxy("127.0.0.1", proxy.porta(), "FALSE");
    TWebGetSql r = pede(InstrucoesWeb::PerguntaFAQ, {{"faqid", 103}});
    ASSERT_TRUE(r.Sucesso) << r.Erro.toStdString();
    EXPECT_EQ(r.AsString(0, 0), "Como conferir o balancete?");
    EXPECT_TRUE(proxy.linhas.isEmpty());

    for (const char *usa : {"TRUE", "true"}) {
        executa("DELETE FROM TPROXY");
        proxy.linhas.clear();
        proxy.autorizacoes.clear();
        gravaProxy("127.0.0.1", proxy.porta(), usa);
        r = pede(InstrucoesWeb::PerguntaFAQ, {{"faqid", 102}});
        ASSERT_TRUE(r.Sucesso) << r.Erro.toStdString();
        EXPECT_EQ(r.AsString(0, 0), "Como lançar férias coletivas?");
        ASSERT_FALSE(proxy.linhas.isEmpty());
        EXPECT_EQ(proxy.linhas.last(), QStringLiteral("POST %1/sql HTTP/1.1").arg(servico.endereco()));
        ASSERT_FALSE(proxy.autorizacoes.isEmpty());
        EXPECT_EQ(proxy.autorizacoes.last(), "Basic " + QByteArray("joao:s3nh@").toBase64());
        // A worker thread's waiting call goes through the proxy last read by the window.
        proxy.linhas.clear();
        r = pedeEsperando(InstrucoesWeb::PerguntaFAQ, {{"faqid", 102}}, false);
        ASSERT_TRUE(r.Sucesso) << r.Erro.toStdString();
        EXPECT_FALSE(proxy.linhas.isEmpty());
    }
}

TEST(WebGetSqlProxy, InstrucaoDesconhecidaChegaComoErro)
{
    InstalacaoTeste inst;
    ComLog log(inst);
    ServicoWebTeste servico;
    servico.configura(inst);
    const TWebGetSql r = pede("DELETE FROM faq");
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Erro, "Instrução não reconhecida pelo serviço web");
    EXPECT_TRUE(logDe(inst).contains("Instrução não reconhecida pelo serviço web")) << logDe(inst).toStdString();
    QString falha;
    pedeEsperando("DELETE FROM faq", {}, true, &falha);
    EXPECT_EQ(falha, "Instrução não reconhecida pelo serviço web");
    EXPECT_EQ(servico.le("select count(*) from faq").value(0).value(0).toInt(), 5);
}

TEST(WebGetSqlProxy, ServicoMudoOuComLixoNaoPrendeOShell)
{
    struct Caso { QByteArray resposta; QString erro; };
    const QList<Caso> casos{
        {{}, "não respondeu"},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 13\r\n\r\n<html>x</html>", "Resposta inválida"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\n{\"rows\": [1]}\n", "Resposta inválida"},
        {"lixo sem cabeçalho\r\n\r\n", "serviço web"},
    };
    for (const Caso &c : casos) {
        InstalacaoTeste inst;
        ComLog log(inst);
        ServicoFalho falho(c.resposta);
        inst.grava("edicao.ini", ("[Web]\nServicoSQL=" + falho.endereco() + "\nTempoLimiteMs=400\n").toUtf8());
        const TWebGetSql r = pede(InstrucoesWeb::PerguntaFAQ, {{"faqid", 1}});
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(r.Erro.contains(c.erro)) << r.Erro.toStdString();
        EXPECT_TRUE(logDe(inst).contains("Serviço web: ")) << c.resposta.toStdString();
        QString falha;
        pedeEsperando(InstrucoesWeb::PerguntaFAQ, {}, true, &falha);
        EXPECT_TRUE(falha.contains(c.erro)) << falha.toStdString();
    }
}

TEST(WebGetSqlProxy, SemEnderecoConfiguradoErroClaro)
{
    InstalacaoTeste inst;
    for (const QByteArray &ini : {QByteArray(), QByteArray("[Web]\nServicoSQL=ftp://x/\n"), QByteArray("[Web]\nServicoSQL=nada\n")}) {
        inst.grava("edicao.ini", ini);
        for (const TWebGetSql &r : {pede(InstrucoesWeb::PerguntaFAQ), pedeEsperando(InstrucoesWeb::PerguntaFAQ, {}, false)}) {
            EXPECT_FALSE(r.Sucesso);
            EXPECT_TRUE(r.Erro.contains("ServicoSQL")) << r.Erro.toStdString();
        }
    }
}

TEST(WebGetSqlProxy, AssincronoEntregaNoContexto)
{
    InstalacaoTeste inst;
    ServicoWebTeste servico;
    servico.configura(inst);
    QObject contexto;
    std::optional<TWebGetSql> recebido;
    TWebGetSqlComProxyTavex::ExecSQLAsync(InstrucoesWeb::PerguntaFAQ, {{"faqid", 101}}, &contexto,
                                          [&](const TWebGetSql &r) { recebido = r; });
    EXPECT_FALSE(recebido.has_value()); // nothing waited for
    EXPECT_TRUE(QTest::qWaitFor([&] { return recebido.has_value(); }, 20000));
    ASSERT_TRUE(recebido.has_value());
    EXPECT_EQ(recebido->AsString(0, 0), "Como emitir a guia do FGTS?");
}

// The window's thread never waits for the service: the waiting form refuses there at once.
TEST(WebGetSqlProxy, FormaQueEsperaRecusadaNaLinhaDaJanela)
{
    InstalacaoTeste inst;
    ServicoWebTeste servico;
    servico.configura(inst);
    const TWebGetSql r = TWebGetSqlComProxyTavex::ExecSQL(InstrucoesWeb::PerguntaFAQ, {{"faqid", 101}}, false);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(r.Erro.contains("não pode esperar na linha da janela")) << r.Erro.toStdString();
    EXPECT_TRUE(pedeEsperando(InstrucoesWeb::PerguntaFAQ, {{"faqid", 101}}, false).Sucesso);
}

TEST(WebGetSqlProxy, NovoServidorGravadoNoServicoWeb)
{
    InstalacaoTeste inst;
    ServicoWebTeste servico;
    servico.configura(inst);
    TWebGetSqlComProxyTavex::instala();
    executa("INSERT INTO TBASES (BDCODIGO, BDSERVIDOR, BDNUMEROHD) VALUES (4321, 'SRV', :hd)",
            {{"hd", Uutilunificado::fNumeroHD()}});
    {
        TfrMensagemTimerMultiplasBases janela(nullptr, "x", 0);
        janela.NovoServidor();
        EXPECT_TRUE(janela.enviando());
        EXPECT_FALSE(janela.findChild<QWidget *>("btNovoServidor")->isEnabled()); // busy: a second press starts nothing
        EXPECT_TRUE(QTest::qWaitFor([&] { return !janela.enviando(); }, 20000));
        EXPECT_EQ(janela.ModalResult(), mrOk);
    }
    const QList<QVariantList> linhas =
        servico.le("select PESSOAID, SISTEMAID, NUMEROHD, DATASRVNOVO from wsmultiwebdebug_tavex_srvnovo");
    TWebGetSqlQTX::defineTransporte(nullptr);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0][0].toInt(), 4321);
    EXPECT_EQ(linhas[0][1].toInt(), 50);
    EXPECT_EQ(linhas[0][2].toString(), Uutilunificado::fNumeroHD());
    EXPECT_TRUE(QDate::fromString(linhas[0][3].toString(), Qt::ISODate).isValid()) << linhas[0][3].toString().toStdString();
}

TEST(WebGetSqlProxy, NovoServidorComServicoForaDoArLevantaEFecha)
{
    InstalacaoTeste inst;
    ServicoFalho falho("x");
    inst.grava("edicao.ini", ("[Web]\nServicoSQL=" + falho.endereco() + "\nTempoLimiteMs=400\n").toUtf8());
    TWebGetSqlComProxyTavex::instala();
    executa("INSERT INTO TBASES (BDCODIGO, BDSERVIDOR, BDNUMEROHD) VALUES (1, 'SRV', :hd)",
            {{"hd", Uutilunificado::fNumeroHD()}});
    TfrMensagemTimerMultiplasBases janela(nullptr, "x", 0);
    janela.NovoServidor();
    // The failure is raised into the event loop once the answer came, the window closed.
    const QString falha = falhaDe([&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !janela.enviando(); }, 20000));
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    });
    EXPECT_FALSE(falha.isEmpty());
    EXPECT_EQ(janela.ModalResult(), mrOk);
    TWebGetSqlQTX::defineTransporte(nullptr);
}

TEST(VersaoArquivos, TabelaDeVersaoDasBibliotecasEDoLancador)
{
    const QString pasta = InstalacaoTeste::pastaModulosBuild() + "/";
    struct Caso { QString arquivo, interno; };
    for (const Caso &c : {Caso{"libSuiteConnection.so", "SuiteConnection"}, {"libTavexPrincipal.so", "TavexPrincipal"},
                          {"tavex", "tavex"}}) {
        TPackagesUtils p(pasta + c.arquivo);
        EXPECT_EQ(p.CompanyName(), "Quarvel") << c.arquivo.toStdString();
        EXPECT_EQ(p.ProductName(), "Tavex");
        EXPECT_EQ(p.InternalName(), c.interno);
        EXPECT_EQ(p.OriginalFilename(), c.arquivo);
        EXPECT_FALSE(p.FileDescription().isEmpty());
        EXPECT_FALSE(p.LegalCopyright().isEmpty());
        EXPECT_FALSE(p.ProductVersion().isEmpty());
        EXPECT_EQ(p.FileVersion(), p.ProductVersion());
        EXPECT_EQ(TPackagesUtils::GetModuloVersion(pasta + c.arquivo), p.ProductVersion());
        EXPECT_TRUE(p.Comments().isEmpty());
    }
}

TEST(VersaoArquivos, ArquivoSemVersaoOuInexistenteRespondeVazio)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("sem_versao.so"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(3 << 20, 'x')); // larger than one read chunk
    f.write("TAVEX-INFOVERSAO"); // a marker cut short at the end of the file
    f.close();
    for (const QString &arquivo : {f.fileName(), dir.filePath("nao_existe.so"), QString()}) {
        TPackagesUtils p(arquivo);
        for (const QString &v : {p.CompanyName(), p.FileDescription(), p.InternalName(), p.LegalCopyright(),
                                 p.LegalTradeMarks(), p.OriginalFilename(), p.ProductName(), p.ProductVersion(),
                                 p.Comments(), p.FileVersion()})
            EXPECT_TRUE(v.isEmpty()) << arquivo.toStdString() << ": " << v.toStdString();
        EXPECT_TRUE(TPackagesUtils::GetModuloVersion(arquivo).isEmpty());
    }
}

TEST(VersaoArquivos, GetDataModuloAntesEDepoisDeLerAVersao)
{
    const QString anterior = FVersaoTavex;
    FVersaoTavex.clear();
    EXPECT_EQ(TPackagesUtils::GetDataModulo("qualquer"), " - []");
    FVersaoTavex = "2026.12";
    EXPECT_EQ(TPackagesUtils::GetDataModulo(QString()), " - [2026.12]");
    FVersaoTavex = anterior;
}

TEST(WebGetSqlProxy, EntradaInstalaOTransporteDoShell)
{
    InstalacaoTeste inst;
    ServicoWebTeste servico;
    servico.configura(inst);
    TWebGetSqlQTX::defineTransporte(nullptr);
    entraPeloDialogo(inst);
    {
        TfrTavex janela;
        janela.show();
        QApplication::processEvents();
        janela.LoadSenhaUsuario();
        ASSERT_TRUE(TWebGetSqlQTX::temTransporte());
        QObject contexto;
        std::optional<TWebGetSql> r;
        TWebGetSqlQTX::ExecSQLAsync(InstrucoesWeb::PerguntaFAQ, {{"faqid", 103}}, &contexto,
                                    [&](const TWebGetSql &x) { r = x; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 20000));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->AsString(0, 0), "Como conferir o balancete?");
        janela.FechaTelas();
    }
    TWebGetSqlQTX::defineTransporte(nullptr);
    ExternalUtils::defineHandleQTX(0);
}
