// The hand-over of error reports: the mail message file in "mon", written at once or by a
// background thread, and the 5-minute throttle of repeated errors.
#include "dialogoerro_partes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QSettings>
#include <QThread>
#include <QUuid>
#include <mutex>

#include "aplicacao.h"
#include "arquivocompartilhado.h"
#include "extrainfomonitor.h"
#include "gravalog.h"
#include "leituraarquivo.h"
#include "monitoramento_mail.h"
#include "segredos.h"
#include "tavex.h"

namespace {
std::mutex g_mutexRelogio;
std::function<QDateTime()> g_relogio;

// The monitoring account: settings of the installation's user ("Monitoramento/Caixa",
// "Monitoramento/CaixaPar" for even personalisation codes, "Monitoramento/Senha").
struct ContaMonitoramento {
    QString caixa, caixaPar, senha;
    static ContaMonitoramento le()
    {
        const QSettings s(QStringLiteral("Quarvel"), QStringLiteral("tavex"));
        ContaMonitoramento c{s.value(QStringLiteral("Monitoramento/Caixa")).toString(),
                             s.value(QStringLiteral("Monitoramento/CaixaPar")).toString(),
                             s.value(QStringLiteral("Monitoramento/Senha")).toString()};
        TSegredos::registra(c.senha);
        return c;
    }
};

// The password is published for the plug-ins as soon as the application exists.
void publicaNoInicio() { DialogoErro::publicaSenhaMonitoramento(); }

// Writes a message into "mon" under a new ".tmp" name: written beside its final name and
// renamed once complete, so the collector never sees half a report. A failure (no room,
// no rights) is a line of the text log.
bool gravaNaPastaMon(const QString &pastaExe, const TMensagemMonitoramento &m)
{
    const QString pasta = pastaExe + QStringLiteral("mon/");
    QString erro;
    // A new name of its own, 0660, never through a link planted in the shared folder.
    if (TArquivoCompartilhado::preparaPasta(pasta, &erro) &&
        TArquivoCompartilhado::substitui(pasta + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                             QStringLiteral(".tmp"),
                                         m.texto(), &erro))
        return true;
    TGravaLogArquivoTXT::setLog(QStringLiteral("Relatório de erro não gravado em ") + pasta + QStringLiteral(": ") + erro);
    return false;
}

// Builds and writes one report; the picture comes as its bytes.
bool enviaRelatorio(const QString &wMsg, const QString &nomeImagem, const QByteArray &imagem,
                    const TContextoRelatorio &contexto);

// A picture file named by a caller of pEnviaEmailErrosQTX, read whole when it is a regular
// file of a sane size (never through a link: it lies in a shared folder).
QByteArray leImagem(const QString &arquivo)
{
    QByteArray dados;
    if (arquivo.isEmpty() ||
        TLeituraArquivo::le(arquivo, &dados, {16 * 1024 * 1024, TLeituraArquivo::SemLigacoes}) !=
            TLeituraArquivo::Lido)
        return {};
    return dados;
}

// Writes one report on its own thread; wAVImg is the picture's name in the report.
class TThreadEnviaEmailErros : public QThread {
public:
    TThreadEnviaEmailErros(QString msg, const DialogoErro::Imagem &imagem, TContextoRelatorio contexto)
        : wMsg(std::move(msg)), wAVImg(imagem.nome), m_imagem(imagem.jpeg), m_contexto(std::move(contexto))
    {
    }
    QString wMsg;
    QString wAVImg;

protected:
    void run() override { enviaRelatorio(wMsg, wAVImg, m_imagem, m_contexto); }

private:
    QByteArray m_imagem;
    TContextoRelatorio m_contexto;
};

QList<QPointer<TThreadEnviaEmailErros>> g_threads;
} // namespace

Q_COREAPP_STARTUP_FUNCTION(publicaNoInicio)

void TDialogoErro::defineRelogio(std::function<QDateTime()> relogio)
{
    std::lock_guard<std::mutex> l(g_mutexRelogio);
    g_relogio = std::move(relogio);
}

QDateTime TDialogoErro::agora()
{
    std::function<QDateTime()> r;
    {
        std::lock_guard<std::mutex> l(g_mutexRelogio);
        r = g_relogio;
    }
    return r ? r() : QDateTime::currentDateTime();
}

void TDialogoErro::aguardaEnvios()
{
    const auto threads = g_threads;
    g_threads.clear();
    // A report thread writes one file: a few seconds at most, even on a slow disk.
    QDeadlineTimer prazo(5000);
    for (const auto &t : threads)
        if (t) t->wait(prazo);
}

bool pEnviaEmailErrosQTX(const QString &wMsg, const QString &wAVImg, const TContextoRelatorio &contexto)
{
    return enviaRelatorio(wMsg, QFileInfo(wAVImg).fileName(), leImagem(wAVImg), contexto);
}

namespace {
bool enviaRelatorio(const QString &wMsg, const QString &nomeImagem, const QByteArray &imagem,
                    const TContextoRelatorio &contexto)
{
    if (Uutilunificado::ehPersonalizacaoQTX(contexto.codCliente)) return false;
    if (QFileInfo::exists(contexto.pastaExe + QStringLiteral("rapida.qtx"))) return false;
    try {
        const ContaMonitoramento conta = ContaMonitoramento::le();
        TMensagemMonitoramento m;
        m.De = (contexto.codCliente % 2 == 0 && !conta.caixaPar.isEmpty()) ? conta.caixaPar : conta.caixa;
        m.Para = m.De;
        const QString sistema = contexto.sistema.isEmpty() ? QStringLiteral("TAVEX") : contexto.sistema;
        m.Assunto = TSegredos::limpa(QStringLiteral("%1 AV TAVEX_%2.EXE %3 %4")
                                         .arg(contexto.codCliente)
                                         .arg(sistema, TDialogoErro::agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                              contexto.nomeCliente));
        m.Corpo = TSegredos::limpa(wMsg);
        if (!imagem.isEmpty()) m.adicionaAnexo(nomeImagem, imagem, QStringLiteral("image/jpeg"));
        // The crash reporter brings the crashed shell's actions; otherwise they are this process's.
        const QByteArray acoes = contexto.acoes.isEmpty() ? TExtraInfoMonitor::GetJSONStream() : contexto.acoes;
        m.adicionaAnexo(QStringLiteral("LogAções.json"), TSegredos::limpa(QString::fromUtf8(acoes)).toUtf8(),
                        QStringLiteral("application/json"));
        return gravaNaPastaMon(contexto.pastaExe, m);
    } catch (const std::exception &e) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Relatório de erro não gravado: ") + QString::fromUtf8(e.what()));
    }
    return false;
}
} // namespace

namespace DialogoErro {

void publicaSenhaMonitoramento()
{
    const ContaMonitoramento conta = ContaMonitoramento::le();
    cPasswordMonitoramento = conta.senha;
    // The plug-ins' monitoring messages go to the same mailbox.
    if (!conta.caixa.isEmpty()) TMensagemMonitoramento::CaixaMonitoramento = conta.caixa;
}

void entregaAgora(const QString &relatorio, const Imagem &imagem, const TContextoRelatorio &contexto,
                  const QString &mensagem)
{
    enviaRelatorio(relatorio, imagem.nome, imagem.jpeg, contexto);
    UltimoErroMonitorado = mensagem;
    DataUltErroMonitorado = TDialogoErro::agora();
}

void entregaComIntervalo(const QString &relatorio, const Imagem &imagem, const TContextoRelatorio &contexto,
                         const QString &mensagem)
{
    const QDateTime agora = TDialogoErro::agora();
    if (UltimoErroMonitorado == mensagem && DataUltErroMonitorado.isValid() &&
        DataUltErroMonitorado.secsTo(agora) / 60 < 5)
        return;
    UltimoErroMonitorado = mensagem;
    DataUltErroMonitorado = agora;
    auto *t = new TThreadEnviaEmailErros(relatorio, imagem, contexto);
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    g_threads.removeIf([](const QPointer<TThreadEnviaEmailErros> &p) { return p.isNull(); });
    g_threads.append(t);
    t->start();
}

void registraMonitoramentoServico(const TFalhaRelatada &falha, const TContextoRelatorio &contexto)
{
    try {
        const auto m = CriaMonitoramentoID(contexto.sistema, contexto.codCliente, contexto.nomeCliente,
                                           contexto.versaoSis, falha.mensagem, falha.pilha.join(QStringLiteral("\r\n")),
                                           contexto.executavel, {}, false);
        m->Assunto = TSegredos::limpa(m->Assunto);
        m->Corpo = TSegredos::limpa(m->Corpo);
        gravaNaPastaMon(contexto.pastaExe, *m);
    } catch (...) {
    }
}

} // namespace DialogoErro
