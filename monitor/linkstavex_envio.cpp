// The consent-gated export of the usage counters to the maker.
#include <QGuiApplication>

#include "dialogos.h"
#include "linkstavex.h"
#include "logevent.h"
#include "metodosclient.h"
#include "qtxtypes.h"
#include "sqlmgr.h"
#include "tavex.h"
#include "excecoes.h"
#include "trabalhoservidor.h"

namespace {
// Line breaks of the texts below as the message boxes show them.
QString texto(const char *t) { return QString::fromUtf8(t).replace(QLatin1String("\r\n"), QLatin1String("\n")); }
}

void TLinksTavex::onClickEnvioRecursosQTX()
{
    // While the question is open or the counters travel, a second click starts nothing.
    if (m_enviando) return;
    m_enviando = true;
    struct Volta {
        bool &enviando;
        bool entregue = false;
        ~Volta() { if (!entregue) enviando = false; }
    } volta{m_enviando};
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
    // The server reads the counters on a connection of its own and sends them on a worker
    // thread; the window goes on meanwhile, with the busy pointer.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const auto mostraErro = [this](const QString &erro) {
        terminaEnvio();
        if (!erro.isEmpty())
            MsgOK(texto("Houve um erro ao executar o envio dos recursos utilizados pelos usuários: \r\n") + erro);
    };
    TTrabalhoServidor::roda<QString>(
        this, [] { return TQTXMetodosClient::CreateConexaoPropria("EnvioRecursos")->habilitaEnvioDadosRecursosQTX(); },
        mostraErro, [mostraErro](std::exception_ptr falha) { mostraErro(mensagemExcecao(falha)); });
    volta.entregue = true;
}

void TLinksTavex::terminaEnvio()
{
    if (!m_enviando) return;
    m_enviando = false;
    QGuiApplication::restoreOverrideCursor();
}

TLinksTavex::~TLinksTavex()
{
    // An export still on its way is dropped with its answer.
    terminaEnvio();
}
