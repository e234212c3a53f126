// The verifications after sign-in: their rules at the edges, and their messages.
#include <gtest/gtest.h>

#include "classestavexbase.h"
#include "excecoesinicio.h"
#include "externalutils.h"
#include "inittavex.h"
#include "instalacao_teste.h"
#include "sqlmgr.h"

namespace {
// Seconds stay at zero, so the tables below can place a moment on an exact minute.
QDateTime em(int a, int m, int d, int h, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

// MATCHING makes a second call for the same BDPARAM overwrite its row, which lets a case table
// rewrite one parameter in a loop. The three value columns are written each time; leaving out data
// binds an empty QVariant instead of keeping an earlier date.
void parametro(const QString &nome, const QVariant &inteiro, const QVariant &texto, const QVariant &data = {})
{
    TSQLMGRDoPool q;
    q->setSQL("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT, BDVALORSTR, BDVALORDAT) VALUES (:p, :i, :s, :d) "
              "MATCHING (BDPARAM)");
    q->bind("p", nome);
    q->bind("i", inteiro);
    q->bind("s", texto);
    q->bind("d", data);
    q->ExecSQL();
}
}

TEST(Verificacoes, BackupPeloDiaDaSemana)
{
    // 2026-12-11 is a Friday, 2026-12-12 a Saturday, 2026-12-09 a Wednesday.
    struct Caso { QDateTime ultimo, agora; bool atrasado; };
    // A tenth of a day is 2 h 24 min, so 4.1 days from Friday 20:00 end on Tuesday at 22:24, and
    // 3.1 days from Saturday 20:00 end at the same minute. Those two limits are inclusive: 22:24
    // is already late. The 2.1 days from Wednesday are not: 22:24 on Friday still passes and 22:25
    // is late.
    const Caso casos[] = {
        {em(2026, 12, 11, 20), em(2026, 12, 15, 22, 23), false}, // Friday: 4.1 days not yet reached
        {em(2026, 12, 11, 20), em(2026, 12, 15, 22, 24), true},  // Tuesday 22:24
        {em(2026, 12, 12, 20), em(2026, 12, 15, 22, 23), false}, // Saturday: 3.1 days not yet reached
        {em(2026, 12, 12, 20), em(2026, 12, 15, 22, 24), true},
        {em(2026, 12, 9, 20), em(2026, 12, 11, 22, 24), false},  // Wednesday: exactly 2.1 days passes
        {em(2026, 12, 9, 20), em(2026, 12, 11, 22, 25), true},   // more than 2.1 days
        {em(2026, 12, 11, 20), em(2026, 12, 13, 22, 24), false}, // Friday within 2.1 days
        {QDateTime(), em(2026, 12, 15, 9), true},                 // never made
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TInitPacotes::backupAtrasado(c.ultimo, c.agora), c.atrasado)
            << c.ultimo.toString().toStdString() << " -> " << c.agora.toString().toStdString();
}

TEST(Verificacoes, MensagemSemBackup)
{
    // Never made: no date at all, or the database's zero date 30/12/1899.
    for (const QDateTime &zero : {QDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0))}) {
        const QString nunca = TInitPacotes::mensagemSemBackup(zero);
        // Without a date the sentence about the last backup drops out and three carriage returns
        // follow 48h!; with a date, two stand on each side of that sentence.
        EXPECT_TRUE(nunca.startsWith("O sistema está SEM fazer backup/cópia de segurança a mais de \r\n48h!\r\r\rO backup"))
            << nunca.left(120).toStdString();
        EXPECT_FALSE(nunca.contains("1899"));
        EXPECT_TRUE(TInitPacotes::backupAtrasado(zero, em(2026, 12, 15, 9)));
    }
    const QString com = TInitPacotes::mensagemSemBackup(em(2026, 12, 9, 20, 5));
    EXPECT_TRUE(com.contains("48h!\r\rSeu último backup foi feito em 09/12/2026 20:05:00\r\rO backup deve ser agendado"));
    EXPECT_TRUE(com.endsWith("e solicite a implantação e configuração adequada. "));
}

TEST(Verificacoes, ManutencaoDeDoisMeses)
{
    const QDate hoje(2026, 12, 15);
    // Counted back from 15 December, 61 days is 15 October and already expired; 60 days is 16
    // October and still passes. A missing date gives false here, while backupAtrasado gives true
    // for it.
    EXPECT_TRUE(TInitPacotes::manutencaoVencida(QDateTime(hoje.addDays(-61), QTime(10, 0)), hoje));
    EXPECT_FALSE(TInitPacotes::manutencaoVencida(QDateTime(hoje.addDays(-60), QTime(10, 0)), hoje));
    EXPECT_FALSE(TInitPacotes::manutencaoVencida(QDateTime(), hoje));                          // never recorded
    EXPECT_FALSE(TInitPacotes::manutencaoVencida(QDateTime(QDate(1899, 12, 30), QTime()), hoje)); // the zero date
}

TEST(Verificacoes, DataDoServidorPorDiaDeCalendario)
{
    // One minute apart but across midnight differs; almost 24 hours apart on one date does not. No
    // limit on elapsed time could satisfy both lines.
    EXPECT_TRUE(TInitPacotes::diaDiferenteDoServidor(em(2026, 12, 16, 0, 0), em(2026, 12, 15, 23, 59)));
    EXPECT_FALSE(TInitPacotes::diaDiferenteDoServidor(em(2026, 12, 15, 0, 1), em(2026, 12, 15, 23, 59)));
}

TEST(Verificacoes, MensagensDoBackupCorrompido)
{
    InstalacaoTeste inst;
    ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
    TInitPacotes v;
    struct Caso { const char *mensagem; bool abort; bool atencao; const char *limpa; };
    // abort and atencao say which of the two steps must throw for the stored text. limpa is what
    // remains once the tags are removed, trailing space included. The word ATENÇÃO with its colon
    // counts in any mix of case, accented letters too, but only at the start of the text.
    const Caso casos[] = {
        {"<b>Backup</b> bloqueado <abort>", true, false, "Backup bloqueado "},
        {"<b>Backup</b> bloqueado", false, false, ""},
        {"AtEnÇãO: espaço em disco baixo", false, true, ""},
        {"Veja: ATENÇÃO: não começa assim", false, false, ""},
        {"", false, false, ""},
    };
    for (const Caso &c : casos) {
        parametro("BACKUPCORROMPIDO", 0, QString::fromUtf8(c.mensagem));
        try {
            v.VerificaUltimoBackupMsg();
            // Reached only when nothing was thrown, so a row that should have aborted fails here;
            // the catch covers the opposite case.
            EXPECT_FALSE(c.abort) << c.mensagem;
        } catch (const ExceptionTagAbort &e) {
            EXPECT_TRUE(c.abort) << c.mensagem;
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.limpa));
        }
        try {
            v.VerificaUltimoBackupManutencaoEspaco();
            EXPECT_FALSE(c.atencao) << c.mensagem;
        } catch (const ExceptionMensagemAtencaoBackup &e) {
            EXPECT_TRUE(c.atencao) << c.mensagem;
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_NO_THROW(v.VerificaBackupCorrompido()); // the flag is off: the step ends at once
    }
    // The same row now holds 1 in BDVALORINT, and the step that passed with 0 throws.
    parametro("BACKUPCORROMPIDO", 1, "o suporte.", QDateTime::currentDateTime().addDays(-3));
    EXPECT_THROW(v.VerificaBackupCorrompido(), ExceptionUltimoBackupCorrompido);
}

TEST(Verificacoes, VersaoDoBancoEBaseDeTeste)
{
    InstalacaoTeste inst;
    ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
    TInitPacotes v;
    v.setNomeExe("programa-que-nao-existe");
    EXPECT_NO_THROW(v.VerificaVersaoExeBanco()); // no version expected: skipped
    parametro("VERSAOEXE", {}, "1.0.0");
    try {
        v.VerificaVersaoExeBanco();
        // FAIL leaves the test at once; without it, a call that throws nothing would skip the
        // catch and go unnoticed.
        FAIL();
    } catch (const ExceptionVersaoBancoErrada &e) {
        EXPECT_EQ(e.Message(), "Você está rodando o Tavex com uma versão antiga do banco de dados. Atualize o sistema "
                               "e tente novamente.");
    }
    EXPECT_NO_THROW(v.VerificaSeVirouBaseTeste());
    parametro("NEWOFICIALBD", {}, "SERVIDOR-02");
    try {
        v.VerificaSeVirouBaseTeste();
        FAIL();
    } catch (const ExceptionVirouBaseDeTeste &e) {
        // Only the two ends are compared; the server name at the close is the BDVALORSTR written
        // above.
        EXPECT_TRUE(e.Message().startsWith("Prezado Cliente "));
        EXPECT_TRUE(e.Message().endsWith("A Base oficial foi ativada no Servidor SERVIDOR-02"));
    }
}
