#include "saudeservidor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSystemTrayIcon>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "alertasaudedisco.h"
#include "aplicacao.h"
#include "configuracaoservidor.h"
#include "dialogos.h"
#include "gravalog.h"
#include "inittavex.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "popupmigracaocertificado.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
// The checks are for a person at the keyboard: never the robot user nor a report sequence.
bool paraPessoa() { return !WP_USUARIO_ROBO && !WP_SEQUENCIARELATORIO; }

// True when no background check runs in that place (a finished one is freed).
bool livre(QThread *&t)
{
    if (t && !t->isFinished()) return false;
    delete t;
    t = nullptr;
    return true;
}

bool temLinha(const QString &sql)
{
    TSQLMGRDoPool q;
    q->setSQL(sql);
    q->Open();
    return !q->IsEmpty();
}
}

TSaudeServidor::TSaudeServidor(TfrTavex *janela) : QObject(janela), m_janela(janela)
{
    setObjectName("FSaudeServidor");
    FMostraAlertaDisco = [](const QString &detalhe) { TfrAlertaSaudeDiscoDlg::Mostrar(detalhe); };
    if (QTimer *t = janela->timer("timerPushMorto"))
        connect(t, &QTimer::timeout, this, &TSaudeServidor::timerPushMortoTimer);
    m_animacao = new QTimer(this);
    m_animacao->setObjectName("tmAnimacaoTiTavex");
    m_animacao->setInterval(500);
    connect(m_animacao, &QTimer::timeout, this, &TSaudeServidor::proximoQuadro);
    if (QSystemTrayIcon *icone = tiTavex()) {
        connect(icone, &QSystemTrayIcon::activated, this, &TSaudeServidor::getPushMorto);
        connect(icone, &QSystemTrayIcon::messageClicked, this, &TSaudeServidor::getPushMorto);
    }
}

TSaudeServidor::~TSaudeServidor()
{
    for (QThread *t : {m_verificacaoDisco, m_verificacaoIndices}) {
        if (!t) continue;
        t->requestInterruption();
        // A count still scanning a large table is left to finish on its own: the window
        // does not wait for it.
        if (t->wait(QDeadlineTimer(3000))) {
            delete t;
        } else {
            t->setParent(nullptr);
            connect(t, &QThread::finished, t, &QObject::deleteLater);
        }
    }
}

TSaudeServidor *TSaudeServidor::de(const QObject *janela)
{
    return janela ? janela->findChild<TSaudeServidor *>("FSaudeServidor", Qt::FindDirectChildrenOnly) : nullptr;
}

// ---------------------------------------------------------------- first show

void TSaudeServidor::aoPrimeiroMostrar()
{
    if (paraPessoa()) {
        checkGBPlugin();
        checkDEPServidor();
    }
    pApagaPastasCache();
}

void TSaudeServidor::checkGBPlugin()
{
    if (!TQTXMetodosClient::Create()->getPossuiGBPluginInstalado_Servidor()) return;
    const QString titulo = Uconstsqtxglobal::cTavexTitle(false);
    const QString texto =
        "O " + titulo + " detectou que o programa GBPlugin está instalado no seu servidor." + "\r\n" +
        "Este programa possui problemas de compatibilidade com o #SISTEMA# que podem causar travamentos " +
        "do sistema e até mesmo corrupção do banco de dados. Portanto, é recomendável que você " +
        "solicite ao seu departameto de TI a remoção do mesmo do servidor no qual " + "o " + titulo +
        " está instalado para garantir a integridade de seus dados.";
    MessageDlgInformation(TControleNomeSistema::getTextoSubstituindoSistema(texto).replace("\r\n", "\n"));
}

void TSaudeServidor::checkDEPServidor()
{
    if (!TQTXMetodosClient::Create()->getPossuiDEPAtiva_Servidor()) return;
    MessageDlgInformation("O " + TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#") +
                          " detectou que a DEP no seu servidor está ativada para todos os programas e serviços." +
                          "\n" +
                          "A DEP pode causar incompatibilidades em importações e integrações, portanto é "
                          "recomendável que você " +
                          "solicite ao seu departamento de TI a ativação da mesma apenas para o sistema "
                          "operacional e seus aplicativos.");
}

void TSaudeServidor::pApagaPastasCache()
{
    apagaPastasCache(TApplicationUtil::CaminhoEXEComBarra(), QDateTime::currentDateTime());
}

QStringList TSaudeServidor::apagaPastasCache(const QString &pasta, const QDateTime &agora)
{
    QStringList velhas;
    const QFileInfoList entradas =
        QDir(pasta).entryInfoList({"cache*"}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entradas) {
        if (e.fileName().toUpper() == QLatin1String("CACHE")) continue;
        if (qAbs(e.lastModified().secsTo(agora)) >= 24 * 60 * 60) velhas << e.fileName();
    }
    // A single stale entry may still be in use: only two or more are cleared.
    if (velhas.size() < 2) return {};
    QStringList removidas;
    for (const QString &nome : std::as_const(velhas)) {
        const QFileInfo e(QDir(pasta).filePath(nome));
        // A link is removed as a link: what it points to is left alone.
        const bool ok = e.isDir() && !e.isSymLink() ? QDir(e.filePath()).removeRecursively() : QFile::remove(e.filePath());
        if (ok) removidas << nome;
    }
    return removidas;
}

// ---------------------------------------------------------------- server disk

QString TSaudeServidor::alertaSaudeDisco()
{
    try {
        TSQLMGRDoPool q;
        q->setSQL(QStringLiteral("SELECT FIRST 1 BDVALORSTR FROM TPARAMETRO WHERE BDPARAM = ") + "'SAUDEDISCO'" +
                  " AND BDVALORINT = 1" + " AND EXISTS (SELECT 1 FROM TPARAMETRO P WHERE P.BDPARAM = " +
                  "'RODASAUDEHD'" + " AND UPPER(TRIM(P.BDVALORSTR)) = " + "'TRUE'" + ")");
        q->Open();
        return q->IsEmpty() ? QString() : q->FN("BDVALORSTR").toString().trimmed();
    } catch (...) {
        return {};
    }
}

void TSaudeServidor::checkSaudeDiscoServidor()
{
    if (m_janela->FSaudeDiscoVerificada || !paraPessoa()) return;
    m_janela->FSaudeDiscoVerificada = true;
    const QString alerta = alertaSaudeDisco();
    if (!alerta.isEmpty()) FMostraAlertaDisco(alerta);
    iniciaVerificacaoDisco();
}

// The server's own check runs beside the shell, on a connection of its own, only while
// the check is switched on; what it finds is shown at the next sign-in.
void TSaudeServidor::iniciaVerificacaoDisco()
{
    if (!livre(m_verificacaoDisco)) return;
    bool ligado = false;
    try {
        ligado = temLinha("SELECT FIRST 1 1 FROM TPARAMETRO WHERE BDPARAM = 'RODASAUDEHD' "
                          "AND UPPER(TRIM(BDVALORSTR)) = 'TRUE'");
    } catch (...) {
    }
    if (!ligado) return;
    m_verificacaoDisco = QThread::create([] {
        try {
            const QString resultado = TQTXMetodosClient::CreateConexaoPropria("SaudeDisco")->verificaSaudeDisco();
            if (!resultado.isEmpty()) TGravaLogArquivoTXT::setLog("Verificação do disco do servidor:\n" + resultado);
        } catch (const std::exception &e) {
            TGravaLogArquivoTXT::setLog(QString("Verificação do disco do servidor falhou: ") + e.what());
        } catch (...) {
            TGravaLogArquivoTXT::setLog("Verificação do disco do servidor falhou.");
        }
    });
    m_verificacaoDisco->start(QThread::LowPriority);
}

bool TSaudeServidor::aguardaVerificacoes(int milissegundos)
{
    const QDeadlineTimer prazo(milissegundos);
    for (QThread *t : {m_verificacaoDisco, m_verificacaoIndices})
        if (t && !t->wait(prazo)) return false;
    return true;
}

// ---------------------------------------------------------------- sign-in

QString TSaudeServidor::getServerIP() { return TConfiguracaoServidor::enderecoServidor(); }

void TSaudeServidor::getMigracaoCertificadoPopup()
{
    if (!paraPessoa()) return;
    bool mostra = false;
    try {
        if (temLinha("SELECT FIRST 1 * FROM TPARAMETRO WHERE BDPARAM = 'MIGROUCERTIFICADO' AND BDVALORSTR = 'TRUE'")) {
            TSQLMGRDoPool q;
            q->setSQL("SELECT BDNAOEXIBIRMIGRACAOCERTIFICADO FROM TUSUARIO WHERE BDCODUSU = :usuario");
            q->bind("usuario", WP_CODIGOUSUARIO);
            q->Open();
            mostra = !q->IsEmpty() && q->FN("BDNAOEXIBIRMIGRACAOCERTIFICADO").toString() != QLatin1String("TRUE");
        }
    } catch (const std::exception &e) {
        TGravaLogArquivoTXT::setLog(QString("Aviso de migração de certificados não verificado: ") + e.what());
    }
    if (!mostra) return;
    if (FPopupMigracao) FPopupMigracao->close();
    FPopupMigracao = new TfrPopupMigracaoCertificado(m_janela);
    FPopupMigracao->Show();
}

void TSaudeServidor::checkIndicesDuplicados()
{
    if (m_janela->FIndicesDuplicadosVerificado) return;
    m_janela->FIndicesDuplicadosVerificado = true;
    // The television wallpaper mode has no flag on this platform: it never applies.
    if (!WP_PERMISSOES_WEB.contains(47) || IsServicoTavexConsole() || !paraPessoa() ||
        TInitPacotes::ChamadoPorGeradorTestesCarga() || !Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO))
        return;
    try {
        if (temLinha(QStringLiteral("SELECT FIRST 1 BDPARAM FROM TPARAMETRO WHERE BDPARAM = ") + "'INDICESDUPLICADOS'" +
                     " AND CAST(BDVALORDAT AS DATE) = CURRENT_DATE"))
            return;
        TSQLMGRDoPool q;
        q->setSQL(QStringLiteral("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORDAT) VALUES (") +
                  "'INDICESDUPLICADOS'" + ", CURRENT_DATE) MATCHING (BDPARAM)");
        q->ExecSQL();
    } catch (...) {
        return;
    }
    if (!livre(m_verificacaoIndices)) return;
    // Counting keys reads whole tables: it runs on a connection of its own, off the window's thread.
    m_verificacaoIndices = QThread::create([janela = QPointer<TSaudeServidor>(this)] {
        QString lista;
        try {
            lista = TQTXMetodosClient::CreateConexaoPropria("IndicesDuplicados")->getListaIndicesDuplicados();
        } catch (...) {
        }
        if (!lista.isEmpty() && !QThread::currentThread()->isInterruptionRequested())
            QMetaObject::invokeMethod(
                janela, [janela, lista] { if (janela) janela->mostraIndicesDuplicados(lista); }, Qt::QueuedConnection);
    });
    m_verificacaoIndices->start(QThread::LowPriority);
}

void TSaudeServidor::mostraIndicesDuplicados(const QString &lista)
{
    if (lista.isEmpty()) return;
    const QString texto =
        "Foram identificados índices duplicados na base de dados.\r\rEssa condição pode ocasionar inconsistências "
        "durante a utilização do sistema. Recomenda-se a verificação e correção dos registros duplicados para garantir "
        "o funcionamento adequado.\r\rCrie um cartão para analisar e remover os índices duplicados listados abaixo."
        "\r\rRelação de índices duplicados:\r\r" +
        lista;
    MessageDlgQTXGlobal(QString(texto).replace('\r', '\n'), TMsgDlgType::mtWarning, {mrOk}, {"Ok"});
}
