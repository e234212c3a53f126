// Signing the user in, the verifications that follow it, and the session header
// (caption, status bar, period button).
#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "aplicacao.h"
#include "automacao.h"
#include "catalogo.h"
#include "configuracaoservidor.h"
#include "dialogos.h"
#include "dlginfoktimer.h"
#include "encerramento.h"
#include "erro_inicializa.h"
#include "excecoesinicio.h"
#include "externalutils.h"
#include "formatos.h"
#include "inittavex.h"
#include "logevent.h"
#include "nomesistema.h"
#include "packagesutil.h"
#include "publicas.h"
#include "favoritos.h"
#include "tavex.h"

namespace {
bool dialogosSuprimidos() { return WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO; }
}

void TfrTavex::StatusText(const QString &valor, TStatusTypeText tipo)
{
    if (m_paineis.size() != 3) {
        for (QLabel *l : std::as_const(m_paineis)) delete l;
        m_paineis.clear();
        const char *nomes[] = {"pnUsuario", "pnTerminal", "pnHint"};
        for (int i = 0; i < 3; ++i) {
            auto *l = new QLabel(this);
            l->setObjectName(nomes[i]);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            l->setMinimumWidth(i == 2 ? width() : 50);
            if (i == 2) statusBar()->addWidget(l, 1);
            else statusBar()->addWidget(l);
            m_paineis.append(l);
        }
    }
    QLabel *p = m_paineis[tipo];
    p->setText(valor);
    // Panels grow to fit their text and never shrink.
    const int largura = QFontMetrics(p->font()).horizontalAdvance(valor) + 16;
    if (p->minimumWidth() < largura) p->setMinimumWidth(largura);
}

// The verifications after sign-in, in their order, each with its own reaction.
void TfrTavex::executaVerificacoes()
{
    TInitPacotes &v = *FInitTavex;
    try {
        v.VerificaHoraServidor();
    } catch (const ExceptionHoraServerErrada &e) {
        Dialogos::mostra(TMsgDlgType::mtInformation, "Atenção", e.Message(), {"OK"});
    }
    WP_SISTEMAPADRAO_USUARIO = WP_SISTEMA;
    if (TInitPacotes::ChamadoPorGeradorTestesCarga()) return;
    try {
        v.VerificaSeVirouBaseTeste();
    } catch (const ExceptionVirouBaseDeTeste &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        if (!dialogosSuprimidos()) MessageDlgInformation(e.Message());
    }
    try {
        v.VerificaUltimoBackup();
    } catch (const ExceptionSemBackup &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        if (!dialogosSuprimidos()) {
            const bool semEspera =
                Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO) || WP_PERSONALIZACAO_CODIGO == 50;
            TfrDlgInfOkTimer::Mostra(this, e.Message(), semEspera ? 0 : 10);
        }
    }
    try {
        v.VerificaBackupCorrompido();
    } catch (const ExceptionUltimoBackupCorrompido &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        TEncerraTavex::encerra(7, e.Message());
    }
    try {
        v.VerificaUltimoBackupMsg();
    } catch (const ExceptionTagAbort &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        TEncerraTavex::encerra(8, e.Message());
    }
    try {
        v.VerificaUltimoBackupDoisMeses();
    } catch (const ExceptionDoisMesesManutencao &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        MsgOK(e.Message());
    }
    try {
        v.VerificaUltimoBackupManutencaoEspaco();
    } catch (const ExceptionMensagemAtencaoBackup &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        MsgOK(e.Message());
    }
    try {
        v.VerificaVersaoExeBanco();
    } catch (const ExceptionVersaoBancoErrada &e) {
        TLogEvent::registra("TfrTavex", e.Message());
        TEncerraTavex::encerra(9, e.Message());
    }
    v.VerificaMensagensInicializacao(this);
}

void TfrTavex::LoadSenhaUsuario()
{
    for (QAction *a : popup("pmTarefas")->actions()) a->setVisible(false);
    FInitTavex->AtribuiVariaveisGlobais();
    setWindowTitle(TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMAAC#"));
    setEnabled(false);
    int resultado = mrNone;
    try {
        resultado = TPackagesUtil::CarregaFormModal("TfrSenhaUsuario");
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
    if (resultado != mrOk) TEncerraTavex::TerminateProcess(0);
    TControlaFavoritos::Instancia()->carregaNovos();
    FInitTavex->setNomeExe(QFileInfo(TApplicationUtil::ExeName()).fileName());
    FInitTavex->AtribuiVariaveisGlobais();
    executaVerificacoes();
    if (!TInitPacotes::ChamadoPorGeradorTestesCarga()) {
        VerificaVersaoTavexIgualBanco();
        if (QScreen *tela = screen()) MensagemResolucaoBaixa(tela->size().width());
    }
    FVersaoBanco = ExternalUtils::GetVersaoBanco();
    CodClienteMAP = FInitTavex->CodClienteMAP();
    NomClienteMAP = FInitTavex->NomClienteMAP();
    VersaoSisMAP = FInitTavex->VersaoSisMAP();
    UserNameMAP = FInitTavex->UserNameMAP();
    StatusText("Usuário: " + ExternalUtils::GetNomeUsuario(), stt_Usuario);
    StatusText("Terminal: " + TConfiguracaoServidor::enderecoServidor(), stt_NomePC);
    CarregaSistema(TTypeSistema(ExternalUtils::GetSistema())); // an unknown system opens accounting
    GetMenuJanela();
    setDataSistema();
    FExecutaTarefaUsuario = 2;
    FExecutaTarefaWeb = 4;
    FExecutaNovaVersao = 6;
    if (QAction *push = popup("pmSistemas")->findChild<QAction *>("tavex_pushQTX")) push->setVisible(true);
    FSeleciona = true;
    if (QDate::currentDate().dayOfWeek() == Qt::Monday) timer("TimerTreinoSegunda")->start();
    timer("timerPushMorto")->start();
    timer("TimerCheckCloseInatividade")->start();
    if (!dialogosSuprimidos() && WP_PERSONALIZACAO_CODIGO != 50) timer("TimerNoticias")->start();
    for (const char *t : {"tmTarefa", "tmTarefaWeb", "tmNovaVersao"}) timer(t)->start();
    FPodeMostrarPropNaTrocaMod = false;
    TPublicas::SetEmpresa(this, WP_EMPRESA, WP_NOMEEMPRESA);
    registraMedicao();
    // Unattended runs: menu entries to click, pictures, then the user's way out.
    auto &aut = TAutomacaoDialogos::instancia();
    for (const QString &acao : aut.acoesAposEntrada())
        if (auto *a = menuBar()->findChild<QAction *>(acao)) a->trigger();
    if (aut.atrasoEncerramento() >= 0) {
        const int passo = aut.atrasoEncerramento() / 4;
        int quando = passo;
        for (const QString &nome : aut.popupsAposEntrada()) {
            QToolButton *b = botao(nome);
            if (!b || !b->menu()) continue;
            QTimer::singleShot(quando, this, [b] { b->menu()->popup(b->mapToGlobal(QPoint(0, b->height()))); });
            QTimer::singleShot(quando + passo / 2, this, [b, &aut, nome] {
                aut.capturaTela(nome);
                b->menu()->hide();
            });
            quando += passo;
        }
        QTimer::singleShot(quando + passo / 2, this, [this, &aut] { aut.captura(this, "principal"); });
        QTimer::singleShot(aut.atrasoEncerramento(), this, [this] { close(); });
    }
}

// For the start-up benchmark (TAVEX_MEDICAO names the file): the moment the user is
// in, and the process's peak memory so far.
void TfrTavex::registraMedicao()
{
    const QString arquivo = qEnvironmentVariable("TAVEX_MEDICAO");
    if (arquivo.isEmpty()) return;
    QString pico = "0";
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &l : status.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) pico = QString::fromLatin1(l.mid(6)).remove("kB").trimmed();
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("entrada_ns=%1\npico_kb=%2\n")
                    .arg(QDateTime::currentMSecsSinceEpoch() * 1000000).arg(pico).toUtf8());
}

void TfrTavex::setDataSistema()
{
    const QString referencia = ExternalUtils::GetReferencia().trimmed();
    QDate data = QDate::fromString(referencia, "dd/MM/yyyy");
    if (referencia.isEmpty() || !data.isValid()) data = QDate::currentDate();
    const QString texto = (DateToStr(data) + " " + FormatDateTimeQTX("mmmm", QDateTime(data, QTime(0, 0)))).toUpper();
    if (QToolButton *b = botao("barra_calendario")) b->setText(texto);
}
