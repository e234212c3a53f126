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
#include "visaonoticias.h"
#include "webgetsqlproxy.h"

namespace {
// A text that would be markup, a picture and a link if it were read as rich text.
const QString kHostil = QStringLiteral("<b>negrito</b><img src='file:///etc/hostname'><a href='file:///etc/passwd'>x</a>");
// The password that must not turn up in a log line or a dialog. It is plain ASCII with no
// character that a URL would escape, so a simple text search finds it wherever an address is
// printed.
const QString kSenha = QStringLiteral("Segredo-9876");

// A file that can't be opened reads as an empty text, so a log that was never written counts as a
// log with no lines and has size 0.
QString le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A PNG of 8-bit grey of the given size, written row by row: a few kilobytes that decode
// to width x height pixels.
QByteArray pngCinza(int largura, int altura)
{
    // Builds one PNG chunk: the length, the four-letter type, the data and a checksum. The length
    // counts the data only, while the checksum runs over type and data together, which is why
    // corpo is joined before crc32 is taken. Both numbers go out with the highest byte first, as
    // PNG requires.
    auto bloco = [](const char tipo[4], const QByteArray &dados) {
        QByteArray b;
        const quint32 n = quint32(dados.size());
        b.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
        const QByteArray corpo = QByteArray(tipo, 4) + dados;
        b += corpo;
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(corpo.constData()), uInt(corpo.size()));
        b.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
        return b;
    };
    QByteArray ihdr;
    // Width comes before height, each as four bytes with the highest first. The width 5700 is
    // 0x1644, so its bytes are 00 00 16 44.
    for (const quint32 v : {quint32(largura), quint32(altura)})
        ihdr.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    ihdr.append(char(8)).append(char(0)).append(char(0)).append(char(0)).append(char(0)); // 8-bit grey
    z_stream z{};
    deflateInit(&z, 9);
    // The row is never changed after this, so the whole picture is black and each row is
    // identical. That repetition is what lets millions of pixels shrink to a few kilobytes.
    QByteArray comprimido, linha(largura + 1, '\0'); // filter byte 0, then the row
    QByteArray saida(64 * 1024, '\0');
    // Runs one pass more than there are rows. The passes 0 to altura - 1 feed a row each, and the
    // last one feeds nothing and asks zlib to finish the stream; without it the compressed data
    // would lack its end.
    for (int y = 0; y <= altura; ++y) {
        const bool fim = y == altura;
        z.next_in = reinterpret_cast<Bytef *>(fim ? nullptr : linha.data());
        z.avail_in = fim ? 0 : uInt(linha.size());
        // A completely filled output buffer means that zlib may still hold output, so deflate is
        // called again until it leaves room. Stopping after one call could lose bytes of the
        // stream.
        do {
            z.next_out = reinterpret_cast<Bytef *>(saida.data());
            z.avail_out = uInt(saida.size());
            deflate(&z, fim ? Z_FINISH : Z_NO_FLUSH);
            comprimido.append(saida.constData(), saida.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    // The signature's length is given explicitly, and the chunks follow in the order a PNG reader
    // needs: header, pixels, end. The end chunk has no data, only its type and checksum.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bloco("IHDR", ihdr) + bloco("IDAT", comprimido) + bloco("IEND", {});
}

// The log of the test's own folder.
class ConteudoExterno : public ::testing::Test {
protected:
    // PastaPadrao is static and so shared by the whole test program. It is set before each test
    // body and cleared in TearDown, while the folder still exists; logs removes the folder only
    // when the fixture is destroyed.
    void SetUp() override { TGravaLogArquivoTXT::PastaPadrao = logs.path() + "/"; }
    void TearDown() override { TGravaLogArquivoTXT::PastaPadrao.clear(); }
    // Reads the file again on each call, so tests can compare its size or content before and after
    // a step.
    QString log() const { return le(logs.filePath("tavex.log")); }
    QTemporaryDir logs;
};

// The message box on the screen now: its text format and text, then closed by its default button.
struct CaixaVista {
    // Stays false until a visible box has been found, so a test can tell an empty box from no box
    // at all.
    bool vista = false;
    Qt::TextFormat formato = Qt::AutoText;
    QString texto;
};
// Has to be called before the box is opened, because the call that opens it doesn't return until
// the box is closed. The timer then fires within the box's own event loop. While no box is visible
// it sets itself up again every 50 ms, so vista must live until a box has been seen.
void olhaCaixaQuandoAbrir(CaixaVista *vista)
{
    QTimer::singleShot(50, [vista] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *caixa = qobject_cast<QMessageBox *>(w); caixa && caixa->isVisible()) {
                // The values are copied before the click, since the box may be gone once it has
                // been closed.
                vista->vista = true;
                vista->formato = caixa->textFormat();
                vista->texto = caixa->text();
                // A box without a default button is rejected instead, so the blocked caller goes
                // on in either case.
                caixa->defaultButton() ? caixa->defaultButton()->click() : caixa->reject();
                return;
            }
        olhaCaixaQuandoAbrir(vista);
    });
}

// Turns the asynchronous request into a call that returns its answer, by letting events run until
// the result signal arrives. If none comes within 30 s the expectation fails and an empty answer
// is returned. The connection is tied to contexto, so a late result can't reach the local r after
// the return.
TRespostaHttp pedeHttp(const QString &endereco, qint64 maximo)
{
    TRequisicaoHttp req;
    req.endereco = QUrl(endereco);
    req.corpo = "{}";
    req.bytesMaximos = maximo;
    // Shorter than the 30 s wait below, so a request that hangs ends by its own deadline and the
    // caller sees it in esgotado.
    req.tempoLimiteMs = 20000;
    QObject contexto;
    std::optional<TRespostaHttp> r;
    auto *p = new TPedidoHttp(req, &contexto);
    QObject::connect(p, &TTrabalho::resultado, &contexto,
                     [&](TTrabalho *t) { r = static_cast<TPedidoHttp *>(t)->resposta(); });
    // Started only after the signal is connected, so that even an immediate result is received.
    p->inicia();
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 30000));
    return r.value_or(TRespostaHttp{});
}
} // namespace

// Runs each kind of hostile answer against a service of its own and checks how the request ended:
// cut for its size, refused for its redirect, or followed to the destination.
TEST_F(ConteudoExterno, RespostasHostisCortadasEnquantoChegamERedirecionamentoSoNaOrigem)
{
    constexpr qint64 kMaximo = 1024 * 1024;
    // What may arrive past the cap before it is seen: the reply's read buffer and one delivery.
    constexpr qint64 kFolga = 512 * 1024;
    using M = ServicoHostil::Modo;
    // Answers with a valid table and lives through all the cases. A redirect that was wrongly
    // followed would therefore succeed and be counted, and the check after the loop would fail.
    ServicoHostil outraOrigem(M::Responde, R"({"columns":["c"],"rows":[]})");
    enum Esperado { CortadoPeloTamanho, RedirecionamentoRecusado, Seguido };
    struct Caso {
        const char *nome;
        M modo;
        QByteArray destino; // a redirect's Location ("%PORTA%": the service's own port)
        Esperado esperado;
    };
    // The redirects change one part of the origin at a time: port, host name or scheme. Moving to
    // "localhost" is refused although the port stays the same, so the host is judged as it is
    // written and not by where it leads. A relative path keeps all three parts and is followed.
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
        // A fresh service for each case, so that destinos() counts only the redirects followed in
        // that case.
        auto servico = std::make_unique<ServicoHostil>(c.modo, c.destino);
        const TRespostaHttp r = pedeHttp(servico->endereco() + "/sql", kMaximo);
        // An endless body would also stop at the 20 s deadline. This check makes sure that the
        // size or redirect rule ended the request, not the clock.
        EXPECT_FALSE(r.esgotado) << "ended by the deadline, not by the check";
        switch (c.esperado) {
        case CortadoPeloTamanho:
            EXPECT_TRUE(r.erro.contains("tamanho máximo")) << r.erro.toStdString();
            // What arrived before the cut is dropped: the caller gets the error and no partial
            // body.
            EXPECT_TRUE(r.corpo.isEmpty());
            // The bound is 1,048,576 + 524,288 = 1,572,864 bytes, so the cut has to happen while
            // the body streams and not after it has been collected.
            EXPECT_LE(r.recebidos, kMaximo + kFolga) << "taken in before the cut";
            break;
        case RedirecionamentoRecusado:
            EXPECT_TRUE(r.erro.contains("redirecionou")) << r.erro.toStdString();
            // Counts arrivals at this case's own service. A request that went to the other port is
            // caught by the count on outraOrigem after the loop.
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
// Whether the worker's answer came within 30 s; the window's events keep turning meanwhile
// (the worker's question may need the window's thread).
template <typename T>
bool pronta(std::future<T> &f)
{
    // Asks the future with a wait of zero, which doesn't block, so the thread is free to handle
    // events between two looks. The value itself is left in the future for the caller to take
    // once.
    return QTest::qWaitFor([&] { return f.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
                           30000);
}

// An installation whose web SQL service is the given address.
class WebSqlExterno : public ConteudoExterno {
protected:
    void aponta(const QString &endereco)
    {
        // Writes the setting the next call reads, so a test can point the same installation at
        // several addresses in turn. The limit of 20 s is again below the 30 s for which pede
        // waits.
        inst.grava("edicao.ini", QStringLiteral("[Web]\nServicoSQL=%1\nTempoLimiteMs=20000\n").arg(endereco).toUtf8());
    }
    // Sends one harmless statement and waits for its answer. When none comes, the expectation
    // fails and the result is a failure with its own text, so the callers' checks still have
    // something to read.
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

// Follows two oversized texts through the web SQL client: a table that is refused as a whole, and
// an error text that is shortened and then passes through a message box and the log.
TEST_F(WebSqlExterno, RespostaAcimaDeUmMegaEErroHostilLimitadoEMostradoComoTexto)
{
    using M = ServicoHostil::Modo;
    // Well-formed JSON with a single cell of 1,572,864 letters, half a megabyte above the cap.
    // Nothing but its size gives a reason to refuse it.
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
        // The markup stands at the front, so it survives a cut made at the end. At about 300 KB
        // the answer stays below the limit for a whole answer, so it is the limit for error texts
        // that has to shorten it.
        const QString texto = kHostil + QString(300 * 1024, QLatin1Char('y'));
        ServicoHostil servico(M::Responde, QJsonDocument(QJsonObject{{"error", texto}}).toJson(QJsonDocument::Compact), 500);
        aponta(servico.endereco());
        const TWebGetSql r = pede();
        EXPECT_FALSE(r.Sucesso);
        // The beginning arrives unchanged, with its angle brackets. The text is neither escaped
        // nor stripped, so showing it as plain text is up to the box.
        EXPECT_TRUE(r.Erro.startsWith(kHostil));
        EXPECT_LE(r.Erro.size(), TTextoExterno::kMaximoErro);
        // Shown as the suite shows a failure: as text, within the box's cap.
        CaixaVista vista;
        // Set up before MsgOK, which returns only after the watcher has closed the box.
        olhaCaixaQuandoAbrir(&vista);
        MsgOK(r.Erro);
        ASSERT_TRUE(vista.vista);
        EXPECT_EQ(vista.formato, Qt::PlainText);
        // The capped error also fits the box, so the user sees the same text that the caller
        // received.
        EXPECT_EQ(vista.texto, r.Erro);
        // Even a text that never passed a cap is cut before it reaches a box.
        olhaCaixaQuandoAbrir(&vista);
        MsgOK(texto);
        EXPECT_EQ(vista.formato, Qt::PlainText);
        EXPECT_LE(vista.texto.size(), Dialogos::kMaximoTexto);
        // The log line is one line, capped.
        const QString linha = log().split('\n').filter("Serviço web:").value(0);
        // value(0) gives an empty text when no line matches. Without this check a missing log line
        // would pass the size limit below.
        EXPECT_FALSE(linha.isEmpty());
        EXPECT_LE(linha.size(), 1000);
    }
}

// Plain http is accepted for loopback addresses only, since nothing leaves the computer there.
// Other hosts need https, and the banner follows the same rule.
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
    // A refused address must also reach the caller as a failure that names https, and not just as
    // an empty setting.
    aponta("http://servico.exemplo.com.br");
    const TWebGetSql r = pede();
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(r.Erro.contains("https")) << r.Erro.toStdString();
}

// Puts a user name and password into the address and makes each path fail in its own way. The
// failure has to be logged, but neither name nor password may appear in the log, nor the password
// in the dialogs.
TEST_F(WebSqlExterno, SenhaDoEnderecoNuncaNoLogNemNoDialogo)
{
    using M = ServicoHostil::Modo;
    // Answers each dialog with OK, so MsgOK doesn't wait for a person. The texts shown are read
    // back from the transcript at the end.
    inst.roteiro("dialogo .* => OK\n");
    const QString credenciais = "fulano:" + kSenha + "@";
    ServicoHostil outra(M::Responde, "{}");
    struct Caso {
        const char *nome;
        std::function<void()> faz;
    };
    // Declared outside the cases because the lambda only starts the service. It has to go on
    // answering while pede waits.
    std::unique_ptr<ServicoHostil> servico;
    const Caso casos[] = {
        {"instrução a um serviço que redireciona para fora",
         [&] {
             servico = std::make_unique<ServicoHostil>(M::Redireciona, outra.endereco().toUtf8() + "/sql");
             aponta(servico->endereco().replace("//", "//" + credenciais));
             MsgOK(pede().Erro);
         }},
        {"instrução a uma porta fechada, forma que espera e levanta",
         [&] {
             aponta("http://" + credenciais + "127.0.0.1:1");
             // This form blocks until it has an answer, so it runs on a worker while the test's
             // thread keeps handling events in pronta. The exception's message is carried back as
             // the future's value and shown from the test's thread; an empty text would mean that
             // nothing was thrown.
             auto f = std::async(std::launch::async, [] {
                 try {
                     TWebGetSqlComProxyTavex::ExecSQL("select 1 from rdb$database", {}, true);
                 } catch (const std::exception &e) {
                     return mensagemExcecao(e);
                 }
                 return QString();
             });
             ASSERT_TRUE(pronta(f));
             MsgOK(f.get());
         }},
        {"banner que falha",
         [&] {
             inst.grava("edicao.ini", ("[Web]\nBanner=http://" + credenciais + "127.0.0.1:1/banner\n").toUtf8());
             TBannerWebCliente::esquece();
             // busca runs on a worker too. Only whether it found a banner is returned, and the
             // check after the wait expects that it did not.
             auto f = std::async(std::launch::async, [] { return TBannerWebCliente::busca({}, 800, 100).has_value(); });
             ASSERT_TRUE(pronta(f));
             EXPECT_FALSE(f.get());
         }},
        {"página web que não pôde ser aberta",
         [&] { EXPECT_FALSE(TCentralAjuda::abre(QUrl("http://" + credenciais + "ajuda.exemplo.com.br/x"))); }},
        {"endereço recusado pela política",
         [&] { EXPECT_FALSE(TCentralAjuda::abre(QUrl("smb://" + credenciais + "servidor/pasta"))); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Only what the case itself adds is examined, so each failure must write its own log text
        // and can't rely on a line from an earlier case.
        const qsizetype antes = log().size();
        c.faz();
        const QString novas = log().mid(antes);
        EXPECT_FALSE(novas.isEmpty()) << "the failure is logged";
        EXPECT_FALSE(novas.contains(kSenha)) << novas.toStdString();
        EXPECT_FALSE(novas.contains("fulano")) << novas.toStdString();
    }
    const QString transcricao = inst.transcricao();
    // An empty transcript would contain no password either, so this proves that dialogs were
    // recorded before the search below means anything.
    EXPECT_FALSE(transcricao.isEmpty());
    EXPECT_FALSE(transcricao.contains(kSenha)) << transcricao.toStdString();
}

// Gives the same refused and allowed addresses to each opener, so that no way to a link is laxer
// than the others. Openers that only check an address answer with its validity; the other two hand
// it to the recorded browser.
TEST_F(ConteudoExterno, PoliticaDeLinksEmCadaAbridor)
{
    InstalacaoTeste inst(false);
    inst.navegadorGravador();
    // Each opener answers whether it opened (or would open) the address.
    struct Abridor {
        const char *nome;
        std::function<bool(const QString &)> abre;
        bool registraRecusa; // the opener itself writes the refusal's log line
    };
    const Abridor abridores[] = {
        {"central de ajuda (também FAQs, links, favoritos e o window.open das notificações)",
         [](const QString &t) { return TCentralAjuda::abre(QUrl(t)); }, true},
        {"links dos avisos", [](const QString &t) { return enderecoWebValido(t).isValid(); }, false},
        {"endereço de um FAQ", [](const QString &t) { return TUtil_FAQs::linkValido(t); }, false},
        {"barra de endereço e página inicial do navegador",
         [](const QString &t) { return !TPoliticaLinks::confere(t, "navegador").isEmpty(); }, true},
        {"link da página de notícias",
         [this, &inst](const QString &t) {
             // A signal has no return value, so the answer is read from its effects. A new refusal
             // line means no at once; otherwise the recorded addresses must grow within 10 s. Both
             // counts are taken before the click, since earlier addresses have already left
             // entries.
             const qsizetype antes = inst.enderecosAbertos().size();
             const qsizetype recusas = log().count("Endereço recusado (notícias)");
             TVisaoNoticias visao;
             emit visao.anchorClicked(QUrl(t));
             if (log().count("Endereço recusado (notícias)") > recusas) return false;
             return QTest::qWaitFor([&] { return inst.enderecosAbertos().size() > antes; }, 10000);
         },
         true},
    };
    // Besides foreign schemes, the list holds addresses without a scheme, texts that a program
    // could take for an option, an http address without a host, a host that begins with a dash,
    // and the empty text.
    const char *const recusados[] = {
        "file:///etc/passwd",          "FILE:///etc/passwd",     "smb://servidor/compartilhamento",
        "javascript:alert(1)",         "data:text/html,<script>alert(1)</script>",
        "www.exemplo.com.br/pagina",   "-remote=openURL(x)",     "--help",
        "http:///sem-host",            "ftp://exemplo.com.br/arquivo",
        "http://-opcao/",              "",
    };
    for (const Abridor &a : abridores) {
        SCOPED_TRACE(a.nome);
        for (const char *t : recusados) {
            SCOPED_TRACE(t);
            const qsizetype antes = log().size();
            EXPECT_FALSE(a.abre(QString::fromUtf8(t)));
            // Checked only for openers that log by themselves. For the others the refusal is just
            // the returned value.
            if (a.registraRecusa) EXPECT_TRUE(log().mid(antes).contains("Endereço recusado")) << "refused with a log line";
        }
        EXPECT_TRUE(a.abre("https://www.exemplo.com.br/pagina?x=1"));
    }
    // The help centre and the news page opened the allowed one (the other openers only check it).
    EXPECT_TRUE(QTest::qWaitFor([&] { return inst.argumentosDoNavegador().size() == 2; }, 10000));
    // Exactly two also proves that none of the refused addresses was opened along the way.
    EXPECT_EQ(inst.enderecosAbertos().size(), 2);
    for (const QString &l : inst.enderecosAbertos()) EXPECT_EQ(l, "https://www.exemplo.com.br/pagina?x=1");
    // The program named by BROWSER gets the address after "--", never as an option.
    for (const QString &l : inst.argumentosDoNavegador()) EXPECT_EQ(l, "-- https://www.exemplo.com.br/pagina?x=1");
}

TEST_F(ConteudoExterno, ImagensDeForaLimitadasAntesDeDecodificar)
{
    // 5700 x 5700 is 32,490,000 pixels, and at four bytes each that makes 129,960,000 bytes, or
    // about 124 MB.
    const QByteArray bomba = pngCinza(5700, 5700); // about 35 KB that decode to 124 MB (four bytes a pixel)
    // 4096 x 4096 is 16,777,216 pixels. It shows that limiting each side is not enough and that
    // the product needs a limit of its own.
    const QByteArray quadrada = pngCinza(4096, 4096); // each side at the limit, too many pixels
    const QByteArray banner = pngCinza(1134, 144);
    // Confirms that the file itself is small, so its refusal has to come from the dimensions it
    // declares.
    ASSERT_LT(bomba.size(), 512 * 1024);
    struct Decodificador {
        const char *nome;
        std::function<bool(const QByteArray &)> aceita;
    };
    const Decodificador decodificadores[] = {
        {"imagem do servidor em base64 (o banner)",
         [](const QByteArray &png) { return !UIniciarTavex::ImagemDoServidor(TBannerWebCliente::comoArray(png)).isNull(); }},
        {"imagem do servidor em texto decimal",
         [](const QByteArray &png) {
             QStringList valores;
             // The cast to quint8 matters where char is signed: the first PNG byte, 0x89, has to
             // be written as 137 and not as -119.
             for (const char b : png) valores << QString::number(quint8(b));
             // The array holds the decimal values joined by commas, followed by the number of
             // bytes.
             return !UIniciarTavex::ImagemDoServidor(QJsonArray{valores.join(','), int(png.size())}).isNull();
         }},
        {"banner da web", [](const QByteArray &png) { QString m; return TBannerWebCliente::imagemAceitavel(png, &m); }},
        {"decodificador de imagens de fora",
         [](const QByteArray &png) { return !TImagemExterna::decodifica(png, "png").isNull(); }},
    };
    for (const Decodificador &d : decodificadores) {
        SCOPED_TRACE(d.nome);
        EXPECT_FALSE(d.aceita(bomba)) << "5700 x 5700";
        EXPECT_FALSE(d.aceita(quadrada)) << "4096 x 4096";
        EXPECT_TRUE(d.aceita(banner)) << "1134 x 144";
    }
    QString motivo;
    EXPECT_TRUE(TImagemExterna::decodifica(bomba, "png", &motivo).isNull());
    // The reason names the dimensions, so whoever reads it can tell a picture that is too large
    // from a damaged one.
    EXPECT_TRUE(motivo.contains("5700 x 5700")) << motivo.toStdString();
    EXPECT_TRUE(log().contains("Imagem do servidor recusada: a imagem tem 5700 x 5700 pixels"));
}

// The banner is only ever shrunk, by whichever side exceeds the background more, and the other
// side follows in proportion.
TEST(BannerNaAreaDeTrabalho, ReduzidoParaCaberComAProporcao)
{
    struct Caso {
        QSize fundo, banner, mostrado;
    };
    // For 1134 x 144 in a width of 800 the height is 144 * 800 / 1134 = 101.6, cut to 101. For 300
    // x 2000 in a height of 600 the width is 300 * 600 / 2000 = 90. For 8000 x 1 the height would
    // be 0.1 and is raised to 1, as a picture of height 0 would vanish.
    const Caso casos[] = {
        {{1366, 700}, {1134, 144}, {1134, 144}},  // fits: its own size
        {{800, 600}, {1134, 144}, {800, 101}},    // too wide
        {{800, 600}, {300, 2000}, {90, 600}},     // too tall
        {{800, 600}, {4000, 4000}, {600, 600}},   // both
        {{800, 600}, {8000, 1}, {800, 1}},        // never below one pixel
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1x%2 em %3x%4").arg(c.banner.width()).arg(c.banner.height())
                         .arg(c.fundo.width()).arg(c.fundo.height()).toStdString());
        const QSize t = TFundoTavex::tamanhoBanner(c.fundo, c.banner);
        EXPECT_EQ(t, c.mostrado);
        const QRect lugar = TFundoTavex::posicaoBanner(c.fundo, t);
        // The placed banner must lie wholly inside the background, including when it fills one
        // side exactly.
        EXPECT_TRUE(QRect(QPoint(0, 0), c.fundo).contains(lugar));
    }
}

// Builds each place that shows outside text, fills it with the hostile text and inspects the
// resulting labels. One check on the format and one on the content are needed: together they show
// that the markup is neither interpreted nor removed.
TEST(TextoDeFora, MostradoComoTextoNuncaComoMarcacao)
{
    struct Lugar {
        const char *nome;
        // Creates the widgets for an owner that lives for one pass of the loop below, so the
        // returned labels must be read within that pass.
        std::function<QList<QLabel *>(QObject *dono)> cria;
    };
    const Lugar lugares[] = {
        {"título de FAQ",
         [](QObject *dono) {
             auto *l = new QLabel;
             l->setParent(qobject_cast<QWidget *>(dono));
             TRegistroFAQ r;
             r.Id = 1;
             r.FaqId = 7;
             r.NomeFAQ = kHostil;
             r.Link = "https://ajuda.exemplo.com.br/faq/7";
             TUtil_FAQs::addFAQsLabel({l}, {r});
             return QList<QLabel *>{l};
         }},
        {"linha do diálogo de atenção",
         [](QObject *dono) {
             auto *d = new TfrProcessoAtencao(dono);
             TObjetoJSON json(QJsonObject{{"Linhas", QJsonArray{kHostil}}, {"OptBotoes", true},
                                          {"Botoes", QJsonArray{"OK"}}, {"BotoesNomes", QJsonArray{"btOK"}}});
             // json is a local of this lambda and is handed over by address, so the dialog has to
             // be built before the lambda returns.
             d->SetListaObj({&json, nullptr});
             d->constroi();
             return d->FLinhas;
         }},
        {"legendas da notificação",
         [](QObject *dono) {
             auto *t = new TfrNotificacaoPadrao(qobject_cast<QWidget *>(dono));
             for (QLabel *l : {t->lbTituloBarra, t->lbTitulo, t->lbCorpo, t->btAcao}) l->setText(kHostil);
             // The first 50 characters still include the whole "<b>negrito</b>". This call is what
             // fills lbTituloVideo, the one label of the list that the loop above leaves out.
             t->ConfiguraPanelInfomacoesAdicional(kHostil.left(50), QString());
             return QList<QLabel *>{t->lbTituloBarra, t->lbTitulo, t->lbCorpo, t->lbTituloVideo, t->btAcao};
         }},
    };
    for (const Lugar &l : lugares) {
        SCOPED_TRACE(l.nome);
        QWidget dono;
        const QList<QLabel *> rotulos = l.cria(&dono);
        ASSERT_FALSE(rotulos.isEmpty());
        for (QLabel *r : rotulos) {
            SCOPED_TRACE(r->objectName().toStdString());
            // A QLabel left at its default format guesses from the text and would render these
            // tags, so the format must have been set explicitly.
            EXPECT_EQ(r->textFormat(), Qt::PlainText);
            EXPECT_TRUE(r->text().contains("<b>")) << "the markup is shown as it came";
        }
    }
    CaixaVista vista;
    // The watcher goes first here too, because mostra waits for the box to be closed.
    olhaCaixaQuandoAbrir(&vista);
    Dialogos::mostra(TMsgDlgType::mtError, "Serviço", kHostil, {"OK"});
    ASSERT_TRUE(vista.vista);
    EXPECT_EQ(vista.formato, Qt::PlainText) << "a message box with a service's text";
    EXPECT_EQ(vista.texto, kHostil);
}
