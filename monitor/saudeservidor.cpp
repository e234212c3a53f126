/*
 * Runs a window's environment checks in two halves: a worker lambda asks the server on a
 * connection of its own, and a second lambda gets the answer on the window's side and shows a
 * message, starts another job or does nothing. Values the worker needs are copied into it
 * beforehand, so it touches no member. Flags kept on the main window limit the disk and
 * duplicate-index checks to one run per process, and they are set before the job starts. Clearing
 * the cache folders is the exception: it works directly on the file system in the calling thread.
 */
#include "saudeservidor.h"

#include <QDir>
#include <QSystemTrayIcon>
#include <QFileInfo>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>

#include "alertasaudedisco.h"
#include "aplicacao.h"
#include "alteracoesbanco.h"
#include "configuracaoservidor.h"
#include "dmqtxconnection.h"
#include "excecoes.h"
#include "dialogos.h"
#include "gravalog.h"
#include "inittavex.h"
#include "metodosclient.h"
#include "nomesistema.h"
#include "popupmigracaocertificado.h"
#include "publicas.h"
#include "tavex.h"
#include "trabalhoservidor.h"

namespace {
// The checks are for a person at the keyboard: never the robot user nor a report sequence.
bool paraPessoa() { return !WP_USUARIO_ROBO && !WP_SEQUENCIARELATORIO; }

// The first row of a query on a connection of its own (raises on failure).
std::optional<QSqlQuery> primeiraLinha(QSqlDatabase db, const QString &sql, const QVariantList &valores = {})
{
    // The query comes back already standing on its first row, so callers read value(0) directly;
    // another next() would skip that row.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw EDatabaseError("Comando SQL inválido: " + sql);
    // Values are bound by position, so their order must match the "?" marks in the SQL.
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec()) throw EDatabaseError("Falha ao consultar o banco de dados: " + sql);
    // No row is a normal answer (nullopt), kept apart from a failure, which raises. Callers that
    // want a failure to count as "no" must catch it themselves.
    if (!q.next()) return std::nullopt;
    return q;
}

// Tests existence alone, so the selected column does not matter. A failing query raises instead of
// answering false.
bool temLinha(QSqlDatabase db, const QString &sql) { return primeiraLinha(db, sql).has_value(); }

// What the sign-in's disk question finds: the alert left by the server, and the switch.
struct Disco {
    // The defaults are the answer of a failed question: no alert to show and no check to start.
    QString alerta;
    bool ligado = false;
};
}

// The window's timer and tray icon are looked up once, here, so both must exist before this object
// is created. One that is missing is left unconnected and is not looked for again.
TSaudeServidor::TSaudeServidor(TfrTavex *janela) : QObject(janela), m_janela(janela)
{
    // de() finds the object by this name; the two must change together.
    setObjectName("FSaudeServidor");
    FMostraAlertaDisco = [](const QString &detalhe) { TfrAlertaSaudeDiscoDlg::Mostrar(detalhe); };
    if (QTimer *t = janela->timer("timerPushMorto"))
        connect(t, &QTimer::timeout, this, &TSaudeServidor::timerPushMortoTimer);
    // Created stopped: mostraPushMorto() starts it when there is something to animate. At 500 ms a
    // frame it shows two pictures a second.
    m_animacao = new QTimer(this);
    m_animacao->setObjectName("tmAnimacaoTiTavex");
    m_animacao->setInterval(500);
    connect(m_animacao, &QTimer::timeout, this, &TSaudeServidor::proximoQuadro);
    // A click on the icon and a click on its balloon both ask the server again. getPushMorto()
    // drops the request while an earlier one is unanswered, so repeated clicks do not pile up.
    if (QSystemTrayIcon *icone = tiTavex()) {
        connect(icone, &QSystemTrayIcon::activated, this, &TSaudeServidor::getPushMorto);
        connect(icone, &QSystemTrayIcon::messageClicked, this, &TSaudeServidor::getPushMorto);
    }
}

// The questions under way are not waited for: their answers find no one and are dropped.
TSaudeServidor::~TSaudeServidor() = default;

TSaudeServidor *TSaudeServidor::de(const QObject *janela)
{
    // Answers null for a null window, or for one that has no such direct child yet, so callers
    // must test the result.
    return janela ? janela->findChild<TSaudeServidor *>("FSaudeServidor", Qt::FindDirectChildrenOnly) : nullptr;
}

// ---------------------------------------------------------------- first show

void TSaudeServidor::aoPrimeiroMostrar()
{
    if (paraPessoa()) {
        // Both questions on a connection of their own; the messages follow in their order.
        // A failure reaches the application's handler.
        TTrabalhoServidor::roda<std::pair<bool, bool>>(
            this,
            [] {
                // One client serves both questions, one after the other. The pair carries the
                // plug-in's answer first and the DEP answer second, the order in which the
                // receiving lambda reads it.
                auto cliente = TQTXMetodosClient::CreateConexaoPropria("SaudeServidor");
                const bool gb = cliente->getPossuiGBPluginInstalado_Servidor();
                return std::make_pair(gb, cliente->getPossuiDEPAtiva_Servidor());
            },
            [this](std::pair<bool, bool> r) {
                if (r.first) checkGBPlugin();
                if (r.second) checkDEPServidor();
            });
    }
    // Does not wait for the questions above, and stands outside their condition, so it also runs
    // for the robot user and for report sequences.
    pApagaPastasCache();
}

void TSaudeServidor::checkGBPlugin()
{
    const QString titulo = Uconstsqtxglobal::cTavexTitle(false);
    const QString texto =
        "O " + titulo + " detectou que o programa GBPlugin está instalado no seu servidor." + "\r\n" +
        "Este programa possui problemas de compatibilidade com o #SISTEMA# que podem causar travamentos " +
        "do sistema e até mesmo corrupção do banco de dados. Portanto, é recomendável que você " +
        "solicite ao seu departameto de TI a remoção do mesmo do servidor no qual " + "o " + titulo +
        " está instalado para garantir a integridade de seus dados.";
    // The line breaks are reduced to "\n" after the system's name is put in, so any "\r\n" brought
    // by the replacement is converted too.
    MessageDlgInformation(TControleNomeSistema::getTextoSubstituindoSistema(texto).replace("\r\n", "\n"));
}

void TSaudeServidor::checkDEPServidor()
{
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

// Works in two passes, first collecting the stale names and then deleting, because the number
// found decides whether anything is deleted at all.
QStringList TSaudeServidor::apagaPastasCache(const QString &pasta, const QDateTime &agora)
{
    QStringList velhas;
    // Name filters of QDir ignore case by default, so "Cache1" matches as well. Files, hidden
    // entries and broken links are listed along with folders.
    const QFileInfoList entradas =
        QDir(pasta).entryInfoList({"cache*"}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entradas) {
        // The comparison is on the whole name in capitals: "Cache" is kept whatever its age, while
        // "cache1" goes on to the age test.
        if (e.fileName().toUpper() == QLatin1String("CACHE")) continue;
        // The limit is 86400 seconds in either direction. An entry changed 25 hours ago gives
        // 90000 and is stale, one dated 25 hours ahead gives -90000 and is stale too, and one of
        // 23 hours gives 82800 and stays. An unreadable date gives 0 and also stays.
        if (qAbs(e.lastModified().secsTo(agora)) >= 24 * 60 * 60) velhas << e.fileName();
    }
    // A single stale entry may still be in use: only two or more are cleared.
    if (velhas.size() < 2) return {};
    QStringList removidas;
    for (const QString &nome : std::as_const(velhas)) {
        // isDir() is also true for a link that points to a folder, which is why the deletion below
        // tests isSymLink() as well before it removes recursively.
        const QFileInfo e(QDir(pasta).filePath(nome));
        // A link is removed as a link: what it points to is left alone.
        const bool ok = e.isDir() && !e.isSymLink() ? QDir(e.filePath()).removeRecursively() : QFile::remove(e.filePath());
        // An entry that could not be removed is left out of the answer, and the loop goes on with
        // the rest.
        if (ok) removidas << nome;
    }
    return removidas;
}

// ---------------------------------------------------------------- server disk

QString TSaudeServidor::alertaSaudeDisco(QSqlDatabase db)
{
    // The guard also covers getting the default connection, so a caller cannot tell a failure from
    // the absence of an alert.
    try {
        // A Qt database connection may be used only in the thread that created it, so a worker has
        // to pass its own and not rely on this default.
        if (!db.isValid()) db = dmQTXConnection()->GetConexao();
        // One statement checks both conditions: an alert left in the table is ignored while the
        // switch is off. The switch is compared trimmed and in capitals, so " true " counts as on.
        const auto q = primeiraLinha(
            db, QStringLiteral("SELECT FIRST 1 BDVALORSTR FROM TPARAMETRO WHERE BDPARAM = ") + "'SAUDEDISCO'" +
                    " AND BDVALORINT = 1" + " AND EXISTS (SELECT 1 FROM TPARAMETRO P WHERE P.BDPARAM = " +
                    "'RODASAUDEHD'" + " AND UPPER(TRIM(P.BDVALORSTR)) = " + "'TRUE'" + ")");
        // A null column reads as an empty text, the same answer as no row.
        return q ? q->value(0).toString().trimmed() : QString();
    } catch (...) {
        return {};
    }
}

void TSaudeServidor::checkSaudeDiscoServidor()
{
    if (m_janela->FSaudeDiscoVerificada || !paraPessoa()) return;
    // Set before the job starts, so a second sign-in during the question does not ask again, and a
    // failed question is not repeated. The robot user and report sequences return above and leave
    // the flag unset.
    m_janela->FSaudeDiscoVerificada = true;
    // Any failure counts as no alert and leaves the server's check off.
    TTrabalhoServidor::roda<Disco>(
        this,
        [] {
            Disco d;
            try {
                // Both questions share this connection, which ends with the try block. The result
                // is declared outside it, so an alert already read survives a failure of the
                // second question.
                const TConexaoPropria c("SaudeDisco");
                d.alerta = alertaSaudeDisco(c.db());
                d.ligado = temLinha(c.db(), "SELECT FIRST 1 1 FROM TPARAMETRO WHERE BDPARAM = 'RODASAUDEHD' "
                                            "AND UPPER(TRIM(BDVALORSTR)) = 'TRUE'");
            } catch (...) {
            }
            return d;
        },
        [this](Disco d) {
            // The check is started before the alert is shown, so it does not depend on how long
            // the dialog stays open.
            if (d.ligado) iniciaVerificacaoDisco();
            if (!d.alerta.isEmpty()) FMostraAlertaDisco(d.alerta);
        });
}

// The server's own check runs beside the shell, on a connection of its own, only while
// the check is switched on; what it finds is shown at the next sign-in.
void TSaudeServidor::iniciaVerificacaoDisco()
{
    // The outcome goes to the log alone, for failures as well, so the answering lambda has nothing
    // to do.
    TTrabalhoServidor::roda(this, [] {
        try {
            const QString resultado = TQTXMetodosClient::CreateConexaoPropria("SaudeDisco")->verificaSaudeDisco();
            if (!resultado.isEmpty()) TGravaLogArquivoTXT::setLog("Verificação do disco do servidor:\n" + resultado);
        } catch (const std::exception &e) {
            TGravaLogArquivoTXT::setLog(QString("Verificação do disco do servidor falhou: ") + e.what());
        } catch (...) {
            TGravaLogArquivoTXT::setLog("Verificação do disco do servidor falhou.");
        }
    }, [] {});
}

// ---------------------------------------------------------------- sign-in

QString TSaudeServidor::getServerIP() { return TConfiguracaoServidor::enderecoServidor(); }

void TSaudeServidor::getMigracaoCertificadoPopup()
{
    if (!paraPessoa()) return;
    // Copied before the job starts, so the question concerns the user signed in now, even if the
    // global changes while the worker runs.
    const int usuario = WP_CODIGOUSUARIO;
    TTrabalhoServidor::roda<bool>(
        this,
        [usuario] {
            try {
                const TConexaoPropria c("MigracaoCertificado");
                // The database-wide mark is tested first; without it the user's own choice is not
                // read.
                if (!temLinha(c.db(), "SELECT FIRST 1 * FROM TPARAMETRO WHERE BDPARAM = 'MIGROUCERTIFICADO' AND "
                                      "BDVALORSTR = 'TRUE'"))
                    return false;
                const auto q = primeiraLinha(
                    c.db(), "SELECT BDNAOEXIBIRMIGRACAOCERTIFICADO FROM TUSUARIO WHERE BDCODUSU = ?", {usuario});
                // A user without a row gets no notice. A null or any text other than exactly
                // "TRUE" lets the notice appear.
                return q && q->value(0).toString() != QLatin1String("TRUE");
            } catch (const std::exception &e) {
                TGravaLogArquivoTXT::setLog(QString("Aviso de migração de certificados não verificado: ") + e.what());
                return false;
            }
        },
        [this](bool mostra) {
            if (!mostra) return;
            // Closes the previous notice before the pointer is replaced. FPopupMigracao is a
            // QPointer, so it reads as null when that window was already destroyed.
            if (FPopupMigracao) FPopupMigracao->close();
            FPopupMigracao = new TfrPopupMigracaoCertificado(m_janela);
            FPopupMigracao->Show();
        });
}

void TSaudeServidor::checkIndicesDuplicados()
{
    if (m_janela->FIndicesDuplicadosVerificado) return;
    // Set before the conditions below, so a sign-in that they turn away still uses up this
    // process's one turn.
    m_janela->FIndicesDuplicadosVerificado = true;
    // The television wallpaper mode has no flag on this platform: it never applies.
    if (!WP_PERMISSOES_WEB.contains(47) || IsServicoTavexConsole() || !paraPessoa() ||
        TInitPacotes::ChamadoPorGeradorTestesCarga() || !Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO))
        return;
    // The day's mark and the count of keys (which reads whole tables) run on a connection
    // of their own; the warning follows when the keys are counted.
    TTrabalhoServidor::roda<QString>(
        this,
        [] {
            try {
                const TConexaoPropria c("IndicesDuplicados");
                // The stored value is cut to its date and compared with the server's current date,
                // so the day follows the database server and not this machine.
                if (temLinha(c.db(), QStringLiteral("SELECT FIRST 1 BDPARAM FROM TPARAMETRO WHERE BDPARAM = ") +
                                         "'INDICESDUPLICADOS'" + " AND CAST(BDVALORDAT AS DATE) = CURRENT_DATE"))
                    return QString();
                // MATCHING (BDPARAM) makes this update the existing mark or insert the first one.
                // It is written before the count, so other sessions that ask later find the day
                // taken, and a count that fails is not repeated until the next day.
                const QString marca = QStringLiteral("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORDAT) VALUES (") +
                                      "'INDICESDUPLICADOS'" + ", CURRENT_DATE) MATCHING (BDPARAM)";
                QSqlQuery q(c.db());
                // Without a written mark the count is given up; otherwise each new process would
                // read the whole tables again.
                if (!q.exec(marca)) return QString();
                TAlteracoesBanco::executou(marca);
            } catch (...) {
                return QString();
            }
            try {
                // The mark's connection ended with the block above; the count opens another one.
                return TQTXMetodosClient::CreateConexaoPropria("IndicesDuplicados")->getListaIndicesDuplicados();
            } catch (...) {
                return QString();
            }
        },
        [this](QString lista) { mostraIndicesDuplicados(lista); });
}

void TSaudeServidor::mostraIndicesDuplicados(const QString &lista)
{
    // An empty list means no duplicates, a day already marked or a failed question; all three stay
    // silent.
    if (lista.isEmpty()) return;
    const QString texto =
        "Foram identificados índices duplicados na base de dados.\r\rEssa condição pode ocasionar inconsistências "
        "durante a utilização do sistema. Recomenda-se a verificação e correção dos registros duplicados para garantir "
        "o funcionamento adequado.\r\rCrie um cartão para analisar e remover os índices duplicados listados abaixo."
        "\r\rRelação de índices duplicados:\r\r" +
        lista;
    // Each "\r" becomes one "\n", so the pairs "\r\r" in the text show as a blank line.
    MessageDlgQTXGlobal(QString(texto).replace('\r', '\n'), TMsgDlgType::mtWarning, {mrOk}, {"Ok"});
}
