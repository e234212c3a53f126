// Sign-in hardening: every refusal costs one hash at today's cost, stored costs are
// raised and bounded, failures back off without freezing the dialog, and the typed
// user name never reaches the log.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "gravalog.h"
#include "instalacao_teste.h"
#include "senha.h"
#include "senhausuario.h"
#include "sqlmgr.h"
#include "tentativasentrada.h"

namespace {
void guardaSenha(int codigo, const QString &hash)
{
    TSQLMGRDoPool q;
    q->setSQL("UPDATE TUSUARIO SET BDSENUSU = :s WHERE BDCODUSU = :c");
    q->bind("s", hash);
    q->bind("c", codigo);
    q->ExecSQL();
}

QString senhaGuardada(int codigo)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDSENUSU FROM TUSUARIO WHERE BDCODUSU = :c");
    q->bind("c", codigo);
    q->Open();
    return q->FN("BDSENUSU").toString();
}

QString leLog(const QString &pasta)
{
    QFile f(pasta + "/tavex.log");
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
}

TEST(Entrada, TodaRecusaCustaUmHashNoCustoAtual)
{
    InstalacaoTeste inst;
    struct Caso { const char *usuario, *senha; int codigo; };
    const Caso casos[] = {{"demo", "demo", 1}, {"demo", "errada", 0}, {"ninguem", "demo", 0}, {"' OR 1=1 --", "x", 0}};
    for (const Caso &c : casos) {
        QString erro;
        const qint64 antes = TSenhaQTX::iteracoesDerivadas();
        EXPECT_EQ(TfrSenhaUsuario::autentica(c.usuario, c.senha, &erro), c.codigo) << c.usuario;
        EXPECT_EQ(TSenhaQTX::iteracoesDerivadas() - antes, TSenhaQTX::kIteracoes) << c.usuario;
    }
}

TEST(Entrada, CustoGuardadoSobeNaEntradaEAcimaDoLimiteERecusado)
{
    InstalacaoTeste inst;
    TGravaLogArquivoTXT::PastaPadrao = inst.raiz() + "/log";
    QString erro;
    // An older, cheaper hash: a wrong password leaves it, the right one replaces it.
    const QString antiga = TSenhaQTX::gera("demo", 1000);
    guardaSenha(1, antiga);
    EXPECT_EQ(TfrSenhaUsuario::autentica("demo", "errada", &erro), 0);
    EXPECT_EQ(senhaGuardada(1), antiga);
    EXPECT_EQ(TfrSenhaUsuario::autentica("demo", "demo", &erro), 1);
    const QString nova = senhaGuardada(1);
    EXPECT_TRUE(nova.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(TSenhaQTX::kIteracoes))) << nova.toStdString();
    EXPECT_TRUE(TSenhaQTX::confere("demo", nova));
    EXPECT_FALSE(TSenhaQTX::precisaRefazer(nova));

    // A cost far above the maximum is damage: refused at the ordinary cost, and logged.
    const QStringList partes = nova.split('$');
    guardaSenha(1, QStringList{partes[0], "2000000000", partes[2], partes[3]}.join('$'));
    const qint64 antes = TSenhaQTX::iteracoesDerivadas();
    EXPECT_EQ(TfrSenhaUsuario::autentica("demo", "demo", &erro), 0);
    EXPECT_EQ(erro, "Usuário ou senha inválidos.");
    EXPECT_EQ(TSenhaQTX::iteracoesDerivadas() - antes, TSenhaQTX::kIteracoes);
    EXPECT_TRUE(leLog(TGravaLogArquivoTXT::PastaPadrao).contains("usuário de código 1 está danificada"));
    TGravaLogArquivoTXT::PastaPadrao.clear();
}

TEST(TentativasEntrada, EsperaCresceComAsFalhasRecentesDoMesmoNome)
{
    const QDateTime t0(QDate(2026, 12, 15), QTime(9, 0));
    struct Caso { int falhas; int segundosEntreFalhas; int depois; int espera; };
    const Caso casos[] = {
        {2, 1, 0, 0},          // two failures are free
        {3, 1, 0, 5},          // the third makes the name wait 5 s
        {3, 1, 4, 1},          // counted from the last failure
        {3, 1, 5, 0},
        {4, 1, 0, 10},         // then the wait doubles
        {6, 1, 0, 40},
        {20, 1, 0, 300},       // and stops at 5 min
        {3, 500, 0, 0},        // failures older than a quarter of an hour no longer count
    };
    for (const Caso &c : casos) {
        TTentativasEntrada t;
        QDateTime agora = t0;
        for (int i = 0; i < c.falhas; ++i) {
            agora = t0.addSecs(i * c.segundosEntreFalhas);
            t.falhou(" Demo ", agora);
        }
        EXPECT_EQ(t.espera("DEMO", agora.addSecs(c.depois)), c.espera) << c.falhas << " " << c.depois;
        EXPECT_EQ(t.espera("outro", agora), 0);
        t.entrou("demo");
        EXPECT_EQ(t.espera("demo", agora), 0);
    }
}

TEST(Entrada, DialogoEsperaSemTravarENaoRegistraONomeDigitado)
{
    InstalacaoTeste inst;
    TGravaLogArquivoTXT::PastaPadrao = inst.raiz() + "/log";
    TTentativasEntrada::instancia().limpa();
    TfrSenhaUsuario dialogo;
    auto *usuario = dialogo.findChild<QLineEdit *>("edUsuario");
    auto *senha = dialogo.findChild<QLineEdit *>("edSenha");
    auto *ok = dialogo.findChild<QPushButton *>("btOK");
    ASSERT_TRUE(usuario && senha && ok);
    usuario->setText("MinhaSenhaSecreta!"); // a password typed in the wrong field
    for (int i = 0; i < 3; ++i) {
        senha->setText("qualquer");
        emit senha->returnPressed();
    }
    EXPECT_FALSE(ok->isEnabled());
    bool avisou = false;
    for (QLabel *l : dialogo.findChildren<QLabel *>()) avisou |= l->text().contains("Aguarde");
    EXPECT_TRUE(avisou);
    // While the name waits, Enter checks nothing; another name may be tried at once.
    const qint64 antes = TSenhaQTX::iteracoesDerivadas();
    senha->setText("qualquer");
    emit senha->returnPressed();
    EXPECT_EQ(TSenhaQTX::iteracoesDerivadas(), antes);
    usuario->setText("demo");
    EXPECT_TRUE(ok->isEnabled());
    const QString log = leLog(TGravaLogArquivoTXT::PastaPadrao);
    EXPECT_TRUE(log.contains("Acesso recusado"));
    EXPECT_FALSE(log.contains("MinhaSenhaSecreta"));
    TGravaLogArquivoTXT::PastaPadrao.clear();
    TTentativasEntrada::instancia().limpa();
}
