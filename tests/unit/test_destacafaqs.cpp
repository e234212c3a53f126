// The FAQ highlights editor against the stand-in web service: highlighting and removing
// an article, the refusals, the preview on the main window's labels and the system codes.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "destacafaqsweb.h"
#include "faqs.h"
#include "instalacao_teste.h"
#include "packagesutil.h"
#include "publicas.h"
#include "servicoweb_teste.h"

// Googletest finds this overload through the argument's type, so it stands in the global
// namespace, where QString is declared. Failed comparisons then print readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Drives the editor as a user would, through its named widgets and button handlers. It owns the
// form and deletes it at the end. The cast gives null if another kind of form is created, so a
// test should check f before using it.
struct Editor {
    TfrDestacaFAQsWeb *f;
    explicit Editor(const TListaObj &rotulos = {})
        : f(dynamic_cast<TfrDestacaFAQsWeb *>(TPackagesUtil::CarregaFormParamsObj("TfrDestacaFAQsWeb", nullptr, rotulos)))
    {
    }
    ~Editor() { delete f; }
    // Gives null for a name that doesn't exist, and the callers use the result directly, so the
    // names must match the form's.
    template <class T> T *w(const char *nome) const { return f->findChild<T *>(QLatin1String(nome)); }
    // The statements travel while the window goes on; the test waits for the last answer.
    void espera() const { EXPECT_TRUE(QTest::qWaitFor([this] { return !f->ocupado(); }, 30000)); }
    void sistema(int codigo) const
    {
        w<QLineEdit>("edCODSIS")->setText(QString::number(codigo));
        // Setting the text from code doesn't emit editingFinished, so the signal is sent by hand
        // to make the form load that system.
        emit w<QLineEdit>("edCODSIS")->editingFinished();
        espera();
    }
    // Waits after the click, because the tree is brought up to date only when the service has
    // answered. Reading it earlier would show the old state.
    void inclui() const { f->btIncluirClick(); espera(); }
    void exclui() const { f->btExcluirClick(); espera(); }
    void visualiza() const { f->btVisualizarClick(); espera(); }
    void preenche(int posicao, int faq, QDate inicio, QDate fim) const
    {
        w<QSpinBox>("edORDEM")->setValue(posicao);
        w<QLineEdit>("edFAQID")->setText(QString::number(faq));
        w<QDateEdit>("edDATAINI")->setDate(inicio);
        w<QDateEdit>("edDATAFIM")->setDate(fim);
    }
    // The article nodes under a position: "<date node text> / <article node text>".
    QStringList nos(int posicao) const
    {
        QStringList r;
        // Positions count from 1 and tree items from 0. An index outside the tree gives null,
        // which the loop condition turns into an empty list.
        QTreeWidgetItem *raiz = w<QTreeWidget>("tvFAQsDestacados")->topLevelItem(posicao - 1);
        for (int i = 0; raiz && i < raiz->childCount(); ++i)
            for (int j = 0; j < raiz->child(i)->childCount(); ++j)
                r << raiz->child(i)->text(0) + " / " + raiz->child(i)->child(j)->text(0);
        return r;
    }
};

// Sets the global user code for the length of a scope. The old value is saved before the
// constructor's body runs and is put back even when an assertion leaves the test early.
struct Personalizacao {
    int anterior = WP_PERSONALIZACAO_CODIGO;
    explicit Personalizacao(int codigo) { WP_PERSONALIZACAO_CODIGO = codigo; }
    ~Personalizacao() { WP_PERSONALIZACAO_CODIGO = anterior; }
};

QString br(const QDate &d) { return d.toString("dd/MM/yyyy"); }
}

// Follows one position through its life: a first highlight, five refused ones, a second that
// overlaps in part, and the removal of the first. Each stage is checked in the tree or in the
// service's table, most of them in both.
TEST(DestacaFAQs, DestacaRecusaEExcluiNoServicoWeb)
{
    InstalacaoTeste inst;
    ServicoWebTeste servico;
    ASSERT_GT(servico.porta(), 0);
    servico.configura(inst);
    // Both questions have to be answered with Sim for the change to be made; the messages only
    // need an OK.
    inst.roteiro("dialogo Deseja destacar => Sim\ndialogo retirar o destaque => Sim\ndialogo .* => OK\n");
    Personalizacao quem(50);
    Editor e;
    ASSERT_TRUE(e.f);
    e.sistema(2);
    // The rows are stored under this web code and not under the 2 typed into the form, so the
    // queries below filter by it.
    const int web = TfrDestacaFAQsWeb::sistemaWebDoCodigo(2);
    ASSERT_GT(web, 0);
    ASSERT_EQ(e.w<QTreeWidget>("tvFAQsDestacados")->topLevelItemCount(), 4);
    EXPECT_EQ(e.w<QTreeWidget>("tvFAQsDestacados")->topLevelItem(3)->text(0), "Posição 4");
    EXPECT_TRUE(e.nos(2).isEmpty());

    const QDate ini = QDate::currentDate(), fim = ini.addDays(30);
    e.preenche(2, 101, ini, fim);
    e.inclui();
    EXPECT_EQ(e.nos(2), QStringList{br(ini) + " - " + br(fim) + " (Equipe Quarvel) / 101 - Como emitir a guia do FGTS?"});
    const auto linhas = servico.le(QStringLiteral("select faqId, dataInicial, dataFinal, ordem, codsis, QuemDestacou from ws_faq_destacado "
                                           "where codsis = %1").arg(web));
    ASSERT_EQ(linhas.size(), 1);
    // The dates are stored in ISO form although the tree shows day/month/year, and the user code
    // 50 set above comes back as text.
    EXPECT_EQ(linhas[0], (QVariantList{101, ini.toString(Qt::ISODate), fim.toString(Qt::ISODate), 2, web, "50"}));

    struct Recusa { int faq; QDate inicio, fim; QString aviso; };
    // The first three articles can't be highlighted at all. The last two are about the period: one
    // lies a day inside the existing one at both ends, the other is identical to it, and both are
    // refused though the article is a different one.
    for (const Recusa &r : {Recusa{104, ini, fim, "FAQ 104 não encontrado ou disponível apenas para funcionários QTX!"},
                            {105, ini, fim, "FAQ 105 não encontrado ou disponível apenas para funcionários QTX!"},
                            {999, ini, fim, "FAQ 999 não encontrado ou disponível apenas para funcionários QTX!"},
                            {102, ini.addDays(1), fim.addDays(-1), "Já existe um FAQ cadastrado nesse periodo e nessa posição"},
                            {102, ini, fim, "Já existe um FAQ cadastrado nesse periodo e nessa posição"}}) {
        e.preenche(2, r.faq, r.inicio, r.fim);
        e.inclui();
        EXPECT_TRUE(inst.transcricao().contains(r.aviso)) << r.aviso.toStdString();
    }
    // Still one row, so none of the refusals wrote anything before giving its message.
    EXPECT_EQ(servico.le(QStringLiteral("select count(*) from ws_faq_destacado where codsis = %1").arg(web)).value(0).value(0).toInt(), 1);
    // Only partly inside the existing period: accepted.
    e.preenche(2, 102, ini.addDays(10), fim.addDays(10));
    e.inclui();
    EXPECT_EQ(e.nos(2).size(), 2);
    EXPECT_TRUE(inst.transcricao().contains("FAQ destacado!"));

    // Selecting the first highlight fills the edits; "Excluir" removes just that row.
    QTreeWidget *arvore = e.w<QTreeWidget>("tvFAQsDestacados");
    // Goes from position 2 to its first period and then to the article below it. Only an article
    // node stands for a stored highlight.
    arvore->setCurrentItem(arvore->topLevelItem(1)->child(0)->child(0));
    EXPECT_GT(e.f->idSelecionado(), 0);
    EXPECT_TRUE(e.w<QPushButton>("btExcluir")->isEnabled());
    EXPECT_EQ(e.w<QLineEdit>("edFAQID")->text(), "101");
    e.exclui();
    // The overlapping highlight of article 102 stays, so the removal goes by the selected row and
    // not by the position.
    EXPECT_EQ(servico.le(QStringLiteral("select faqId from ws_faq_destacado where codsis = %1").arg(web)), (QList<QVariantList>{{102}}));
    EXPECT_EQ(e.nos(2).size(), 1);
    EXPECT_FALSE(e.w<QPushButton>("btExcluir")->isEnabled());
    arvore->setCurrentItem(arvore->topLevelItem(0));
    // A position node is not a highlight, so selecting it leaves no id that Excluir could act on.
    EXPECT_EQ(e.f->idSelecionado(), 0);
}

// Stops the service between two requests. A failed load keeps the tree that is already shown
// instead of emptying it, and a failed highlight is reported to the user.
TEST(DestacaFAQs, FalhaDoServicoNaoMudaAArvoreEAvisaNaInclusao)
{
    InstalacaoTeste inst;
    inst.roteiro("dialogo Deseja destacar => Sim\ndialogo .* => OK\n");
    auto servico = std::make_unique<ServicoWebTeste>();
    servico->configura(inst, 2000);
    Editor e;
    const QDate ini = QDate::currentDate();
    e.sistema(3);
    e.preenche(1, 103, ini, ini.addDays(5));
    e.inclui();
    ASSERT_EQ(e.nos(1).size(), 1);
    servico.reset(); // the service goes away
    // Asks for the same system again, this time without an answer, to see whether the earlier
    // contents survive.
    e.sistema(3);
    EXPECT_EQ(e.nos(1).size(), 1); // unchanged
    e.inclui();
    EXPECT_TRUE(inst.transcricao().contains("Não foi possível destacar o FAQ")) << inst.transcricao().toStdString();
}

TEST(DestacaFAQs, VisualizarMostraNaPosicaoEscolhida)
{
    InstalacaoTeste inst;
    ServicoWebTeste servico;
    servico.configura(inst);
    // Declared before the editor and therefore destroyed after it, so the plain pointers in lista
    // stay valid for as long as the form exists.
    QList<std::shared_ptr<QLabel>> rotulos;
    TListaObj lista;
    for (int i = 0; i < 4; ++i) {
        rotulos << std::make_shared<QLabel>();
        lista << rotulos.last().get();
    }
    Editor e(lista);
    e.preenche(3, 103, QDate::currentDate(), QDate::currentDate());
    e.visualiza();
    // Position 3 is the third label, index 2, and the preview writes straight into the label that
    // was handed to the form.
    EXPECT_EQ(rotulos[2]->text(), "FAQ 103 - Como conferir o balancete?");
    EXPECT_EQ(rotulos[2]->palette().color(QPalette::WindowText), QColor(Qt::red));
    // isHidden looks at the label's own state, whereas isVisible would also need its window to be
    // on the screen.
    EXPECT_FALSE(e.w<QLabel>("lbInfoFaq")->isHidden());
}

TEST(DestacaFAQs, CodigosDeSistemaParaOsCodigosWeb)
{
    struct Caso { int codigo; TTypeSistema tipo; };
    // Several codes share tsTavex, among them 0 and 25. The expected value is taken from
    // GetSistemaWeb, so the test fixes which system a code belongs to and not the web number
    // itself. Naming Caso in the first element gives the list its type.
    for (const Caso &c : {Caso{0, tsTavex}, {1, tsTavex}, {2, tsQuirel}, {10, tsProtocolos}, {11, tsTavex},
                          {12, tsTavex}, {13, tsTemporizador}, {15, tsImpostos}, {16, tsTavex}, {17, tsPonto},
                          {18, tsBI}, {25, tsTavex}})
        EXPECT_EQ(TfrDestacaFAQsWeb::sistemaWebDoCodigo(c.codigo), TUtil_FAQs::GetSistemaWeb(c.tipo)) << c.codigo;
}
