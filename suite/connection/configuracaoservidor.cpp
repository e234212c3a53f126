/*
 * Finds, checks and writes the settings that say which database the installation uses. Reads go
 * through leArquivo; estado judges the first line alone, and leSemSenha consults it before it
 * parses the KEY=value lines and fills in defaults. le then adds the password, for a server login
 * only. No state is kept here, so each call works on the file as it is at that moment.
 */
#include "configuracaoservidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include "aplicacao.h"
#include "cofresenha.h"
#include "cofresenha_servico.h"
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
    return leArquivo(caminhoArquivo(), dados, motivo);
}

TLeituraArquivo::Resultado TConfiguracaoServidor::leArquivo(const QString &arquivo, QByteArray *dados, QString *motivo)
{
    return TLeituraArquivo::le(arquivo, dados, TLeituraArquivo::Opcoes(), motivo);
}

TConfiguracaoServidor::Estado TConfiguracaoServidor::estado() { return estado(caminhoArquivo()); }

TConfiguracaoServidor::Estado TConfiguracaoServidor::estado(const QString &arquivo)
{
    QByteArray dados;
    switch (leArquivo(arquivo, &dados)) {
    case TLeituraArquivo::Ausente: return Estado::Ausente;
    case TLeituraArquivo::Danificado: return Estado::Danificado;
    case TLeituraArquivo::Lido: break;
    }
    const qsizetype fim = dados.indexOf('\n');
    // A file with no line break is one single line. The cut at 4096 bytes bounds the work on a
    // long line, and trimming drops the CR of a CRLF ending.
    const QByteArray primeira = (fim < 0 ? dados : dados.left(fim)).left(4096).trimmed();
    const int igual = primeira.indexOf('=');
    // Spaces and case around the key are tolerated: "host = srv1" gives HOST. A missing "=" (-1)
    // and a line that begins with one (0) are both damage.
    if (igual <= 0 || primeira.left(igual).trimmed().toUpper() != "HOST") return Estado::Danificado;
    // A host is a name or an address: text that is not UTF-8 or has spaces or quotes is damage.
    const QString host = QString::fromUtf8(primeira.mid(igual + 1)).trimmed();
    // An empty host passes through this loop untouched, so a bare "HOST=" is valid and means the
    // embedded database.
    for (const QChar c : host)
        if (c.isSpace() || c == QChar::ReplacementCharacter || c == '\'' || c == '"' || c == ';' || !c.isPrint())
            return Estado::Danificado;
    return Estado::Valido;
}

// Derived from the default database, not from DATABASE=, so the folder stays the same when the
// configured file lies elsewhere.
QString TConfiguracaoServidor::pastaServidor() { return QFileInfo(bancoEmbutidoPadrao()).absolutePath(); }

QString TConfiguracaoServidor::bancoEmbutidoPadrao()
{
    // With the programs in /opt/x/bin/ this gives /opt/x/servidor/TAVEX.FDB; cleanPath resolves
    // the ".." in the text without touching the disk.
    return QDir::cleanPath(TApplicationUtil::CaminhoEXEComBarra() + "../servidor/TAVEX.FDB");
}

TConfiguracaoServidor TConfiguracaoServidor::le()
{
    // Reading writes nothing: a missing settings file is created once the database is open.
    TConfiguracoesUsuario::protege(false);
    TConfiguracaoServidor c = leSemSenha(caminhoArquivo());
    // The key is built from user, host and database, so the lookup has to come after leSemSenha
    // has settled all three. An embedded database keeps an empty senha.
    if (!c.embutido()) c.senha = TCofreSenha::le(c.chaveCofre()).texto;
    return c;
}

QString TConfiguracaoServidor::chaveCofre() const { return TCofreSenha::chave(usuario, host, banco); }

TConfiguracaoServidor TConfiguracaoServidor::leSemSenha(const QString &arquivo)
{
    switch (estado(arquivo)) {
    case Estado::Ausente:
        throw EDatabaseError("O arquivo de configuração do servidor não foi encontrado: " + arquivo);
    case Estado::Danificado:
        throw EDatabaseError("O arquivo de configuração do servidor está danificado (a primeira linha deve ser "
                             "HOST=): " + arquivo);
    case Estado::Valido: break;
    }
    TConfiguracaoServidor c;
    QByteArray dados;
    if (leArquivo(arquivo, &dados) == TLeituraArquivo::Lido) {
        for (const QByteArray &bruta : dados.split('\n')) {
            const QString linha = QString::fromUtf8(bruta).trimmed();
            const int igual = linha.indexOf('=');
            // Lines without a key are skipped and unknown keys ignored. The split is at the first
            // "=", so a value may hold more of them; of a repeated key the last line wins.
            if (igual <= 0) continue;
            const QString chave = linha.left(igual).trimmed().toUpper();
            const QString valor = linha.mid(igual + 1).trimmed();
            if (chave == "HOST") c.host = valor;
            else if (chave == "DATABASE") c.banco = valor;
            else if (chave == "USER") c.usuario = valor;
        }
    }
    // Only an embedded path is completed: from /opt/x/bin/, "../dados/a.fdb" becomes
    // /opt/x/dados/a.fdb. A server's DATABASE is left as written, because it is a name or path on
    // that machine.
    if (c.banco.isEmpty()) c.banco = c.embutido() ? bancoEmbutidoPadrao() : QStringLiteral("tavex");
    else if (c.embutido() && QFileInfo(c.banco).isRelative())
        c.banco = QDir::cleanPath(TApplicationUtil::CaminhoEXEComBarra() + c.banco);
    if (c.embutido()) {
        if (c.usuario.isEmpty()) c.usuario = QStringLiteral("SYSDBA");
        return c;
    }
    if (c.usuario.isEmpty())
        throw EDatabaseError("A configuração do servidor não informa o usuário do banco de dados: acrescente a linha "
                             "USER=<usuário> em " + arquivo + ".");
    return c;
}

namespace {
// Shared ending of both password messages; it names the user and the store's key, never senha.
QString ondeCorrigirSenha(const TConfiguracaoServidor &c)
{
    return "Guarde a senha do usuário " + c.usuario + " com \"tavex-banco guarda-senha\", que a guarda no cofre de "
           "senhas da sessão (serviço " + QLatin1String(TCofreServico::kServico) + ", chave " + c.chaveCofre() +
           ") ou, onde não há cofre, em Servidor/Senha no arquivo de configurações do usuário (" +
           TConfiguracoesUsuario::arquivo() + "); ou informe-a na variável de ambiente ISC_PASSWORD.";
}
}

QString TConfiguracaoServidor::mensagemSenhaAusente() const
{
    return "Não há senha configurada para o usuário " + usuario + " do servidor de banco de dados " + host +
           " (banco " + banco + "). " + ondeCorrigirSenha(*this);
}

QString TConfiguracaoServidor::mensagemSenhaRecusada() const
{
    return "O servidor de banco de dados " + host + " (banco " + banco + ") recusou o usuário " + usuario +
           " com a senha configurada (senha errada ou usuário inexistente no servidor). " + ondeCorrigirSenha(*this);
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
        // In an office the program folder belongs to root: members cannot replace the file.
        const QString pasta = QFileInfo(caminhoArquivo()).absolutePath();
        // QSaveFile writes a temporary file beside the target and renames it, so the folder's
        // permission matters here, not just the file's. The caller may pass no erro.
        if (erro)
            *erro = QFileInfo(pasta).isWritable()
                        ? f.errorString()
                        : "a pasta dos programas " + pasta + " não pode ser alterada por este usuário. O arquivo " +
                              caminhoArquivo() + " ficou como estava; peça ao responsável pela instalação que o grave.";
        return false;
    }
    QString texto = "HOST=" + host.trimmed() + "\n";
    // A blank database leaves the line out, and leSemSenha then applies its default for that kind
    // of host.
    if (!banco.trimmed().isEmpty()) texto += "DATABASE=" + banco.trimmed() + "\n";
    f.write(texto.toUtf8());
    // The result of write needs no check of its own: QSaveFile remembers a failed write, and
    // commit then returns false and leaves the old file in place.
    if (!f.commit()) {
        if (erro) *erro = f.errorString();
        return false;
    }
    return true;
}
