// The server's health answers: the push service's complaint, the questions that do not
// apply on this platform, the disk check and the duplicate keys of unique indexes.
#include "metodosclient.h"
#include "metodosclient_saude.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>

#include "alteracoesbanco.h"
#include "gravalog.h"

QString TQTXMetodosClientBanco::getPushMessage()
{
    if (fTemPushServidor() && !getPushRodando()) return QStringLiteral("O serviço PuscQTX não está executando no servidor.");
    return {};
}

bool TQTXMetodosClientBanco::getPossuiDEPAtiva_Servidor()
{
    TGravaLogArquivoTXT::setLog("Verificação da DEP do servidor não realizada: não se aplica a esta plataforma.");
    return false;
}

bool TQTXMetodosClientBanco::getPossuiGBPluginInstalado_Servidor()
{
    TGravaLogArquivoTXT::setLog("Verificação do GBPlugin no servidor não realizada: não se aplica a esta plataforma.");
    return false;
}

// ---------------------------------------------------------------- disk

QString TSaudeDisco::programaSmartctl()
{
    QString p = QStandardPaths::findExecutable("smartctl");
    if (p.isEmpty()) p = QStandardPaths::findExecutable("smartctl", {"/usr/sbin", "/sbin"});
    return p;
}

QString TSaudeDisco::discoDaPasta(const QString &pasta)
{
    const QStorageInfo info(pasta);
    if (!info.isValid()) return {};
    const QString dispositivo = QString::fromLocal8Bit(info.device());
    if (!dispositivo.startsWith("/dev/")) return {};
    // A partition's disk is its parent in the kernel's block-device tree.
    const QString nome = QFileInfo(QFileInfo(dispositivo).canonicalFilePath()).fileName();
    const QString sys = "/sys/class/block/" + nome;
    if (QFileInfo::exists(sys + "/partition")) {
        const QString pai = QFileInfo(QFileInfo(sys).canonicalFilePath()).dir().dirName();
        if (!pai.isEmpty()) return "/dev/" + pai;
    }
    return dispositivo;
}

namespace {
// smartctl's answer about one disk: the failure found, nothing, or a reason it was not checked.
struct RespostaSmart {
    bool verificado = false;
    QString falha;
    QString motivo;
};

RespostaSmart perguntaSmart(const QString &smartctl, const QString &disco)
{
    RespostaSmart r;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Arguments travel as a list: the disk's name never reaches a shell.
    p.start(smartctl, {"-H", "-n", "standby", disco});
    if (!p.waitForStarted(5000)) {
        r.motivo = "o smartctl não pôde ser executado";
        return r;
    }
    // Waits in short steps, so a closing shell does not wait for a slow disk.
    QDeadlineTimer prazo(20000);
    while (!p.waitForFinished(100)) {
        if (p.state() == QProcess::NotRunning) break;
        if (prazo.hasExpired() || QThread::currentThread()->isInterruptionRequested()) {
            p.kill();
            p.waitForFinished(1000);
            r.motivo = "o smartctl não respondeu a tempo";
            return r;
        }
    }
    const int codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 255;
    // Bits of smartctl's exit status: 1 command line, 2 the disk could not be opened (or
    // sleeps), 4 a command failed; 8 the disk reports failing, 16 attributes at or below
    // their failure threshold.
    if (codigo == 255 || (codigo & 7)) {
        r.motivo = QStringLiteral("o smartctl não conseguiu ler o disco (código %1)").arg(codigo);
        return r;
    }
    r.verificado = true;
    QString linha;
    for (const QString &l : QString::fromLocal8Bit(p.readAll()).split('\n'))
        if (l.contains("overall-health", Qt::CaseInsensitive) || l.contains("Health Status", Qt::CaseInsensitive))
            linha = l.simplified();
    if (codigo & 8)
        r.falha = "O disco " + disco + " informa falha (SMART)" + (linha.isEmpty() ? QString() : ": " + linha);
    else if (codigo & 16)
        r.falha = "O disco " + disco + " tem atributos SMART no limite de falha";
    return r;
}
}

TResultadoSaudeDisco TSaudeDisco::verifica(const QString &pasta, qint64 minimoLivreMB, const QString &smartctl,
                                           const QString &disco)
{
    TResultadoSaudeDisco r;
    const QStorageInfo info(pasta);
    if (info.isValid() && info.bytesAvailable() >= 0) {
        const qint64 livreMB = info.bytesAvailable() / (1024 * 1024);
        r.registro << QStringLiteral("Espaço livre na pasta do banco de dados (%1): %2 MB.").arg(pasta).arg(livreMB);
        if (livreMB < minimoLivreMB)
            r.falhas << QStringLiteral("Pouco espaço livre no disco do banco de dados (%1): %2 MB livres, mínimo %3 MB")
                            .arg(info.rootPath())
                            .arg(livreMB)
                            .arg(minimoLivreMB);
    } else {
        r.registro << "Espaço livre da pasta do banco de dados não verificado: pasta inacessível (" + pasta + ").";
    }

    if (smartctl.isEmpty()) {
        r.registro << "Saúde do disco não verificada: smartctl não instalado.";
    } else if (disco.isEmpty()) {
        r.registro << "Saúde do disco não verificada: a pasta do banco de dados não está num disco local.";
    } else {
        const RespostaSmart s = perguntaSmart(smartctl, disco);
        if (!s.verificado) r.registro << "Saúde do disco " + disco + " não verificada: " + s.motivo + ".";
        else if (s.falha.isEmpty()) r.registro << "Saúde do disco " + disco + ": sem falhas.";
        else r.falhas << s.falha;
    }
    return r;
}

QString TQTXMetodosClientBanco::verificaSaudeDisco()
{
    if (!parametroVerdadeiro("RODASAUDEHD")) return {};
    {
        QSqlQuery q(m_db);
        q.prepare("SELECT FIRST 1 CAST(BDVALORDAT AS DATE) FROM TPARAMETRO WHERE BDPARAM = :p");
        q.bindValue(":p", QStringLiteral("SAUDEDISCO"));
        if (!q.exec()) return {};
        if (q.next() && q.value(0).toDate() == QDate::currentDate()) return {};
    }
    // The database's folder is reachable only when the database lives on this computer.
    const QString host = m_db.hostName().trimmed().toLower();
    const bool local = host.isEmpty() || host == "localhost" || host == "127.0.0.1" || host == "::1";
    const QFileInfo banco(m_db.databaseName());
    TResultadoSaudeDisco r;
    if (!local || !banco.isAbsolute()) {
        r.registro << "Disco do servidor não verificado: o banco de dados está em outro computador (" + host + ").";
    } else {
        const qint64 minimo = parametro("SAUDEDISCO_MINIMOMB", "BDVALORINT").isNull()
                                  ? TSaudeDisco::kMinimoLivreMB
                                  : parametro("SAUDEDISCO_MINIMOMB", "BDVALORINT").toLongLong();
        const QString pasta = banco.absolutePath();
        r = TSaudeDisco::verifica(pasta, minimo, TSaudeDisco::programaSmartctl(), TSaudeDisco::discoDaPasta(pasta));
    }
    for (const QString &l : std::as_const(r.registro)) TGravaLogArquivoTXT::setLog(l);
    const QString detalhe = r.falhas.join(" | ").left(2000);
    QSqlQuery q(m_db);
    q.prepare("UPDATE OR INSERT INTO TPARAMETRO (BDPARAM, BDVALORINT, BDVALORSTR, BDVALORDAT) "
              "VALUES (:p, :i, :s, CURRENT_TIMESTAMP) MATCHING (BDPARAM)");
    q.bindValue(":p", QStringLiteral("SAUDEDISCO"));
    q.bindValue(":i", r.falhas.isEmpty() ? 0 : 1);
    q.bindValue(":s", r.falhas.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(detalhe));
    if (!q.exec()) TGravaLogArquivoTXT::setLog("Falha ao gravar o resultado da verificação do disco: " + q.lastError().text());
    else TAlteracoesBanco::alterou("TPARAMETRO");
    if (!r.falhas.isEmpty()) TGravaLogArquivoTXT::setLog("Disco do servidor com falha: " + detalhe);
    return (r.registro + r.falhas).join('\n');
}

// ---------------------------------------------------------------- duplicate index keys

namespace {
QString identificador(QString nome) { return '"' + nome.replace('"', "\"\"") + '"'; }
}

QString TQTXMetodosClientBanco::getListaIndicesDuplicados()
{
    try {
        struct Indice { QString nome, tabela; };
        QList<Indice> indices;
        {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.exec("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME) FROM RDB$INDICES I "
                        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = I.RDB$RELATION_NAME "
                        "WHERE I.RDB$UNIQUE_FLAG = 1 AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
                        "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                        "AND COALESCE(R.RDB$RELATION_TYPE, 0) = 0 AND I.RDB$EXPRESSION_BLR IS NULL "
                        "ORDER BY 2, 1"))
                return {};
            while (q.next()) indices.append({q.value(0).toString(), q.value(1).toString()});
        }
        QStringList lista;
        for (const Indice &i : std::as_const(indices)) {
            if (QThread::currentThread()->isInterruptionRequested()) return {}; // the shell is closing
            QStringList campos;
            {
                QSqlQuery q(m_db);
                q.setForwardOnly(true);
                q.prepare("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :i "
                          "ORDER BY RDB$FIELD_POSITION");
                q.bindValue(":i", i.nome);
                if (!q.exec()) return {};
                while (q.next()) campos << q.value(0).toString();
            }
            if (campos.isEmpty()) continue;
            // Keys with a null part never clash in a unique index; only whole keys count.
            QStringList colunas, naoNulos;
            for (const QString &c : std::as_const(campos)) {
                colunas << identificador(c);
                naoNulos << identificador(c) + " IS NOT NULL";
            }
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.exec("SELECT COUNT(*) FROM (SELECT 1 AS X FROM " + identificador(i.tabela) + " WHERE " +
                        naoNulos.join(" AND ") + " GROUP BY " + colunas.join(", ") + " HAVING COUNT(*) > 1)") ||
                !q.next())
                return {};
            const int repetidas = q.value(0).toInt();
            if (repetidas > 0)
                lista << QStringLiteral("%1 (tabela %2: %3) - %4 chave(s) repetida(s)")
                             .arg(i.nome, i.tabela, campos.join(", "))
                             .arg(repetidas);
        }
        return lista.join('\n');
    } catch (...) {
        return {};
    }
}
