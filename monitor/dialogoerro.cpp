#include "dialogoerro.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QGroupBox>
#include <QScreen>
#include <QStyle>
#include <memory>

#include "dialogoerro_partes.h"
#include "dialogos.h"
#include "encerramento.h"
#include "gravalog.h"
#include "leituraarquivo.h"
#include "monitoraerros.h"
#include "nomesistema.h"
#include "publicas.h"
#include "segredos.h"
#include "tavex.h"

using namespace DialogoErro;

namespace {
QString titulo() { return QGuiApplication::applicationDisplayName(); }

// The fiscal monitoring switch: tax books in use and the switch file in the installation.
bool monitoramentoFiscal(const TContextoRelatorio &contexto)
{
    return contexto.codsis == 3 && QFileInfo::exists(contexto.pastaExe + QStringLiteral("AtivaMonitoramentosFiscal.qtx"));
}

// Takes the automatic-transactions switch out of the server configuration (its first
// occurrence, whatever its case); the rest of the file is kept as it is.
void desligaTransacoesAutomaticas(const QString &arquivo)
{
    QByteArray dados;
    if (TLeituraArquivo::le(arquivo, &dados) != TLeituraArquivo::Lido) return; // a FIFO or a huge file: left alone
    QString texto = QString::fromUtf8(dados);
    const int i = texto.indexOf(QStringLiteral("transacoesautomaticas"), 0, Qt::CaseInsensitive);
    if (i < 0) return;
    texto.remove(i, int(qstrlen("transacoesautomaticas")));
    QSaveFile s(arquivo);
    if (s.open(QIODevice::WriteOnly)) {
        s.write(texto.toUtf8());
        s.commit();
    }
}

// The plain boxes. A transaction failure may change the failure's message and restart the
// report's body.
void caixaSimples(TFalhaRelatada &falha, QString &corpo, const Classificacao &c, const TContextoRelatorio &contexto)
{
    if (c.rede) {
        Dialogos::mostra(TMsgDlgType::mtError, titulo(), textoFalhaRede(contexto.executavel, falha.mensagem),
                         {QStringLiteral("OK")});
        return;
    }
    if (c.impressora) {
        Dialogos::mostra(TMsgDlgType::mtError, titulo(), textoFalhaImpressora(falha.mensagem), {QStringLiteral("OK")});
        return;
    }
    if (falha.mensagem == QLatin1String("Cannot focus a disabled or invisible window") && !monitoramentoFiscal(contexto))
        return;
    QString texto = QStringLiteral("O sistema encontrou uma inconsistência: ");
    const QString configuracao = contexto.pastaExe + QStringLiteral("ServerConfiguration.con");
    if (ehProblemaTransacao(falha.mensagem) && QFileInfo::exists(configuracao) && FTransacoesAutomaticasLigadoMsg) {
        const bool cliente = contexto.codCliente < 80000 || contexto.codCliente > 89999;
        texto = cliente ? QStringLiteral("O sistema detectou uma inconsistência transacional, para corrigi-la feche e abra o "
                                         "sistema novamente!")
                        : QStringLiteral("Houve um problema devido ao transacoesautomaticas estar habilitado(") +
                              falha.mensagem + QStringLiteral("). Avise a equipe do geral");
        falha.mensagem = QStringLiteral("[PROG] TRANSACOESAUTOMATICAS");
        corpo = fBodyEmail(contexto, c.modulo, falha.mensagem);
        if (cliente) desligaTransacoesAutomaticas(configuracao);
    }
    const int botao = Dialogos::mostra(TMsgDlgType::mtError, titulo(), texto + QStringLiteral("\r") + falha.mensagem,
                                       {QStringLiteral("&OK"), QStringLiteral("&Detalhes")});
    if (botao == 1)
        Dialogos::mostra(TMsgDlgType::mtInformation, titulo(), textoDetalhes(falha, contexto, c.modulo),
                         {QStringLiteral("OK")});
}

// The questionnaire, shown as a modal dialog until it is closed; nullptr when nobody can see it.
std::unique_ptr<TfrMonitoraErros> questionario(const TFalhaRelatada &falha, const TContextoRelatorio &contexto,
                                               const Maquina &m)
{
    if (Dialogos::suprimidos() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return nullptr;
    auto form = std::make_unique<TfrMonitoraErros>(nullptr);
    // Centred on the main window's screen, where the user is looking.
    QRect area = contexto.telaJanela;
    if (area.isEmpty())
        if (const QScreen *tela = QGuiApplication::primaryScreen()) area = tela->availableGeometry();
    const auto centra = [&form, &area](const QSize &tamanho) {
        if (!area.isEmpty()) form->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, tamanho, area).topLeft());
    };
    centra(form->size());
    QStringList linhas{QStringLiteral("Personalização: %1 - %2").arg(contexto.codCliente).arg(contexto.nomeCliente),
                       QStringLiteral("Versão: ") + contexto.versaoSis, QStringLiteral("Erro: ") + falha.mensagem,
                       QStringLiteral("Sistema operacional: ") + m.sistemaOperacional,
                       QStringLiteral("Processador: ") + m.processador,
                       QStringLiteral("Memória utilizada pelo ") + TControleNomeSistema::nomeSistema() +
                           QStringLiteral(" (bytes): ") + QString::number(m.memoriaProcesso),
                       QStringLiteral("Call Stack:")};
    linhas += falha.pilha;
    for (const QString &l : std::as_const(linhas)) form->mmDetalhes->appendPlainText(l);
    form->mmDetalhes->moveCursor(QTextCursor::Start);
    form->mmDetalhes->ensureCursorVisible();
    // Once shown, the window's frame is known: the frame is what is centred.
    QObject::connect(form.get(), &TForm::mostrado, form.get(), [&form, &centra] {
        if (form->frameGeometry().size() != form->size()) centra(form->frameGeometry().size());
    });
    // A modal dialog of its own: the timers keep running under it, and nothing of the
    // window behind it (which just failed) can be started meanwhile.
    try {
        form->ShowModal();
    } catch (...) {
        // A failure inside its loop ends the questionnaire.
    }
    form->hide();
    return form;
}

Respostas respostasDe(const TfrMonitoraErros &form)
{
    Respostas r;
    for (const QGroupBox *g : {form.rgQdo, form.rgSituacao, form.rgEmpresas}) {
        r.perguntas << g->title();
        r.escolhas << TfrMonitoraErros::escolha(g);
    }
    r.observacao = form.mmObs->toPlainText();
    return r;
}
} // namespace

bool TDialogoErro::mostra(const TFalhaRelatada &falhaRecebida, const TContextoRelatorio &contexto)
{
    if (InsideAccessViolation) return false;
    InsideAccessViolation = true;
    struct Libera {
        ~Libera() { InsideAccessViolation = false; }
    } libera;
    const TSemPessoa semPessoa;

    // Secrets leave the failure before anything shows or writes it.
    publicaSenhaMonitoramento();
    TFalhaRelatada falha = falhaRecebida;
    falha.mensagem = TSegredos::limpa(falha.mensagem);
    falha.pilha = TSegredos::limpa(falha.pilha);
    falha.retornoHttp = TSegredos::limpa(falha.retornoHttp);
    if (IsServicoTavexConsole()) registraMonitoramentoServico(falha, contexto);
    const Classificacao c = classifica(falha, contexto, ModoMAP);
    const Imagem imagem{nomeImagem(contexto), falha.imagemTela.isEmpty() ? capturaTela() : falha.imagemTela};
    QString corpo = fBodyEmail(contexto, c.modulo, falha.mensagem) + listaJanelas(contexto);
    if (!falha.origem.isEmpty()) corpo = falha.origem + QStringLiteral("\r\n") + corpo;
    Maquina m = maquina();
    // The crash reporter reports the crashed shell's memory, not its own.
    if (contexto.memoria > 0) m.memoriaProcesso = contexto.memoria;

    std::unique_ptr<TfrMonitoraErros> form;
    if (falha.silenciosa) {
        // reported, never shown
    } else if (c.simples) {
        caixaSimples(falha, corpo, c, contexto);
    } else {
        form = questionario(falha, contexto, m);
    }

    std::unique_ptr<Respostas> respostas;
    if (form) respostas = std::make_unique<Respostas>(respostasDe(*form));
    const QString relatorio = montaRelatorio(corpo, contexto, m, respostas.get(), falha.pilha);

    const bool fatal = c.endereco || c.rede;
    if (fatal || (form && form->wClicouEmEnviar))
        entregaAgora(relatorio, imagem, contexto, falha.mensagem);
    else
        entregaComIntervalo(relatorio, imagem, contexto, falha.mensagem);
    return fatal;
}

TSemPessoa::TSemPessoa() : m_antes(Dialogos::suprimidos())
{
    if (agora()) Dialogos::setSuprimidos(true);
}

TSemPessoa::~TSemPessoa() { Dialogos::setSuprimidos(m_antes); }

bool TSemPessoa::agora() { return WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO; }

void pShowMessageDlgAccessViolation(const std::exception &E)
{
    if (InsideAccessViolation) return; // the dialog is already up: nested calls are ignored
    const TFalhaRelatada falha = TFalhaRelatada::de(E);
    bool encerra = false;
    try {
        encerra = TDialogoErro::mostra(falha, TContextoRelatorio::coleta());
    } catch (const std::exception &e) {
        // The dialog itself failed: the process ends instead of showing it again.
        TGravaLogArquivoTXT::setLog(QStringLiteral("Falha no diálogo de erro: ") + QString::fromUtf8(e.what()));
        encerra = true;
    } catch (...) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Falha no diálogo de erro"));
        encerra = true;
    }
    // A report still being written for an earlier error is finished first.
    if (encerra) TDialogoErro::aguardaEnvios();
    if (encerra) TEncerraTavex::encerra(TEncerramento{13, QString(), TSegredos::limpa(falha.mensagem), true});
}
