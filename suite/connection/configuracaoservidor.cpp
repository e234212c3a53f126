#include "configuracaoservidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include "segredos.h"

#include "aplicacao.h"
#include "configuracoesusuario.h"
#include "excecoes.h"

bool TConfiguracaoServidor::embutido() const
{
    return host.isEmpty() || host.compare("local", Qt::CaseInsensitive) == 0;
}

QString TConfiguracaoServidor::caminhoArquivo()
{
    return TApplicationUtil::CaminhoEXEComBarra() + "ServerConfiguration.con";
}

bool TConfiguracaoServidor::existe() { return estado() == Estado::Valido; }

TLeituraArquivo::Resultado TConfiguracaoServidor::leArquivo(QByteArray *dados, QString *motivo)
{
    return TLeituraArquivo::le(caminhoArquivo(), dados, TLeituraArquivo::Opcoes(), motivo);
}

TConfiguracaoServidor::Estado TConfiguracaoServidor::estado()
{
    QByteArray dados;
    switch (leArquivo(&dados)) {
    case TLeituraArquivo::Ausente: return Estado::Ausente;
    case TLeituraArquivo::Danificado: return Estado::Danificado;
    case TLeituraArquivo::Lido: break;
    }
    const qsizetype fim = dados.indexOf('\n');
    const QByteArray primeira = (fim < 0 ? dados : dados.left(fim)).left(4096).trimmed();
    const int igual = primeira.indexOf('=');
    if (igual <= 0 || primeira.left(igual).trimmed().toUpper() != "HOST") return Estado::Danificado;
    // A host is a name or an address: text that is not UTF-8 or has spaces or quotes is damage.
    const QString host = QString::fromUtf8(primeira.mid(igual + 1)).trimmed();
    for (const QChar c : host)
        if (c.isSpace() || c == QChar::ReplacementCharacter || c == '\'' || c == '"' || c == ';' || !c.isPrint())
            return Estado::Danificado;
    return Estado::Valido;
}

QString TConfiguracaoServidor::pastaServidor() { return QFileInfo(bancoEmbutidoPadrao()).absolutePath(); }

QString TConfiguracaoServidor::bancoEmbutidoPadrao()
{
    return QDir::cleanPath(TApplicationUtil::CaminhoEXEComBarra() + "../servidor/TAVEX.FDB");
}

TConfiguracaoServidor TConfiguracaoServidor::le()
{
    // Reading writes nothing: a missing settings file is created once the database is open.
    TConfiguracoesUsuario::protege(false);
    switch (estado()) {
    case Estado::Ausente:
        throw EDatabaseError("O arquivo de configuração do servidor não foi encontrado: " + caminhoArquivo());
    case Estado::Danificado:
        throw EDatabaseError("O arquivo de configuração do servidor está danificado (a primeira linha deve ser "
                             "HOST=): " + caminhoArquivo());
    case Estado::Valido: break;
    }
    TConfiguracaoServidor c;
    QByteArray dados;
    if (leArquivo(&dados) == TLeituraArquivo::Lido) {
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
    if (c.embutido()) {
        if (c.usuario.isEmpty()) c.usuario = QStringLiteral("SYSDBA");
        return c;
    }
    if (c.usuario.isEmpty())
        throw EDatabaseError("A configuração do servidor não informa o usuário do banco de dados: acrescente a linha "
                             "USER=<usuário> em " + caminhoArquivo() + ".");
    QSettings s("Quarvel", "tavex");
    c.senha = s.value("Servidor/Senha").toString();
    if (c.senha.isEmpty()) c.senha = qEnvironmentVariable("ISC_PASSWORD");
    TSegredos::registra(c.senha);
    return c;
}

namespace {
QString ondeCorrigirSenha(const QString &usuario)
{
    return "Informe a senha do usuário " + usuario + " em Servidor/Senha no arquivo de configurações do usuário (" +
           TConfiguracoesUsuario::arquivo() + ") ou na variável de ambiente ISC_PASSWORD.";
}
}

QString TConfiguracaoServidor::mensagemSenhaAusente() const
{
    return "Não há senha configurada para o usuário " + usuario + " do servidor de banco de dados " + host +
           " (banco " + banco + "). " + ondeCorrigirSenha(usuario);
}

QString TConfiguracaoServidor::mensagemSenhaRecusada() const
{
    return "O servidor de banco de dados " + host + " (banco " + banco + ") recusou o usuário " + usuario +
           " com a senha configurada (senha errada ou usuário inexistente no servidor). " + ondeCorrigirSenha(usuario);
}

QString TConfiguracaoServidor::enderecoServidor()
{
    QByteArray dados;
    if (leArquivo(&dados) != TLeituraArquivo::Lido) return {};
    const qsizetype fim = dados.indexOf('\n');
    const QString primeira = QString::fromUtf8((fim < 0 ? dados : dados.left(fim)).left(4096)).remove('\r');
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
