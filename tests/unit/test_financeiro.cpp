// The finance system runs the installation's variant with only that variant's plug-in
// installed. Each suite runs in a process of its own (a loaded plug-in stays loaded):
// FinanceiroSoContabilidade without the service plug-in, FinanceiroSoServico without
// the accounting-office one.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "automacao.h"
#include "classestavexbase.h"
#include "externalutils.h"
#include "forms.h"
#include "instalacao_teste.h"
#include "publicas.h"
#include "tavex.h"

namespace {
class Financeiro : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
        WP_GRUPO_MASTER = true;
        QFile::remove(inst.modulos() + ausente());
        inst.roteiro("dialogo Não foi possível carregar => OK\n");
        janela = new TfrTavex;
    }
    void TearDown() override
    {
        delete janela;
        WP_GRUPO_MASTER = false;
        ExternalUtils::defineHandleQTX(0);
    }
    virtual QString ausente() const = 0;
    void variante(const char *valor) { inst.grava("edicao.ini", QByteArray("[Edicao]\nFinanceiro=") + valor + "\n"); }
    QString transcricao() const { return inst.transcricao(); }
    // The finance menu is on the window and its client record (shared by both variants) opens.
    void entraEAbreOCadastroDeClientes(const QString &formMenu)
    {
        ASSERT_TRUE(janela->CarregaSistema(tsFinanceiro)) << transcricao().toStdString();
        EXPECT_EQ(CLASSE_FINANCEIRO, formMenu);
        EXPECT_EQ(janela->Menu(), janela->menuPrincipal("mmFinanceiro"));
        QAction *clientes = nullptr;
        for (QAction *a : janela->barraMenu()->findChildren<QAction *>())
            if (a->objectName() == "frCadCliente_") clientes = a;
        ASSERT_TRUE(clientes);
        janela->FLancamento = nullptr;
        clientes->trigger();
        ASSERT_TRUE(janela->FLancamento);
        EXPECT_EQ(janela->FLancamento->objectName(), "frCadCliente");
        janela->FechaTelas();
    }
    // The chosen variant cannot load: the user is told why and the window keeps its menu.
    void recusado(const QString &trecho)
    {
        TMainMenu *antes = janela->Menu();
        EXPECT_FALSE(janela->CarregaSistema(tsFinanceiro));
        EXPECT_EQ(janela->Menu(), antes);
        EXPECT_TRUE(transcricao().contains("Não foi possível carregar o sistema FINANCEIRO.")) << transcricao().toStdString();
        EXPECT_TRUE(transcricao().contains(trecho)) << transcricao().toStdString();
    }

    InstalacaoTeste inst;
    TfrTavex *janela = nullptr;
};

class FinanceiroSoContabilidade : public Financeiro {
    QString ausente() const override { return "libFinanceiro.so"; }
};
class FinanceiroSoServico : public Financeiro {
    QString ausente() const override { return "libFinanceiroContabilidade.so"; }
};
}

TEST_F(FinanceiroSoContabilidade, VarianteDoEscritorioEhAPadrao)
{
    entraEAbreOCadastroDeClientes("TfrFinanceiroContabilidade");
    EXPECT_FALSE(TClassesTavexBase::GetClass("TfrFinanceiroServico"));
    variante(" Contabilidade ");
    entraEAbreOCadastroDeClientes("TfrFinanceiroContabilidade");
}

TEST_F(FinanceiroSoContabilidade, VarianteEscolhidaAusenteOuDesconhecidaEhAvisada)
{
    variante("servico");
    recusado("libFinanceiro.so");
    variante("servicos");
    recusado("A variante do financeiro \"servicos\"");
}

TEST_F(FinanceiroSoServico, VarianteDeServicoEscolhida)
{
    variante("Serviço");
    entraEAbreOCadastroDeClientes("TfrFinanceiroServico");
    EXPECT_FALSE(TClassesTavexBase::GetClass("TfrFinanceiroContabilidade"));
}

TEST_F(FinanceiroSoServico, SemConfiguracaoPedeAVarianteDoEscritorio)
{
    recusado("libFinanceiroContabilidade.so");
}
