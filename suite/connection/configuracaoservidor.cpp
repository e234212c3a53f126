#include "configuracaoservidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include "aplicacao.h"

bool TConfiguracaoServidor::embutido() const
{
    return host.isEmpty() || host.compare("local", Qt::CaseInsensitive) == 0;
}

QString TConfiguracaoServidor::caminhoArquivo()
{
    return TApplicationUtil::CaminhoEXEComBarra() + "ServerConfiguration.con";
}

bool TConfiguracaoServidor::existe() { return QFileInfo::exists(caminhoArquivo()); }

QString TConfiguracaoServidor::bancoEmbutidoPadrao()
{
    return QDir::cleanPath(TApplicationUtil::CaminhoEXEComBarra() + "../servidor/TAVEX.FDB");
}

TConfiguracaoServidor TConfiguracaoServidor::le()
{
    TConfiguracaoServidor c;
    QFile f(caminhoArquivo());
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray dados = f.read(64 * 1024);
        for (const QByteArray &bruta : dados.split('\n')) {
            const QString linha = QString::fromUtf8(bruta).trimmed();
            const int igual = linha.indexOf('=');
            if (igual <= 0) continue;
            const QString chave = linha.left(igual).trimmed().toUpper();
            const QString valor = linha.mid(igual + 1).trimmed();
            if (chave == "HOST") c.host = valor;
            else if (chave == "DATABASE") c.banco = valor;
            else if (chave == "USER") c.usuario = valor;
        }
    }
    if (c.banco.isEmpty()) c.banco = c.embutido() ? bancoEmbutidoPadrao() : QStringLiteral("tavex");
    else if (c.embutido() && QFileInfo(c.banco).isRelative())
        c.banco = QDir::cleanPath(TApplicationUtil::CaminhoEXEComBarra() + c.banco);
    QSettings s("Quarvel", "tavex");
    c.senha = s.value("Servidor/Senha").toString();
    if (c.senha.isEmpty()) c.senha = qEnvironmentVariable("ISC_PASSWORD");
    if (c.usuario.isEmpty()) c.usuario = qEnvironmentVariable("ISC_USER", "SYSDBA");
    return c;
}

QString TConfiguracaoServidor::enderecoServidor()
{
    QFile f(caminhoArquivo());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString primeira = QString::fromUtf8(f.readLine(4096)).remove('\r').remove('\n');
    return primeira.mid(5);
}

bool TConfiguracaoServidor::grava(const QString &host, const QString &banco, QString *erro)
{
    QSaveFile f(caminhoArquivo());
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro) *erro = f.errorString();
        return false;
    }
    QString texto = "HOST=" + host.trimmed() + "\n";
    if (!banco.trimmed().isEmpty()) texto += "DATABASE=" + banco.trimmed() + "\n";
    f.write(texto.toUtf8());
    if (!f.commit()) {
        if (erro) *erro = f.errorString();
        return false;
    }
    return true;
}
