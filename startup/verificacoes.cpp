// The start-up verifications run after sign-in: the server's clock, the test-database
// flag, the backups and the maintenance, the database version, the server's messages.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "aplicacao.h"
#include "dialogos.h"
#include "encerramento.h"
#include "excecoesinicio.h"
#include "externalutils.h"
#include "formatos.h"
#include "inittavex.h"
#include "logevent.h"
#include "mensagemtimer.h"
#include "metodosclient.h"
#include "metodosexported.h"
#include "nomesistema.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "trabalhoservidor.h"
#include "versao.h"

bool TInitPacotes::diaDiferenteDoServidor(const QDateTime &servidor, const QDateTime &local)
{
    // Compares calendar days, not elapsed time: 23:59 and 00:01 of the next day differ, while
    // 00:01 and 23:59 of one day do not. An invalid date formats as empty text and so differs from
    // a valid one.
    return servidor.toString("yyyyMMdd") != local.toString("yyyyMMdd");
}

namespace {
const char kHoraErrada[] = "A data desse computador está diferente da data do servidor.";
}

void TInitPacotes::VerificaHoraServidor()
{
    // The caller needs the answer before going on, so a different day is reported by throwing.
    if (diaDiferenteDoServidor(TQTXMetodosClient::Create()->GetServerDateTime(), QDateTime::currentDateTime()))
        throw ExceptionHoraServerErrada(kHoraErrada);
}

void TInitPacotes::VerificaHoraServidor(QObject *contexto, std::function<void(const QString &)> divergente)
{
    // Same check split in two: the first function asks the server over a connection made for it,
    // the second handles the answer. A different day goes to the callback instead of being thrown,
    // so divergente must not be empty.
    TTrabalhoServidor::roda<bool>(
        contexto,
        [] {
            const QDateTime servidor = TQTXMetodosClient::CreateConexaoPropria("HoraServidor")->GetServerDateTime();
            return diaDiferenteDoServidor(servidor, QDateTime::currentDateTime());
        },
        [divergente](bool diferente) {
            if (diferente) divergente(QString::fromUtf8(kHoraErrada));
        });
}

void TInitPacotes::VerificaSeVirouBaseTeste()
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDVALORSTR FROM TPARAMETRO WHERE BDPARAM = 'NEWOFICIALBD'");
    q->Open();
    const QString servidor = q->FN("BDVALORSTR").toString();
    // An empty value ends the check quietly; a filled one names the server that closes the
    // message.
    if (servidor.isEmpty()) return;
    throw ExceptionVirouBaseDeTeste(
        "Prezado Cliente " + WP_PERSONALIZACAO + "." + "\r\n" + "\r\n" +
        "Esta é uma mensagem para sua segurança devido as boas práticas de segurança incluindo a LGPD." + "\r\n" +
        "\r\n" + "Este Servidor teve o parâmetro de identificação como base alterado automaticamente, " +
        "sendo definido como base secundária e essa alteração ocorreu devido à existência de outro Servidor com a " +
        "mesma configuração ativa como base oficial, evitando conflitos e garantindo a integridade das definições do "
        "sistema." +
        "\r\n" + "\r\n" +
        "Caso necessário, revise a configuração dos servidores para definir corretamente qual deve permanecer como "
        "base oficial." +
        "\r\n" + "\r\n" + "A Base oficial foi ativada no Servidor " + servidor);
}

// Invalid dates and the zero date itself count as no backup, hence the strict comparison.
bool TInitPacotes::backupFeito(const QDateTime &ultimo)
{
    // The database stores "never" as the zero date 30/12/1899.
    return ultimo.isValid() && ultimo > QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

bool TInitPacotes::backupAtrasado(const QDateTime &ultimo, const QDateTime &agora)
{
    // No backup at all is always late.
    if (!backupFeito(ultimo)) return true;
    const double idade = ultimo.msecsTo(agora) / 86400000.0;
    // Two days plus a tolerance of 0.1 day, or 2 h 24 min. A backup dated in the future has a
    // negative age and is not late.
    if (idade <= 2.1) return false;
    // The weekend is forgiven by the day of the last backup. One made on Friday at 18:00 is late
    // from Tuesday at 20:24 (4.1 days), and so is one made on Saturday at 18:00 (3.1 days). One
    // made on Thursday at 18:00 is late just after 20:24 on Saturday.
    switch (ultimo.date().dayOfWeek()) {
    case Qt::Friday: return idade >= 4.1;
    case Qt::Saturday: return idade >= 3.1;
    default: return true;
    }
}

QString TInitPacotes::mensagemSemBackup(const QDateTime &ultimo)
{
    QString m = "O sistema está SEM fazer backup/cópia de segurança a mais de \r\n48h!\r";
    // The date line appears only when there is a real backup to mention.
    if (backupFeito(ultimo)) m += "\rSeu último backup foi feito em " + DateTimeToStr(ultimo);
    m += QStringLiteral("\r\r") + "O backup deve ser agendado pelo Gerenciador QTX." + "\r" +
         "O Ideal é que o backup seja agendado para execução diária " + "\r\n" +
         "em horários com poucos ou nenhum usuário acessando o " + "\r\n" +
         "sistema, como no horário do almoço ou após o expediente." + "\r" + "\r" + "Orientações sobre o BACKUP:" +
         "\r" + "\r" + "O backup em nuvem é muito importante em caso " + "\r\n" +
         "de desastres como incêndios, enchentes, roubo de servidores, " + "\r\n" +
         "queima de HD, invasões, entre outros. É fundamental que os " + "\r\n" +
         "dados estejam protegidos em local diferente. " + "\r\n" + "\r\n" +
         "Após o backup ser finalizado, é gerado um arquivo com " + "\r\n" +
         "extensão (.qtx) que deve ser copiado para outras mídias " + "\r\n" + "de preferência em nuvem. " + "\r\n" +
         "O Storage QTX é uma ferramenta oficial que automatiza " + "\r\n" +
         "este processo em nuvem. Adquira já na área do cliente QTX " + "\r\n" +
         "e solicite a implantação e configuração adequada. ";
    return m;
}

void TInitPacotes::VerificaUltimoBackup()
{
    const QDateTime ultimo = ExternalUtils::GetUltimoBackup();
    // Passes the same date to the test and to the message, so the text matches the decision.
    if (backupAtrasado(ultimo, QDateTime::currentDateTime())) throw ExceptionSemBackup(mensagemSemBackup(ultimo));
}

void TInitPacotes::VerificaBackupCorrompido()
{
    const QString mensagem = GetUltimoBackupCorrompidoMsg();
    // Both the message and the flag are needed; either one missing ends the check.
    if (mensagem.isEmpty() || !GetUltimoBackupCorrompido()) return;
    const QDateTime data = GetUltimoBackupCorrompidoData();
    const QString texto =
        "Ocorreu um problema durante o processo de manutenção da base. Favor entrar em contato com " + mensagem;
    // Throws at once when the NoBKP flag is set or the date is invalid, since no grace period can
    // then be counted. Otherwise there are 48 hours of warnings: a problem dated Monday 10:00 only
    // warns until Wednesday 09:59 and throws from 10:00 on.
    if (GetUltimoBackupCorrompidoNoBKP() || !data.isValid() || data.secsTo(QDateTime::currentDateTime()) >= 48 * 3600)
        throw ExceptionUltimoBackupCorrompido(texto);
    // The deadline shown uses the same 48 hours as the test above; change both together.
    MsgOK(texto + "\r" + "Caso a situação persista o sistema será bloqueado por segurança a partir de " +
          DateTimeToStr(data.addSecs(48 * 3600)));
    TLogEvent::registra("TfrTavex", mensagem);
}

void TInitPacotes::VerificaUltimoBackupMsg()
{
    const QString mensagem = ExternalUtils::GetUltimoBackupCorrompidoMsg();
    if (mensagem.isEmpty()) return;
    // The tag is looked for in the raw message, before CleanTags produces the text that the
    // exception carries.
    const bool abortar = mensagem.contains("<abort>");
    const QString limpa = Uutilunificado::CleanTags(mensagem);
    if (abortar) throw ExceptionTagAbort(limpa);
}

bool TInitPacotes::manutencaoVencida(const QDateTime &ultima, const QDate &hoje)
{
    if (!ultima.isValid() || ultima.date().year() <= 1899) return false; // never recorded
    // Counts up to midnight at the start of today, and exactly 60 days is not yet overdue. For
    // maintenance on 1 March at 12:00, 30 April gives 59.5 days and passes, while 1 May gives 60.5
    // and is overdue.
    return ultima.msecsTo(QDateTime(hoje, QTime(0, 0))) / 86400000.0 > 60.0;
}

void TInitPacotes::VerificaUltimoBackupDoisMeses()
{
    if (manutencaoVencida(ExternalUtils::GetUltimaManutencao(), QDate::currentDate()))
        throw ExceptionDoisMesesManutencao(
            "Faz mais de dois meses que não é feita a manutenção da base de dados. Vá no Gerenciador QTX e agende "
            "um backup com opção de manutenção da base de dados e certifique-se que o computador estará ligado. Em "
            "caso de dúvidas entrar em contato com a QTX Sistemas Contábeis");
}

void TInitPacotes::VerificaUltimoBackupManutencaoEspaco()
{
    const QString mensagem = ExternalUtils::GetUltimoBackupCorrompidoMsg();
    // Both sides are upper-cased so that case does not matter, but the word must open the message:
    // a leading space or tag makes the test fail.
    if (!mensagem.isEmpty() && mensagem.toUpper().startsWith(QString("ATENÇÃO:").toUpper()))
        throw ExceptionMensagemAtencaoBackup(mensagem);
}

void TInitPacotes::VerificaVersaoExeBanco()
{
    const QString esperada = ExternalUtils::GetVersaoTavexEXEBanco();
    // With no expected version there is nothing to compare.
    if (esperada.isEmpty()) return;
    // An exact text comparison, not an ordering: a newer executable is refused just like an older
    // one, and "1.2" differs from "1.2.0".
    if (getVersaoExecutavel(TApplicationUtil::CaminhoEXEComBarra() + FNomeExe) != esperada)
        throw ExceptionVersaoBancoErrada(TControleNomeSistema::getTextoSubstituindoSistema(
            "Você está rodando o #SISTEMA# com uma versão antiga do banco de dados. Atualize o sistema e tente "
            "novamente."));
}

void TInitPacotes::VerificaMensagensInicializacao(QObject *AOwner)
{
    const QJsonDocument d = QJsonDocument::fromJson(TQTXMetodosClient::Create()->checkMensagensInicializacaoTavex().toUtf8());
    // Malformed JSON gives a document that is not an array, so a bad reply is ignored like an
    // empty one.
    if (!d.isArray()) return;
    for (const QJsonValue &v : d.array()) {
        // Skips a stray element without losing the messages after it.
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        // An item holding both texts shows only "informacao". The timed message below is
        // independent and can follow either.
        if (o.value("informacao").isString()) MsgOK(o.value("informacao").toString());
        else if (o.value("atencao").isString()) MsgOK(o.value("atencao").toString());
        if (o.value("InformacaoTimer").isString()) {
            TfrMensagemTimerMultiplasBases janela(AOwner, o.value("InformacaoTimer").toString(), 10);
            janela.ShowModal();
        }
        // Tested last, so the item's messages are shown before the program is told to end. Only a
        // JSON true counts; the text "true" or the number 1 does not.
        if (o.value("fechar").isBool() && o.value("fechar").toBool())
            TEncerraTavex::encerra(TEncerramento{31, QString(), std::nullopt, false});
    }
}

void TInitPacotes::tentaAplicarConfiguracaoRegionalCorreta()
{
    bool corretas = TApplicationUtil::checaInformacoesRegionaisCorretas();
    // The settings are changed only when the check fails, and the outcome of the change then
    // decides which statement runs.
    if (!corretas) corretas = TApplicationUtil::trocaInformacoesRegionaisParaCorretas();
    TSQLMGRDoPool q;
    // Settings still wrong leave a pending row for this machine and user; correct ones remove it.
    // MATCHING updates an existing row for the pair, so repeated starts add no duplicates.
    if (!corretas)
        q->setSQL("UPDATE OR INSERT INTO TPENDENCIA_CONFIG_REG (BDMICRO, BDUSUARIO) VALUES (:micro, :usuario) "
                  "MATCHING (BDMICRO, BDUSUARIO)");
    else
        q->setSQL("DELETE FROM TPENDENCIA_CONFIG_REG WHERE BDMICRO = :micro AND BDUSUARIO = :usuario");
    // Both statements use the same two parameter names, so the binding serves either one.
    q->bind("micro", TWindowsFunctions_QTX::getPCname());
    q->bind("usuario", Uutilunificado::CurrentUserName());
    q->ExecSQL();
}
