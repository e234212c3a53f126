#include "vigiainatividade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QTimer>

#include "aplicacao.h"
#include "classestavexbase.h"
#include "encerramento.h"
#include "gravalog.h"
#include "nomesistema.h"
#include "ultimaacao.h"

namespace {
constexpr qint64 kMinutosSemAtividade = 120;
constexpr qint64 kMinutosEntreLogs = 15;

qint64 minutosEntre(const QDateTime &de, const QDateTime &ate) { return de.secsTo(ate) / 60; }
}

TVigiaInatividade::TVigiaInatividade(QWidget *janelaPrincipal, QMdiArea *area) : QObject(janelaPrincipal), m_area(area)
{
    setObjectName("FVigiaInatividade");
    TAcaoUsuario::instala();
    reinicia();
    if (auto *t = janelaPrincipal->findChild<QTimer *>("TimerCheckCloseInatividade"))
        connect(t, &QTimer::timeout, this, &TVigiaInatividade::TimerCheckCloseInatividadeTimer);
}

TVigiaInatividade *TVigiaInatividade::de(const QObject *janelaPrincipal)
{
    return janelaPrincipal
               ? janelaPrincipal->findChild<TVigiaInatividade *>("FVigiaInatividade", Qt::FindDirectChildrenOnly)
               : nullptr;
}

void TVigiaInatividade::reinicia()
{
    FDataHoraUltimaAcao = QDateTime();
    FCheckSumUltimaAcao.clear();
    FDataUltimoLogTelasAbertas = QDateTime();
}

const QStringList &TVigiaInatividade::telasLongas()
{
    static const QStringList nomes{"TfrImportacaoConcorrentes",
                                   "TfrProcessoAuditoreSocial",
                                   "TfrIntegracao_Padrao",
                                   "TfrOrganizaDadosDownloadESocial",
                                   "TfrImportacaoDownloadEsocial",
                                   "TImportacao_EmpresaDataIniFim_Mirant_MGR",
                                   "TfrFiltroImportacaoMirant",
                                   "TfrProcessoComplementoDadosCargaNFe",
                                   "TfrFiltroImportacao_Padrao_QTX"};
    return nomes;
}

bool TVigiaInatividade::horarioNoturno(const QDateTime &momento)
{
    const int hora = momento.time().hour();
    return hora < 6 || hora >= 18;
}

QString TVigiaInatividade::nomeLogNoturno() { return "TimerInatividade_" + TWindowsFunctions_QTX::getWinUser(); }

bool TVigiaInatividade::ehTelaLonga(const QWidget *tela, const QStringList &registradas) const
{
    for (const QMetaObject *m = tela->metaObject(); m; m = m->superClass())
        if (registradas.contains(QLatin1String(m->className()), Qt::CaseInsensitive)) return true;
    return false;
}

QString TVigiaInatividade::GetCheckSumUltimaAcao()
{
    const QList<QMdiSubWindow *> filhas = m_area ? m_area->subWindowList() : QList<QMdiSubWindow *>();
    QString r = QString::number(filhas.size()) + '_';
    if (filhas.isEmpty()) return r;
    QStringList registradas; // only the names a loaded library registered count
    for (const QString &nome : telasLongas())
        if (TClassesTavexBase::GetClass(nome, false)) registradas << nome;
    const QDateTime agora = TAcaoUsuario::agora();
    for (const QMdiSubWindow *sub : filhas) {
        const QWidget *tela = sub->widget() ? sub->widget() : sub;
        const QString caption = tela->windowTitle();
        r += caption;
        if (registradas.isEmpty() || !ehTelaLonga(tela, registradas)) continue;
        r += QString::number(QRandomGenerator::global()->bounded(2147483647));
        if (horarioNoturno(agora) &&
            (!FDataUltimoLogTelasAbertas.isValid() || minutosEntre(FDataUltimoLogTelasAbertas, agora) > kMinutosEntreLogs)) {
            FDataUltimoLogTelasAbertas = agora;
            TGravaLogArquivoTXT::setLogNomeado(nomeLogNoturno(), "Tela aberta: " + caption);
        }
    }
    return r;
}

void TVigiaInatividade::TimerCheckCloseInatividadeTimer()
{
    const QString atual = GetCheckSumUltimaAcao();
    if (FCheckSumUltimaAcao.isEmpty()) FCheckSumUltimaAcao = atual;
    const QDateTime agora = TAcaoUsuario::agora();
    if (atual != FCheckSumUltimaAcao || !FDataHoraUltimaAcao.isValid()) {
        FDataHoraUltimaAcao = agora;
        FCheckSumUltimaAcao = GetCheckSumUltimaAcao();
    }
    if (!horarioNoturno(agora) || !FDataHoraUltimaAcao.isValid() ||
        minutosEntre(FDataHoraUltimaAcao, agora) < kMinutosSemAtividade)
        return;
    const QString detalhe = TControleNomeSistema::getTextoSubstituindoSistema("#SISTEMA#") +
                            " aberto a mais de duas horas sem atividade";
    TEncerraTavex::encerra(TEncerramento{11, QString(), detalhe, true});
}
