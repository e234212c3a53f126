#include "monitoramento_mail.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QUuid>

#include "aplicacao.h"
#include "arquivocompartilhado.h"

#include <atomic>

QString TMensagemMonitoramento::CaixaMonitoramento;

namespace {
bool ehAscii(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7e || (c.unicode() < 0x20 && c != QLatin1Char('\t'))) return false;
    return true;
}

// A header value: plain when ASCII, otherwise RFC 2047 encoded words (UTF-8, base64),
// each short enough for one folded line and never splitting a character.
QByteArray cabecalho(const QString &valor)
{
    if (ehAscii(valor)) return valor.toLatin1();
    QByteArray r, pedaco;
    auto fecha = [&] {
        if (pedaco.isEmpty()) return;
        if (!r.isEmpty()) r += "\r\n ";
        r += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const bool par = valor[i].isHighSurrogate() && i + 1 < valor.size();
        const QByteArray c = (par ? valor.mid(i, 2) : valor.mid(i, 1)).toUtf8();
        if (par) ++i;
        if (pedaco.size() + c.size() > 45) fecha();
        pedaco += c;
    }
    fecha();
    return r;
}

// Quoted-printable text with CR LF line ends and soft breaks under 76 characters.
QByteArray quotedPrintable(const QString &texto)
{
    QString normal = texto;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray r;
    const QList<QByteArray> linhas = normal.toUtf8().split('\n');
    for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray &l = linhas[i];
        int largura = 0;
        for (int k = 0; k < l.size(); ++k) {
            const uchar c = uchar(l[k]);
            const bool fimDeLinha = k == l.size() - 1;
            QByteArray parte;
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !fimDeLinha))
                parte = QByteArray(1, char(c));
            else
                parte = "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            if (largura + parte.size() > 75) {
                r += "=\r\n";
                largura = 0;
            }
            r += parte;
            largura += int(parte.size());
        }
        if (i < linhas.size() - 1) r += "\r\n";
    }
    return r;
}

QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray r;
    for (qsizetype i = 0; i < b.size(); i += 76) r += b.mid(i, 76) + "\r\n";
    return r;
}

QByteArray nomeArquivoCabecalho(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QLatin1Char('_'));
    return cabecalho(n);
}
} // namespace

void TMensagemMonitoramento::adicionaAnexo(const QString &nome, const QByteArray &dados, const QString &tipo)
{
    Anexos.append({nome, tipo, dados});
}

QByteArray TMensagemMonitoramento::texto() const
{
    const QByteArray limite = "=_tavex_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray m;
    if (!De.isEmpty()) m += "From: " + cabecalho(De) + "\r\n";
    if (!Para.isEmpty()) m += "To: " + cabecalho(Para) + "\r\n";
    m += "Subject: " + cabecalho(Assunto) + "\r\n";
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@tavex>\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n\r\n";
    m += "This is a multi-part message in MIME format.\r\n\r\n";
    m += "--" + limite + "\r\n";
    m += "Content-Type: text/plain; charset=\"utf-8\"\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    m += quotedPrintable(Corpo) + "\r\n";
    for (const Anexo &a : Anexos) {
        m += "--" + limite + "\r\n";
        m += "Content-Type: " + a.tipo.toLatin1() + "; name=\"" + nomeArquivoCabecalho(a.nome) + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + nomeArquivoCabecalho(a.nome) + "\"\r\n\r\n";
        m += base64EmLinhas(a.dados);
    }
    m += "--" + limite + "--\r\n";
    return m;
}

bool TMensagemMonitoramento::SaveToFile(const QString &arquivo) const
{
    // The monitoring folder is shared: the message is written whole under a new name and
    // renamed into place, 0660 there, never through a link.
    return TArquivoCompartilhado::substitui(arquivo, texto());
}

QString TMensagemMonitoramento::usuarioEmNomeDeArquivo()
{
    QString usuario;
    for (const QChar c : TWindowsFunctions_QTX::getWinUser())
        usuario += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('.') || c == QLatin1Char('-')
                       ? c
                       : QLatin1Char('_');
    return usuario.isEmpty() ? QStringLiteral("usuario") : usuario;
}

QString TMensagemMonitoramento::nomeImagemTela()
{
    static std::atomic<int> contador{0};
    return QStringLiteral("AV_%1_%2_%3.jpg")
        .arg(usuarioEmNomeDeArquivo())
        .arg(QCoreApplication::applicationPid())
        .arg(++contador);
}

std::unique_ptr<TMensagemMonitoramento> CriaMonitoramentoID(const QString &sistema, int codCliente,
                                                            const QString &nomeCliente, const QString &versao,
                                                            const QString &erro, const QString &callStack,
                                                            const QString &modulo,
                                                            const TComplementaMonitoramentoProc &complemento,
                                                            bool anexaTela)
{
    auto m = std::make_unique<TMensagemMonitoramento>();
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    m->De = TMensagemMonitoramento::CaixaMonitoramento;
    m->Para = TMensagemMonitoramento::CaixaMonitoramento;
    m->Assunto = QStringLiteral("%1 MONITORAMENTO %2 %3 %4").arg(codCliente).arg(sistema, agora, nomeCliente);
    QStringList corpo;
    corpo << QStringLiteral("Sistema: ") + sistema << QStringLiteral("Módulo: ") + modulo
          << QStringLiteral("Versão: ") + versao
          << QStringLiteral("Personalização: %1 - %2").arg(codCliente).arg(nomeCliente)
          << QStringLiteral("Computador: ") + TWindowsFunctions_QTX::getPCname()
          << QStringLiteral("Usuário: ") + TWindowsFunctions_QTX::getWinUser() << QStringLiteral("Data: ") + agora
          << QString() << QStringLiteral("Erro:") << erro << QString() << QStringLiteral("Call Stack:") << callStack;
    m->Corpo = corpo.join(QStringLiteral("\r\n"));

    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (anexaTela && app && QThread::currentThread() == app->thread()) {
        if (QScreen *tela = QGuiApplication::primaryScreen()) {
            QByteArray jpg;
            QBuffer b(&jpg);
            b.open(QIODevice::WriteOnly);
            if (tela->grabWindow(0).save(&b, "JPG"))
                m->adicionaAnexo(TMensagemMonitoramento::nomeImagemTela(), jpg, QStringLiteral("image/jpeg"));
        }
    }
    if (complemento) complemento(*m);
    return m;
}
