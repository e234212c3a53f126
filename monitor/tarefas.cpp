/*
 * Polls for pending work and turns the answers into menu entries and a blinking notification
 * button. Each timer tick counts down the turns of several steps: some ask directly, while others
 * hand the question to a background line that returns a function to apply on the window's side.
 * Answers and blink counters are stored in the main window, and the tick ends by drawing the
 * button from them. The questions go through the replaceable functions in "fontes". Visibility
 * matters twice: hidden entries are mostly not asked about, and a background answer is dropped if
 * the entries changed meanwhile.
 */
#include "tarefas.h"

#include <QAction>
#include <QMenu>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>

#include "avisosweb.h"
#include "externalutils.h"
#include "forms.h"
#include "logevent.h"
#include "medicoes.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
// A missing key reads as 0, which the callers take as nothing to report.
int valorThreadDoBanco(const QString &chave)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDVALORINT FROM TTHREAD WHERE BDPARAM = :chave");
    q->bind("chave", chave);
    q->Open();
    return q->IsEmpty() ? 0 : q->FN("BDVALORINT").toInt();
}

int codigoMicroDoBanco()
{
    TSQLMGRDoPool q;
    // The machine's name is compared without regard to case. A machine that is not registered
    // gives 0, and passoPush() then skips the question that needs the code.
    q->setSQL("SELECT FIRST 1 BDCODMICRO FROM TVALIDACAOSPED_MICRO WHERE UPPER(BDMICRO) = UPPER(:micro)");
    q->bind("micro", QSysInfo::machineHostName());
    q->Open();
    return q->IsEmpty() ? 0 : q->FN("BDCODMICRO").toInt();
}

bool precisaAbrirSpedsNoBanco(int codigo)
{
    TSQLMGRDoPool q;
    q->setSQL("SELECT BDPRECISAABRIRTELA FROM TVALIDACAOSPED_MICRO WHERE BDCODMICRO = :codigo");
    q->bind("codigo", codigo);
    q->Open();
    // A missing row counts as no; the text is trimmed and its case ignored, so " true " counts as
    // yes.
    return !q->IsEmpty() && q->FN("BDPRECISAABRIRTELA").toString().trimmed().compare("TRUE", Qt::CaseInsensitive) == 0;
}

// A question that swallows its own failure (the answer then stays as it was reset).
template <typename F>
void semFalha(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

// The questions of one step: a failing one leaves its answer as it was reset and the
// others are still asked; the first failure goes on to the step's guard at the end.
class TPerguntas {
public:
    template <typename F>
    void operator()(F &&f)
    {
        try {
            f();
        } catch (...) {
            // Later failures are dropped, so the one raised at the end is the first that happened.
            if (!m_falha) m_falha = std::current_exception();
        }
    }
    void fim() const
    {
        // Meant for the end of a step, after the answers have been stored, since nothing behind
        // the rethrow runs.
        if (m_falha) std::rethrow_exception(m_falha);
    }
    // Lets a background question hand its failure over as a value, to be raised later in the
    // function that applies the answers.
    std::exception_ptr falha() const { return m_falha; }

private:
    std::exception_ptr m_falha;
};

// A plug-in's count of waiting items: "0" when nothing waits, also when its library or its
// export is missing (that answers an empty text).
QString contagem(const QString &valor)
{
    // Turns " 3 " into "3" and blanks into "0", so the rest of the class can test for waiting
    // items by comparing with "0".
    const QString t = valor.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}
}

// Fills the table of questions with the real ones; a caller can replace single entries afterwards.
// GetCodigoMicro, valorThread and precisaAbrirSpeds are copied into background lines, so a
// replacement for them must not touch the window.
TFontesTarefas TFontesTarefas::padrao()
{
    namespace E = ExternalUtils;
    TFontesTarefas f;
    f.getTarefasUsuario = E::getTarefasUsuario;
    f.GetArquivosImpPirex = E::getArquivosImpPirex;
    f.GetArquivosPirexErros = E::getArquivosPirexErros;
    f.GetPreviaRescPirexErro = E::getPreviaRescPirexErro;
    f.GetDepreciaFaltanteProc = E::getDepreciaFaltanteProc;
    f.GetEventoseSocialProc = E::getEventoseSocialProc;
    f.getTarefasAutomaticas = E::getTarefasAutomaticas;
    f.getProcessosFenda = E::getProcessosFenda;
    f.GetExportacoesDashboard = E::getExportacoesDashboard;
    f.GetEmailFinanceiroVencendo = E::GetEmailFinanceiroVencendo;
    f.GetOmieLancProntos = E::GetOmieLancProntos;
    f.GetParcelasTributosAtrasadas = E::GetParcelasTributosAtrasadas;
    f.getPossuiDCTFWEBNaoIntegrada = E::getPossuiDCTFWEBNaoIntegrada;
    f.getPossuiAuditorFolha = E::getPossuiAuditorFolha;
    f.GetEvtErroReinf = E::GetEvtErroReinf;
    f.getTarefasWeb = E::getTarefasWeb;
    f.GetTemNovaVersao = E::GetTemNovaVersao;
    f.getNotasMirant = E::getNotasMirant;
    f.getNotasMirantDirect = E::getNotasMirantDirect;
    f.getPendenciaConfiguracaoRegionalTavex = E::getPendenciaConfiguracaoRegionalTavex;
    f.getPossuiCertificadosVencendoOuVencidos = E::getPossuiCertificadosVencendoOuVencidos;
    f.GetCodigoMicro = codigoMicroDoBanco;
    f.valorThread = valorThreadDoBanco;
    f.precisaAbrirSpeds = precisaAbrirSpedsNoBanco;
    f.agora = [] { return QDateTime::currentDateTime(); };
    return f;
}

// The window's timer, menu and buttons are looked up here, so they should exist by now; each one
// that is absent is skipped.
TTarefas::TTarefas(TfrTavex *janela) : QObject(janela), fontes(TFontesTarefas::padrao()), m_janela(janela)
{
    setObjectName("FTarefas");
    if (QTimer *t = janela->timer("tmTarefa")) {
        // Standard exceptions are caught here so that they do not leave a slot called by the event
        // loop.
        connect(t, &QTimer::timeout, this, [this] {
            try {
                tmTarefaTimer();
            } catch (const std::exception &e) {
                registraFalha(e);
            }
        });
    }
    defineCaptions();
    ligaCliques();
    // The buttons start with their own pictures.
    if (QToolButton *b = janela->botao("barra_notificacao")) b->setProperty("Imagem", "barra_notificacao");
    if (QToolButton *b = janela->botao("barra_novaversao")) b->setProperty("Imagem", "barra_novaversao_1");
}

TTarefas::~TTarefas()
{
    // Every line of this poll ends and is joined before its answers' receiver goes.
    for (TLinhaTarefas *l : findChildren<TLinhaTarefas *>(Qt::FindDirectChildrenOnly)) {
        l->encerra();
        l->wait();
    }
}

TTarefas *TTarefas::de(const QObject *janela)
{
    return janela ? janela->findChild<TTarefas *>("FTarefas", Qt::FindDirectChildrenOnly) : nullptr;
}

QAction *TTarefas::item(const char *nome) const
{
    // Answers null when the menu or the entry is missing; visivel() turns that into false, so a
    // missing entry is treated like a hidden one.
    QMenu *pm = m_janela->popup("pmTarefas");
    return pm ? pm->findChild<QAction *>(QLatin1String(nome)) : nullptr;
}

bool TTarefas::visivel(const char *nome) const
{
    const QAction *a = item(nome);
    return a && a->isVisible();
}

void TTarefas::mostra(const char *nome, bool valor) { m_janela->definePendencia(QLatin1String(nome), valor); }

void TTarefas::defineCaptions()
{
    struct Texto {
        const char *nome, *caption, *hint;
    };
    const Texto textos[] = {
        {"barra_TarefasUsuarioTreeView", "Central de tarefas", "Central de tarefas..."},
        {"barra_paineltarefas", "Painel de tarefas", nullptr},
        {"barra_mirant", "&Mirant Web", "Mirant Web"},
        {"barra_MirantDirect", "Mirant Automação por Pasta", nullptr},
        {"barra_PirexSocial_Importacao", "Pirex Social - Importação", "Importação de dados do  Pirex Social"},
        {"barra_Pirex", "Pirex Social - Prévia de rescisão", nullptr},
        {"barra_PirexSocial_Erros", "Pirex Social - Erros", nullptr},
        {"barra_buscaPush", "Push QTX - Notas inconsistentes", nullptr},
        {"barra_TRV", "TRV - Extratos liberados", nullptr},
        {"barra_eSocial", "eSocial - Ambiente de transmissão", nullptr},
        {"barra_participantes", "Atualização cadastral de participantes", nullptr},
        {"barra_tarefasAutomaticas", "Ambiente de tarefas automáticas", nullptr},
        {"barra_depreciacao", "Depreciações automáticas faltantes", nullptr},
        {"barra_cartaocredito", "Cartão de crédito - Extratos liberados", nullptr},
        {"barra_ambienteFenda", "Ambiente do Fenda", nullptr},
        {"barra_statusPush", "Push QTX - Resumo dos processos", nullptr},
        {"barra_dashboard", "Dashboard", nullptr},
        {"barra_Computadorescomconfiguraoregionalincorreta1", "Computadores com configuração regional incorreta",
         nullptr},
        {"barra_CertificadosVencidos", "Certificados vencidos", nullptr},
        {"barra_DCTFWeb", "Painel geral do eSocial/DCTFWeb", nullptr},
        {"barra_EmailFinanceiroVencendo", "E-mails do financeiro", nullptr},
        {"barra_AuditorFolha", "Painel do auditor folha", nullptr},
        {"barra_parcelatributos", "RFB - Parcelamento Tributos vencidos", nullptr},
        {"barra_reinf", "Reinf - Ambiente de transmissão", nullptr},
        {"barra_AtendimentoWEB", "Atendimento WEB", nullptr},
        {"barra_arquivamento", "Arquivamento de lançamentos", nullptr},
        {"barra_Omie", "Omie - Lançamentos prontos para importação", nullptr},
        {"barra_speds", "Validação dos Speds", nullptr},
    };
    for (const Texto &t : textos) {
        // Entries absent from this menu are skipped, and a null hint leaves the tool tip as it is.
        QAction *a = item(t.nome);
        if (!a) continue;
        a->setText(QString::fromUtf8(t.caption));
        if (t.hint) a->setToolTip(QString::fromUtf8(t.hint));
    }
    if (QToolButton *b = m_janela->botao("barra_notificacao")) b->setToolTip("Notificações...");
    if (QToolButton *b = m_janela->botao("barra_novaversao")) b->setToolTip("Nova versão...");
    if (QToolButton *b = m_janela->botao("barra_versao")) b->setToolTip("Novidades da versão");
}

// --- the task tick

void TTarefas::tmTarefaTimer()
{
    QTimer *t = m_janela->timer("tmTarefa");
    // Remembered before the stop, so that a tick called while the timer was off does not switch it
    // on.
    const bool ligado = t && t->isActive();
    // Stopped during the tick, so a step that lets events run cannot start a second tick inside
    // this one. The destructor of Religa starts it again on every way out, an exception included,
    // and the next interval counts from the end of this tick.
    if (t) t->stop();
    struct Religa {
        QTimer *t;
        bool ligado;
        ~Religa()
        {
            if (t && ligado) t->start();
        }
    } religa{t, ligado};
    TfrTavex &j = *m_janela;
    // A tick that asks the database is one sample of the load benchmark.
    const qint64 inicio = TMedicoes::inicio();
    bool perguntou = false;
    // Each step is armed for its next turn before it asks: a failing one waits for that
    // turn too, and never keeps the steps after it from running.
    if (j.FExecutaTarefaUsuario != 0) {
        --j.FExecutaTarefaUsuario;
    } else {
        // Counted in ticks: after this one, 1801 ticks bring the counter down to 0 and the tick
        // after that asks again.
        j.FExecutaTarefaUsuario = 1801;
        passo(QStringLiteral("horária"), [this] { consultaHoraria(); });
        perguntou = true;
    }
    if (j.FExecutaCartaoCredito != 0) {
        --j.FExecutaCartaoCredito;
    } else {
        j.FExecutaCartaoCredito = 5400;
        // Its questions run on a background line, so this tick goes on without the answers.
        consultaExtratos();
        perguntou = true;
    }
    // passoDoisMinutos() changes this time only when its turn has come, so comparing it afterwards
    // tells whether it was due.
    const QDateTime avisos = j.FContDoisMinutos;
    passoDoisMinutos();
    perguntou = perguntou || j.FContDoisMinutos != avisos;
    // Uses the hourly counter as its clock. Falling from 1801 to 0 it passes two multiples of
    // 1500, at 1500 and at 0, so this step runs twice a cycle. The reset value 1801 is no
    // multiple, which keeps it off the hourly tick.
    if (j.FExecutaTarefaUsuario % 1500 == 0) {
        passoPush();
        perguntou = true;
    }
    // Four turns in each cycle, at 1800, 1200, 600 and 0; at 0 it falls on the same tick as the
    // push step.
    if (j.FExecutaTarefaUsuario % 600 == 0) {
        passo(QStringLiteral("configuração regional"), [this] { passoConfigRegional(); });
        perguntou = true;
    }
    // Runs on each tick and after the steps, so a counter set directly by one of them already
    // shows in this tick.
    atualizaBotaoNotificacao();
    if (perguntou) TMedicoes::registra("poll", inicio);
}

// Asks on the calling thread, one source after another, and then sets the blink counters from all
// the answers. Failures are collected and do not stop the run, so one broken source does not hide
// the work found by the others.
void TTarefas::consultaHoraria()
{
    TfrTavex &j = *m_janela;
    TPerguntas tenta;
    j.FTarefasUsuario = false;
    tenta([&] { j.FTarefasUsuario = fontes.getTarefasUsuario(); });
    // The flag is cleared before the visibility test, so an entry hidden since the last turn does
    // not keep its old answer.
    auto pergunta = [this, &tenta](bool &flag, const std::function<bool()> &f, const char *nome) {
        flag = false;
        if (visivel(nome)) tenta([&] { flag = f(); });
    };
    pergunta(j.FArquivosImpPirex, fontes.GetArquivosImpPirex, "barra_PirexSocial_Importacao");
    pergunta(j.FArquivosPirexErros, fontes.GetArquivosPirexErros, "barra_PirexSocial_Erros");
    pergunta(j.FPreviaRescPirex, fontes.GetPreviaRescPirexErro, "barra_Pirex");
    pergunta(j.FDepreciacaoAutomatica, fontes.GetDepreciaFaltanteProc, "barra_depreciacao");
    pergunta(j.FEventoseSocial, fontes.GetEventoseSocialProc, "barra_eSocial");
    // The text "0" stands for nothing waiting; an empty text would count as pending in the
    // comparisons below.
    j.FNotasMirant = "0";
    if (visivel("barra_mirant")) tenta([&] { j.FNotasMirant = contagem(fontes.getNotasMirant()); });
    j.FNotasMirantDirect = "0";
    if (visivel("barra_MirantDirect")) tenta([&] { j.FNotasMirantDirect = contagem(fontes.getNotasMirantDirect()); });
    // Asked whether or not the entry is visible, because the answer decides its visibility. This
    // and the next two blocks do not reset first: on failure both the value and the entry stay as
    // they were, and the failure is not reported.
    semFalha([&] {
        j.FQtdCertificadosVencidos = fontes.getPossuiCertificadosVencendoOuVencidos();
        mostra("barra_CertificadosVencidos", j.FQtdCertificadosVencidos != 0);
    });
    semFalha([&] {
        j.FTemDCTFWebNaoIntegrada = fontes.getPossuiDCTFWEBNaoIntegrada();
        mostra("barra_DCTFWeb", j.FTemDCTFWebNaoIntegrada);
    });
    semFalha([&] {
        j.FAuditorFolha = fontes.getPossuiAuditorFolha();
        mostra("barra_AuditorFolha", j.FAuditorFolha);
    });
    // Reset first, so here a failure ends as false, again without a report.
    j.FParcelasTributosAtrasadas = false;
    if (visivel("barra_parcelatributos"))
        semFalha([&] { j.FParcelasTributosAtrasadas = fontes.GetParcelasTributosAtrasadas(); });
    pergunta(j.FTarefasAutomaticas, fontes.getTarefasAutomaticas, "barra_tarefasAutomaticas");
    pergunta(j.FProcessosFenda, fontes.getProcessosFenda, "barra_ambienteFenda");
    pergunta(j.FDashboard, fontes.GetExportacoesDashboard, "barra_dashboard");
    j.FEmailFinanceiroVencendo = false;
    // Also decides its entry's visibility, but a failure is kept for the end. The flag is then
    // false while the entry stays as it was.
    tenta([&] {
        j.FEmailFinanceiroVencendo = fontes.GetEmailFinanceiroVencendo();
        mostra("barra_EmailFinanceiroVencendo", j.FEmailFinanceiroVencendo);
    });
    pergunta(FOmieLancProntos, fontes.GetOmieLancProntos, "barra_Omie");
    MontaEmpresasMirant(j.FNotasMirant);
    // Errors take the red blink for 150 ticks, and the yellow counter is left as it stands in that
    // case.
    if (j.FArquivosPirexErros) {
        j.FPiscaTarefaErro = 150;
    } else {
        // Also reads flags that other steps fill, such as the statements and the filings, with
        // whatever their last answer was.
        const bool algum = j.FTarefasUsuario || j.FArquivosImpPirex || j.FPreviaRescPirex || j.FNotasMirant != "0" ||
                           j.FExtratosTRV || j.FArquivamentosNovos || j.FValidacoesSpedsNovas || j.FEventoseSocial ||
                           j.FTarefasAutomaticas || j.FDepreciacaoAutomatica || j.FExtratosCartaoCredito ||
                           j.FProcessosFenda || j.FDashboard || j.FQtdCertificadosVencidos != 0 ||
                           j.FTemDCTFWebNaoIntegrada || j.FEmailFinanceiroVencendo || j.FAuditorFolha ||
                           j.FNotasMirantDirect != "0" || j.FEvtReinf || FOmieLancProntos;
        // With nothing waiting the 0 ends a yellow blink still under way.
        j.FPiscaTarefa = algum ? 150 : 0;
    }
    // Raised after the counters are set, so the answers that did arrive are already in use.
    tenta.fim();
}

void TTarefas::consultaExtratos()
{
    // Read here and captured by value, because the background line must not look at the menu.
    const bool cartao = visivel("barra_cartaocredito"), trv = visivel("barra_TRV");
    pedeAoBanco(QStringLiteral("extratos"), [this, cartao, trv, valor = fontes.valorThread]() -> TLinhaTarefas::Aplica {
        // On the line: the sources only, nothing of the window.
        TPerguntas tenta;
        bool extratoCartao = false, extratoTRV = false;
        // The value 1 alone means that statements are ready; a missing key reads as 0 and so
        // counts as none.
        if (cartao) tenta([&] { extratoCartao = valor("TRVCartaoCredito") == 1; });
        if (trv) tenta([&] { extratoTRV = valor("TRVExtrato") == 1; });
        return [this, cartao, trv, extratoCartao, extratoTRV, falha = tenta.falha()] {
            // Entries shown or hidden meanwhile (a change of system): that change asks again.
            if (visivel("barra_cartaocredito") != cartao || visivel("barra_TRV") != trv) return;
            m_janela->FExtratosCartaoCredito = extratoCartao;
            m_janela->FExtratosTRV = extratoTRV;
            // Comes after both answers are stored, so a failure of one question does not discard
            // the other.
            if (falha) std::rethrow_exception(falha);
        };
    });
}

void TTarefas::passoDoisMinutos()
{
    TfrTavex &j = *m_janela;
    const QDateTime agora = fontes.agora();
    // An invalid time means the step has not run yet, and it runs at once. Otherwise 119 seconds
    // return here and 120 go on.
    if (j.FContDoisMinutos.isValid() && j.FContDoisMinutos.secsTo(agora) < 120) return;
    // A failing notice is asked again two minutes later, like the others.
    j.FContDoisMinutos = agora;
    // The time is already set, so a window without the notices object is also looked at again only
    // after two minutes.
    TAvisosWeb *avisos = TAvisosWeb::de(m_janela);
    if (!avisos) return;
    // The request is built here, on the window's side, and copied into both lambdas; its user code
    // later tells whether the answer still belongs to the person signed in.
    pedeAoBanco(QStringLiteral("avisos"), [this, pedido = avisos->pedido()]() -> TLinhaTarefas::Aplica {
        const TRespostaAvisos resposta = TAvisosWeb::pergunta(pedido);
        return [this, pedido, resposta] {
            TAvisosWeb *avisos = TAvisosWeb::de(m_janela);
            if (!avisos || pedido.usuario != WP_CODIGOUSUARIO) return; // another user meanwhile
            TMarcasAvisos marcas;
            // aplica() fills the marks as well as answering whether to blink, so it must run
            // before they are tested below.
            if (avisos->aplica(resposta, marcas)) {
                m_janela->FPiscaTarefa = 150;
                m_janela->FAtendimentoWeb = true;
            }
            // Written by a separate background job, after the answer was applied. An answer
            // dropped because the user changed leaves no marks.
            if (!marcas.vazia())
                gravaNoBanco(QStringLiteral("marcas dos avisos"), [marcas] { TAvisosWeb::grava(marcas); });
            // Last, so that a partly failed answer is still applied and its marks still written.
            if (resposta.falha) std::rethrow_exception(resposta.falha);
        };
    });
}

void TTarefas::passoPush()
{
    // Holds the visibility seen when asking. The generated comparison covers all five entries, so
    // a change in any one of them discards the whole answer.
    struct Visiveis {
        bool status, participantes, busca, arquivamento, speds;
        bool operator==(const Visiveis &) const = default;
    };
    const Visiveis v{visivel("barra_statusPush"), visivel("barra_participantes"), visivel("barra_buscaPush"),
                     visivel("barra_arquivamento"), visivel("barra_speds")};
    // The three sources are copied into the line, which keeps it from reading "fontes" while the
    // window's side might replace them.
    pedeAoBanco(QStringLiteral("push"), [this, v, valor = fontes.valorThread, codigoMicro = fontes.GetCodigoMicro,
                                         abrirSpeds = fontes.precisaAbrirSpeds]() -> TLinhaTarefas::Aplica {
        TPerguntas tenta;
        int processo = 0, participantes = 0, notas = 0;
        bool arquivamentos = false, speds = false;
        if (v.status) tenta([&] { processo = valor("NotificaProcIncons"); });
        if (v.participantes) tenta([&] { participantes = valor("NotificaPartIncons"); });
        if (v.busca) tenta([&] { notas = valor("NotificaNotasIncons"); });
        if (v.arquivamento) tenta([&] { arquivamentos = valor("ArquivamentoContabilTerminado") == 1; });
        if (v.speds) {
            tenta([&] {
                // Two questions in one guard: the second needs the code from the first. With 0 or
                // a failure, speds stays false.
                const int micro = codigoMicro();
                if (micro > 0) speds = abrirSpeds(micro);
            });
        }
        // Copies the answers into the function, since the line's local variables are gone by the
        // time it runs.
        return [=, this, falha = tenta.falha()] {
            const Visiveis agora{visivel("barra_statusPush"), visivel("barra_participantes"),
                                 visivel("barra_buscaPush"), visivel("barra_arquivamento"), visivel("barra_speds")};
            if (!(agora == v)) return; // a change of system meanwhile asks again
            TfrTavex &j = *m_janela;
            // A second collector, because the question below is asked after the line's own
            // failures were already taken.
            TPerguntas exportacoes;
            j.FProcessoPush = processo;
            j.FParticipantesErro = participantes;
            j.FNotasErro = notas;
            j.FArquivamentosNovos = arquivamentos;
            j.FValidacoesSpedsNovas = speds;
            // An answer of 0 also ends a push blink still running, whereas the yellow counter
            // below is only ever raised here.
            j.FPiscaTarefaPush = j.FProcessoPush > 0 ? 60 : 0;
            // The component library's export is asked on this thread.
            j.FEvtReinf = false;
            if (visivel("barra_reinf")) exportacoes([&] { j.FEvtReinf = fontes.GetEvtErroReinf(); });
            if (j.FParticipantesErro > 0 || j.FNotasErro > 0 || j.FEvtReinf) j.FPiscaTarefa = 150;
            // One exception can leave the function, so a failure of the line is raised ahead of
            // one from the export.
            if (falha) std::rethrow_exception(falha);
            exportacoes.fim();
        };
    });
}

void TTarefas::passoConfigRegional()
{
    TfrTavex &j = *m_janela;
    // Cleared first, so a failing question leaves an empty list and nothing blinks.
    j.FPendenciasConfigRegionais.clear();
    semFalha([&] { j.FPendenciasConfigRegionais = fontes.getPendenciaConfiguracaoRegionalTavex(); });
    if (!j.FPendenciasConfigRegionais.isEmpty()) {
        // Shown when the list has items; an empty answer leaves the entry's visibility alone.
        mostra("barra_Computadorescomconfiguraoregionalincorreta1", true);
        j.FPiscaPendenciaConfigRegional = 60;
    }
}

bool TTarefas::temPendencia() const
{
    const TfrTavex &j = *m_janela;
    return j.FTarefasUsuario || j.FArquivosImpPirex || j.FPreviaRescPirex || j.FNotasMirant != "0" ||
           j.FExtratosTRV || j.FArquivamentosNovos || j.FEventoseSocial || j.FParticipantesErro > 0 ||
           j.FNotasErro > 0 || j.FTarefasAutomaticas || j.FDepreciacaoAutomatica || j.FExtratosCartaoCredito ||
           j.FProcessoPush > 0 || j.FProcessosFenda || j.FDashboard || j.FQtdCertificadosVencidos > 0 ||
           j.FTemDCTFWebNaoIntegrada || j.FNotasMirantDirect != "0" || j.FArquivosPirexErros || j.FEvtReinf ||
           FOmieLancProntos;
}

// A tool button shows the picture of that resource name (its index in the tool-bar list).
void TTarefas::imagem(const char *botao, const char *recurso, int indice)
{
    QToolButton *b = m_janela->botao(botao);
    // The property names the picture now showing, so asking for the same one on each tick costs no
    // new icon.
    if (!b || b->property("Imagem").toString() == QLatin1String(recurso)) return;
    b->setProperty("Imagem", QString::fromLatin1(recurso));
    b->setProperty("ImageIndex", indice);
    // The index is checked against the list. When it is out of range the name and index are still
    // recorded, and the icon stays.
    if (TImageList *l = m_janela->imagens("imBarraMenu"); l && indice >= 0 && indice < l->Count())
        b->setIcon(QIcon(l->Imagem(indice)));
}

void TTarefas::atualizaBotaoNotificacao()
{
    TfrTavex &j = *m_janela;
    const QToolButton *b = j.botao("barra_notificacao");
    // The picture now showing chooses the next one; no separate blink state is kept.
    const bool mostraNormal = b && b->property("Imagem").toString() == QLatin1String("barra_notificacao");
    // Swaps the picture once per call. Starting from the normal picture, an even count such as 150
    // or 60 ends on the normal picture again.
    auto alterna = [&](const char *alerta, int indiceAlerta) {
        if (mostraNormal) imagem("barra_notificacao", alerta, indiceAlerta);
        else imagem("barra_notificacao", "barra_notificacao", j.FIndex_Notificacao);
    };
    // The red blink comes first. While it runs, the other counters stand still and resume
    // afterwards with what they had left.
    if (j.FPiscaTarefaErro >= 1) {
        alterna("barra_notificacaovermelha", j.FIndex_NotificacaoErro);
        --j.FPiscaTarefaErro;
    } else if (int *c = j.FPiscaTarefa >= 1       ? &j.FPiscaTarefa
                        : j.FPiscaTarefaPush >= 1 ? &j.FPiscaTarefaPush
                        : j.FPiscaPendenciaConfigRegional >= 1 ? &j.FPiscaPendenciaConfigRegional
                                                               : nullptr) {
        // The pointer chosen above is the first counter still positive, in the order general,
        // push, regional settings. One counter goes down per tick, so blinks run one after another
        // and not together.
        alterna("barra_notificacaoamarela", j.FIndex_NotificacaoAlerta);
        --*c;
    } else if (temPendencia()) {
        imagem("barra_notificacao", "barra_notificacao", j.FIndex_Notificacao);
    } else {
        imagem("barra_notificacao", "barra_notificacaoamarela", j.FIndex_NotificacaoAlerta);
    }
}

void TTarefas::MontaEmpresasMirant(const QString &prLista)
{
    QAction *a = item("barra_mirant");
    if (!a) return;
    // "3" gives "&Mirant Web (3)"; an empty text or "0" gives the plain caption, which also
    // removes an older count.
    const QString caption = (!prLista.isEmpty() && prLista != "0") ? "&Mirant Web (" + prLista + ")" : "&Mirant Web";
    a->setText(caption);
    // Drops the leading "&", which marks the shortcut letter in a menu but would show as a
    // character in a tool tip.
    a->setToolTip(caption.mid(1));
}
