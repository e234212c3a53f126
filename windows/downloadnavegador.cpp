/*
 * Decides where a file offered by a web page is saved. pergunta drives the rest: it reduces the
 * offered name with nomeSeguro, asks the user, and has reserva create an empty file that holds the
 * place. The caller receives the path of that existing empty file and has to write into it. An
 * empty path means either a refusal or a failure, and only the failure is logged and shown.
 */
#include "downloadnavegador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "dialogos.h"
#include "gravalog.h"

namespace {
constexpr int kMaximoNome = 150;
constexpr int kMaximoTentativas = 1000;
}

QString TDownloadNavegador::pasta()
{
    QString p = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (p.isEmpty()) p = QDir::homePath();
    return QDir::cleanPath(p);
}

QString TDownloadNavegador::nomeSeguro(const QString &sugerido)
{
    QString nome = sugerido;
    // Both separators count, whatever the system: "C:\tmp\a.pdf" gives "a.pdf". A name ending in a
    // separator leaves nothing and ends as "download".
    const qsizetype barra = std::max(nome.lastIndexOf('/'), nome.lastIndexOf('\\'));
    if (barra >= 0) nome = nome.mid(barra + 1);
    QString limpo;
    for (const QChar c : std::as_const(nome)) {
        // Format characters include the marks that reverse the text direction, which can make a
        // name look as if it had another extension.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue;
        limpo += QStringLiteral("<>:\"|?*").contains(c) ? QChar('_') : c;
    }
    while (!limpo.isEmpty() && (limpo.front() == '.' || limpo.front().isSpace())) limpo.remove(0, 1);
    while (!limpo.isEmpty() && limpo.back().isSpace()) limpo.chop(1);
    if (limpo.size() > kMaximoNome) {
        // The extension stays when there is one of a plain length.
        const qsizetype ponto = limpo.lastIndexOf('.');
        // The length counts the dot, so up to 15 characters may follow it. A 200-character name
        // ending in ".pdf" keeps its first 146 characters plus those 4, making 150.
        const QString ext = ponto > 0 && limpo.size() - ponto <= 16 ? limpo.mid(ponto) : QString();
        limpo = limpo.left(kMaximoNome - ext.size()) + ext;
    }
    return limpo.isEmpty() ? QStringLiteral("download") : limpo;
}

QString TDownloadNavegador::reserva(const QString &pastaDestino, const QString &nome, QString *erro)
{
    if (!QDir().mkpath(pastaDestino)) {
        if (erro) *erro = QStringLiteral("a pasta %1 não pôde ser criada").arg(pastaDestino);
        return {};
    }
    const QFileInfo info(nome);
    // A name such as ".perfil" has no base before its dot, so the whole name is the base and the
    // second attempt is ".perfil (1)".
    const QString base = info.completeBaseName().isEmpty() ? nome : info.completeBaseName();
    const QString ext = info.completeBaseName().isEmpty() || info.suffix().isEmpty() ? QString() : "." + info.suffix();
    // "relatorio.tar.gz" becomes "relatorio.tar (1).gz": the last suffix stays the file's type.
    for (int i = 0; i < kMaximoTentativas; ++i) {
        const QString candidato = i == 0 ? nome : QStringLiteral("%1 (%2)%3").arg(base).arg(i).arg(ext);
        const QString caminho = QDir(pastaDestino).filePath(candidato);
        // O_EXCL makes the test for a free name and its creation one step, so two downloads at the
        // same time cannot get the same path. A separate existence check would leave a gap between
        // them.
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return caminho;
        }
        // Only a taken name is worth another number; a cause such as a missing permission would
        // repeat for each candidate, so it ends the search.
        if (errno != EEXIST) {
            if (erro) *erro = QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
    }
    // Reached when the plain name and the numbers 1 to 999 are all taken.
    if (erro) *erro = QStringLiteral("não há nome livre para %1").arg(nome);
    return {};
}

QString TDownloadNavegador::pergunta(const QString &titulo, const QString &sugerido)
{
    const QString nome = nomeSeguro(sugerido);
    const QString destino = pasta();
    // "Não" is the default: the file comes from outside.
    if (Dialogos::mostra(TMsgDlgType::mtConfirmation, titulo,
                         QStringLiteral("Deseja salvar o arquivo \"%1\" na pasta %2?").arg(nome, destino),
                         {QStringLiteral("&Sim"), QStringLiteral("&Não")}, 1) != 0)
        return {};
    QString erro;
    const QString caminho = reserva(destino, nome, &erro);
    if (caminho.isEmpty()) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Download não salvo em %1: %2").arg(destino, erro));
        Dialogos::mostra(TMsgDlgType::mtWarning, titulo,
                         QStringLiteral("Não foi possível salvar o arquivo \"%1\" na pasta %2: %3").arg(nome, destino, erro),
                         {QStringLiteral("OK")});
    }
    return caminho;
}
