#include "aplicacao_tavex.h"

#include "dialogos.h"
#include "excecoes.h"
#include "gravalog.h"

#include <exception>

namespace {
TAplicacaoTavex::Tratador g_tratador = nullptr;
TAplicacaoTavex::TratadorDesconhecida g_desconhecida = nullptr;

// An exception of a type nobody can read: the shell ends as after a fault; without the
// shell's handler the runtime's own end follows.
[[noreturn]] void desconhecida()
{
    if (g_desconhecida) g_desconhecida();
    std::terminate();
}
}

void TAplicacaoTavex::defineTratador(Tratador t, TratadorDesconhecida d)
{
    g_tratador = t;
    g_desconhecida = d;
}

// Without the shell's handler (or when it fails itself) the failure is logged and shown.
void TAplicacaoTavex::relata(const std::exception &e)
{
    const QString texto = nomeClasseExcecao(e) + " - " + mensagemExcecao(e);
    TGravaLogArquivoTXT::setLog("Erro não tratado: " + texto);
    MsgOK("O sistema encontrou uma inconsistência: " + mensagemExcecao(e));
}

bool TAplicacaoTavex::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &e) {
        if (!g_tratador) {
            relata(e);
            return false;
        }
        try {
            g_tratador(receptor, &e);
        } catch (const std::exception &dentro) {
            relata(dentro);
        } catch (...) {
            desconhecida();
        }
    } catch (...) {
        desconhecida();
    }
    return false;
}
