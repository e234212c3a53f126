// The server's timed start-up message window and the system catalogue's conversions.
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "aplicacao.h"
#include "catalogo.h"
#include "instalacao_teste.h"
#include "mensagemtimer.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "webgetsql.h"

// Exercises the timed message window and then the mapping between system types and their numeric
// codes. Countdown steps are driven by calling tique() directly, so the checks don't wait for real
// seconds. The new-server test swaps the static transport for a recorder, runs NovoServidor()
// against rows it inserts in TBASES, and removes the recorder at the end. The catalogue test needs
// neither a window nor an installation.
TEST(MensagemTimer, ContagemRegressivaNosBotoes)
{
    // Starting at 2, two ticks show 1 and 0 with the buttons still disabled, and a third enables
    // them. Starting at 0, the inner loop is skipped and the first tick already enables them.
    for (int tempo : {2, 0}) {
        TfrMensagemTimerMultiplasBases janela(nullptr, "Servidor em manutenção", tempo);
        janela.show();
        auto *ok = janela.findChild<QPushButton *>("btOk");
        auto *novo = janela.findChild<QPushButton *>("btNovoServidor");
        EXPECT_EQ(ok->text(), QStringLiteral("OK(%1)").arg(tempo));
        EXPECT_EQ(novo->text(), QStringLiteral("Novo Servidor(%1)").arg(tempo));
        EXPECT_FALSE(ok->isEnabled());
        for (int t = tempo; t > 0; --t) {
            janela.tique();
            EXPECT_EQ(ok->text(), QStringLiteral("OK(%1)").arg(t - 1));
            EXPECT_FALSE(novo->isEnabled());
        }
        janela.tique(); // at zero: plain captions, both enabled
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_EQ(novo->text(), "Novo Servidor");
        EXPECT_TRUE(ok->isEnabled() && novo->isEnabled());
    }
}

TEST(MensagemTimer, AltF4NaoFecha)
{
    TfrMensagemTimerMultiplasBases janela(nullptr, "Aviso", 0);
    janela.show();
    // Sent straight to the window, so no window manager can act on the key, and sendEvent returns
    // only after it was handled.
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QApplication::sendEvent(&janela, &altF4);
    EXPECT_TRUE(janela.isVisible());
}

TEST(MensagemTimer, NovoServidorEnviaValoresSeparados)
{
    InstalacaoTeste inst;
    QList<QVariantMap> enviados;
    QStringList comandos;
    TWebGetSqlQTX::defineTransporte([&](const QString &sql, const QVariantMap &v) {
        comandos << sql;
        enviados << v;
    });
    // Rows differ only in code and disk number; the server name is the same for both.
    auto base = [](const QString &hd, int codigo) {
        TSQLMGRDoPool q;
        q->setSQL("INSERT INTO TBASES (BDCODIGO, BDSERVIDOR, BDNUMEROHD) VALUES (:c, 'SRV', :hd)");
        q->bind("c", codigo);
        q->bind("hd", hd);
        q->ExecSQL();
    };
    base("outro-disco", 7);
    {
        TfrMensagemTimerMultiplasBases janela(nullptr, "x", 0);
        janela.NovoServidor(); // only another computer's row: deleted, nothing sent
    }
    EXPECT_TRUE(enviados.isEmpty());
    // This row carries the disk number of the machine running the test, so it is the one that gets
    // sent.
    base(Uutilunificado::fNumeroHD(), 1234);
    {
        TfrMensagemTimerMultiplasBases janela(nullptr, "x", 0);
        janela.NovoServidor();
        // Sending may still be running when NovoServidor() returns; wait here, before the window
        // leaves scope and the lists are read.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !janela.enviando(); }, 10000));
    }
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0].value("pessoa").toInt(), 1234);
    EXPECT_EQ(enviados[0].value("hd").toString(), Uutilunificado::fNumeroHD());
    EXPECT_FALSE(comandos[0].contains("1234")); // values never spliced into the text
    // The recorder holds references to this test's local lists, so it must not stay installed
    // after they are gone.
    TWebGetSqlQTX::defineTransporte(nullptr);
}

TEST(Catalogo, CodigosDosSistemas)
{
    struct Caso { TTypeSistema tipo; int codsis; };
    for (const Caso &c : {Caso{tsQuirel, 2}, {tsDovra, 3}, {tsVarel, 4}, {tsFinanceiro, 5}, {tsMirant, 11},
                          {tsTemporizador, 13}, {tsImpostos, 15}, {tsPonto, 17}, {tsBI, 18}}) {
        EXPECT_EQ(TPublicas::GetSistema(c.tipo), c.codsis);
        EXPECT_EQ(TPublicas::GetSistema(c.codsis), c.tipo);
    }
    // Codes without a system of their own fall back to tsTavex instead of failing.
    for (int outro : {0, 1, 12, 16, 19, 25, 33}) EXPECT_EQ(TPublicas::GetSistema(outro), tsTavex) << outro;
    struct Faq { int codsis; TTypeSistema tipo; };
    // The FAQ uses its own numbering: 11 gives tsTavex here, while GetSistema(11) gives tsMirant,
    // and 10 gives tsProtocolos.
    for (const Faq &f : {Faq{2, tsQuirel}, {10, tsProtocolos}, {11, tsTavex}, {12, tsTavex}, {13, tsTemporizador},
                         {16, tsTavex}, {17, tsPonto}, {18, tsBI}, {0, tsTavex}})
        EXPECT_EQ(TCatalogoSistemas::sistemaDoFAQ(f.codsis), f.tipo) << f.codsis;
    // Wrapped in QLatin1String so that the text is compared, not the addresses of two literals.
    EXPECT_EQ(QLatin1String(TCatalogoSistemas::porTipo(tsBI)->teclas), QLatin1String("Ctrl+Alt+4"));
    EXPECT_EQ(TCatalogoSistemas::porTipo(tsMirant)->carrega, nullptr); // no load call for the push system
}
