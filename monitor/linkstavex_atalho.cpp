// The shell's shortcut: a desktop entry beside the installation's program folder.
#include <QFileInfo>
#include <QSaveFile>

#include "aplicacao.h"
#include "gravalog.h"
#include "linkstavex.h"

namespace {
// An argument of the Exec key: quoted, with the characters the quotes reserve escaped,
// "%" doubled, then written as a string value (backslashes doubled, line breaks escaped).
QString argumentoExec(const QString &argumento)
{
    QString citado;
    for (const QChar c : argumento) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') citado += '\\';
        citado += c;
    }
    citado = '"' + citado + '"';
    citado.replace('%', QLatin1String("%%"));
    QString valor;
    for (const QChar c : citado) {
        if (c == '\\') valor += QLatin1String("\\\\");
        else if (c == '\n') valor += QLatin1String("\\n");
        else if (c == '\r') valor += QLatin1String("\\r");
        else if (c == '\t') valor += QLatin1String("\\t");
        else valor += c;
    }
    return valor;
}
}

QString TLinksTavex::caminhoAtalho()
{
    QString pasta = TApplicationUtil::CaminhoEXEComBarra();
    pasta.remove(QLatin1String("modulos/"));
    return pasta + "tavex/Tavex.desktop";
}

QByteArray TLinksTavex::conteudoAtalho(const QString &executavel)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Tavex\nComment=Tavex\nExec=%1\nTerminal=false\n")
        .arg(argumentoExec(executavel))
        .toUtf8();
}

void TLinksTavex::AtualizaIconeAtalho()
{
    const QString arquivo = caminhoAtalho();
    if (!QFileInfo(QFileInfo(arquivo).path()).isDir()) return; // no folder: nothing to refresh
    QSaveFile f(arquivo);
    if (f.open(QIODevice::WriteOnly) && f.write(conteudoAtalho(TApplicationUtil::ExeName())) >= 0 && f.commit()) return;
    TGravaLogArquivoTXT::setLog("Não foi possível gravar o atalho " + arquivo + ": " + f.errorString());
}
