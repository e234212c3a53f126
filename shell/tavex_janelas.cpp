// The screens inside the main window: the arrangement the user ticks in the system's
// "&Janelas" menu (cascade, tiles, maximised, default or free windows on several
// monitors), kept while screens open and close, inside the window when it is resized,
// and hidden from view while a report sequence runs.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "avisosweb.h"
#include "externalutils.h"
#include "faqsprincipal.h"
#include "forms.h"
#include "menus.h"
#include "publicas.h"
#include "selecionatema.h"
#include "tavex.h"
#include "windowmenu_qtx.h"

namespace {
// Offsets in pixels from one screen of the cascade to the next: the third one, with k = 2, stands
// at x = 44 and y = 58.
constexpr int kPassoCascataTopo = 29;
constexpr int kPassoCascataEsquerda = 22;

// Embedded browser screens keep their place in a cascade.
bool ehNavegador(const QMdiSubWindow *w)
{
    // The class is compared by its exact name, so a derived class with its own meta-object is not
    // recognised. A subwindow without a widget gives an empty name and false.
    const QWidget *tela = w->widget();
    const QString classe = tela ? QString::fromLatin1(tela->metaObject()->className()) : QString();
    return classe == QLatin1String("TfrChromium_eCAC_DCTFWeb") || classe == QLatin1String("TfrChromiumQTX");
}

TMenuItem *novaEntrada(QObject *dono, const QString &nome, const QString &caption, std::function<void()> acao)
{
    auto *item = new TMenuItem(dono);
    item->setName(nome);
    item->Caption = caption;
    // Without an action OnClick stays unset, as for the separator "-".
    if (acao) item->OnClick = [acao](TMenuItem *) { acao(); };
    return item;
}
} // namespace

TMenuItem *TfrTavex::menuDoTopo(const QString &caption) const
{
    // The "&" is taken out before the search, so callers may pass "&Janelas" or "Janelas". The
    // result is null without a menu or a matching entry, and must be tested.
    return m_menu ? m_menu->Items()->FindCaption(QString(caption).remove('&')) : nullptr;
}

// This may run again over the same menu: the entries it adds are first looked up by name, so they
// are not added twice.
void TfrTavex::GetMenuJanela()
{
    if (TMenuItem *janelas = menuDoTopo("&Janelas")) {
        auto liga = [this, janelas](QPointer<TMenuItem> &campo, const char *caption) {
            // The field is assigned even when the caption is not found, so it becomes null and
            // does not keep an entry from an earlier menu.
            campo = janelas->FindCaption(QString::fromUtf8(caption));
            if (campo) campo->OnClick = [this](TMenuItem *e) { OnClickItemJanela(e); };
        };
        liga(FMaximizar, "Maximizar");
        liga(FHorizontal, "Horizontal");
        liga(FVertical, "Vertical");
        liga(FCascata, "Cascata");
        liga(FPadrao, "Padrão");
        if (!janelas->Find("miPersonalizacaoTelas")) {
            janelas->Add(novaEntrada(janelas, "miSepPersonalizacaoTelas", "-", nullptr));
            janelas->Add(novaEntrada(janelas, "miPersonalizacaoTelas", "Personalização de telas",
                                     [this] { OnClickMudarTema(); }));
        }
        if (TMenuItem *multi = janelas->FindCaption("Multimonitores"))
            multi->OnClick = [this](TMenuItem *e) { OnClickItemJanela(e); };
        TWindowMenu_QTX::instancia()->AtualizaWindowMenu(janelas, true);
        // The saved arrangement is applied by a click on its entry, the way the user would do it.
        // That is why the handlers must be connected first. An empty or unknown caption falls back
        // to "Padrão".
        const QString salva = ExternalUtils::getJanelaCheck().trimmed();
        TMenuItem *escolhida = salva.isEmpty() ? nullptr : janelas->FindCaption(salva);
        if (!escolhida) escolhida = FPadrao;
        if (escolhida) escolhida->Click();
        janelas->OnClick = [](TMenuItem *) { OnClickJanelas(); };
        renderizaTopo(janelas);
    }
    TMenuItem *util = menuDoTopo("&Utilitários");
    if (!util) return;
    TMenuItem *anotacoes = util->FindCaption("Anotações...");
    if (anotacoes && !util->Find("miMostrarFAQsOcultos"))
        util->Insert(util->IndexOf(anotacoes) + 1, novaEntrada(util, "miMostrarFAQsOcultos", "Mostrar FAQs ocultados...",
                                                               [this] { OnClickMostrarFAQsOcultos(); }));
    // Called before the menu is rendered, so that the entry it adds is included.
    GetMenuUtilitarios();
    renderizaTopo(util);
}

void TfrTavex::GetMenuUtilitarios()
{
    TMenuItem *util = menuDoTopo("&Utilitários");
    if (!util || util->Find("miInformativos")) return;
    // The new entry takes the place of "TV QTX..." and pushes it down: with that one at 6, it goes
    // in at 6 and the other moves to 7. Without that entry nothing is added.
    if (TMenuItem *tv = util->FindCaption("TV QTX..."))
        util->Insert(util->IndexOf(tv),
                     novaEntrada(util, "miInformativos", "Informativos...", [this] { OnClickInformativos(); }));
}

void TfrTavex::OnClickJanelas() { TWindowMenu_QTX::instancia()->AtualizaMenu(false); }

void TfrTavex::OnClickItemJanela(TMenuItem *Sender)
{
    if (WP_SEQUENCIARELATORIO) return;
    // Free windows are not arranged, so this choice sets the flag, saves the caption and returns;
    // PosicionaJanelas does nothing while the flag is true.
    if (Sender->Caption.contains("Multimonitores", Qt::CaseInsensitive)) {
        Sender->Checked = true;
        TUtilForms_QTX::Desacoplado = true;
        ExternalUtils::SetJanelaCheck(Sender->Caption);
        return;
    }
    TUtilForms_QTX::Desacoplado = false;
    // PosicionaJanelas takes the arrangement from the entries' Checked marks and not from Sender.
    PosicionaJanelas(true);
}

// With true, from a click, the ticked arrangement is applied and saved. With false, only cascade
// and default react, and only when the number of screens differs from wQtdJanelas; tiles and
// maximised are left as they are.
void TfrTavex::PosicionaJanelas(bool prClickItemMenu)
{
    if (!qApp || !m_mdi || TUtilForms_QTX::Desacoplado) return;
    auto marcada = [](const QPointer<TMenuItem> &e) { return e && e->Checked; };
    const QList<QMdiSubWindow *> filhas = m_mdi->subWindowList(QMdiArea::StackingOrder); // bottom first
    // The background picture's size, looked up only when something is to be placed (the
    // timer calls this every 20 ms).
    auto limiteDoFundo = [this] {
        const QWidget *fundo = findChild<QLabel *>("imFundo");
        return fundo && fundo->isVisible() ? fundo->size() : m_mdi->viewport()->size();
    };
    if (marcada(FCascata)) {
        if (prClickItemMenu) {
            ExternalUtils::SetJanelaCheck("Cascata");
            if (QMdiSubWindow *ativa = m_mdi->activeSubWindow()) {
                ativa->showNormal();
                // Moves the counter away from the real number so that the block below runs
                // although no screen was opened or closed: with 3 screens and the counter at 3 it
                // becomes 4, and the cascade is redone.
                ++wQtdJanelas;
            }
        }
        if (filhas.size() != wQtdJanelas) {
            wQtdJanelas = int(filhas.size());
            const QSize limite = limiteDoFundo();
            int k = 0;
            for (QMdiSubWindow *w : filhas) {
                if (ehNavegador(w)) continue;
                // The cascade starts again at the corner when a screen would pass the edge. In a
                // height of 600, a screen 500 high fits at k = 3 (87 + 500 = 587) but not at k = 4
                // (116 + 500 = 616), so k goes back to 0.
                if (k * kPassoCascataTopo + w->height() > limite.height() ||
                    k * kPassoCascataEsquerda + w->width() > limite.width())
                    k = 0;
                // A maximised or minimised screen is not moved, but still uses up a step of the
                // cascade.
                if (!w->isMaximized() && !w->isMinimized()) w->move(k * kPassoCascataEsquerda, k * kPassoCascataTopo);
                ++k;
            }
        }
    } else if (marcada(FHorizontal)) {
        if (prClickItemMenu) {
            ExternalUtils::SetJanelaCheck("Horizontal");
            ladrilha(Qt::Horizontal);
        }
    } else if (marcada(FVertical)) {
        if (prClickItemMenu) {
            ExternalUtils::SetJanelaCheck("Vertical");
            ladrilha(Qt::Vertical);
        }
    } else if (marcada(FMaximizar)) {
        if (prClickItemMenu) {
            ExternalUtils::SetJanelaCheck("Maximizar");
            if (QMdiSubWindow *ativa = m_mdi->activeSubWindow()) ativa->showMaximized();
        }
    } else if (marcada(FPadrao)) {
        if (filhas.size() != wQtdJanelas) {
            // The default arrangement leaves screens where they are, apart from one: the active
            // screen, or the bottom one if none is active, goes up to y = 0 when its lower edge
            // passes the background.
            if (QMdiSubWindow *primeira = m_mdi->activeSubWindow() ? m_mdi->activeSubWindow() : filhas.value(0)) {
                if (primeira->y() + primeira->height() > limiteDoFundo().height()) primeira->move(primeira->x(), 0);
            }
            wQtdJanelas = int(filhas.size());
        }
        if (prClickItemMenu) ExternalUtils::SetJanelaCheck("Padrão");
    }
}

// Horizontal tiles are strips one above the other across the whole width; vertical
// tiles are columns side by side over the whole height.
void TfrTavex::ladrilha(Qt::Orientation orientacao)
{
    QList<QMdiSubWindow *> filhas;
    // Creation order keeps each screen's tile the same whichever one is active. Minimised screens
    // get no tile and do not count in the division.
    for (QMdiSubWindow *w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized()) filhas.append(w);
    if (filhas.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(filhas.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = filhas[i];
        // The maximised state must be left before a tile's geometry is set.
        w->showNormal();
        if (orientacao == Qt::Horizontal) {
            const int altura = area.height() / n;
            // The last tile takes what the division leaves over: 1000 pixels for 3 screens give
            // 333, 333 and 334, so no gap remains at the bottom.
            w->setGeometry(0, i * altura, area.width(), i == n - 1 ? area.height() - i * altura : altura);
        } else {
            const int largura = area.width() / n;
            w->setGeometry(i * largura, 0, i == n - 1 ? area.width() - i * largura : largura, area.height());
        }
    }
}

void TfrTavex::RestauraTelas()
{
    if (m_mdi)
        for (QMdiSubWindow *w : m_mdi->subWindowList()) w->showNormal();
    mostraPendenciasDoSistema(tsTavex); // hides every system's own entries
    FExecutaTarefaUsuario = 0;
}

void TfrTavex::AjustaTelasFilhas()
{
    // Screens are held inside only while the main window is maximised and they are not free
    // windows.
    if (TUtilForms_QTX::Desacoplado || !isMaximized() || !m_mdi) return;
    const QSize cliente = m_mdi->viewport()->size();
    for (TForm *form : TUtilForms_QTX::ChildrenForms()) {
        if (form->objectName() == objectName()) continue;
        QWidget *w = TUtilForms_QTX::moldura(form);
        if (w == form) continue; // a free window is not held inside the main window
        // A screen larger than the main window in either direction is fitted to the whole inner
        // area, and no position is worked out for it.
        if (height() < w->height() || width() < w->width()) {
            w->setGeometry(QRect(QPoint(0, 0), cliente));
            continue;
        }
        QPoint pos = w->pos();
        // In a window 1200 wide, a 500 wide screen that passes the right edge goes to x = 650. For
        // one 1180 wide the sum gives -30, and qMax keeps it at 0.
        if (pos.x() + w->width() > cliente.width()) pos.setX(qMax(0, width() - w->width() - 50));
        if (pos.y() + w->height() > cliente.height()) pos.setY(height() - w->height() - 150);
        w->move(pos);
    }
}

void TfrTavex::FechaTelas()
{
    // Screens open as free windows (several monitors) go too: the next user must not see them.
    QList<QPointer<TForm>> livres;
    // The screens are collected before any is closed, because closing changes the list being
    // walked. Docked screens are left to the loop over the subwindows, and forms showing modally
    // are not touched here.
    for (TForm *f : TUtilForms_QTX::ChildrenForms())
        if (f->formStyle() == TFormStyle::fsMDIChild && TUtilForms_QTX::moldura(f) == f && !f->isModalShowing())
            livres.append(f);
    for (const QPointer<TForm> &livre : livres) {
        // Closing one screen may destroy it or another in the list. The QPointer is then null, the
        // close is skipped and the delete does nothing.
        if (livre) livre->close();
        delete livre.data();
    }
    if (!m_mdi) return;
    // The list is read again at each turn, as a closing screen may take others with it. The loop
    // ends because the delete removes the window even if close() was refused.
    while (!m_mdi->subWindowList().isEmpty()) {
        QPointer<QMdiSubWindow> w = m_mdi->subWindowList().last();
        w->close();
        delete w.data(); // a screen that refuses to close goes all the same
    }
}

void TfrTavex::SaveFormOrder()
{
    FormOrder.clear();
    for (TForm *f : TUtilForms_QTX::ChildrenForms()) FormOrder.append(TUtilForms_QTX::moldura(f));
}

void TfrTavex::RestoreFormOrder()
{
    // Walked from the end so that the first saved widget is raised last: for A, B, C the order is
    // C, B, A, and A ends on top.
    for (auto i = FormOrder.size() - 1; i >= 0; --i) {
        QWidget *w = FormOrder[i];
        if (w && w->isVisible()) {
            w->raise();
            // The form is reported as activated whether it is a free window itself or sits inside
            // a subwindow.
            if (auto *tela = qobject_cast<TForm *>(w)) TUtilForms_QTX::ativado(tela);
            else if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
                if (auto *tela = qobject_cast<TForm *>(sub->widget())) TUtilForms_QTX::ativado(tela);
        }
    }
}

void TfrTavex::StartSequencia()
{
    if (TUtilForms_QTX::Desacoplado) SaveFormOrder();
    // Read before the next line clears the flag, for FinishSequencia to put back. The two calls go
    // in pairs and are not nested: a second start would save the false set by the first.
    FEstavaDesacopladoNaSequencia = TUtilForms_QTX::Desacoplado;
    TUtilForms_QTX::Desacoplado = false;
    // The screen is brought up to date before its redraw stops: pending layouts and paints
    // only, so that no handler (a timer, a queued call, a click) runs inside the sequence.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    setUpdatesEnabled(false);
}

void TfrTavex::FinishSequencia()
{
    TUtilForms_QTX::Desacoplado = FEstavaDesacopladoNaSequencia;
    setUpdatesEnabled(true);
    update();
    // Tested after the flag has its earlier value back, so the order is restored in the same case
    // in which StartSequencia saved it.
    if (TUtilForms_QTX::Desacoplado) RestoreFormOrder();
}

// The theme dialog, owned by the window and shown modally.
void TfrTavex::OnClickMudarTema()
{
    // ShowModal runs while other events are handled, and the window may destroy the dialog it owns
    // meanwhile. The QPointer is null in that case and the delete has no effect.
    QPointer<TfrSelecionaTema> dialogo = new TfrSelecionaTema(this);
    dialogo->ShowModal();
    delete dialogo.data();
}
void TfrTavex::OnClickMostrarFAQsOcultos()
{
    if (TFAQsPrincipal *faqs = TFAQsPrincipal::de(this)) faqs->OnClickMostrarFAQsOcultos();
}
// The menu entry opens the informative videos' screen.
void TfrTavex::OnClickInformativos()
{
    // The name is the one GetMenuUtilitarios gives the entry; findChild returns null if no child
    // of the window carries it, and that null is passed on.
    if (TAvisosWeb *avisos = TAvisosWeb::de(this)) avisos->OnClickInformativos(findChild<QObject *>("miInformativos"));
}
