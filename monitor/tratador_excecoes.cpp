/*
 * Gives exception handlers their common part: tracking runs from construction to destruction, and
 * the virtual methods supply default answers that a deriving class may replace. LogExcessao is the
 * way out to disk: it filters by customer, finds a call stack, builds the message and saves it in
 * FPasta. The identity fields must be filled before it is called, since both the filter and the
 * message use them.
 */
#include "tratador_excecoes.h"

#include <QDir>

#include "aplicacao.h"
#include "arquivocompartilhado.h"
#include "segredos.h"
#include "travas.h"

namespace {
// The separators on both sides limit the replacement to a whole folder name: "/x/servidor/mon/"
// becomes "/x/modulos/mon/", while "/x/servidor2/mon/" stays.
QString pastaMonitoramento()
{
    const QString sep = QDir::separator();
    QString p = QDir::toNativeSeparators(TApplicationUtil::CaminhoEXEComBarra() + QStringLiteral("mon/"));
#if defined(Q_OS_WIN)
    p = p.toLower();
#endif
    // Case-sensitive file systems keep the path's letters; the folder names match in any case.
    return p.replace(sep + QStringLiteral("servidor") + sep, sep + QStringLiteral("modulos") + sep, Qt::CaseInsensitive);
}
}

TTratadorExcecoesDeriva::TTratadorExcecoesDeriva() : FPasta(pastaMonitoramento())
{
    TJCLExceptLogger_QTX::startCustomExceptTracking();
    FExcecoesNaoGerarMonitoramento.clear();
}

TTratadorExcecoesDeriva::~TTratadorExcecoesDeriva()
{
    // Both registrations of this object are withdrawn before tracking stops. The derived part is
    // already destroyed here, and GerouExcessao is pure in this class.
    TJCLExceptLogger_QTX::esqueceTratador(this);
    TApplicationOnException::limpaDe(this);
    TJCLExceptLogger_QTX::stopCustomExceptTracking();
}

void TTratadorExcecoesDeriva::tratadorExcecoesHandleException(QObject *, const std::exception &) {}

bool TTratadorExcecoesDeriva::ehExcecaoQueNaoDeveGerarMonitoramento(const std::exception &prObjExcecao) const
{
    return FExcecoesNaoGerarMonitoramento.contemClasseDe(prObjExcecao);
}

bool TTratadorExcecoesDeriva::PrecisaLogarErroPastaExcecao(const std::exception &) { return false; }

bool TTratadorExcecoesDeriva::excecaoQueSempreDeveGerarMonitoramento(const std::exception &prObjExcecao) const
{
    return dynamic_cast<const EAccessViolation *>(&prObjExcecao) || dynamic_cast<const EInvalidPointer *>(&prObjExcecao) ||
           dynamic_cast<const EScript *>(&prObjExcecao);
}

void TTratadorExcecoesDeriva::LogExcessao(const QString &prErro, const QString &prCallStack, bool prCreateCallStack,
                                          const TComplementaMonitoramentoProc &prComplemento)
{
    static const QStringList situacoesSemMonitoramento{"9", "U", "C", "D", "Y", "F", "G",
                                                       "O", "X", "R", "Z", "N", "P", "J"};
    // An empty FSituacaoCliente is not in the list, so an identity not yet filled does not stop
    // the message.
    if (situacoesSemMonitoramento.contains(FSituacaoCliente) || FPersonalizacao == 50) return;

    QString pilha = prCallStack;
    if (pilha.isEmpty()) {
        if (prCreateCallStack) {
            try {
                // Raised only to be caught at once: the tracker notes the stack at the raise, so
                // the one read in the handler leads to this call and not to an earlier exception.
                throw Exception(QStringLiteral("Gera call stack"));
            } catch (const Exception &) {
                pilha = TJCLExceptLogger_QTX::callStackLocalAtual();
            }
        } else {
            pilha = TJCLExceptLogger_QTX::callStackLocalAtual();
        }
    }
    try {
        const auto mensagem = CriaMonitoramentoID(FSistema, FPersonalizacao, FPersonalizacaoNome, FVersao, prErro, pilha,
                                                  FSistema, prComplemento, false);
        // Subject and body pass through the secrets filter before saving; text added to the
        // message later than this would reach the disk unfiltered.
        mensagem->Assunto = TSegredos::limpa(mensagem->Assunto);
        mensagem->Corpo = TSegredos::limpa(mensagem->Corpo);
        TArquivoCompartilhado::preparaPasta(FPasta);
        TAcessoExclusivo acesso(nullptr, FPasta);
        mensagem->SaveToFile(acesso.fNomeArqTemp_Exclusivo(QStringLiteral(".tmp")));
    } catch (...) {
        // A message that cannot be saved is dropped.
    }
}
