// Outside content handled as data: web answers capped while they stream and redirects kept
// within their origin, the maker's web SQL over https, error texts capped and shown as text,
// one link policy through every opener, pictures bounded before they are decoded, texts of
// the database and the web shown as text, and no password in a log line or a dialog.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <zlib.h>

#include "avisosweb.h"
#include "bannerweb.h"
#include "centralajuda.h"
#include "dialogos.h"
#include "excecoes.h"
#include "faqs.h"
#include "fundotavex.h"
#include "gravalog.h"
#include "imagemexterna.h"
#include "iniciartavex.h"
#include "instalacao_teste.h"
#include "notificacaopadrao.h"
#include "pedidohttp.h"
#include "politicalinks.h"
#include "processoatencao.h"
#include "servicohostil_teste.h"
#include "textoexterno.h"
#include "webgetsqlproxy.h"

namespace {
// A text that would be markup, a picture and a link if it were read as rich text.
const QString kHostil = QStringLiteral("<b>negrito</b><img src='file:///etc/hostname'><a href='file:///etc/passwd'>x</a>");
const QString kSenha = QStringLiteral("Segredo-9876");

QString le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}


// The log of the test's own folder.
class ConteudoExterno : public ::testing::Test {
protected:
    void SetUp() override { TGravaLogArquivoTXT::PastaPadrao = logs.path() + "/"; }
    void TearDown() override { TGravaLogArquivoTXT::PastaPadrao.clear(); }
    QString log() const { return le(logs.filePath("tavex.log")); }
    QTemporaryDir logs;
};

// The message box on the screen now: its text format and text, then closed by its default button.
struct CaixaVista {
    bool vista = false;
    Qt::TextFormat formato = Qt::AutoText;
    QString texto;
};
void olhaCaixaQuandoAbrir(CaixaVista *vista)
{
    QTimer::singleShot(50, [vista] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible()) {
                vista->vista = true;
                vista->formato = caixa->textFormat();
                vista->texto = caixa->text();
                caixa->defaultButton() ? caixa->defaultButton()->click() : caixa->reject();
                return;
            }
        olhaCaixaQuandoAbrir(vista);
    });
}

TRespostaHttp pedeHttp(const QString &endereco, qint64 maximo)
{
    TRequisicaoHttp req;
    req.endereco = QUrl(endereco);
    req.corpo = "{}";
    req.bytesMaximos = maximo;
    req.tempoLimiteMs = 20000;
    QObject contexto;
    std::optional<TRespostaHttp> r;
    auto *p = new TPedidoHttp(req, &contexto);
    QObject::connect(p, &TTrabalho::resultado, &contexto,
                     [&](TTrabalho *t) { r = static_cast<TPedidoHttp *>(t)->resposta(); });
    p->inicia();
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 30000));
    return r.value_or(TRespostaHttp{});
}
} // namespace

TEST_F(ConteudoExterno, RespostasHostisCortadasEnquantoChegamERedirecionamentoSoNaOrigem)
{
    constexpr qint64 kMaximo = 1024 * 1024;
    // What may arrive past the cap before it is seen: the reply's read buffer and one delivery.
    constexpr qint64 kFolga = 512 * 1024;
    using M = ServicoHostil::Modo;
    ServicoHostil outraOrigem(M::Responde, R"({"columns":["c"],"rows":[]})");
    enum Esperado { CortadoPeloTamanho, RedirecionamentoRecusado, Seguido };
    struct Caso {
        const char *nome;
        M modo;
        QByteArray destino; // a redirect's Location ("%PORTA%": the service's own port)
        Esperado esperado;
    };
    const Caso casos[] = {
        {"tamanho anunciado acima do limite, corpo nunca enviado", M::TamanhoAnunciado, {}, CortadoPeloTamanho},
        {"pedaços (chunked) sem fim", M::ChunkedSemFim, {}, CortadoPeloTamanho},
        {"sem tamanho, até o cliente sair", M::SemTamanhoAteFechar, {}, CortadoPeloTamanho},
        {"redireciona a outra porta", M::Redireciona, outraOrigem.endereco().toUtf8() + "/sql", RedirecionamentoRecusado},
        {"redireciona a outro host", M::Redireciona, "http://localhost:%PORTA%/destino", RedirecionamentoRecusado},
        {"redireciona a outro esquema", M::Redireciona, "https://127.0.0.1:%PORTA%/destino", RedirecionamentoRecusado},
        {"redireciona dentro da origem", M::Redireciona, "/destino", Seguido},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto servico = std::make_unique<ServicoHostil>(c.modo, c.destino);
        const TRespostaHttp r = pedeHttp(servico->endereco() + "/sql", kMaximo);
        EXPECT_FALSE(r.esgotado) << "ended by the deadline, not by the check";
        switch (c.esperado) {
        case CortadoPeloTamanho:
            EXPECT_TRUE(r.erro.contains("tamanho máximo")) << r.erro.toStdString();
            EXPECT_TRUE(r.corpo.isEmpty());
            EXPECT_LE(r.recebidos, kMaximo + kFolga) << "taken in before the cut";
            break;
        case RedirecionamentoRecusado:
            EXPECT_TRUE(r.erro.contains("redirecionou")) << r.erro.toStdString();
            EXPECT_EQ(servico->destinos(), 0);
            break;
        case Seguido:
            EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(servico->destinos(), 1);
            EXPECT_TRUE(r.corpo.contains("columns"));
            break;
        }
        if (c.modo == M::TamanhoAnunciado) EXPECT_EQ(r.recebidos, 0) << "the body is never waited for";
    }
    EXPECT_EQ(outraOrigem.pedidos(), 0) << "nothing was sent to the other origin";
}

namespace {
// An installation whose web SQL service is the given address.
class WebSqlExterno : public ConteudoExterno {
protected:
    void aponta(const QString &endereco)
    {
        inst.grava("edicao.ini", QStringLiteral("[Web]\nServicoSQL=%1\nTempoLimiteMs=20000\n").arg(endereco).toUtf8());
    }
    TWebGetSql pede()
    {
        QObject contexto;
        std::optional<TWebGetSql> r;
        TWebGetSqlComProxyTavex::ExecSQLAsync("select 1 from rdb$database", {}, &contexto,
                                              [&](const TWebGetSql &x) { r = x; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 30000));
        return r.value_or(TWebGetSql::falha("sem resposta"));
    }
    InstalacaoTeste inst{true, false};
};
}

TEST_F(WebSqlExterno, RespostaAcimaDeUmMegaEErroHostilLimitadoEMostradoComoTexto)
{
    using M = ServicoHostil::Modo;
    const QByteArray grande = R"({"columns":["c"],"rows":[[")" + QByteArray(1536 * 1024, 'x') + R"("]]})";
    {
        SCOPED_TRACE("uma tabela de 1,5 MB");
        ServicoHostil servico(M::Responde, grande);
        aponta(servico.endereco());
        const TWebGetSql r = pede();
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(r.Erro.contains("tamanho máximo")) << r.Erro.toStdString();
    }
    {
        SCOPED_TRACE("um texto de erro de 300 KB com marcação");
        const QString texto = kHostil + QString(300 * 1024, QLatin1Char('y'));
        ServicoHostil servico(M::Responde, QJsonDocument(QJsonObject{{"error", texto}}).toJson(QJsonDocument::Compact), 500);
        aponta(servico.endereco());
        const TWebGetSql r = pede();
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(r.Erro.startsWith(kHostil));
        EXPECT_LE(r.Erro.size(), TTextoExterno::kMaximoErro);
        // Shown as the suite shows a failure: as text, within the box's cap.
        CaixaVista vista;
        olhaCaixaQuandoAbrir(&vista);
        MsgOK(r.Erro);
        ASSERT_TRUE(vista.vista);
        EXPECT_EQ(vista.formato, Qt::PlainText);
        EXPECT_EQ(vista.texto, r.Erro);
        // Even a text that never passed a cap is cut before it reaches a box.
        olhaCaixaQuandoAbrir(&vista);
        MsgOK(texto);
        EXPECT_EQ(vista.formato, Qt::PlainText);
        EXPECT_LE(vista.texto.size(), Dialogos::kMaximoTexto);
        // The log line is one line, capped.
        const QString linha = log().split('\n').filter("Serviço web:").value(0);
        EXPECT_FALSE(linha.isEmpty());
        EXPECT_LE(linha.size(), 1000);
    }
}

TEST_F(WebSqlExterno, HttpSoNoProprioComputador)
{
    struct Caso {
        const char *endereco;
        bool aceito;
    };
    const Caso casos[] = {
        {"https://servico.exemplo.com.br", true},    {"http://servico.exemplo.com.br", false},
        {"http://10.0.0.5:8080", false},             {"http://127.0.0.1.exemplo.com.br", false},
        {"http://127.0.0.1:8080", true},             {"http://127.8.9.10", true},
        {"http://[::1]:8080", true},                 {"http://localhost:8080", true},
        {"HTTP://LOCALHOST:8080", true},             {"ftp://127.0.0.1", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.endereco);
        aponta(QString::fromLatin1(c.endereco));
        EXPECT_EQ(!TWebGetSqlComProxyTavex::enderecoServico().isEmpty(), c.aceito);
        EXPECT_EQ(!TBannerWebCliente::endereco().isEmpty(), c.aceito) << "the banner, from the same setting";
    }
    aponta("http://servico.exemplo.com.br");
    const TWebGetSql r = pede();
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(r.Erro.contains("https")) << r.Erro.toStdString();
}
