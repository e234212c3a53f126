// The consent-gated export of the usage counters to the maker.
#include <QScopedValueRollback>

#include "dialogos.h"
#include "linkstavex.h"
#include "logevent.h"
#include "metodosclient.h"
#include "qtxtypes.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
// Line breaks of the texts below as the message boxes show them.
QString texto(const char *t) { return QString::fromUtf8(t).replace(QLatin1String("\r\n"), QLatin1String("\n")); }
}

void TLinksTavex::onClickEnvioRecursosQTX()
{
    // The web calls keep the event loop turning: a second click meanwhile starts nothing.
    if (m_enviando) return;
    const QScopedValueRollback<bool> enviando(m_enviando, true);
    const int resposta = MessageDlgQTXGlobal(
        texto("Esta opção exportará para o banco de dados WEB da QTX o \r\nlevantamento de todas as opções utilizadas "
              "pelos usuários \r\nno sistema. Com essas informações a QTX poderá fazer um \r\nlevantamento e orientar o "
              "cliente sobre os recursos que \r\nnão estão sendo utilizados que poderiam melhorar a \r\nexperiência com "
              "o sistema.\r\n\r\nVocê consente e deseja fazer essa exportação de dados?"),
        TMsgDlgType::mtConfirmation, {mrYes, mrNo}, {"Sim", "Não"});
    if (resposta != mrYes) return;
    TLogEvent::registra(QString::fromLatin1(m_janela->metaObject()->className()),
                        "Executada exportação dos recursos utilizados pelos usuários para a QTX.");
    {
        TSQLMGRDoPool q;
        q->setSQL("delete from TPARAMETRO where BDPARAM = :param");
        q->bind("param", "BDULTRECWSQTX");
        q->ExecSQL();
    }
    const QString erro = TQTXMetodosClient::Create()->habilitaEnvioDadosRecursosQTX();
    if (!erro.isEmpty())
        MsgOK(texto("Houve um erro ao executar o envio dos recursos utilizados pelos usuários: \r\n") + erro);
}
