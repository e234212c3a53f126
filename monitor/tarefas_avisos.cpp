// The pending-work notices outside the tick: the task panel that opens by itself, the
// warning about missing automatic depreciation and the HR-web entries of payroll.
#include <QAction>
#include <QDate>

#include "alteracoesbanco.h"
#include "dialogos.h"
#include "logevent.h"
#include "menugroup.h"
#include "menus.h"
#include "packagesutil.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tarefas.h"
#include "tavex.h"

// The panel and the depreciation warning leave at once for robot and report-sequence sessions,
// then query the database directly. empresaSemDepreciacao holds the query the warning rests on and
// answers with a company code or 0. VerificaNotificacoesPirex runs no query: it copies the enabled
// state of main menu entries to the pop-up's items. Only the warning catches its own failures; an
// exception from the panel's queries reaches the caller.
void TTarefas::getPainelTarefas()
{
    if (WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO) return;
    // Either side is enough: personalisation 500 with intranet user 90000 stops here, while 500
    // with user 80000 goes on, as the limit counts only on the user's side.
    if (!(WP_PERSONALIZACAO_CODIGO > 80000 || WP_CODIGOUSUARIOINTRANET <= 80000)) return;
    // Whether the panel opens with the session is a setting, read again once it is written;
    // today's visit and the waiting tasks are asked every time it is on.
    static TLidoNaSessao<int, bool> configurado({"VCT_CONFIG_DATAS"});
    const bool abreNaEntrada = configurado.valor(0, [] {
        TSQLMGRDoPool c;
        c->setSQL("select first 1 1 as BDUM from VCT_CONFIG_DATAS where(upper(BDPAINELLOGIN)='TRUE')");
        c->Open();
        return !c->IsEmpty();
    });
    if (!abreNaEntrada) return;
    TSQLMGRDoPool q;
    // A row needs the setting on, no visit of this user dated current_date and at least one row in
    // VCT_TAREFAS_PAINEL, so an empty result means nothing to open.
    q->setSQL("select first 1 BDONDEABRIRPAINEL from VCT_CONFIG_DATAS "
              "where(upper(BDPAINELLOGIN)='TRUE')"
              "and(not exists(select first 1 BDDATA from VCT_TAREFAS_PAINEL_USUARIO "
              "where(BDDATA=current_date)and(BDCODUSU=:usuario)))"
              "and(exists(select first 1 bdstatus from VCT_TAREFAS_PAINEL))");
    q->bind("usuario", WP_CODIGOUSUARIO);
    q->Open();
    if (q->IsEmpty()) return;
    const QVariant v = q->FN("BDONDEABRIRPAINEL");
    // toInt would turn a null into 0, which system 8 accepts below, so an unset value has to leave
    // first.
    if (v.isNull()) return;
    const int onde = v.toInt();
    if (!(onde == 1 || (onde == 0 && WP_SISTEMA == 8))) return;
    if (!TMenuGroup::PodeAbrirTela("TfrPainelTarefas")) return;
    TPackagesUtil::CarregaForm(m_janela, "TfrPainelTarefas");
}

int TTarefas::empresaSemDepreciacao(const QDate &dataAtual, int sistema)
{
    const QDate anterior = dataAtual.addMonths(-1);
    // Year and month as one number that sorts by time: 15/01/2024 goes back to December and gives
    // 202312.
    const int referencia = anterior.year() * 100 + anterior.month();
    // The reference test on DEP sits in the ON clause so that a company without a row for that
    // month survives with nulls, which is what the WHERE looks for. A null last depreciation or
    // processing day counts as 0, hence as already due.
    QString sql = "SELECT FIRST 1 EMP.BDCODEMP FROM VATI_DEPRECIACAO_AUTO AUT "
                  "JOIN VATI_DEPRECIACAO_AUTO_EMPRESAS EMP ON EMP.BDCONFIG = AUT.BDCHAVE "
                  "JOIN VW_EMPRESAS_REF_ATUAL ATU ON ATU.BDCODEMP = EMP.BDCODEMP "
                  "LEFT JOIN VATI_EMPRESAS_IMP_ORNICONTAB DEP ON DEP.BDCODEMP = EMP.BDCODEMP "
                  "AND DEP.BDREFERENCIA = :referencia "
                  "WHERE DEP.BDREFERENCIA IS NULL AND AUT.BDREFERENCIA <= :referencia "
                  "AND COALESCE(EMP.BDULTDEPREC, 0) <= :referencia AND COALESCE(AUT.BDDIAPROC, 0) <= :dia";
    // A null flag becomes '' and still warns; systems other than 6 and 4 get no such filter.
    if (sistema == 6) sql += " AND COALESCE(AUT.BDNAOAVISAR, '') <> 'TRUE'";
    if (sistema == 4) sql += " AND COALESCE(AUT.BDNAOAVISARCONTAB, '') <> 'TRUE'";
    TSQLMGRDoPool q;
    q->setSQL(sql);
    q->bind("referencia", referencia);
    q->bind("dia", dataAtual.day());
    q->Open();
    return q->IsEmpty() ? 0 : q->FN("BDCODEMP").toInt();
}

void TTarefas::getAvisoDepreciacaoAutomatica()
{
    if (WP_CODIGOUSUARIO == 0 || WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO) return;
    try {
        QDate data = QDate::fromString(WP_DATA_ATUAL, "dd/MM/yyyy");
        if (!data.isValid()) data = QDate::currentDate();
        if (empresaSemDepreciacao(data, WP_SISTEMA) == 0) return;
        const int r = Dialogos::mostra(TMsgDlgType::mtInformation, "Informação",
                                       "Não foi feito o processo de depreciação automática! Ocorreu alguma situação "
                                       "no Servidor QTX que impossibilitou a execução do processo. Deverá ser feito "
                                       "manualmente a contabilização da depreciação.",
                                       {"Ok", "Conferir empresas"});
        // Button 1 is "Conferir empresas"; triggering the item runs the handler ligaCliques tied
        // to it, so its flag is cleared as by a click.
        if (r == 1)
            if (QAction *a = item("barra_depreciacao")) a->trigger();
    } catch (const std::exception &e) {
        // The load goes on; the failure is recorded.
        TLogEvent::registra("TfrTavex", QString::fromUtf8(e.what()));
    }
}

void TTarefas::VerificaNotificacoesPirex()
{
    mostra("barra_PirexSocial_Importacao", true);
    mostra("barra_Pirex", true);
    // Reads back the state just set on barra_Pirex, so it must follow that line.
    mostra("barra_PirexSocial_Erros", visivel("barra_Pirex"));
    TMainMenu *menu = m_janela->Menu();
    if (!menu || !menu->Items()) return;
    // Walks down one caption per level and gives nullptr at the first one not found; the items
    // that depend on it then keep their enabled state.
    auto caminho = [menu](const QStringList &partes) -> TMenuItem * {
        TMenuItem *i = menu->Items();
        for (const QString &p : partes)
            if (!(i = i->FindCaption(p))) return nullptr;
        return i;
    };
    auto habilita = [this](const char *nome, bool valor) {
        if (QAction *a = item(nome)) a->setEnabled(valor);
    };
    if (TMenuItem *imp = caminho({"Integrações", "Importações", "Pirex Social..."})) {
        habilita("barra_PirexSocial_Importacao", imp->Enabled);
        habilita("barra_Pirex", imp->Enabled);
    }
    // Runs after the import entry on purpose of order: both set barra_Pirex, and when both entries
    // exist this one decides. Import enabled with errors disabled leaves barra_Pirex disabled.
    if (TMenuItem *erros = caminho({"Consultas", "Pirex Social", "Erros"})) {
        habilita("barra_Pirex", erros->Enabled);
        habilita("barra_PirexSocial_Erros", erros->Enabled);
    }
}
