// The session header: the window caption, the status-bar panels, the company and
// period buttons, and the change of user.
#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

#include "externalutils.h"
#include "formatos.h"
#include "packages.h"
#include "packagesutils.h"
#include "publicas.h"
#include "tavex.h"

// Keeps the window's header in step with the session: the caption, the three status-bar panels and
// the period button. Values come from the session's globals and are written to the widgets when a
// method is called, so whoever changes the period has to call setDataSistema afterwards. A change
// of user goes back through the whole sign-in.
void TfrTavex::StatusText(const QString &valor, TStatusTypeText tipo)
{
    // The panels are made on the first call and reused later. The type is used directly as the
    // index, so its values must stay within 0 to 2 and match the order of the names.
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
    // A text 100 pixels wide sets a minimum of 116; a later one of 40 pixels leaves it at 116.
    if (p->minimumWidth() < largura) p->setMinimumWidth(largura);
}

void TfrTavex::HintQTX(const QString &dica) { StatusText(dica, stt_Hint); }

// The hints of menu entries and tool buttons go to the hint panel.
bool TfrTavex::event(QEvent *e)
{
    // Returning true keeps QMainWindow from showing the tip as a temporary status-bar message,
    // which would cover the panels. An empty tip clears the hint panel.
    if (e->type() == QEvent::StatusTip) {
        HintQTX(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void TfrTavex::setCaptionTavex(const QString &prModulo, const QString &prDataModule)
{
    // An empty module name keeps the suffix of the previous call, so only the front of the caption
    // changes.
    if (!prDataModule.isEmpty()) {
        FCaptionAux = TPackagesUtils::GetDataModulo(prDataModule) + " Versão banco: " + getVersaoTavex();
        if (ExternalUtils::getEhBaseTeste()) FCaptionAux += " - Base secundária não oficial";
    }
    setWindowTitle(prModulo + FCaptionAux);
}

void TfrTavex::setDataSistema()
{
    const QString referencia = ExternalUtils::GetReferencia().trimmed();
    QDate data = QDate::fromString(referencia, "dd/MM/yyyy");
    // A reference that is empty or not a full dd/MM/yyyy date falls back to today.
    if (referencia.isEmpty() || !data.isValid()) data = QDate::currentDate();
    const QString texto = (DateToStr(data) + " " + FormatDateTimeQTX("mmmm", QDateTime(data, QTime(0, 0)))).toUpper();
    QToolButton *b = botao("barra_calendario");
    if (!b) return;
    b->setText(texto);
    if (auto *barra = findChild<QToolBar *>("tbReferencia"))
        barra->setFixedWidth(QFontMetrics(barra->font()).horizontalAdvance(texto) + 40);
}

void TfrTavex::barra_loginClick()
{
    // Open screens are closed before the sign-in starts. In its dialog, any answer but OK ends the
    // process, so there is no way back to the former session.
    FechaTelas();
    LoadSenhaUsuario();
}

void TfrTavex::barra_empresasClick()
{
    TPackages carregador(this);
    if (WP_SISTEMA == tsFinanceiro) carregador.CarregaForm("TfrConsultaClientePadraoTavex");
    else carregador.CarregaFormModal("TfrConsultaEmpresaPadrao");
}

void TfrTavex::barra_calendarioClick()
{
    TPackages carregador(this);
    // The form is modal, so the button is refreshed only after the user has finished with the
    // period.
    carregador.CarregaFormModal("TfrReferenciaSistema");
    setDataSistema();
}

void TfrTavex::setPosPanelBotoesBarraStatus()
{
    QWidget *painel = FPanelBotoesBarraStatus;
    if (!painel) return;
    // With a maximised window, a bar of 1920 and a panel of 300 give 1616. Otherwise the result is
    // -312, which puts the panel wholly left of its parent's edge and so out of sight.
    const int esquerda = (isMaximized() ? statusBar()->width() + 8 : 0) - painel->width() - 12;
    painel->move(esquerda, 0);
}

void TfrTavex::LogTeste1Click()
{
    TPackages carregador(this);
    carregador.CarregaForm("TfrConsultaLogEvent", this);
}
