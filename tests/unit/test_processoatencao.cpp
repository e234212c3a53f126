// The attention dialog built from its JSON description, its answer, the order of its
// handlers and its refusals of bad input; the button and edit with closure events.
#include <QApplication>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

#include "classestavexbase.h"
#include "edit_unificado.h"
#include "excecoesargumento.h"
#include "instalacao_teste.h"
#include "packagesutil.h"
#include "processoatencao.h"
#include "sessao_teste.h"

namespace {
// A line wider than any dialog: the dialog keeps the width its screen gives it.
const QString kLinhaLonga = QString("palavra ").repeated(200).trimmed();

// Builds a dialog without showing it, so geometry can be read with no modal loop. The screen width
// must be set before constroi(), which sizes everything from it. p and c are locals that end with
// this function, so the dialog handed back must not reach for them again.
std::unique_ptr<TfrProcessoAtencao> monta(const QJsonObject &parametros, int larguraTela = 1920,
                                          TOnComponentCreate::Funcao aoCriar = {})
{
    auto d = std::make_unique<TfrProcessoAtencao>();
    TObjetoJSON p(parametros);
    TOnComponentCreate c(aoCriar);
    // The list has two entries even without a callback: an empty aoCriar becomes a null second
    // entry, while a list of one entry is refused (see "lista curta" below).
    d->SetListaObj({&p, aoCriar ? &c : nullptr});
    d->defineLarguraTela(larguraTela);
    d->constroi();
    return d;
}

// legendas and nomes are paired by position and must have the same length. The long default line
// makes the dialog take its full width for the screen, which the tests that check exact positions
// rely on.
QJsonObject botoes(const QStringList &legendas, const QStringList &nomes, const QString &linha = kLinhaLonga)
{
    return QJsonObject{{"Linhas", QJsonArray{linha}},
                       {"OptBotoes", true},
                       {"Botoes", QJsonArray::fromStringList(legendas)},
                       {"BotoesNomes", QJsonArray::fromStringList(nomes)}};
}

// Whether the object a handler captured still lives (globals: the handler's own captures may be gone).
bool g_capturaViva = false;
// Copy of g_capturaViva taken inside a handler just after it replaced itself: true means its
// captures outlived the replacement.
bool g_vivaAposTrocar = false;
// Captured through a shared_ptr, so the destructor runs once, when the last copy of the closure
// holding it is destroyed, and lowers the flag at that moment.
struct Sentinela {
    ~Sentinela() { g_capturaViva = false; }
};

// Clicks a button once the dialog's modal loop runs.
void clicaQuandoAberto(TfrProcessoAtencao *d, const QString &nome)
{
    // A zero timer fires only when an event loop runs, and here that is the loop of the modal call
    // made right after. With d as context, the click is dropped if the dialog dies first.
    QTimer::singleShot(0, d, [d, nome] {
        // ASSERT_TRUE leaves only this lambda: the click is skipped, but the test itself goes on.
        ASSERT_TRUE(d->isVisible());
        d->findChild<TButton_Unificado *>(nome)->click();
    });
}
}

// Checks buttons one by one against the description: name, caption, Tag, parent, width and
// position, then the height the dialog takes from them.
TEST(ProcessoAtencao, BotoesConstruidosDaDescricao)
{
    struct Caso {
        const char *nome;
        QStringList legendas, nomes;
        QList<int> esquerdas; // expected left of each button (empty: not checked)
    };
    // With the 960 pixel dialog the expected lefts fit a margin of 20 on each side, which leaves
    // 920. One button of 50: 20 + (920 - 50) / 2 = 455. Three columns of 306.67: 20 + 128 = 148,
    // then 306 and 613 further on, 454 and 761, fractions dropped. The wide captions have no
    // expected left because their width depends on the font.
    const Caso casos[] = {
        {"um botao centrado", {"A"}, {"btA"}, {455}},
        {"tres botoes em tres colunas", {"A", "B", "C"}, {"btA", "btB", "btC"}, {148, 454, 761}},
        {"legendas largas", {"Gerar as tarefas agora", "Ok"}, {"btGerar", "btOk"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = monta(botoes(c.legendas, c.nomes));
        // Half of the 1920 pixel screen that monta() assumes by default.
        EXPECT_EQ(d->width(), 960);
        // Must stop the test on a mismatch, since the loop below indexes FButtons by the number of
        // captions.
        ASSERT_EQ(d->FButtons.size(), c.legendas.size());
        for (int j = 0; j < c.legendas.size(); ++j) {
            TButton_Unificado *b = d->FButtons.at(j);
            EXPECT_EQ(b->objectName(), c.nomes.at(j));
            EXPECT_EQ(b->text(), c.legendas.at(j));
            // Tag counts from 1 and is also the answer the dialog gives for that button, which
            // keeps 0 free for closing without a button.
            EXPECT_EQ(b->Tag, j + 1);
            EXPECT_EQ(b->parentWidget(), d.get());
            const int texto = d->fontMetrics().horizontalAdvance(c.legendas.at(j));
            // Captions narrower than 30 pixels get a fixed 50; wider ones get their own width plus
            // 30. So 29 gives 50 and 30 gives 60. The text is measured with the dialog's font, so
            // the check holds for whatever font is installed.
            EXPECT_EQ(b->width(), texto < 30 ? 50 : texto + 30);
            if (!c.esquerdas.isEmpty()) {
                EXPECT_EQ(b->x(), c.esquerdas.at(j));
            }
            EXPECT_EQ(b->y(), d->FButtons.first()->y());
        }
        // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below
        // the buttons; 20 pixels of margin follow.
        EXPECT_EQ(d->height(), d->FButtons.first()->geometry().bottom() + 1 + 20);
        EXPECT_EQ(d->FHeader->text(), QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(d->FHeader->width(), d->width());
        EXPECT_EQ(d->edLogin, nullptr);
    }
}

// Walks through what decides the width: a short text, the limit taken from the screen, and a row
// of buttons that needs more than either.
TEST(ProcessoAtencao, LarguraDoDialogo)
{
    const QJsonObject semBotoes{{"Linhas", QJsonArray{"Oi"}}};
    auto curto = monta(semBotoes);
    ASSERT_EQ(curto->FLinhas.size(), 1);
    // Measured with the label's own font, which need not be the dialog's; 50 pixels are added
    // around the text.
    EXPECT_EQ(curto->width(), curto->FLinhas.first()->fontMetrics().horizontalAdvance("Oi") + 50);
    EXPECT_EQ(curto->FHeader->width(), curto->width());

    // A line too long to fit leaves the width to the screen: 1920 gives 960 and 1001 gives 500,
    // the half rounded down. At 3840 the result is 1347, well under the half of 1920, so halving
    // does not hold for wide screens.
    EXPECT_EQ(monta(QJsonObject{{"Linhas", QJsonArray{kLinhaLonga}}}, 1920)->width(), 960);
    EXPECT_EQ(monta(QJsonObject{{"Linhas", QJsonArray{kLinhaLonga}}}, 1001)->width(), 500);
    EXPECT_EQ(monta(QJsonObject{{"Linhas", QJsonArray{kLinhaLonga}}}, 3840)->width(), 1347);

    // Short lines and a row of buttons: the dialog widens until the buttons sit apart.
    auto estreito = monta(botoes({"Gerar", "Conferir antes", "Cancelar"}, {"a", "b", "c"}, "Oi"));
    int maior = 0;
    for (TButton_Unificado *b : estreito->FButtons) maior = qMax(maior, b->width());
    // Every column is as wide as the widest button plus 10, and 40 go to the margins. With a
    // widest button of 100 the dialog is 3 * 110 + 40 = 370 wide.
    EXPECT_EQ(estreito->width(), 3 * (maior + 10) + 40);
    for (int k = 1; k < 3; ++k)
        EXPECT_GE(estreito->FButtons.at(k)->x(), estreito->FButtons.at(k - 1)->geometry().right() + 10);
    // On a small screen the row may take more than half of it.
    auto telaPequena = monta(botoes({"Gerar as tarefas", "Conferir antes", "Cancelar tudo"}, {"a", "b", "c"}), 800);
    maior = 0;
    for (TButton_Unificado *b : telaPequena->FButtons) maior = qMax(maior, b->width());
    // Guards the check below: 400 is half of the 800 pixel screen, so the row must need more than
    // that to prove anything. The widest button has to reach 111 pixels, as 110 gives exactly 400.
    ASSERT_GT(3 * (maior + 10) + 40, 400);
    EXPECT_EQ(telaPequena->width(), 3 * (maior + 10) + 40);
}

// A description with neither option: only caption, header and lines are built.
TEST(ProcessoAtencao, LinhasELegenda)
{
    auto d = monta(QJsonObject{{"Caption", "Conferência"}, {"Linhas", QJsonArray{"Primeira", "Segunda"}}});
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Conferência"));
    ASSERT_EQ(d->FLinhas.size(), 2);
    // FLinhasParam holds the texts in the same order as the labels in FLinhas, so an index is
    // valid in both.
    ASSERT_EQ(d->FLinhasParam.size(), 2);
    EXPECT_EQ(d->FLinhasParam.at(1).FTexto, "Segunda");
    EXPECT_EQ(d->FLinhas.at(0)->x(), 20);
    // Lines are stacked with no gap: the second starts on the first row below the first.
    EXPECT_EQ(d->FLinhas.at(1)->y(), d->FLinhas.at(0)->geometry().bottom() + 1);
    EXPECT_EQ(d->FLinhas.at(0)->font().pointSize(), 8);
    EXPECT_TRUE(d->FLinhas.at(0)->wordWrap());
    EXPECT_TRUE(d->FButtons.isEmpty());
    EXPECT_EQ(d->edLogin, nullptr);
}

// Login form of the dialog: two edits in a fixed panel, inside a strip as wide as the dialog.
TEST(ProcessoAtencao, CaixaDeLogin)
{
    // Collects what the callback receives. The object name is already set when the callback runs,
    // so a handler can tell the two edits apart by it.
    QList<std::pair<TTipoProcessoAtencao, QString>> criados;
    auto d = monta(QJsonObject{{"Linhas", QJsonArray{kLinhaLonga}}, {"OptLogin", true}}, 1920,
                   [&](TTipoProcessoAtencao t, QWidget *w) { criados.append({t, w->objectName()}); });
    ASSERT_NE(d->edLogin, nullptr);
    ASSERT_NE(d->edSenha, nullptr);
    const QList<std::pair<TTipoProcessoAtencao, QString>> esperado{{tpaLoginIntranet, "edLogin"},
                                                                   {tpaLoginIntranet, "edSenha"}};
    // The user edit is announced before the password one, and both with the login type.
    EXPECT_EQ(criados, esperado);
    for (TEdit_Unificado *e : {d->edLogin, d->edSenha}) {
        EXPECT_EQ(e->x(), 80);
        EXPECT_EQ(e->width(), 100);
        EXPECT_EQ(e->maxLength(), 255);
        EXPECT_TRUE(e->text().isEmpty());
    }
    EXPECT_EQ(d->edLogin->y(), 11);
    EXPECT_EQ(d->edSenha->y(), 41);
    EXPECT_EQ(d->edLogin->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(d->edSenha->echoMode(), QLineEdit::Password);
    QWidget *painel = d->edLogin->parentWidget();
    // The panel ends 15 pixels below the password edit, whose top is 41. An edit 22 high would
    // give 41 + 22 + 15 = 78.
    EXPECT_EQ(painel->size(), QSize(250, 41 + d->edSenha->height() + 15));
    QWidget *centro = painel->parentWidget();
    EXPECT_EQ(centro->parentWidget(), d.get());
    EXPECT_EQ(centro->width(), d->width());
    // The panel is 250 wide, so 125 to the left of the middle centres it: 480 - 125 = 355.
    EXPECT_EQ(painel->pos(), QPoint(960 / 2 - 125, 0));
    EXPECT_EQ(d->height(), centro->geometry().bottom() + 1 + 20);
}

// When both options are set the buttons win and no login edit is created.
TEST(ProcessoAtencao, ComAsDuasOpcoesSoOsBotoes)
{
    QJsonObject p = botoes({"Sim"}, {"btSim"});
    p["OptLogin"] = true;
    int chamadas = 0;
    // The weights tell the calls apart: a message control adds 1 and anything else adds 100. A
    // final 1 therefore means one button announced and nothing for a login.
    auto d = monta(p, 1920, [&](TTipoProcessoAtencao t, QWidget *) { chamadas += t == tpaMensagem ? 1 : 100; });
    EXPECT_EQ(d->FButtons.size(), 1);
    EXPECT_EQ(d->edLogin, nullptr);
    EXPECT_EQ(d->findChild<TEdit_Unificado *>(), nullptr);
    EXPECT_EQ(chamadas, 1);
}

TEST(ProcessoAtencao, RespostaEOrdemDosTratadores)
{
    // The closure set by the callback runs after the answer is set; a handler the callback
    // put in place of the button's own is the one remembered. However it ends, the dialog
    // frees itself once closed.
    struct Caso {
        const char *nome;
        std::function<void(TfrProcessoAtencao *)> age;
        int resposta;
        QStringList ordem;
    };
    // The inner closure keeps only the pointer, which is enough because the names passed in are
    // string literals.
    auto clica = [](const char *botao) {
        return [botao](TfrProcessoAtencao *d) { d->findChild<TButton_Unificado *>(botao)->click(); };
    };
    // The expected text shows what a handler sees while it runs. "fechamento 2 2 botao" is Tag 2,
    // ModalResult already 2, and the button itself as sender. "proprio 3" shows the answer is also
    // set before a handler put in OnClick. Esc runs no handler and answers 0.
    const Caso casos[] = {
        {"fechamento do botao", clica("btConferir"), 2, {"fechamento 2 2 botao"}},
        {"tratador trocado", clica("btCancelar"), 3, {"proprio 3"}},
        {"Esc sai sem botao", [](TfrProcessoAtencao *d) { QTest::keyClick(d, Qt::Key_Escape); }, 0, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList ordem;
        // Declared before the dialog exists because the handlers capture it by reference. It is
        // still null while monta() runs the callback, so only the handlers, which run at the
        // click, may read it.
        QPointer<TfrProcessoAtencao> dialogo;
        // release() gives up ownership on purpose: the dialog frees itself after closing, and a
        // unique_ptr would delete it a second time.
        dialogo = monta(botoes({"Gerar", "Conferir", "Cancelar"}, {"btGerar", "btConferir", "btCancelar"}), 1920,
                        [&](TTipoProcessoAtencao, QWidget *w) {
                            auto *b = qobject_cast<TButton_Unificado *>(w);
                            // The callback can rely on Tag, which is set before the call. Only the
                            // third button gets its own OnClick; the other two keep the dialog's
                            // handler and add a closure.
                            if (b->Tag == 3) {
                                b->OnClick = [&](QObject *) {
                                    ordem << QStringLiteral("proprio %1").arg(dialogo->ModalResult());
                                };
                                return;
                            }
                            // b is captured by value because it is a local of the callback, gone
                            // by the time of the click. ordem and dialogo live in the loop body
                            // and outlast the dialog.
                            b->OnClickRefProc = [&, b](QObject *quem) {
                                ordem << QStringLiteral("fechamento %1 %2 %3")
                                             .arg(b->Tag)
                                             .arg(dialogo->ModalResult())
                                             .arg(quem == b ? "botao" : "outro");
                            };
                        })
                      .release();
        QList<int> respostas;
        QObject::connect(dialogo, &TfrProcessoAtencao::respondido, [&](int r) { respostas << r; });
        QTimer::singleShot(0, dialogo, [&] {
            ASSERT_TRUE(dialogo->isVisible());
            c.age(dialogo);
        });
        EXPECT_EQ(dialogo->exibe(), c.resposta);
        EXPECT_EQ(ordem, c.ordem);
        // One signal with the same value that exibe() returned, also when no button was used.
        EXPECT_EQ(respostas, QList<int>{c.resposta});
        EXPECT_FALSE(dialogo->isVisible());
        // The dialog is still alive right after exibe() returns, which is why it can be read
        // above. It goes only when events are processed again, and the QPointer turns null then.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogo; }, 5000));
    }
}

TEST(ProcessoAtencao, ShowModalDiretoLiberaODialogo)
{
    // A plug-in that shows the dialog itself does not keep it alive after the answer.
    QPointer<TfrProcessoAtencao> d = monta(botoes({"A", "B"}, {"btA", "btB"})).release();
    // Has to be scheduled first, since ShowModal() does not return until the dialog is answered.
    clicaQuandoAberto(d, "btB");
    EXPECT_EQ(d->ShowModal(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d; }, 5000));
}

TEST(ProcessoAtencao, DonoQueSaiDuranteODialogo)
{
    const QJsonObject p = botoes({"A", "B"}, {"btA", "btB"});
    {
        // An owner gone while the dialog is open takes it along: the answer is 0.
        auto *dono = new QObject;
        // The owner deletes the dialog as its QObject child, so no smart pointer may hold it here.
        QPointer<TfrProcessoAtencao> d = new TfrProcessoAtencao(dono);
        TObjetoJSON parametros(p);
        d->SetListaObj({&parametros, nullptr});
        // Fires inside the loop that exibe() runs. The dialog is destroyed while one of its own
        // methods is still on the stack, so that method must not read members once its loop ends.
        QTimer::singleShot(0, [dono] { delete dono; });
        EXPECT_EQ(d->exibe(), 0);
        EXPECT_FALSE(d);
    }
    {
        // The window the one-call form is placed on may go: the dialog is not its child.
        auto *janela = new QWidget;
        janela->resize(400, 300);
        janela->show();
        int visiveis = 0;
        // The window is deleted before the search. Were the dialog its child, it would go as well,
        // none would be found and visiveis would stay 0.
        QTimer::singleShot(0, [&] {
            delete janela;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TfrProcessoAtencao *>(w); d && d->isVisible()) {
                    ++visiveis;
                    d->findChild<TButton_Unificado *>("btB")->click();
                }
        });
        // The answer 2 is the Tag of btB, so the click went through after the window was gone.
        EXPECT_EQ(TfrProcessoAtencao::exibe(QString::fromUtf8(QJsonDocument(p).toJson()), {}, janela), 2);
        EXPECT_EQ(visiveis, 1);
    }
}

// Takes both limits at once, the worst case for height.
TEST(ProcessoAtencao, MuitasLinhasCabemNaTela)
{
    // The most lines of the longest length: the dialog stays on the screen, the lines scroll
    // and the buttons are reachable.
    QJsonArray linhas;
    // "texto " has 6 characters, so 2000 / 6 = 333 repetitions give 1998, the longest line of
    // whole words within the limit.
    for (int i = 0; i < TfrProcessoAtencao::kMaximoLinhas; ++i)
        linhas.append(QString("texto ").repeated(TfrProcessoAtencao::kMaximoCaracteresLinha / 6));
    QJsonObject p = botoes({"Sim", "Não"}, {"btSim", "btNao"});
    p["Linhas"] = linhas;
    auto d = monta(p, 0);
    const QRect livre = d->screen()->availableGeometry();
    EXPECT_LE(d->height(), livre.height());
    // Checks position as well as size: a dialog that is small enough could still hang over an
    // edge.
    EXPECT_TRUE(livre.contains(d->geometry())) << d->geometry().height();
    auto *area = d->findChild<QScrollArea *>("scLinhas");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(d->FLinhas.first()->parentWidget(), area->widget());
    // Content taller than its viewport is what makes the area scroll. The buttons stay outside it,
    // so they remain visible wherever the lines are scrolled to.
    EXPECT_GT(area->widget()->height(), area->height());
    for (TButton_Unificado *b : d->FButtons) {
        EXPECT_TRUE(d->rect().contains(b->geometry()));
        EXPECT_GE(b->y(), area->geometry().bottom());
    }

    // Few lines keep the plain layout.
    EXPECT_EQ(monta(botoes({"Sim"}, {"btSim"}), 0)->findChild<QScrollArea *>(), nullptr);
}

TEST(ProcessoAtencao, ExibeDoTextoJSON)
{
    QPointer<TfrProcessoAtencao> visto;
    // The dialog does not exist yet, as the one-call form creates it inside, so it has to be found
    // among the top-level windows once its loop runs.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TfrProcessoAtencao *>(w); d && d->isVisible()) {
                visto = d;
                d->findChild<TButton_Unificado *>("btB")->click();
            }
    });
    const int r = TfrProcessoAtencao::exibe(
        R"({"Linhas": ["Escolha"], "OptBotoes": true, "Botoes": ["A", "B"], "BotoesNomes": ["btA", "btB"]})");
    EXPECT_EQ(r, 2);
    EXPECT_FALSE(visto); // the dialog of the one-call form is freed
}

// Each case prepares a dialog in one wrong way and expects one exception class and message, with
// the dialog left unbuilt.
TEST(ProcessoAtencao, EntradaRuimDaUmErroClaro)
{
    QJsonArray mil;
    QJsonArray milNomes;
    for (int i = 0; i < 1000; ++i) mil.append(QString::number(i)), milNomes.append(QStringLiteral("b%1").arg(i));
    QJsonArray largas;
    QJsonArray largasNomes;
    // Twenty captions are exactly the accepted count, so the refusal must come from their width
    // and not from their number.
    for (int i = 0; i < 20; ++i)
        largas.append(QString("Legenda muito comprida %1").arg(i)), largasNomes.append(QStringLiteral("b%1").arg(i));

    struct Caso {
        const char *nome;
        std::function<void(TfrProcessoAtencao &)> prepara;
        QString classe, mensagem;
    };
    // The text is parsed when the closure runs, inside the try of the loop below, so a parse error
    // is caught like the others.
    auto comTexto = [](const QString &json) {
        return [json](TfrProcessoAtencao &d) {
            TObjetoJSON p(TObjetoJSON::objetoDoTexto(json));
            d.SetListaObj({&p, nullptr});
        };
    };
    // The callback is never called when a parameter is wrong, even for the controls before it.
    int chamadas = 0;
    // The closure owns a copy of the description, but p and c end when it returns, before exibe()
    // is called. The dialog therefore cannot depend on the objects given to SetListaObj outliving
    // that call.
    auto com = [&chamadas](const QJsonObject &o) {
        return [o, &chamadas](TfrProcessoAtencao &d) {
            TObjetoJSON p(o);
            TOnComponentCreate c([&chamadas](TTipoProcessoAtencao, QWidget *) { ++chamadas; });
            d.SetListaObj({&p, &c});
        };
    };
    const QString kNomes = "TfrProcessoAtencao.FormShow.internalPaintButtons: nomes de botões não informados!";
    QJsonArray linhasDemais;
    // The <= adds one line more than the limit, 101 in all.
    for (int i = 0; i <= TfrProcessoAtencao::kMaximoLinhas; ++i) linhasDemais.append("linha");
    const Caso casos[] = {
        {"texto que nao e JSON", comTexto("{\"Linhas\": [\"a\""), "EInvalidArgument",
         "Os parâmetros informados não são um texto JSON válido (erro na posição 15)."},
        {"JSON que nao e objeto", comTexto("[1, 2]"), "EInvalidArgument", "Os parâmetros informados não são um objeto JSON."},
        {"lista curta",
         [](TfrProcessoAtencao &d) {
             TObjetoJSON p;
             d.SetListaObj({&p});
         },
         "EAssertionFailed", "TfrProcessoAtencao.setListaObj: lista de parâmetros com tamanho inválido!"},
        {"primeiro nao e objeto JSON",
         [](TfrProcessoAtencao &d) {
             QObject o;
             d.SetListaObj({&o, nullptr});
         },
         "EAssertionFailed", "TfrProcessoAtencao.setListaObj: não é um objeto JSON!"},
        {"segundo nao e o callback",
         [](TfrProcessoAtencao &d) {
             // The first entry is valid here, so only the type of the second can be refused. A
             // null second entry is accepted; an object of another type is not.
             TObjetoJSON p;
             QObject o;
             d.SetListaObj({&p, &o});
         },
         "EInvalidArgument", "TfrProcessoAtencao.setListaObj: o segundo parâmetro não é um TOnComponentCreate!"},
        {"sem parametros", [](TfrProcessoAtencao &) {}, "EAssertionFailed",
         "TfrProcessoAtencao.FormShow: parâmetros não informados na criação da tela!"},
        {"sem BotoesNomes", com({{"OptBotoes", true}, {"Botoes", QJsonArray{"A"}}}), "EAssertionFailed", kNomes},
        {"sem Botoes", com({{"OptBotoes", true}, {"BotoesNomes", QJsonArray{"a"}}}), "EAssertionFailed", kNomes},
        {"contagens diferentes",
         com({{"OptBotoes", true}, {"Botoes", QJsonArray{"A", "B"}}, {"BotoesNomes", QJsonArray{"a"}}}),
         "EAssertionFailed", kNomes},
        {"linha que nao e texto", com({{"Linhas", QJsonArray{"a", 1}}}), "EInvalidArgument",
         "Tipo de linha informado não é um JSONString!"},
        {"botao que nao e texto",
         com({{"OptBotoes", true}, {"Botoes", QJsonArray{"A", QJsonArray{}}}, {"BotoesNomes", QJsonArray{"a", "b"}}}),
         "EInvalidArgument", "Tipo de botão informado não é um JSONString!"},
        {"nome que nao e texto",
         com({{"OptBotoes", true}, {"Botoes", QJsonArray{"A"}}, {"BotoesNomes", QJsonArray{7}}}), "EInvalidArgument",
         "Nome de botão informado não é um JSONString!"},
        {"mil botoes", com({{"OptBotoes", true}, {"Botoes", mil}, {"BotoesNomes", milNomes}}), "EInvalidArgument",
         "O diálogo de atenção aceita no máximo 20 botões; foram informados 1000."},
        {"botoes que nao cabem", com({{"OptBotoes", true}, {"Botoes", largas}, {"BotoesNomes", largasNomes}}),
         "EInvalidArgument", "Os botões informados não cabem na largura do diálogo de atenção."},
        {"linhas demais", com({{"Linhas", linhasDemais}}), "EInvalidArgument",
         "O diálogo de atenção aceita no máximo 100 linhas; foram informadas 101."},
        {"linha longa demais", com({{"Linhas", QJsonArray{"a", QString(2001, 'x')}}}), "EInvalidArgument",
         "A linha 2 do diálogo de atenção tem 2001 caracteres; o máximo é 2000 por linha."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        chamadas = 0;
        // A dialog on the stack works only because these cases fail before it is shown: one that
        // is shown and closed frees itself.
        TfrProcessoAtencao d;
        d.defineLarguraTela(1920);
        QString classe, mensagem;
        // If nothing is thrown, classe and mensagem stay empty and the comparisons below fail, so
        // a missing refusal is noticed.
        try {
            c.prepara(d);
            d.exibe();
        } catch (const Exception &e) {
            classe = e.ClassName();
            mensagem = e.Message();
        }
        EXPECT_EQ(classe.toStdString(), c.classe.toStdString());
        EXPECT_EQ(mensagem.toStdString(), c.mensagem.toStdString());
        // Nothing was built, nothing shown, no callback made.
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.FHeader, nullptr);
        EXPECT_TRUE(d.FButtons.isEmpty());
        EXPECT_EQ(chamadas, 0);
    }
}

// Opens the dialog through its class name, as plug-ins do, and follows it until it frees itself.
TEST(ProcessoAtencao, AbertoPeloNomeMostraOsControlesEResponde)
{
    InstalacaoTeste inst(false);
    entraComoMaster(inst);
    TObjetoJSON p(botoes({"A", "B"}, {"btA", "btB"}, "Escolha"));
    QStringList fechamentos;
    TOnComponentCreate aoCriar([&](TTipoProcessoAtencao, QWidget *w) {
        qobject_cast<TButton_Unificado *>(w)->OnClickRefProc = [&, w](QObject *) { fechamentos << w->objectName(); };
    });
    // Returns with the dialog already on screen instead of waiting for the answer. That is why the
    // test can look at the controls and click directly, without a timer.
    QPointer<TForm> f = TPackagesUtil::CarregaFormParamsObj("TfrProcessoAtencao", nullptr, {&p, &aoCriar});
    auto *d = qobject_cast<TfrProcessoAtencao *>(f.data());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    QList<QWidget *> controles{d->FHeader};
    for (QLabel *l : d->FLinhas) controles << l;
    for (TButton_Unificado *b : d->FButtons) controles << b;
    // One header, one line and two buttons. The count keeps the loop below from passing on an
    // empty list.
    ASSERT_EQ(controles.size(), 4);
    for (QWidget *w : controles) EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();

    QList<int> respostas;
    QObject::connect(d, &TfrProcessoAtencao::respondido, [&](int r) { respostas << r; });
    d->findChild<TButton_Unificado *>("btB")->click();
    // The signal and the closure have both run by the time click() returns; only the release of
    // the form waits for the event loop.
    EXPECT_EQ(respostas, QList<int>{2});
    EXPECT_EQ(fechamentos, QStringList{"btB"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 5000));
    saiDoMaster();
}

TEST(ProcessoAtencao, AbertoPeloNomeComParametrosRuins)
{
    InstalacaoTeste inst(false);
    entraComoMaster(inst, "dialogo .* => OK\n");
    // Lets pending events run first, then counts the dialogs that still exist, visible or not.
    auto restantes = [] {
        QApplication::processEvents();
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) n += qobject_cast<TfrProcessoAtencao *>(w) != nullptr;
        return n;
    };
    // Bad parameters reach whoever hands them over, and no dialog stays behind.
    TObjetoJSON p(QJsonObject{{"OptBotoes", true}, {"Botoes", QJsonArray{"A"}}});
    QString erro;
    try {
        // BotoesNomes is missing, so the call must throw to its caller and leave no half-made
        // dialog.
        TPackagesUtil::CarregaFormParamsObj("TfrProcessoAtencao", nullptr, {&p, nullptr});
    } catch (const EAssertionFailed &e) {
        erro = e.Message();
    }
    EXPECT_TRUE(erro.contains("nomes de botões não informados")) << erro.toStdString();
    EXPECT_EQ(restantes(), 0);

    // Opened by name with no parameters at all: the user is told and the dialog goes.
    QPointer<TForm> f = TPackagesUtil::CarregaForm(nullptr, "TfrProcessoAtencao");
    // Without parameters the call does not throw: the form comes back alive, then the failure goes
    // to the transcript and the form disappears.
    ASSERT_TRUE(f) << inst.transcricao().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 10000));
    EXPECT_TRUE(inst.transcricao().contains("parâmetros não informados")) << inst.transcricao().toStdString();
    EXPECT_EQ(restantes(), 0);
    saiDoMaster();
}

TEST(ControlesUnificados, TratadorQueSeTrocaTerminaDeRodar)
{
    // A handler that replaces itself while it runs keeps what it captured until it returns.
    TButton_Unificado b;
    TEdit_Unificado e;
    // tratador points at the handler field itself, so one loop can replace and fire any of the
    // four.
    struct Caso {
        const char *nome;
        TNotifyERefProc *tratador;
        std::function<void()> dispara;
    };
    const Caso casos[] = {
        {"OnClick", &b.OnClick, [&] { b.click(); }},
        {"OnClickRefProc", &b.OnClickRefProc, [&] { b.click(); }},
        {"OnExit", &e.OnExit, [&] { QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason); QApplication::sendEvent(&e, &sai); }},
        {"OnExitRefProc", &e.OnExitRefProc, [&] { QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason); QApplication::sendEvent(&e, &sai); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Must be put back after the case. OnClick holds the button's own handler, which is what
        // runs OnClickRefProc; left empty by the first case, it would keep the second from firing.
        const TNotifyERefProc original = *c.tratador;
        g_capturaViva = true;
        g_vivaAposTrocar = false;
        auto sentinela = std::make_shared<Sentinela>();
        // The handler uses this captured pointer before it replaces itself and only globals
        // afterwards, so a failure shows as a false flag and not as a read of freed captures.
        TNotifyERefProc *tratador = c.tratador;
        *tratador = [sentinela, tratador](QObject *) {
            *tratador = {};
            g_vivaAposTrocar = g_capturaViva;
        };
        // Drops the test's own reference. From here only the stored closure and its copies keep
        // the sentinel alive, so the flag falls exactly when the last of them goes.
        sentinela.reset();
        c.dispara();
        EXPECT_TRUE(g_vivaAposTrocar);
        EXPECT_FALSE(g_capturaViva); // released once the handler returned
        *c.tratador = original;
    }
}

// OnClick holds a default handler that runs OnClickRefProc, so putting another handler there cuts
// the closure off.
TEST(BotaoUnificado, FechamentoEmCadaCliqueAteOTratadorSerTrocado)
{
    TButton_Unificado b;
    QList<QObject *> remetentes;
    b.OnClickRefProc = [&](QObject *quem) { remetentes << quem; };
    for (int i = 0; i < 3; ++i) QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(remetentes, (QList<QObject *>{&b, &b, &b}));

    int trocado = 0;
    b.OnClick = [&](QObject *) { ++trocado; };
    b.click();
    b.click();
    EXPECT_EQ(trocado, 2);
    // Still the three mouse clicks: the two clicks after OnClick was replaced did not reach the
    // closure.
    EXPECT_EQ(remetentes.size(), 3);

    // A handler that still calls the button's own passes the click on.
    b.OnClick = [&b](QObject *quem) { b.internalOnClick(quem); };
    b.click();
    EXPECT_EQ(remetentes.size(), 4);
}

TEST(EditUnificado, FechamentoAoSairDoCampo)
{
    TEdit_Unificado e;
    int saidas = 0;
    // Adds 1 for the edit as sender and 100 for any other, so a wrong sender cannot look like a
    // right count.
    e.OnExitRefProc = [&](QObject *quem) { saidas += quem == &e ? 1 : 100; };
    // Tab and mouse mean the user moved to another field. A change of window or an open popup
    // takes the focus only for a while, so these do not count as leaving.
    const std::pair<Qt::FocusReason, int> casos[] = {
        {Qt::TabFocusReason, 1}, {Qt::MouseFocusReason, 1}, {Qt::ActiveWindowFocusReason, 0}, {Qt::PopupFocusReason, 0}};
    for (const auto &[motivo, esperado] : casos) {
        SCOPED_TRACE(int(motivo));
        saidas = 0;
        QFocusEvent sai(QEvent::FocusOut, motivo);
        // sendEvent() delivers at once, so no window has to be shown or really lose the focus.
        QApplication::sendEvent(&e, &sai);
        EXPECT_EQ(saidas, esperado);
    }
    int trocado = 0;
    // As with the button, a handler assigned here replaces the one that runs OnExitRefProc, hence
    // no exit counted below.
    e.OnExit = [&](QObject *) { ++trocado; };
    saidas = 0;
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&e, &sai);
    EXPECT_EQ(trocado, 1);
    EXPECT_EQ(saidas, 0);
}

TEST(ProcessoAtencao, TelaDeDemonstracaoMostraOBotaoPressionado)
{
    InstalacaoTeste inst(false);
    entraComoMaster(inst);
    // The library has to be loaded first, because the form opened by name on the next line comes
    // from it.
    ASSERT_NE(TClassesTavexBase::LoadPackage("libControles.so"), HMODULE_QTX(0));
    QPointer<TForm> tela = TPackagesUtil::CarregaForm(nullptr, "TfrDemoAtencao");
    ASSERT_TRUE(tela);
    // Scheduled before the click on btAbrir, which does not return until the dialog it opens is
    // answered.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TfrProcessoAtencao *>(w); d && d->isVisible()) {
                EXPECT_EQ(d->FButtons.size(), 3);
                d->findChild<TButton_Unificado *>("btConferir")->click();
            }
    });
    tela->findChild<QPushButton *>("btAbrir")->click();
    EXPECT_EQ(tela->findChild<QLabel *>("lbResultado")->text(), QStringLiteral("Botão pressionado: 2 (Conferir antes)"));
    // The form is deleted by hand before the session ends; QPointer only watches and owns nothing.
    delete tela.data();
    saiDoMaster();
}
