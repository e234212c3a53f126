// Switching the window's timers and tool bars off and back around a change of system,
// the working folder, the version text and the process formats.
#include <QDir>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

#include "aplicacao.h"
#include "formatos.h"
#include "forms.h"
#include "gravalog.h"
#include "saudeservidor.h"
#include "publicas.h"
#include "tavex.h"

namespace {
// Whether the object is the window's own, not part of a screen open inside it.
bool daPropriaJanela(const QObject *o, const QObject *janela)
{
    // The walk climbs from the object itself to the window. A form, a subwindow or another
    // top-level widget met on the way marks the object as part of a screen, so a timer whose
    // parent is an open TForm gives false.
    for (const QObject *p = o; p && p != janela; p = p->parent()) {
        if (qobject_cast<const TForm *>(p) || qobject_cast<const QMdiSubWindow *>(p)) return false;
        if (const auto *w = qobject_cast<const QWidget *>(p); w && w->isWindow()) return false;
    }
    return true;
}
}

// The saved list decides what a true means: it brings back what was on at the first call. A timer
// that was stopped then is stopped by a true as well, since ligado needs both Value and the saved
// state.
void TfrTavex::SetEnabledControls(bool Value)
{
    if (FComponentListEnabled.isEmpty()) {
        // Saved once, on the first call, and never refreshed.
        for (QObject *o : findChildren<QObject *>()) {
            if (!daPropriaJanela(o, this)) continue;
            if (auto *t = qobject_cast<QTimer *>(o)) FComponentListEnabled.append({t, t->isActive()});
            else if (auto *b = qobject_cast<QToolBar *>(o)) FComponentListEnabled.append({b, b->isEnabled()});
        }
    }
    for (const TEnabledList &e : std::as_const(FComponentListEnabled)) {
        const bool ligado = Value && e.Enabled;
        if (auto *t = qobject_cast<QTimer *>(e.Component.data())) {
            // A timer that is already running is left alone, because start() would begin its
            // interval again.
            if (ligado && !t->isActive()) t->start();
            else if (!ligado) t->stop();
        } else if (auto *b = qobject_cast<QToolBar *>(e.Component.data())) {
            b->setEnabled(ligado);
        }
    }
    if (Value)
        if (TSaudeServidor *saude = TSaudeServidor::de(this)) saude->getPushMorto();
}

void TfrTavex::SetDiretorioCorrente()
{
    // The folder is read before it is changed, for RestauraDiretorioCorrente. There is room for
    // one value, so calls must go in pairs: a second call before the restore would keep the
    // program's folder.
    FDiretorioCorrente = QDir::currentPath();
    QDir::setCurrent(TApplicationUtil::CaminhoEXEComBarra());
}

void TfrTavex::RestauraDiretorioCorrente() { QDir::setCurrent(FDiretorioCorrente); }

QString TfrTavex::getVersaoTavex() const
{
    if (Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO) || WP_PERSONALIZACAO_CODIGO == 50) {
        // The text is cut after the first ")" and the branch follows in capitals: "5.1 (a) x" with
        // branch "beta" gives "5.1 (a) BETA". Without a ")" the whole text stays.
        const int fecha = FVersaoBanco.indexOf(')');
        return (fecha >= 0 ? FVersaoBanco.left(fecha + 1) : FVersaoBanco) + " " + FVersaoBranch.toUpper();
    }
    return FVersaoBanco;
}

void TfrTavex::SetConfiguracoesRegionais()
{
    FormatSettings.ThousandSeparator = '.';
    FormatSettings.DecimalSeparator = ',';
    FormatSettings.DateSeparator = '/';
    FormatSettings.TimeSeparator = ':';
    FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    FormatSettings.ShortTimeFormat = "hh:nn:ss";
}

void TfrTavex::AlterarWin32PrioritySeparation()
{
    TGravaLogArquivoTXT::setLog("Prioridade do agendador do sistema não alterada: não disponível nesta plataforma.");
}

void TfrTavex::OnCreateForm()
{
    frTavex = this;
    SetConfiguracoesRegionais();
    FSistema = -1;
    FTypeSistema = tsTavex;
    FQTX = FContabilidade = FOrni = FLaluR = FEscritaFiscal = FRH = FFolhaPagamento = 0;
}
