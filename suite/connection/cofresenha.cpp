/*
 * Finds, stores and remembers the password of a server login across the secret store, the user's
 * settings file and the ISC_PASSWORD variable. A read looks in memory first and then goes through
 * procura, which tries the sources in that order and may move a clear-text password into the
 * store. A write empties the memory, checks that a store answers and only then picks where the
 * password goes. One mutex covers the memory and the whole lookup or write.
 */
#include "cofresenha.h"

#include <QHash>
#include <QMutex>
#include <QSettings>

#include "cofresenha_servico.h"
#include "configuracoesusuario.h"
#include "excecoes.h"
#include "gravalog.h"
#include "segredos.h"

namespace {
QMutex g_mutex;
QHash<QString, TCofreSenha::Senha> g_lidas;

QString doArquivo()
{
    return QSettings(QStringLiteral("Quarvel"), QStringLiteral("tavex")).value(TCofreSenha::CHAVE_ARQUIVO).toString();
}

// Takes the clear-text copy out of the settings file (which stays readable by its owner only).
void tiraDoArquivo()
{
    {
        QSettings s(QStringLiteral("Quarvel"), QStringLiteral("tavex"));
        if (!s.contains(TCofreSenha::CHAVE_ARQUIVO)) return;
        s.remove(TCofreSenha::CHAVE_ARQUIVO);
        s.sync();
    }
    TConfiguracoesUsuario::protege(false);
}

void registraNoLog(const QString &texto) { TGravaLogArquivoTXT::setLog(TSegredos::limpa(texto)); }

TCofreSenha::Senha procura(const QString &chave)
{
    using E = TCofreServico::Resposta::Estado;
    const TCofreServico::Resposta r = TCofreServico::le(chave);
    // An entry that comes back without text counts as absent, so the file and the variable still
    // get their turn.
    if (r.estado == E::Ok && !r.senha.isEmpty()) {
        tiraDoArquivo(); // the store holds it: a clear-text copy left from before goes
        return {r.senha, TCofreSenha::Origem::Cofre};
    }
    const QString arquivo = doArquivo();
    if (!arquivo.isEmpty()) {
        // True here for a missing or empty entry; a refusal or a timeout skips the move and leaves
        // the file as it is.
        if (r.cofreRespondeu()) {
            // A store runs: the password of the settings file moves into it.
            const TCofreServico::Resposta g = TCofreServico::grava(chave, arquivo);
            if (g.estado == E::Ok) {
                tiraDoArquivo();
                registraNoLog(QStringLiteral("Senha do servidor (%1) levada do arquivo de configurações do usuário "
                                             "para o cofre de senhas").arg(chave));
                return {arquivo, TCofreSenha::Origem::Cofre};
            }
            registraNoLog(QStringLiteral("Senha do servidor (%1) mantida no arquivo de configurações do usuário: o "
                                         "cofre de senhas não a guardou (%2)").arg(chave, g.erro));
        } else if (r.estado != E::SemCofre) {
            registraNoLog(QStringLiteral("Cofre de senhas sem resposta para %1 (%2): usada a senha do arquivo de "
                                         "configurações do usuário").arg(chave, r.erro));
        }
        // Reached also when the move failed: the file keeps its copy and the caller still gets a
        // password.
        return {arquivo, TCofreSenha::Origem::Arquivo};
    }
    if (r.estado == E::Recusada || r.estado == E::SemResposta)
        registraNoLog(QStringLiteral("Cofre de senhas sem resposta para %1: %2").arg(chave, r.erro));
    const QString ambiente = qEnvironmentVariable("ISC_PASSWORD");
    if (!ambiente.isEmpty()) return {ambiente, TCofreSenha::Origem::Ambiente};
    return {};
}
} // namespace

QString TCofreSenha::chave(const QString &usuario, const QString &host, const QString &banco)
{
    // User USR, host srv/3051 and database erp give "USR@srv/3051:erp"; an empty host gives
    // "USR@:erp".
    return usuario + QLatin1Char('@') + host + QLatin1Char(':') + banco;
}

TCofreSenha::Senha TCofreSenha::le(const QString &chave)
{
    // Held while the store is asked, so threads wanting the same password wait for one lookup
    // instead of each starting their own.
    QMutexLocker trava(&g_mutex);
    if (const auto i = g_lidas.constFind(chave); i != g_lidas.cend()) return *i;
    const Senha s = procura(chave);
    TSegredos::registra(s.texto);
    // An empty result is not remembered, so the next call searches again.
    if (!s.texto.isEmpty()) g_lidas.insert(chave, s);
    return s;
}

TCofreSenha::Origem TCofreSenha::grava(const QString &chave, const QString &senha)
{
    using E = TCofreServico::Resposta::Estado;
    QMutexLocker trava(&g_mutex);
    g_lidas.clear();
    // Asked only to learn whether a store answers; the password it returns is not used.
    const TCofreServico::Resposta r = TCofreServico::le(chave);
    if (r.estado == E::SemCofre) {
        // No store in this session: the settings file, readable by its owner only.
        TConfiguracoesUsuario::protege();
        {
            QSettings s(QStringLiteral("Quarvel"), QStringLiteral("tavex"));
            s.setValue(CHAVE_ARQUIVO, senha);
            s.sync();
            if (s.status() != QSettings::NoError)
                throw Exception("Não foi possível gravar a senha nas configurações do usuário: " + s.fileName());
        }
        // Repeated after the write, since QSettings may have created or replaced the file.
        TConfiguracoesUsuario::protege();
        return Origem::Arquivo;
    }
    if (!r.cofreRespondeu())
        throw Exception("O cofre de senhas da sessão não respondeu (" + r.erro + "); a senha não foi guardada.");
    const TCofreServico::Resposta g = TCofreServico::grava(chave, senha);
    if (g.estado != E::Ok)
        throw Exception("O cofre de senhas da sessão não guardou a senha (" + g.erro + "); a senha não foi guardada.");
    // Done only once the store confirmed the write, so a failure above leaves an older file copy
    // in place.
    tiraDoArquivo();
    return Origem::Cofre;
}

void TCofreSenha::esquece()
{
    QMutexLocker trava(&g_mutex);
    g_lidas.clear();
}
