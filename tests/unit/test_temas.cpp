// Themes: the registry and the look of the whole application, the theme dialog (its list,
// its questions, the screens closed one per pass before the theme is applied) and the
// user's own theme at sign-in.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "externalutils.h"
#include "forms.h"
#include "gravalog.h"

#include "instalacao_teste.h"
#include "notificacaopadrao.h"
#include "publicas.h"
#include "selecionatema.h"
#include "tavex.h"
#include "temas.h"

// A screen that refuses to close until it is told to accept.
class TfrRecusaFechar : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
    bool aceita = false;
    int pedidos = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++pedidos;
        if (aceita) TForm::closeEvent(e);
        else e->ignore();
    }
};

// A screen that, asked to close, starts closing by itself (as a browser window ends its page
// first): it refuses until it is done, marked as closing meanwhile.
class TfrFechaSozinha : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
    bool terminou = false;
    int pedidos = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++pedidos;
        setProperty("fechando", true);
        if (terminou) TForm::closeEvent(e);
        else e->ignore();
    }
};

namespace {
QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int ocorrencias(const QString &texto, const QString &trecho) { return int(texto.count(trecho)); }

const char *kConfirma = "Para aplicar o novo tema todas as telas do sistema terão que ser fechadas.";
const char *kSairSemConfirmar = "Você não confirmou a personalização selecionada, deseja sair mesmo assim?";
const char *kProcessoRodando = "Há um processo sendo executado, aguarde finalizar...";

class Temas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TUtilForms_QTX::Desacoplado = false;
        Detoursvcl::SetTema("Windows");
        WP_EXECUTANDO_PROCESSO = false;
        WP_CODIGOUSUARIO = 1;
        logAnterior = TGravaLogArquivoTXT::PastaPadrao;
        TGravaLogArquivoTXT::PastaPadrao = inst.modulos() + "Temp/Logs";
        ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
        janela = new TfrTavex;
        janela->resize(1000, 700);
        janela->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        TfrSelecionaTema::defineAgendaPasso({});
        janela->FechaTelas();
        delete janela;
        QApplication::processEvents();
        WP_EXECUTANDO_PROCESSO = false;
        WP_CODIGOUSUARIO = 0;
        Detoursvcl::SetTema("Windows");
        TGravaLogArquivoTXT::PastaPadrao = logAnterior;
        ExternalUtils::defineHandleQTX(0);
    }
    // Passes are recorded instead of queued, so that each one is run by hand.
    void gravaPassos()
    {
        TfrSelecionaTema::defineAgendaPasso([this](int ms) { passos.append(ms); });
    }
    TForm *abreTela(TForm *tela = nullptr)
    {
        if (!tela) tela = new TForm(nullptr);
        tela->resize(300, 200);
        tela->Show();
        QApplication::processEvents();
        return tela;
    }
    TfrSelecionaTema *dialogo()
    {
        auto *d = new TfrSelecionaTema(janela);
        d->show();
        QApplication::processEvents();
        return d;
    }
    // A new script with an empty transcript.
    void roteiro(const QByteArray &linhas)
    {
        QFile::remove(inst.modulos() + "transcricao.txt");
        inst.roteiro(linhas);
    }
    static QListWidget *lista(TfrSelecionaTema *d) { return d->findChild<QListWidget *>("lbTemas"); }
    static void escolhe(TfrSelecionaTema *d, const QString &descricao)
    {
        lista(d)->setCurrentItem(lista(d)->findItems(descricao, Qt::MatchExactly).value(0));
    }
    // The main window, asked to close, refuses with its message (asked only while a process runs:
    // otherwise the scripted default would end the test process).
    void janelaRecusaFechar()
    {
        ASSERT_TRUE(WP_EXECUTANDO_PROCESSO);
        const int antes = ocorrencias(inst.transcricao(), kProcessoRodando);
        janela->close();
        EXPECT_GT(ocorrencias(inst.transcricao(), kProcessoRodando), antes);
        EXPECT_TRUE(janela->isVisible());
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
    QList<int> passos;
    QString logAnterior;
};
} // namespace

TEST_F(Temas, PaletaDaAplicacaoInteiraMuda)
{
    QLabel rotulo("texto");
    rotulo.show();
    const QColor janelaPadrao = QApplication::style()->standardPalette().color(QPalette::Window);
    struct Caso { const char *estilo; QColor fundo, texto; bool folha; };
    for (const Caso &c : {Caso{"Escuro", QColor(0x2D, 0x2D, 0x30), QColor(0xE8, 0xE8, 0xE8), true},
                          Caso{"AltoContraste", QColor(Qt::black), QColor(Qt::white), true},
                          Caso{"Windows", janelaPadrao, QApplication::style()->standardPalette().color(QPalette::WindowText), false}}) {
        ASSERT_TRUE(Detoursvcl::SetTema(c.estilo));
        QApplication::processEvents();
        EXPECT_EQ(Detoursvcl::estiloEmUso(), c.estilo);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), c.fundo) << c.estilo;
        // widgets that exist already follow, the main window too
        EXPECT_EQ(rotulo.palette().color(QPalette::WindowText), c.texto) << c.estilo;
        EXPECT_EQ(janela->palette().color(QPalette::Window), c.fundo) << c.estilo;
        EXPECT_EQ(!qApp->styleSheet().isEmpty(), c.folha) << c.estilo;
    }
    // an unknown name changes nothing
    EXPECT_FALSE(Detoursvcl::SetTema("Inexistente"));
    EXPECT_EQ(Detoursvcl::estiloEmUso(), "Windows");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), janelaPadrao);
}

// Texts drawn over a picture of their own stay dark when the theme's text is light.
TEST_F(Temas, TextoDoAvisoLegivelNoTemaEscuro)
{
    for (const char *estilo : {"Escuro", "AltoContraste"}) {
        Detoursvcl::SetTema(estilo);
        TfrNotificacaoPadrao aviso(nullptr);
        for (const char *nome : {"lbTitulo", "lbCorpo"})
            EXPECT_EQ(aviso.findChild<QLabel *>(nome)->palette().color(QPalette::WindowText), QColor(Qt::black))
                << estilo << " " << nome;
    }
}

TEST_F(Temas, ListaDoRegistroComEstiloEmUsoSelecionadoEPrevia)
{
    ASSERT_GE(WP_TEMAS.size(), 3);
    EXPECT_EQ(WP_TEMAS.first().StyleName, "Windows");
    for (int emUso = 0; emUso < WP_TEMAS.size(); ++emUso) {
        Detoursvcl::SetTema(WP_TEMAS[emUso].StyleName);
        QPointer<TfrSelecionaTema> d = dialogo();
        EXPECT_EQ(d->windowTitle(), "Personalização de telas");
        EXPECT_EQ(d->size(), QSize(705, 387));
        EXPECT_EQ(d->findChild<QPushButton *>("Button1")->text(), "Clique aqui para selecionar a personalização");
        ASSERT_EQ(lista(d)->count(), WP_TEMAS.size());
        for (int i = 0; i < WP_TEMAS.size(); ++i) EXPECT_EQ(lista(d)->item(i)->text(), WP_TEMAS[i].Descricao);
        EXPECT_EQ(lista(d)->currentRow(), emUso);
        EXPECT_EQ(d->getTema(emUso)->StyleName, WP_TEMAS[emUso].StyleName);
        // every theme has its own preview picture, shown as the entry changes
        QList<QImage> previas;
        for (int i = 0; i < WP_TEMAS.size(); ++i) {
            lista(d)->setCurrentRow(i);
            const QPixmap p = d->findChild<QLabel *>("imPreviewTema")->pixmap();
            ASSERT_FALSE(p.isNull()) << qPrintable(WP_TEMAS[i].ResourceName);
            EXPECT_EQ(p.size(), QSize(502, 348));
            previas.append(p.toImage());
        }
        for (int i = 1; i < previas.size(); ++i) EXPECT_NE(previas[i], previas[i - 1]);
        Detoursvcl::SetTema("Windows"); // leaving after choosing the style in use asks nothing
        lista(d)->setCurrentRow(0);
        d->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(ocorrencias(inst.transcricao(), kSairSemConfirmar), 0);
}

TEST_F(Temas, TresTelasTresPassosTemaAplicadoNoQuarto)
{
    inst.roteiro("dialogo Para aplicar o novo tema => Sim\n");
    gravaPassos();
    for (int i = 0; i < 3; ++i) abreTela();
    QPointer<TfrSelecionaTema> d = dialogo();
    escolhe(d, "Escuro");
    d->Button1Click();
    EXPECT_EQ(ocorrencias(inst.transcricao(), kConfirma), 2); // shown and answered
    EXPECT_TRUE(!d || !d->isVisible());
    ASSERT_EQ(passos, QList<int>{0});
    for (int passo = 1; passo <= 3; ++passo) {
        QueueMatandoTela();
        EXPECT_EQ(TfrSelecionaTema::telasAbertas().size(), 3 - passo) << passo;
        EXPECT_EQ(Detoursvcl::estiloEmUso(), "Windows") << passo;
        EXPECT_EQ(passos.size(), passo + 1) << passo;
        janelaRecusaFechar();
    }
    QueueMatandoTela();
    EXPECT_EQ(Detoursvcl::estiloEmUso(), "Escuro");
    EXPECT_FALSE(WP_EXECUTANDO_PROCESSO);
    EXPECT_EQ(passos.size(), 4); // nothing more queued
    EXPECT_EQ(Detoursvcl::temaDoUsuario(), "Escuro");
}

TEST_F(Temas, TelaQueRecusaEncerraOsPassosSemAplicar)
{
    inst.roteiro("dialogo Para aplicar o novo tema => Sim\n");
    gravaPassos();
    abreTela();
    auto *teimosa = static_cast<TfrRecusaFechar *>(abreTela(new TfrRecusaFechar(nullptr))); // the first to be asked
    QPointer<TfrSelecionaTema> d = dialogo();
    escolhe(d, "Alto contraste");
    d->Button1Click();
    passos.clear();
    QueueMatandoTela();
    EXPECT_EQ(teimosa->pedidos, 1);
    EXPECT_EQ(TfrSelecionaTema::telasAbertas().size(), 2); // the user's answer stands: nothing else closes
    EXPECT_TRUE(passos.isEmpty());                          // and nobody asks again
    EXPECT_FALSE(WP_EXECUTANDO_PROCESSO);                   // the shell may close again
    EXPECT_EQ(ocorrencias(inst.transcricao(), "O novo tema não foi aplicado porque uma tela não foi fechada."),
              2); // shown and answered
    QueueMatandoTela(); // a stray pass applies nothing
    EXPECT_EQ(teimosa->pedidos, 1);
    EXPECT_EQ(Detoursvcl::estiloEmUso(), "Windows");
}

TEST_F(Temas, TelaQueFechaSozinhaEsperadaAteOLimite)
{
    inst.roteiro("dialogo Para aplicar o novo tema => Sim\n");
    const char *kNaoAplicado = "O novo tema não foi aplicado porque uma tela não foi fechada.";
    for (const bool terminaAVez : {true, false}) {
        SCOPED_TRACE(terminaAVez ? "termina de fechar" : "nunca termina");
        gravaPassos();
        QPointer<TfrFechaSozinha> tela = static_cast<TfrFechaSozinha *>(abreTela(new TfrFechaSozinha(nullptr)));
        QPointer<TfrSelecionaTema> d = dialogo();
        escolhe(d, "Escuro");
        d->Button1Click();
        const int avisosAntes = ocorrencias(inst.transcricao(), kNaoAplicado);
        passos.clear();
        // Three passes find it still closing: each comes back later, no warning, theme kept.
        for (int i = 0; i < 3; ++i) QueueMatandoTela();
        EXPECT_EQ(tela->pedidos, 3);
        EXPECT_EQ(passos, QList<int>(3, TfrSelecionaTema::kEsperaModalMs));
        EXPECT_EQ(ocorrencias(inst.transcricao(), kNaoAplicado), avisosAntes);
        if (terminaAVez) {
            tela->terminou = true;
            QueueMatandoTela();
            EXPECT_TRUE(TfrSelecionaTema::telasAbertas().isEmpty());
            QueueMatandoTela();
            EXPECT_EQ(Detoursvcl::estiloEmUso(), "Escuro");
            Detoursvcl::SetTema("Windows");
            continue;
        }
        // Never done: given up after the limit of passes, with the usual warning.
        for (int i = 3; i < TfrSelecionaTema::kMaximoEsperasFechamento; ++i) QueueMatandoTela();
        EXPECT_EQ(tela->pedidos, TfrSelecionaTema::kMaximoEsperasFechamento);
        EXPECT_EQ(passos.size(), TfrSelecionaTema::kMaximoEsperasFechamento - 1);
        EXPECT_EQ(ocorrencias(inst.transcricao(), kNaoAplicado), avisosAntes + 2); // shown and answered
        EXPECT_FALSE(WP_EXECUTANDO_PROCESSO);
        QueueMatandoTela();
        EXPECT_EQ(Detoursvcl::estiloEmUso(), "Windows");
        tela->terminou = true;
        delete tela.data();
    }
}

TEST_F(Temas, PassoEsperaOModalAbertoENaoTocaNoFlagDeOutroProcesso)
{
    inst.roteiro("dialogo Para aplicar o novo tema => Sim\n");
    gravaPassos();
    QPointer<TForm> tela = abreTela();
    QPointer<TfrSelecionaTema> d = dialogo();
    escolhe(d, "Escuro");
    d->Button1Click();
    passos.clear();
    {
        // A screen's own message box is open: its screen must outlive the answer.
        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeModalWidget(), &modal);
        QueueMatandoTela();
        EXPECT_TRUE(tela);
        EXPECT_EQ(TfrSelecionaTema::telasAbertas().size(), 1);
        EXPECT_EQ(passos, QList<int>{TfrSelecionaTema::kEsperaModalMs});
    }
    QApplication::processEvents();
    WP_EXECUTANDO_PROCESSO = true; // a plug-in's process started meanwhile
    QueueMatandoTela();
    EXPECT_TRUE(TfrSelecionaTema::telasAbertas().isEmpty());
    QueueMatandoTela();
    EXPECT_EQ(Detoursvcl::estiloEmUso(), "Escuro");
    EXPECT_TRUE(WP_EXECUTANDO_PROCESSO); // still the plug-in's
}

TEST_F(Temas, TrocaDeUsuarioDescartaOPedido)
{
    gravaPassos();
    QPointer<TfrSelecionaTema> d = dialogo();
    escolhe(d, "Escuro");
    d->Button1Click();
    WP_CODIGOUSUARIO = 2; // another user signed in before the pass ran
    QueueMatandoTela();
    EXPECT_EQ(Detoursvcl::estiloEmUso(), "Windows");
}

TEST_F(Temas, ConfirmacaoSoComTelasAbertas)
{
    struct Caso { int telas; const char *resposta; bool perguntou, aplicando; };
    for (const Caso &c : {Caso{0, "Sim", false, true}, Caso{2, "Não", true, false}, Caso{2, "Sim", true, true}}) {
        SCOPED_TRACE(testing::Message() << c.telas << " telas, " << c.resposta);
        roteiro(QByteArray("dialogo Para aplicar o novo tema => ") + c.resposta + "\n");
        passos.clear();
        gravaPassos();
        QList<QPointer<TForm>> telas;
        for (int i = 0; i < c.telas; ++i) telas.append(abreTela());
        QPointer<TfrSelecionaTema> d = dialogo();
        escolhe(d, "Escuro");
        d->Button1Click();
        QApplication::processEvents();
        EXPECT_EQ(ocorrencias(inst.transcricao(), kConfirma) > 0, c.perguntou);
        EXPECT_EQ(!passos.isEmpty(), c.aplicando);
        // "Não" leaves the dialog open and every screen as it was
        EXPECT_EQ(d && d->isVisible(), !c.aplicando);
        for (const QPointer<TForm> &t : telas) EXPECT_TRUE(t && TUtilForms_QTX::moldura(t)->isVisible());
        EXPECT_EQ(Detoursvcl::estiloEmUso(), "Windows");
        if (d) {
            escolhe(d, "Windows");
            d->close();
        }
        janela->FechaTelas();
        QApplication::processEvents();
        TfrSelecionaTema::defineAgendaPasso({});
        if (c.aplicando) QueueMatandoTela(); // ends the chain: nothing is open any more
        Detoursvcl::SetTema("Windows");
    }
}

TEST_F(Temas, SairAposNavegarPerguntaAposEscolherOEstiloEmUsoNao)
{
    struct Caso { const char *navega, *resposta; bool pergunta, fica; };
    for (const Caso &c : {Caso{"Escuro", "Não", true, true}, Caso{"Escuro", "Sim", true, false},
                          Caso{"Windows", "Não", false, false}}) {
        SCOPED_TRACE(c.navega + std::string(" ") + c.resposta);
        roteiro(QByteArray("dialogo Você não confirmou => ") + c.resposta + "\n");
        QPointer<TfrSelecionaTema> d = dialogo();
        escolhe(d, "Alto contraste");
        escolhe(d, c.navega);
        d->close();
        QApplication::processEvents();
        EXPECT_EQ(ocorrencias(inst.transcricao(), kSairSemConfirmar) > 0, c.pergunta);
        EXPECT_EQ(d && d->isVisible(), c.fica);
        if (d) {
            escolhe(d, "Windows");
            d->close();
            QApplication::processEvents();
        }
    }
    // choosing the style in use closes the dialog without a question and closes no screen
    roteiro("");
    gravaPassos();
    QPointer<TForm> tela = abreTela();
    QPointer<TfrSelecionaTema> d = dialogo();
    d->Button1Click();
    QApplication::processEvents();
    EXPECT_TRUE(!d || !d->isVisible());
    EXPECT_TRUE(inst.transcricao().isEmpty()) << qPrintable(inst.transcricao());
    EXPECT_TRUE(passos.isEmpty());
    EXPECT_TRUE(tela && TUtilForms_QTX::moldura(tela)->isVisible());
}

// A theme applied earlier is no longer "just confirmed": after another look came in (a change
// of user), browsing back to it and leaving asks again.
TEST_F(Temas, TemaAplicadoAntesNaoDispensaAPergunta)
{
    gravaPassos();
    QPointer<TfrSelecionaTema> d = dialogo();
    escolhe(d, "Escuro");
    d->Button1Click();
    QueueMatandoTela();
    ASSERT_EQ(Detoursvcl::estiloEmUso(), "Escuro");
    Detoursvcl::SetTema("Windows");
    roteiro("dialogo Você não confirmou => Não\n");
    d = dialogo();
    escolhe(d, "Escuro");
    d->close();
    QApplication::processEvents();
    EXPECT_GT(ocorrencias(inst.transcricao(), kSairSemConfirmar), 0);
    EXPECT_TRUE(d && d->isVisible());
    if (d) {
        escolhe(d, "Windows");
        d->close();
    }
}

TEST_F(Temas, TemaDoUsuarioNaEntrada)
{
    struct Caso { int usuario; const char *gravado, *aplicado; bool logado; };
    for (const Caso &c : {Caso{1, "Escuro", "Escuro", false}, Caso{2, nullptr, "Windows", false},
                          Caso{1, "Inexistente", "Windows", true}, Caso{1, "", "Windows", false}}) {
        SCOPED_TRACE(c.gravado ? c.gravado : "(outro usuário)");
        WP_CODIGOUSUARIO = 1;
        if (c.gravado) Detoursvcl::GravaTemaUsuario(c.gravado);
        WP_CODIGOUSUARIO = c.usuario; // the second user never saw the first one's theme
        Detoursvcl::SetTema("AltoContraste");
        Detoursvcl::CarregaTemaUsuario();
        EXPECT_EQ(Detoursvcl::estiloEmUso(), c.aplicado);
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  c.aplicado == QLatin1String("Escuro") ? QColor(0x2D, 0x2D, 0x30)
                                                        : QApplication::style()->standardPalette().color(QPalette::Window));
        const QString log = leArquivo(inst.modulos() + "Temp/Logs/tavex.log");
        EXPECT_EQ(log.contains("Tema \"Inexistente\" do usuário desconhecido; aplicado o tema padrão Windows."), c.logado);
        QFile::remove(inst.modulos() + "Temp/Logs/tavex.log");
    }
}

TEST_F(Temas, EntradaDoMenuAbreODialogoModalEAplica)
{
    inst.roteiro("form TfrSelecionaTema preenche lbTemas=Escuro\n"
                 "form TfrSelecionaTema clica Button1\n");
    janela->OnClickMudarTema(); // returns when the dialog closes
    ASSERT_TRUE(QTest::qWaitFor([] { return Detoursvcl::estiloEmUso() == "Escuro"; }, 5000));
    EXPECT_EQ(Detoursvcl::temaDoUsuario(), "Escuro");
    QApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TfrSelecionaTema *>(w));
}

#include "test_temas.moc"
