// Menu definitions as data: the parser's rules and the demo plug-ins' definitions.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "definicaomenu.h"
#include "excecoes.h"
#include "instalacao_teste.h"
#include "menus.h"

TEST(DefinicaoMenu, MontaArvoreComAtributos)
{
    TMainMenu m;
    // Two spaces of indent make one level: frTabelaINSS_, four spaces in, hangs under unTabelas,
    // which hangs under unCadastros.
    TDefinicaoMenu::carrega(&m, "# comentário\n"
                                "unCadastros | &Cadastros\n"
                                "  frCadEmpresa_ | Empresas | shortcut=Ctrl+E\n"
                                "  N1 | -\n"
                                "  unTabelas | Tabelas\n"
                                "    frTabelaINSS_ | Tabela do INSS | tag=-1, hidden\n"
                                "unJanelas | &Janelas\n"
                                "  mmCascata_ | Cascata | radio, autocheck, group=9, disabled\n");
    TMenuItem *raiz = m.Items();
    ASSERT_EQ(raiz->Count(), 2);
    TMenuItem *cad = raiz->Items(0);
    EXPECT_EQ(cad->Name(), "unCadastros");
    EXPECT_EQ(cad->Caption, "&Cadastros");
    // The separator N1 counts as a child, while frTabelaINSS_ does not, being one level further
    // down.
    ASSERT_EQ(cad->Count(), 3);
    EXPECT_EQ(cad->Items(0)->ShortCut, QKeySequence("Ctrl+E"));
    EXPECT_TRUE(cad->Items(1)->IsLine());
    // The upper-case name is deliberate: Find has to ignore case and reach an entry two levels
    // below the root.
    TMenuItem *inss = m.Items()->Find("FRTABELAINSS_");
    ASSERT_TRUE(inss);
    EXPECT_EQ(inss->Tag, -1);
    EXPECT_FALSE(inss->Visible);
    EXPECT_EQ(inss->Parent()->Name(), "unTabelas");
    // The caption was defined as "&Janelas", so this match depends on FindCaption ignoring both
    // the accelerator mark and the case.
    TMenuItem *cascata = raiz->FindCaption("janelas")->Items(0);
    EXPECT_TRUE(cascata->RadioItem && cascata->AutoCheck && !cascata->Enabled);
    EXPECT_EQ(cascata->GroupIndex, 9);
    // Every level and the separator are counted: 2 at the top, 3 under unCadastros, 1 under
    // unTabelas and 1 under unJanelas.
    EXPECT_EQ(m.totalEntradas(), 7);
}

TEST(DefinicaoMenu, RecusaTextoMalFormadoIndicandoALinha)
{
    struct Caso { const char *texto; const char *trecho; };
    // Line numbers in the messages start at 1. Three spaces are no whole level; four spaces right
    // below a top entry are two levels at once, so they break a different rule. A blank caption is
    // refused like a missing separator.
    const Caso casos[] = {
        {"a | A\n   b | B\n", "linha 2: recuo deve ser múltiplo"},
        {"a | A\n    b | B\n", "linha 2: recuo salta um nível"},
        {"a | A\nb\n", "linha 2: esperado"},
        {"a |  \n", "linha 1: esperado"},
        {"a | A | cor=azul\n", "atributo desconhecido \"cor\""},
        {"a | A | tag=x\n", "valor inválido"},
    };
    for (const Caso &c : casos) {
        TMainMenu m;
        try {
            TDefinicaoMenu::carrega(&m, QString::fromUtf8(c.texto));
            ADD_FAILURE() << "accepted: " << c.texto;
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.trecho))) << e.Message().toStdString();
        }
    }
}

// A definition file is read once while it stays as it was; a changed file is read again.
TEST(DefinicaoMenu, ArquivoAlteradoLidoDeNovo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("TfrTeste.menu");
    // The time is set in a second opening, after the write has been closed, so that flushing the
    // text cannot replace it. ReadWrite keeps the content just written.
    auto grava = [&](const QByteArray &texto, const QDateTime &quando) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    };
    // Each call fills a new menu, so the names come from this load alone, parents before their
    // children.
    auto nomes = [&] {
        TMainMenu m;
        TDefinicaoMenu::carregaArquivo(&m, arquivo);
        QStringList r;
        TDefinicaoMenu::percorre(&m, [&](const TMenuItem *i, const QString &) { r << i->Name(); });
        return r;
    };
    const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
    grava("unA | A\n  frUm_ | Um\n", ontem);
    EXPECT_EQ(nomes(), (QStringList{"unA", "frUm_"}));
    EXPECT_EQ(nomes(), (QStringList{"unA", "frUm_"}));
    // The time stays equal on purpose: only the size tells this version from the one before.
    grava("unA | A\n  frUm_ | Um\n  frDois_ | Dois\n", ontem); // another size
    EXPECT_EQ(nomes(), (QStringList{"unA", "frUm_", "frDois_"}));
    // Dois and Tres have the same length, so here only the time, 60 seconds later, gives the
    // change away.
    grava("unB | B\n  frUm_ | Um\n  frTres_ | Tres\n", ontem.addSecs(60)); // the same size, later
    EXPECT_EQ(nomes(), (QStringList{"unB", "frUm_", "frTres_"}));
}

TEST(DefinicaoMenu, RadioMarcaSoUmDoGrupo)
{
    TMainMenu m;
    TDefinicaoMenu::carrega(&m, "j | &Janelas\n  a | A | radio, autocheck, group=9\n  b | B | radio, autocheck, group=9\n");
    TMenuItem *j = m.Items()->Items(0);
    // The order matters: the second click has to take away a mark that the first one set.
    j->Items(0)->Click();
    j->Items(1)->Click();
    EXPECT_FALSE(j->Items(0)->Checked);
    EXPECT_TRUE(j->Items(1)->Checked);
}

TEST(DefinicaoMenu, MenusDosSistemasSeguemAConvencao)
{
    const QDir pasta(InstalacaoTeste::pastaFontes() + "/modules/menus");
    const QStringList arquivos = pasta.entryList({"*.menu"});
    // Without this an empty or misplaced folder would skip the checks in the loop.
    ASSERT_GE(arquivos.size(), 3);
    int total = 0;
    for (const QString &a : arquivos) {
        TMainMenu m;
        TDefinicaoMenu::carregaArquivo(&m, pasta.filePath(a));
        total += m.totalEntradas();
        TMenuItem *janelas = m.Items()->FindCaption("&Janelas");
        ASSERT_TRUE(janelas) << a.toStdString();
        for (const char *c : {"Maximizar", "Horizontal", "Vertical", "Cascata", "Padrão"})
            EXPECT_TRUE(janelas->FindCaption(QString::fromUtf8(c))) << a.toStdString() << " " << c;
        EXPECT_TRUE(m.Items()->Find("unRelatorios")) << a.toStdString();
        EXPECT_TRUE(m.Items()->Find("unConsultas")) << a.toStdString();
    }
    // The minimum is for all the files together, not for each one.
    EXPECT_GE(total, 2000);
}
