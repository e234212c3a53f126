// The bridge to the component library's exports: defaults before the library is
// loaded or when an export is missing, forwarding when it is there.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "automacao.h"
#include "classestavexbase.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "publicas.h"
#include "versao.h"

namespace EU = ExternalUtils;

namespace {
// Every getter's answer, as text, for a table comparison.
QStringList respostas()
{
    QStringList r;
    // padroes() is matched against this list by position, so the order of the groups and the count
    // in each one matter: 22 booleans, 9 integers, 2 dates and 10 texts. A getter added here needs
    // one more entry in the same group there.
    for (bool b : {EU::GetUltimoBackupCorrompido(), EU::getTarefasUsuario(), EU::getTarefasWeb(), EU::GetTemNovaVersao(),
                   EU::GetBaseAutoTestes(), EU::getArquivosPirex(), EU::getArquivosPirexErros(),
                   EU::getArquivosImpPirex(), EU::getPreviaRescPirexErro(), EU::getPreviaRescPirexProc(),
                   EU::getExtratoTRVProc(), EU::getExtratoCartaoCreditoProc(), EU::getDepreciaFaltanteProc(),
                   EU::getEventoseSocialProc(), EU::getTarefasAutomaticas(), EU::GetEmailFinanceiroVencendo(),
                   EU::getProcessosFenda(), EU::getExportacoesDashboard(), EU::GetTemNovaVersaoGerenciador(),
                   EU::IsGrupoMaster(), EU::getPossuiDCTFWEBNaoIntegrada(), EU::getPossuiAuditorFolha()})
        r << (b ? "true" : "false");
    for (int i : {EU::GetCodigoUsuario(), EU::GetCodigoUsuarioIntranet(), EU::GetPersonalizacao_Codigo(),
                  EU::getGrupoUsuario(), EU::GetSistema(), EU::getParticipantesInconsistentes(),
                  EU::getNotasInconsistentesPush(), EU::getProcessosErroPush(),
                  EU::getPossuiCertificadosVencendoOuVencidos()})
        r << QString::number(i);
    // Dates are reduced to valid or not, since an unset date is the default under test.
    r << (EU::GetUltimoBackup().isValid() ? "data" : "zero") << (EU::GetUltimaManutencao().isValid() ? "data" : "zero");
    // The brackets keep an empty answer visible in a failure message, as "[]".
    for (const QString &t : {EU::GetReferencia(), EU::GetUltimoBackupCorrompidoMsg(), EU::GetPersonalizacao(),
                             EU::GetPersonalizacao_Revenda(), EU::GetNomeUsuario(), EU::GetNomeCompletoUsuario(),
                             EU::getNotasMirant(), EU::getNotasMirantDirect(), EU::getJanelaCheck(),
                             EU::getPendenciaConfiguracaoRegionalTavex()})
        r << "[" + t + "]";
    return r;
}

QStringList padroes()
{
    QStringList r;
    for (int i = 0; i < 22; ++i) r << "false";
    for (int i = 0; i < 9; ++i) r << "0";
    r << "zero" << "zero";
    for (int i = 0; i < 10; ++i) r << "[]";
    return r;
}

class Ponte : public ::testing::Test {
protected:
    // Each value differs from the default of its type, so a getter that answers 0, false or ""
    // cannot be mistaken for one that read these globals.
    void SetUp() override
    {
        WP_CODIGOUSUARIO = 42;
        WP_NOMEUSUARIO = "fulano";
        WP_SISTEMA = 4;
        WP_GRUPO_MASTER = true;
    }
    // The handle outlives a single test, so it is cleared here to keep one test's library from
    // answering in the next.
    void TearDown() override { EU::defineHandleQTX(0); }
    InstalacaoTeste inst{false};
};
}

TEST_F(Ponte, SemBibliotecaTudoResponde0Padrao)
{
    EU::defineHandleQTX(0);
    EXPECT_FALSE(EU::HQTX());
    EXPECT_EQ(respostas(), padroes());
    // Without a library the text is lost and "" comes back, unlike the case of a loaded library
    // that lacks the export, which returns the text untouched.
    EXPECT_EQ(EU::FormataTextoPadraoQTX("TEXTO", true), "");
    EU::SetSistema(9);
    EU::SetNovaVersaoVisualizada();
    EU::SetJanelaCheck("Cascata");
    // SetSistema(9) had nobody to forward to, so the 4 from SetUp must survive.
    EXPECT_EQ(WP_SISTEMA, 4);
    auto privilegios = EU::getPrivilegios(nullptr);
    // Callers get an empty object and not null, even with no library.
    ASSERT_TRUE(privilegios);
    EXPECT_TRUE(privilegios->isEmpty());
    EXPECT_FALSE(EU::getReportMenu(2, 0));
}

TEST_F(Ponte, BibliotecaSemAsExportacoesRespondeOPadrao)
{
    EU::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteConnection.so"));
    // A handle that is set shows that the defaults below come from the missing exports and not
    // from a failed load.
    EXPECT_TRUE(EU::HQTX());
    EXPECT_EQ(respostas(), padroes());
    EXPECT_EQ(EU::FormataTextoPadraoQTX("TEXTO INALTERADO", true), "TEXTO INALTERADO");
    EXPECT_TRUE(EU::getPrivilegios(nullptr)->isEmpty());
}

TEST_F(Ponte, ComABibliotecaRepassaAsChamadas)
{
    EU::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
    EXPECT_EQ(EU::GetCodigoUsuario(), 42);
    EXPECT_EQ(EU::GetNomeUsuario(), "fulano");
    EXPECT_TRUE(EU::IsGrupoMaster());
    EU::SetSistema(3);
    // The setter must reach the program's own global through the library, not a private copy; the
    // getter then reads the same 3 back.
    EXPECT_EQ(WP_SISTEMA, 3);
    EXPECT_EQ(EU::GetSistema(), 3);
    EU::SetJanelaCheck("Cascata");
    EXPECT_EQ(EU::getJanelaCheck(), "Cascata");
    // With true, the letter after a full stop is raised too ("resumo" becomes "Resumo"); with
    // false, as in the next line, it stays as it was. The & is kept in its place.
    EXPECT_EQ(EU::FormataTextoPadraoQTX("RELATÓRIOS &GERAIS. resumo anual", true), "Relatórios &gerais. Resumo anual");
    EXPECT_EQ(EU::FormataTextoPadraoQTX("RELATÓRIOS. resumo", false), "Relatórios. resumo");
}

TEST_F(Ponte, NovaVersaoPeloArquivoDeVersao)
{
    // semBiblioteca is the answer expected with no library loaded. A null conteudo means no file
    // at all. Blank or equal versions give false; a Version with no VersionOld counts as different
    // and gives true.
    struct Caso { const char *conteudo; bool semBiblioteca; };
    const Caso casos[] = {
        {nullptr, false},
        {"[Version]\nVersion=\n[VersionOld]\nVersionOld=\n", false},
        {"[Version]\nVersion=2026.12\n[VersionOld]\nVersionOld=2026.12\n", false},
        {"[Version]\nVersion=2026.12\n[VersionOld]\nVersionOld=2026.11\n", true},
        {"[Version]\nVersion=2026.12\n", true},
    };
    for (const Caso &c : casos) {
        // Each case starts without the file, so a null conteudo really tests its absence.
        QFile::remove(inst.modulos() + "tavex.ver");
        if (c.conteudo) inst.grava("tavex.ver", c.conteudo);
        EU::defineHandleQTX(0);
        EXPECT_EQ(EU::GetNovaVersao(), c.semBiblioteca) << (c.conteudo ? c.conteudo : "(sem arquivo)");
    }
    // With the library loaded its own answer counts once the versions differ.
    EU::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
    // The file left by the last case has no VersionOld, so the versions still differ here and the
    // library gets to decide.
    EXPECT_TRUE(EU::GetNovaVersao());
    EU::SetNovaVersaoVisualizada();
    EXPECT_FALSE(EU::GetNovaVersao());
}

TEST_F(Ponte, EmpresaSemExportacaoAvisa)
{
    QTemporaryDir d;
    const QString transcricao = d.filePath("t.txt");
    // The variable must be set before recarrega(), which makes the dialog automation take up the
    // new path.
    qputenv("TAVEX_TRANSCRICAO", transcricao.toUtf8());
    TAutomacaoDialogos::instancia().recarrega();
    EU::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteConnection.so"));
    EU::SetEmpresaControl(nullptr);
    // Undone before the assertions, since a failing ASSERT leaves the test at once and later tests
    // would inherit a path in a deleted folder.
    qunsetenv("TAVEX_TRANSCRICAO");
    TAutomacaoDialogos::instancia().recarrega();
    QFile f(transcricao);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("\tnão\t"));
}

TEST(VersaoExecutavel, MarcaNaDivisaDosBlocosDeLeitura)
{
    // The file is read in blocks of 1 MB: the marker and its version may straddle a border.
    const QByteArray marca = "TAVEX-VERSAO:1.2.345";
    const int bloco = 1 << 20;
    QTemporaryDir pasta;
    // The marker has 20 bytes, 13 of them up to the colon. Starting at bloco - 21, it and its zero
    // byte just fill the first block; at bloco - 16 the border splits the version into "1.2" and
    // ".345"; at bloco - 5 it cuts the marker after "TAVEX"; at bloco everything lies in the
    // second block.
    for (const int inicio : {0, 100, bloco - int(marca.size()) - 1, bloco - 16, bloco - 15, bloco - 5, bloco, 3 * bloco - 9}) {
        QByteArray conteudo(inicio, 'x');
        // The zero byte ends the version; the y's after it must not show up in the answer.
        conteudo += marca + '\0' + QByteArray(200, 'y');
        QFile f(pasta.filePath("programa"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        EXPECT_EQ(getVersaoExecutavel(f.fileName()), "1.2.345") << inicio;
    }
    QFile vazio(pasta.filePath("vazio"));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    EXPECT_EQ(getVersaoExecutavel(vazio.fileName()), "");
}
