// The payroll system's own adjustments after its menu is built: the vacation-scale
// reminder, the CAGED notice of early 2020, the COVID-19 reports under the processes,
// and the entries that only some users or installations see.
#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "alteracoesbanco.h"
#include "aplicacao.h"
#include "dialogos.h"
#include "excecoes.h"
#include "ini.h"
#include "menugroup.h"
#include "publicas.h"
#include "sqlmgr.h"
#include "tarefas.h"
#include "tavex.h"
#include "travas.h"

namespace {
// Only direct children are searched. A null parent gives null, so the result of menuDoTopo can be
// passed without a test.
TMenuItem *filhoPorNome(TMenuItem *pai, const QString &nome)
{
    if (pai)
        for (TMenuItem *f : pai->itens())
            if (f->Name().compare(nome, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

// The "&" is removed from the entries' captions but not from the text sought, which must come
// without it: "E&xportação Roit" matches "Exportação Roit". Several entries may match, and a null
// parent gives an empty list, so the callers' loops then do nothing.
QList<TMenuItem *> filhosPorCaption(TMenuItem *pai, const QString &caption)
{
    QList<TMenuItem *> r;
    if (pai)
        for (TMenuItem *f : pai->itens())
            if (QString(f->Caption).remove('&').compare(caption, Qt::CaseInsensitive) == 0) r.append(f);
    return r;
}

// The copy takes over the name and the source gets a "_" at the end: "X" becomes "X_" and the new
// entry is "X", so a search by that name leads to the copy. Fields not assigned here, Visible
// among them, keep the defaults of a new entry.
void copiaRecursivo(TMenuItem *origem, TMenuItem *destino, QObject *dono)
{
    for (TMenuItem *o : origem->itens()) {
        const QString nome = o->Name();
        o->setName(nome + "_");
        auto *c = new TMenuItem(dono);
        c->setName(nome);
        c->Caption = o->Caption;
        c->OnClick = o->OnClick;
        c->Enabled = o->Enabled;
        c->Tag = o->Tag;
        c->GroupIndex = o->GroupIndex;
        c->ImageIndex = o->ImageIndex;
        destino->Add(c);
        copiaRecursivo(o, c, dono);
    }
}

// The support staff's intranet codes, from the installation's settings (comma-separated).
QList<int> codigosSuporte()
{
    QList<int> r;
    const QString lista =
        TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini", "Suporte", "CodigosIntranet");
    for (const QString &p : lista.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = p.trimmed().toInt(&ok);
        // Pieces that are not whole numbers are dropped without notice: "8, x, 12" gives 8 and 12.
        if (ok) r.append(c);
    }
    return r;
}
} // namespace

void TfrTavex::extrasFolha()
{
    // The lock object is created here and passed by reference, so it lives until the end of this
    // method and not just until the vacation question is answered.
    TAcessoExclusivo acesso(nullptr, TApplicationUtil::CaminhoEXEComBarra());
    VerificaEscalaFeriasPirex(acesso);
    AvisoCagedJaneiro2020(QDateTime::currentDateTime());
    CopiaRelatoriosCovid();
    const bool roit = Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO) || WP_PERSONALIZACAO_CODIGO == 13518;
    for (TMenuItem *e : filhosPorCaption(menuDoTopo("Integrações"), "Exportação Roit")) e->Visible = roit;
    // Both conditions are needed, user code 1 and an intranet code from the settings. An empty
    // list therefore hides the entry from everybody.
    const bool correcao = WP_CODIGOUSUARIO == 1 && codigosSuporte().contains(WP_CODIGOUSUARIOINTRANET);
    for (TMenuItem *e : filhosPorCaption(menuDoTopo("Utilitários"), "Processo de correção de lançamentos contábeis..."))
        e->Visible = correcao;
    // This must follow CopiaRelatoriosCovid: the copies carry the Tag of their sources, and so are
    // checked by the same rules.
    VerificaMenusExclusivosQTX();
    LiberaSefipSemMovimento();
    // Just the presence of the file counts; its content is not read.
    const bool autoPonto = QFileInfo::exists(caminhoAutoPonto());
    for (TMenuItem *e : filhosPorCaption(menuDoTopo("Processos"), "Apuração automática do ponto (teste)"))
        e->Visible = autoPonto;
    if (TMenuItem *consultas = menuDoTopo("Consultas"))
        if (TMenuItem *inconformidades = consultas->FindCaption("Inconformidades..."))
            inconformidades->Visible = WP_CODIGOUSUARIOINTRANET > 0;
    OnAfterLoadModulos();
}

// The switch file of the automatic time clock trial, at the root of the system drive.
QString TfrTavex::caminhoAutoPonto()
{
    // Without the variable the path is /autoponto.txt; with "/dados" in it, /dados/autoponto.txt.
    const QString pasta = qEnvironmentVariable("TAVEX_RAIZ_SISTEMA", "/");
    return QDir(pasta).filePath("autoponto.txt");
}

void TfrTavex::VerificaEscalaFeriasPirex(TAcessoExclusivo &acesso)
{
    // The questions below need a person to answer them, so a robot user or a running report
    // sequence leaves before any query.
    if (WP_USUARIO_ROBO || WP_SEQUENCIARELATORIO) return;
    // Whether any company is in the new Pirex Social is the companies' setting, read again
    // once the companies are written; whose scale is behind is asked every time.
    static TLidoNaSessao<int, bool> comPirexNovo({"TEMPRESAS"});
    const bool algumaNoPirex = comPirexNovo.valor(0, [] {
        TSQLMGRDoPool p;
        p->setSQL("SELECT FIRST 1 BDCODEMP FROM TEMPRESAS "
                  "WHERE UPPER(COALESCE(BDPIREX, 'FALSE')) = 'TRUE' "
                  "AND UPPER(COALESCE(BDEXPDINIPIREX, 'FALSE')) = 'TRUE' "
                  "AND UPPER(COALESCE(BDNOVOPIREXSOCIAL, 'FALSE')) = 'TRUE'");
        p->Open();
        return !p->IsEmpty();
    });
    if (!algumaNoPirex) return;
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    // Year and month are cut out of the text and joined as one number: 15/03/2024 gives 202403.
    // With the year in front, months compare correctly as integers, as in 202312 < 202401.
    const int mesAtual = (hoje.mid(6, 4) + hoje.mid(3, 2)).toInt();
    TSQLMGRDoPool q;
    q->setSQL("SELECT FIRST 1 BDCODEMP FROM TEMPRESAS "
              "WHERE UPPER(COALESCE(BDPIREX, 'FALSE')) = 'TRUE' "
              "AND UPPER(COALESCE(BDEXPDINIPIREX, 'FALSE')) = 'TRUE' "
              "AND UPPER(COALESCE(BDNOVOPIREXSOCIAL, 'FALSE')) = 'TRUE' "
              "AND COALESCE(BDPIREXESCALA, 0) < :mes");
    // A company whose BDPIREXESCALA is null counts as 0 in the query, and so as behind in any
    // month.
    q->bind("mes", mesAtual);
    q->Open();
    bool processou = false;
    // Only a company behind asks for the lock: then the session that holds it asks alone.
    if (q->IsEmpty() || !acesso.fTravaManual("PIREX_FERIASEMABERTO")) return;
    const QStringList simNao{"&Sim", "&Não"};
    // The answer is the index in simNao, so 0 is "&Sim". The second question appears only after a
    // yes to the first, and the screen opens only after two.
    if (Dialogos::mostra(TMsgDlgType::mtConfirmation, "Confirmação",
                         "É necessário atualizar a escala de férias das empresas do Pirex Social, deseja fazer isso "
                         "agora?",
                         simNao) == 0 &&
        Dialogos::mostra(TMsgDlgType::mtConfirmation, "Confirmação",
                         "O processo pode demorar vários minutos. Continuar?", simNao) == 0) {
        TTarefas::de(this)->AbreEscalaFeriasPIREX();
        processou = true;
    }
    // A no to either question ends here. The refusal is not stored in this method, so a later call
    // can ask again while a company is still behind.
    if (!processou)
        MsgOK("O processo vai ficar pendente no ícone de notificações do Pirex Social e os períodos de férias em "
              "aberto do Pirex Social estarão desatualizados.");
}

void TfrTavex::AvisoCagedJaneiro2020(const QDateTime &agora)
{
    // Midnight at the start of 7 February 2020 is the last moment that passes: 6 February at 23:59
    // goes on, 7 February at 00:01 returns. The time comes in as a parameter, so the limit can be
    // tried with any date.
    if (agora > QDateTime(QDate(2020, 2, 7), QTime(0, 0)) || WP_CODIGOUSUARIO <= 0) return;
    TSQLMGRDoPool usuario;
    usuario->setSQL("SELECT BDCODSIS FROM TUSUARIO WHERE BDCODUSU = :usuario");
    usuario->bind("usuario", WP_CODIGOUSUARIO);
    usuario->Open();
    // A user without a record leaves here too, before the companies are queried.
    if (usuario->IsEmpty() || usuario->FN("BDCODSIS").toInt() != 2) return;
    TSQLMGRDoPool q;
    q->setSQL("SELECT E.BDCODEMP, E.BDNOMEEMP, E.BDCNPJ FROM VRH_EMP_TCAGED V "
              "JOIN TEMPRESAS E ON E.BDCODEMP = V.BDCODEMP "
              "WHERE UPPER(COALESCE(V.BDEXPORTCAGED, 'FALSE')) = 'FALSE' ORDER BY E.BDCODEMP");
    q->Open();
    if (q->IsEmpty()) return;
    QString linhas;
    // Each company becomes one line of the message, such as "12 - Alfa - 123", closed by a "\r".
    for (q->First(); !q->Eof(); q->Next())
        linhas += q->FN("BDCODEMP").toString() + " - " + q->FN("BDNOMEEMP").toString().trimmed() + " - " +
                  q->FN("BDCNPJ").toString().trimmed() + "\r";
    MsgOK("A declaração do CAGED da competência janeiro de 2020 ainda não foi exportada pelas empresas abaixo. "
          "Gere o arquivo antes do prazo de entrega.\r\r" + linhas);
}

void TfrTavex::CopiaRelatoriosCovid()
{
    TMenuItem *processos = filhoPorNome(menuDoTopo("Processos"), "UNCOVID19");
    TMenuItem *relatorios = filhoPorNome(menuDoTopo("Relatórios"), "COVID19");
    // Both menus must be there before anything is created. The method expects a freshly built
    // menu: the source keeps its name COVID19, so a second call on the same menu would add the
    // reports again.
    if (!processos || !relatorios) return;
    auto *novo = new TMenuItem(m_menu);
    novo->setName("UNCOVID19Relatorios");
    novo->Caption = "Relatórios";
    processos->Add(novo);
    copiaRecursivo(relatorios, novo, m_menu);
    // The source is hidden and not deleted; its entries stay in the menu under the names ending in
    // "_".
    relatorios->Visible = false;
}

void TfrTavex::LiberaSefipSemMovimento()
{
    // Each level is looked up only if the one above was found, so a missing menu at any depth ends
    // in a null entrada and the return below.
    TMenuItem *integracoes = menuDoTopo("Integrações");
    TMenuItem *exportacoes = integracoes ? integracoes->FindCaption("Exportações") : nullptr;
    TMenuItem *sefip = exportacoes ? exportacoes->FindCaption("Sefip / GRRF") : nullptr;
    TMenuItem *entrada = sefip ? sefip->FindCaption("Sefip - ausência de fato gerador (sem movimento)") : nullptr;
    // An entry that is already enabled needs no query. What follows can enable a disabled entry,
    // but never disables one.
    if (!entrada || entrada->Enabled) return;
    // A key such as "miSefip_" is searched as "miSefip". CONTAINING looks for it anywhere in the
    // privilege's name, so a shorter key matches more privileges.
    QString chave = TMenuGroup::chavePrivilegio(entrada->Name()); // up to and with the first "_"
    if (chave.endsWith('_')) chave.chop(1);
    TSQLMGRDoPool q;
    // RDB$DATABASE has exactly one row, so the query returns TRUE or FALSE even for a user without
    // groups, and the result can be read without testing for an empty set.
    q->setSQL("SELECT CASE WHEN EXISTS ("
              "SELECT 1 FROM TUSUARIO U "
              "JOIN TGRUPOUSUARIO_USUARIO GU ON GU.BDCODUSU = U.BDCODUSU "
              "JOIN TGRUPOUSUARIO G ON G.BDCODGRUPO = GU.BDCODGRUPO "
              "JOIN TPRIVILEGIO_GRUPOUSUARIO PG ON PG.BDCODGRUPO = G.BDCODGRUPO "
              "JOIN TPRIVILEGIO P ON P.BDCODPRIV = PG.BDCODPRIV "
              "JOIN TPERMISSAO_PRIVILEGIO PP ON PP.BDCODGRUPO = PG.BDCODGRUPO AND PP.BDCODPRIV = PG.BDCODPRIV "
              "WHERE U.BDCODUSU = :usuario AND UPPER(P.BDNOMEPRIV) CONTAINING UPPER(:chave)) "
              "THEN TRUE ELSE FALSE END AS BDEXIST FROM RDB$DATABASE");
    q->bind("usuario", WP_CODIGOUSUARIO);
    q->bind("chave", chave);
    q->Open();
    entrada->Enabled = q->FN("BDEXIST").toBool();
}
