// What the error report says of the machine: system, processor, names, memory, printers,
// and the picture of the screen.
#include "dialogoerro_partes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#if defined(TAVEX_IMPRESSORAS)
#include <QPrinterInfo>
#endif

#include "aplicacao.h"
#include "monitoramento_mail.h"

namespace DialogoErro {
namespace {
const QString DESCONHECIDO = QStringLiteral("Desconhecido");

// The value of the first "chave<sep>valor" line of a small system file.
QString valorDe(const QString &arquivo, const QString &chave, QChar separador)
{
    // Files of /proc tell no size: read up to the end, whatever atEnd() says.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> linhas = f.read(1 << 20).split('\n');
    for (const QByteArray &bruta : linhas) {
        const QString linha = QString::fromUtf8(bruta);
        const int sep = linha.indexOf(separador);
        if (sep > 0 && linha.left(sep).trimmed() == chave) {
            QString v = linha.mid(sep + 1).trimmed();
            if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

qint64 memoriaDoProcesso()
{
    // Resident pages of this process.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = f.readLine(256).split(' ');
    return campos.size() > 1 ? campos[1].toLongLong() * 4096 : 0;
}
} // namespace

Maquina maquina()
{
    Maquina m;
    m.sistemaOperacional = valorDe(QStringLiteral("/etc/os-release"), QStringLiteral("PRETTY_NAME"), QLatin1Char('='));
    if (m.sistemaOperacional.isEmpty()) m.sistemaOperacional = DESCONHECIDO;
    m.processador = valorDe(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"), QLatin1Char(':'));
    if (m.processador.isEmpty()) m.processador = DESCONHECIDO;
    m.computador = TWindowsFunctions_QTX::getPCname();
    m.usuarioSistemaOperacional = TWindowsFunctions_QTX::getWinUser();
    m.memoriaProcesso = memoriaDoProcesso();
    return m;
}

QString GetDefaultPrinterName()
{
    QString nome;
#if defined(TAVEX_IMPRESSORAS)
    nome = QPrinterInfo::defaultPrinterName().trimmed();
#endif
    return nome.isEmpty() ? QStringLiteral("Nenhuma impressora padrão selecionada.") : nome;
}

QStringList impressoras()
{
#if defined(TAVEX_IMPRESSORAS)
    return QPrinterInfo::availablePrinterNames();
#else
    return {};
#endif
}

QString nomeImagem(const TContextoRelatorio &contexto)
{
    const qint64 processo = contexto.processo > 0 ? contexto.processo : QCoreApplication::applicationPid();
    return QStringLiteral("AV_%1_%2.jpg").arg(TMensagemMonitoramento::usuarioEmNomeDeArquivo()).arg(processo);
}

} // namespace DialogoErro

// The picture stays in memory: nothing of the user's screen is left on disk beside the report.
QByteArray TDialogoErro::capturaTela()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return {};
    QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela) return {};
    const QRect area(0, 0, tela->size().width(), tela->size().height());
    const QImage imagem = tela->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                              .toImage()
                              .convertToFormat(QImage::Format_Indexed8);
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    if (imagem.isNull() || !saida.open(QIODevice::WriteOnly) || !imagem.save(&saida, "JPG", 28)) return {};
    return jpeg;
}
