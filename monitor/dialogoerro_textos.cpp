// The texts of the error dialog's boxes and of the error report.
#include "dialogoerro_partes.h"

#include <QStorageInfo>

#include "nomesistema.h"
#include "versao.h"
#include "segredos.h"

namespace DialogoErro {
namespace {
// The dialog texts break lines mostly with a lone "\r"; the report, the e-mail body and the window
// list use "\r\n".
const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");

// The drive (on Windows) or the mount point the executable was started from.
QString unidadeDoExecutavel(const QString &executavel)
{
#if defined(Q_OS_WIN)
    // For "c:\sistema\a.exe" this gives "C:"; a network path gives just its two leading
    // separators.
    return executavel.left(2).toUpper();
#else
    // rootPath() is empty when the volume cannot be determined; the first two characters of the
    // path then stand in, so "/opt/x" would yield "/O".
    const QString raiz = QStorageInfo(executavel).rootPath();
    return raiz.isEmpty() ? executavel.left(2).toUpper() : raiz;
#endif
}
} // namespace

// The original message is joined by concatenation, not through arg(), so percent signs in it stay
// as they are.
QString textoFalhaRede(const QString &executavel, const QString &mensagem)
{
    return QStringLiteral("Monitoramento QTX!\r\rOcorreu um problema no sistema devido a SUA REDE. Informe ao seu "
                          "técnico de TI as possíveis causas:\r\r- A conexão de rede usada para entrar no sistema foi "
                          "perdida (drive ") +
           unidadeDoExecutavel(executavel) + QStringLiteral("); ou") +
           QStringLiteral("\r- O servidor foi reiniciado enquanto você estava dentro do sistema; ou"
                          "\r- O compartilhamento de rede do servidor foi descompartilhado; ou"
                          "\r- Você está usando rede wi-fi/wireless sem tecnologia WTS; ou"
                          "\r- Se estiver usando tecnologia WTS no Windows Server você deve configura-lo para que os "
                          "usuários não possam fazer logoff. Isto é uma falha reconhecida pela própria Microsoft; ou"
                          "\r- Você hibernou o computador com o sistema aberto; ou"
                          "\r- O Hub/Switch onde os cabos de rede são conectados foi desligado; ou"
                          "\r- O Windows está sinalizando \"Falha na gravação atrasada\" no canto inferior direito, na "
                          "barra de tarefas. Entre em contato imediatamente com o seu técnico de TI pois se você "
                          "continuar usando o sistema com esta mensagem poderá causar corrupção de dados; ou"
                          "\r- Houve uma queda rápida da energia elétrica; ou"
                          "\r- Se esta mensagem está acontecendo apenas neste computador e de forma aleatória é "
                          "possível que sua placa de rede e/ou cabo de rede estejam defeituosos;"
                          "\r\rATENÇÃO! O sistema será encerrado!\r\rMensagem original: ") +
           mensagem;
}

// Unlike the network text, this one does not announce the end of the system.
QString textoFalhaImpressora(const QString &mensagem)
{
    return QStringLiteral("Existe um erro com seu driver de impressora! Atualize os drivers de impressora e/ou "
                          "reinstale-a para conseguir imprimir.\r\rMensagem original: ") +
           mensagem;
}

QString textoDetalhes(const TFalhaRelatada &falha, const TContextoRelatorio &contexto, const QString &modulo)
{
    // The heading ends with CR and each line below begins with one, which leaves a blank line
    // under "Detalhes:".
    QString t = QStringLiteral("Erro original: ") + falha.classe + QStringLiteral(" - ") + falha.mensagem + CRLF +
                QStringLiteral("Detalhes: ") + CR;
    // The client's name is inserted last, so a "%1" inside it is not taken for a placeholder.
    t += CR + QStringLiteral("Personalização: %1 - %2").arg(contexto.codCliente).arg(contexto.nomeCliente);
    t += CR + QStringLiteral("Módulo: ") + modulo + QStringLiteral(" versão: ") + getVersaoExecutavel(modulo);
    t += CR + QStringLiteral("Versão banco: ") + contexto.versaoSis;
    for (const QString &l : falha.pilha) t += CR + l;
    // The failure's message is repeated after the server's answer, so both can be read together at
    // the end of a long stack.
    if (!falha.retornoHttp.isEmpty())
        t += CRLF + CRLF + QStringLiteral("Retorno da requisição: ") + CRLF + falha.retornoHttp + CRLF + falha.mensagem;
    return t;
}

QString fBodyEmail(const TContextoRelatorio &contexto, const QString &modulo, const QString &mensagem)
{
    return QStringLiteral("O sistema encontrou uma inconsistência e será encerrado! \r\nPersonalizacao: %1 - %2")
               .arg(contexto.codCliente)
               .arg(contexto.nomeCliente) +
           CRLF + QStringLiteral("Modulo: ") + modulo + CRLF + QStringLiteral("Versao: ") + contexto.versaoSis + CRLF +
           QStringLiteral("Erro: ") + mensagem + CRLF;
}

// Gives an empty text for no window or a single one; with two windows it gives the heading and two
// " - " lines.
QString listaJanelas(const TContextoRelatorio &contexto)
{
    if (contexto.janelas.size() <= 1) return {};
    QString t = QStringLiteral("\r\nJanelas abertas no momento do erro:\r\n");
    for (const QString &j : contexto.janelas) t += QStringLiteral(" - ") + j + CRLF;
    return t;
}

// Puts the machine, session, printers, answers, start-up times and stack under corpo, then cleans
// the whole text in one pass at the end. Anything added to the report must go into t before that
// return, or it leaves with its secrets and accents. A null respostas drops the questions and the
// observation.
QString montaRelatorio(const QString &corpo, const TContextoRelatorio &contexto, const Maquina &m,
                       const Respostas *respostas, const QStringList &pilha)
{
    QString t = QStringLiteral("\r\n (REV A) ") + corpo;
    t += CRLF + QStringLiteral("Sistema operacional: ") + m.sistemaOperacional;
    t += CRLF + QStringLiteral("Processador: ") + m.processador;
    t += CRLF + QStringLiteral("Nome do micro: ") + m.computador;
    t += CRLF + QStringLiteral("Nome do usuario do Windows: ") + m.usuarioSistemaOperacional;
    t += CRLF + QStringLiteral("Nome do usuario no sistema: ") + contexto.usuario;
    t += CRLF + QStringLiteral("Impressora padrão: ") + GetDefaultPrinterName();
    // Fetched once and kept, so the emptiness test and the loop see the same list.
    const QStringList lista = impressoras();
    if (!lista.isEmpty()) {
        t += CRLF + QStringLiteral("Lista de impressoras: ");
        for (const QString &p : lista) t += CRLF + QStringLiteral("     - ") + p;
    }
    t += CRLF;
    if (respostas) {
        for (int i = 0; i < respostas->perguntas.size(); ++i) {
            // value(i) gives an empty choice when there are fewer choices than questions, so a
            // missing answer reads " Não respondido" just like an empty one.
            const QString escolha = respostas->escolhas.value(i);
            // The line break on both sides leaves a blank line between one question and the next.
            t += CRLF + respostas->perguntas[i] +
                 (escolha.isEmpty() ? QStringLiteral(" Não respondido") : QLatin1Char(' ') + escolha) + CRLF;
        }
        t += CRLF + QStringLiteral("Observação digitada: ") + respostas->observacao;
    }
    if (!contexto.temposInicio.isEmpty()) {
        t += CRLF + QStringLiteral("Tempos de início:");
        for (const QString &l : contexto.temposInicio) t += CRLF + QStringLiteral("     - ") + l;
    }
    // The heading is written even when the stack is empty.
    t += CRLF + QStringLiteral("Call Stack:");
    for (const QString &l : pilha) t += CRLF + l;
    // Secrets are taken out before the accents: a password with accents would no longer match.
    return fTiraAcentos(TSegredos::limpa(t));
}

// Works by decomposition: form D splits "ã" into "a" and a combining tilde, the loop drops the
// tilde, and "Versão" becomes "Versao". Letters with no decomposition, such as "ø", pass
// unchanged.
QString fTiraAcentos(const QString &texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    // Dropping marks can only shorten the text, so this size is enough for the whole loop.
    r.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    // Form D also splits characters that carry no accent, such as Korean syllables; form C joins
    // them again.
    return r.normalized(QString::NormalizationForm_C);
}

} // namespace DialogoErro
