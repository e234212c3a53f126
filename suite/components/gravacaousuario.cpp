/*
 * Runs a database write passed in as a function and turns its failure into a log line, a warning
 * dialog and a false result; a lost connection is rethrown to the caller instead.
 */
#include "gravacaousuario.h"

#include "conexaoperdida.h"
#include "dialogos.h"
#include "excecoes.h"
#include "gravalog.h"

QString TGravacaoUsuario::mensagem(const QString &oQue, const std::exception &e)
{
    return "Não foi possível gravar " + oQue + ". A alteração não foi feita.\r\n" + mensagemExcecao(e);
}

bool TGravacaoUsuario::grava(const QString &oQue, const std::function<void()> &gravacao)
{
    // An exception not derived from std::exception passes through uncaught.
    try {
        gravacao();
        return true;
    } catch (const EConexaoPerdida &) {
        throw; // the lost-connection message and watchdog take over
    } catch (const std::exception &e) {
        TGravaLogArquivoTXT::setLog("Não foi possível gravar " + oQue + ": " + mensagemExcecao(e));
        Dialogos::mostra(TMsgDlgType::mtWarning, "Atenção", mensagem(oQue, e), {"OK"});
        return false;
    }
}
