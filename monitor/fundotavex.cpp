/*
 * Draws the backdrop of the main window's work area: a picture stretched over all of it, a banner
 * centred at its foot and watermark labels, stacked below the child windows. SetBackGroudImage
 * redraws at once from the banner in memory and then may start a background load, whose end calls
 * globalSetBackgroundImage again on the main thread. That method sizes the picture's label first,
 * then places the banner, then refreshes the picture, and leaves the watermarks for last because
 * they are measured against the banner. The menu handlers change the files under TEMP and the
 * matching globals before they redraw, since the redraw reads that state. Labels are looked up by
 * name at each use, so a missing one ends a step quietly.
 */
#include "fundotavex.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QThread>

#include "aplicacao.h"
#include "classtemporizador.h"
#include "dialogos.h"
#include "externalutils.h"
#include "faqsprincipal.h"
#include "favoritostavex.h"
#include "imagens.h"
#include "inicompartilhado.h"
#include "nomesistema.h"
#include "publicas.h"
#include "tavex.h"

// Raised by the menu choice and by any redraw that finds a custom wallpaper in force. A redraw
// without one does not lower it; miLimparWallpaperClick does.
bool WP_WALLPAPER_TVQTX = false;

namespace {
const char *kNome = "FFundoTavex";
// A minute between two questions to the server when nothing asks for more.
constexpr qint64 kIntervaloPedidoMs = 60000;

// Takes the whole monitor, task bar included, not the area free for windows. Without a screen it
// answers 1024x768, so the sizes worked out from it never start from zero.
QSize tamanhoMonitor(const QWidget *janela)
{
    const QScreen *tela = janela->screen();
    return tela ? tela->geometry().size() : QSize(1024, 768);
}
}

// Qt keeps a widget's children in stacking order, lowest first, so the first QMdiSubWindow met is
// the bottom one. A piece placed by a later call lands right under that same window and so above
// the pieces placed before it. The piece must have a parent, and stackUnder works only between
// siblings.
void TFundoTavex::poeSobAsJanelas(QWidget *peca)
{
    // Right under the lowest child window: the background never covers the user's screens.
    for (QObject *o : peca->parentWidget()->children())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(o)) {
            peca->stackUnder(sub);
            return;
        }
    // With no child window open there is nothing to hide, and the top place keeps the piece above
    // the background picture.
    peca->raise();
}

// The popup menu and the banner label have to exist by now: the actions, the click filter and the
// hand cursor are set up here and not tried again later.
TFundoTavex::TFundoTavex(TfrTavex *janela) : QObject(janela), m_janela(janela)
{
    // This name is the key that de() searches for; the window as parent makes this object the
    // direct child found there.
    setObjectName(kNome);
    criaMenu();
    if (QLabel *banner = rotulo("imFundo2")) {
        banner->installEventFilter(this);
        banner->setCursor(Qt::PointingHandCursor);
    }
    // The main window outlives the event loop: a load still under way is waited for here,
    // before the process's globals start to go.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TFundoTavex::encerraCarga);
}

TFundoTavex *TFundoTavex::de(const QObject *janela)
{
    return janela ? janela->findChild<TFundoTavex *>(kNome, Qt::FindDirectChildrenOnly) : nullptr;
}

// Searches the whole tree below the window, so it finds labels that sit inside the work area's
// viewport too. Gives null when there is no such label, which callers have to check.
QLabel *TFundoTavex::rotulo(const char *nome) const { return m_janela->findChild<QLabel *>(QLatin1String(nome)); }

void TFundoTavex::criaMenu()
{
    QMenu *menu = m_janela->popup("pmSelecionarWallpaper");
    // Only an empty menu is filled, so a second call adds no duplicate actions.
    if (!menu || !menu->actions().isEmpty()) return;
    QAction *limpar =
        menu->addAction(TControleNomeSistema::getTextoSubstituindoSistema(QStringLiteral("Wallpaper #SISTEMA#")));
    limpar->setObjectName("miLimparWallpaper");
    connect(limpar, &QAction::triggered, this, &TFundoTavex::miLimparWallpaperClick);
    QAction *tv = menu->addAction(QStringLiteral("Wallpaper TV QTX"));
    tv->setObjectName("miWallpaperTreinamento");
    // The action itself is handed over because the handler derives the text of the wallpaper file
    // from its object name.
    connect(tv, &QAction::triggered, this, [this, tv] { miSelecionarWallpaperClick(tv); });
    QAction *propaganda = menu->addAction(QStringLiteral("Desabilitar as propagandas"));
    propaganda->setObjectName("miPropaganda");
    propaganda->setCheckable(true);
    // Stays hidden until globalSetBackgroundImage shows it, which takes both desativaPropagandas()
    // and a banner from the web.
    propaganda->setVisible(false);
    connect(propaganda, &QAction::triggered, this, &TFundoTavex::miPropagandaClick);
}

bool TFundoTavex::desativaPropagandas()
{
    return Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO) && WP_PERMISSOES_WEB.contains(29);
}

QString TFundoTavex::arquivoWallpaperPersonalizado()
{
    return TApplicationUtil::CaminhoEXEComBarra() + "TEMP/wallpaper_personalizado.txt";
}

// miPropagandaClick removes this file and writes it again only when the item is checked.
QString TFundoTavex::arquivoDesativaPropaganda()
{
    return TApplicationUtil::CaminhoEXEComBarra() + "TEMP/wallpaper_propaganda.txt";
}

// A background of 1000x600 and a banner of 801x100 give x = 199 / 2 = 99 and y = 500. A banner
// larger than the background would get negative coordinates, so the caller passes a size that has
// been through tamanhoBanner.
QRect TFundoTavex::posicaoBanner(QSize fundo, QSize banner)
{
    return {(fundo.width() - banner.width()) / 2, fundo.height() - banner.height(), banner.width(), banner.height()};
}

// A banner of 2000x300 on a background of 1000x600 is too wide and becomes 1000x150; one of
// 800x100 fits and keeps its size, as nothing is ever enlarged.
QSize TFundoTavex::tamanhoBanner(QSize fundo, QSize banner)
{
    if (banner.isEmpty() || fundo.isEmpty()) return banner;
    if (banner.width() <= fundo.width() && banner.height() <= fundo.height()) return banner;
    QSize t = banner.scaled(fundo, Qt::KeepAspectRatio);
    // Integer scaling can bring a very flat picture down to nothing: 10000x1 fitted into 1000x600
    // gives 1000x0, which is lifted to 1000x1 so that there is still something to draw.
    return t.expandedTo(QSize(1, 1));
}

// With W = 1600, y0 = 120, topoBanner = 100, a client area of 1000x200 and a label of 150x30, the
// font is 28, topo12 is 20, topo34 is 170, esquerda13 is 10 and esquerda24 is 1000 - 150 - 20 =
// 830. The size in rotulo1 plays no part in the result.
TFundoTavex::Marcas TFundoTavex::geometriaMarcas(int W, int y0, int topoBanner, QSize clienteBanner, QSize rotulo1,
                                                 QSize rotulo)
{
    Marcas m;
    m.tamanhoFonte = tamanhoFonteMarca(W);
    m.topo12 = y0 - topoBanner;
    // Since topo12 is y0 - topoBanner, those terms cancel out and what remains is the client
    // height less the label height.
    m.topo34 = clienteBanner.height() + y0 - rotulo.height() - topoBanner - m.topo12;
    m.esquerda13 = W * 5 / 800;
    m.esquerda24 = clienteBanner.width() - rotulo.width() - W * 10 / 800;
    Q_UNUSED(rotulo1);
    return m;
}

void TFundoTavex::globalSetBackgroundImage(bool prDaWeb)
{
    QAction *propaganda = m_janela->findChild<QAction *>("miPropaganda");
    bool semPropaganda = false;
    if (desativaPropagandas() && propaganda) {
        propaganda->setVisible(prDaWeb);
        // The state of the menu item decides here, not the file that miPropagandaClick writes.
        semPropaganda = propaganda->isChecked();
    }
    if (Uutilunificado::ehPersonalizacaoQTX(WP_CODIGOUSUARIOINTRANET)) {
        TIniCompartilhado arquivoLog(TApplicationUtil::CaminhoEXEComBarra() + "TEMP/wallpaper.log");
        QSettings &log = arquivoLog.settings();
        log.beginGroup("globalSetBackgroundImage");
        log.setValue("Wallpaper", !wpWallpaper.isNull());
        log.setValue("Width", wpWallpaper.isNull() ? -1 : wpWallpaper.width());
        log.setValue("Height", wpWallpaper.isNull() ? -1 : wpWallpaper.height());
    }
    QLabel *fundo = rotulo("imFundo");
    QLabel *banner = rotulo("imFundo2");
    QMdiArea *area = m_janela->areaMDI();
    if (!fundo || !banner || !area) return;
    const QSize monitor = tamanhoMonitor(m_janela);
    try {
        // The banner's size and place and the scaling of the picture are all taken from this
        // label, so it must have its new geometry before them.
        fundo->setGeometry(area->viewport()->rect());
        // A custom wallpaper wins over the banner. When neither branch applies, as with prDaWeb
        // false and no custom wallpaper, the banner stays as it was.
        if (TfrTavex::isWallpaperPersonalizado()) {
            banner->hide();
            WP_WALLPAPER_TVQTX = true;
        } else if (prDaWeb && wpWallpaper.width() + wpWallpaper.height() > 0) {
            // The pixmap set below already has the exact size of the label, so the label must not
            // stretch it.
            banner->setScaledContents(false);
            banner->setAttribute(Qt::WA_TranslucentBackground, false); // the banner is opaque
            // Never larger than the work area: a bigger picture is scaled down, its aspect kept.
            const QSize tamanho = tamanhoBanner(fundo->size(), wpWallpaper.size());
            banner->setPixmap(QPixmap::fromImage(tamanho == wpWallpaper.size()
                                                     ? wpWallpaper
                                                     : wpWallpaper.scaled(tamanho, Qt::IgnoreAspectRatio,
                                                                          Qt::SmoothTransformation)));
            banner->setGeometry(posicaoBanner(fundo->size(), tamanho));
            banner->setVisible(!semPropaganda);
            poeSobAsJanelas(banner);
            fundo->hide();
            fundo->show();
        }
    } catch (const std::exception &) {
    }
    // Activation and resizing ask again and again for the picture on the window already.
    const QString origem = QStringLiteral("%1|%2x%3|%4x%5|%6|%7|%8|%9")
                               .arg(quintptr(FLoadDll()))
                               .arg(monitor.width()).arg(monitor.height())
                               .arg(fundo->width()).arg(fundo->height())
                               .arg(wpTavexTipo).arg(wpTavexBrasao)
                               .arg(QDate::currentDate().year())
                               .arg(QString::number(TControleNomeSistema::isNovoVisual()) + wpWallpaperPersonalizado);
    // The key joins what the picture is made from, sizes and year included. A work area going from
    // 1600x900 to 1500x900 changes it, because the pixmap is scaled to the label. A label that has
    // lost its pixmap is drawn again even under the same key.
    if (origem == m_origemFundo && !fundo->pixmap().isNull()) {
        fundo->lower();
        fundo->show();
    } else {
        try {
            const QImage imagem = TPackagesUtils::GetWallpaper(monitor.width(), monitor.height(), wpTavexTipo, wpTavexBrasao);
            if (!imagem.isNull()) {
                // Made at the label's size: the picture fills the work area, as stretched as before.
                fundo->setPixmap(
                    QPixmap::fromImage(imagem.scaled(fundo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
                fundo->lower();
                fundo->show();
                // Noted only once the pixmap is set. After a null image or an exception the old
                // key stays, so the next call tries again.
                m_origemFundo = origem;
            }
        } catch (const std::exception &) {
        }
    }
    // Runs even when an exception was swallowed above, and after the banner has its final
    // geometry, which the watermarks are worked out from.
    posicionaMarcas();
}

// Each label gets its font first, is then measured by adjustSize and only then moved, because the
// positions depend on its width and height.
void TFundoTavex::posicionaMarcas()
{
    QLabel *fundo = rotulo("imFundo");
    QLabel *banner = rotulo("imFundo2");
    if (!fundo || !banner) return;
    const int W = tamanhoMonitor(m_janela).width();
    QFont fonte(QStringLiteral("Tahoma"));
    // A monitor of 1920 gives 1920 * 14 / 800 = 33 points. Below a width of 58 the division gives
    // 0, which Qt does not accept as a point size, hence the floor of 1.
    fonte.setPointSize(qMax(1, tamanhoFonteMarca(W)));
    if (QLabel *aurel = rotulo("lbAurel")) {
        aurel->setVisible(TControleNomeSistema::isAurel());
        aurel->setStyleSheet(QStringLiteral("color: rgb(37, 60, 101); background: transparent;"));
        aurel->setFont(fonte);
        aurel->adjustSize();
        // Centred on the whole main window, not on the work area, then turned into the coordinates
        // of the label's parent, which move() expects.
        const int x = aurel->parentWidget()->mapFrom(m_janela, QPoint((m_janela->width() - aurel->width()) / 2, 0)).x();
        aurel->move(x, fundo->y() + 10);
        // isVisible() is false while a parent is still hidden, so the label is not restacked
        // before the window is on screen.
        if (aurel->isVisible()) poeSobAsJanelas(aurel);
    }
    bool teste = false;
    try {
        teste = ExternalUtils::getEhBaseTeste();
    } catch (...) {
        teste = false; // before sign-in there is no database to ask
    }
    QLabel *r[4];
    for (int i = 0; i < 4; ++i) {
        r[i] = m_janela->findChild<QLabel *>(QStringLiteral("lbBaseNaoOficial%1").arg(i + 1));
        // One missing label ends the method before any of the four is moved; r[0] is needed for
        // every one of them below.
        if (!r[i]) return;
        r[i]->setFont(fonte);
        r[i]->setStyleSheet(QStringLiteral("background: transparent;"));
        r[i]->adjustSize();
        r[i]->setVisible(teste);
    }
    const int y0 = banner->mapToGlobal(banner->contentsRect().topLeft()).y();
    const QSize cliente = banner->contentsRect().size();
    for (int i = 0; i < 4; ++i) {
        // Worked out for each label anew, because the right-hand position and the lower row depend
        // on that label's own size.
        const Marcas m = geometriaMarcas(W, y0, banner->y(), cliente, r[0]->size(), r[i]->size());
        // Labels 0 and 1 share the upper row, 2 and 3 the lower; even ones go left and odd ones
        // right. So i = 2 takes topo34 and esquerda13.
        const int topo = i < 2 ? m.topo12 : m.topo34;
        r[i]->move(i % 2 == 0 ? m.esquerda13 : m.esquerda24, topo);
        if (teste) poeSobAsJanelas(r[i]);
    }
}

void TFundoTavex::SetBackGroudImage(bool Resize, int formShow)
{
    Q_UNUSED(formShow);
    const QSize monitor = tamanhoMonitor(m_janela);
    const QPoint w = getWallapaperSize(monitor.width(), monitor.height(), true);
    const QPoint h = getWallapaperSize(monitor.width(), monitor.height(), true);
    const QSize tamanho(w.x(), h.y());
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    // Shows what wpWallpaper holds now, without waiting for the server; terminaCarga draws again
    // when the load ends.
    globalSetBackgroundImage(WP_PERSONALIZACAO_CODIGO != 50);
    // Activation and resize redraw often; the server is asked when it may have news.
    if (Resize || tamanho != m_tamanhoPedido || agora - m_ultimoPedidoMs >= kIntervaloPedidoMs) {
        // Noted when the question is asked, not when the answer comes, so activations during a
        // slow load do not line up more requests. With the same size and no Resize, a call 59999
        // ms later asks nothing and one at 60000 ms asks again. The first call always asks, as the
        // stored size is still invalid.
        m_tamanhoPedido = tamanho;
        m_ultimoPedidoMs = agora;
        carrega({tamanho, Resize, false});
    }
}

void TFundoTavex::trataPopupWallpaperPersonalizado()
{
    // Installed after the favourites' own filter, so it is asked first.
    if (QMdiArea *area = m_janela->areaMDI(); area && !m_filtroInstalado) {
        area->viewport()->installEventFilter(this);
        // Installing the filter a second time would move it to the front of the queue again, ahead
        // of filters added since.
        m_filtroInstalado = true;
    }
    if (!Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO))
        QFile::remove(arquivoWallpaperPersonalizado());
}

// True swallows the event, false lets the widget under the mouse have it. The event is swallowed
// over a child window, and also on the background when there is no menu to open.
bool TFundoTavex::abreMenuDeContexto(QWidget *area, QContextMenuEvent *e)
{
    // childAt gives the deepest widget at the point, so the loop climbs its parents to learn
    // whether it belongs to a child window. Null means the bare viewport.
    QWidget *sob = area->childAt(e->pos());
    for (QWidget *w = sob; w && w != area; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(w)) return true; // a child window: no menu of ours, nor the favourites
    // A label lying directly on the viewport, such as the picture or the banner, counts as
    // background; any other widget keeps its own context menu.
    if (sob && !(sob->parentWidget() == area && qobject_cast<QLabel *>(sob))) return false;
    if (Uutilunificado::ehPersonalizacaoQTX(WP_PERSONALIZACAO_CODIGO)) {
        if (QMenu *menu = m_janela->popup("pmSelecionarWallpaper")) menu->popup(e->globalPos());
        return true;
    }
    if (TFavoritosTavex *favoritos = m_janela->findChild<TFavoritosTavex *>(); favoritos && favoritos->FFavoritosPoupup())
        favoritos->abreNoFundo(area->mapTo(m_janela, e->pos()));
    return true;
}

bool TFundoTavex::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::ContextMenu && m_janela->areaMDI() && objeto == m_janela->areaMDI()->viewport())
        return abreMenuDeContexto(m_janela->areaMDI()->viewport(), static_cast<QContextMenuEvent *>(evento));
    if (evento->type() == QEvent::MouseButtonRelease && objeto == rotulo("imFundo2")) {
        imFundo2Click();
        return true;
    }
    // The pointer is null until the BI picture exists, and then no object matches it.
    if (evento->type() == QEvent::MouseButtonRelease && objeto == FImagemOstrelBI) {
        ImagemOstrelBIClick();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void TFundoTavex::repintaFundo()
{
    if (QLabel *fundo = rotulo("imFundo")) {
        fundo->hide();
        fundo->show();
    }
}

void TFundoTavex::reaplicaSistema()
{
    m_janela->MontaMenuSistema();
    // The selected action is asked for after the menu is rebuilt, so no pointer to an action is
    // held across that call.
    if (QAction *atual = m_janela->getMenuItemSisSelecionado()) m_janela->SetSistemaSelecionado(atual);
}

// The file gets the action's name without its prefix: miWallpaperTreinamento writes "Treinamento".
// The old file goes first, so a failed open leaves no earlier choice behind.
void TFundoTavex::miSelecionarWallpaperClick(QAction *item)
{
    const QString arquivo = arquivoWallpaperPersonalizado();
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(item->objectName().remove(QStringLiteral("miWallpaper")).toUtf8());
    // Closing flushes the text to disk before getWallpaperPersonalizado is asked for the new
    // state.
    f.close();
    wpWallpaperPersonalizado = TfrTavex::getWallpaperPersonalizado();
    globalSetBackgroundImage(false);
    repintaFundo();
    reaplicaSistema();
    WP_WALLPAPER_TVQTX = true;
    if (TFAQsPrincipal *faqs = TFAQsPrincipal::de(m_janela)) faqs->escondeFAQs();
}

void TFundoTavex::miLimparWallpaperClick()
{
    // The file and the global are cleared before the redraw, because the global is part of the key
    // that decides whether the picture is made again.
    QFile::remove(arquivoWallpaperPersonalizado());
    wpWallpaperPersonalizado.clear();
    // The last banner at once; the server's answer follows when it comes.
    globalSetBackgroundImage(WP_PERSONALIZACAO_CODIGO != 50);
    // Goes straight to carrega, past the one-minute limit and without touching its clock. The
    // final true makes the loader's answer decide whether the banner is shown.
    carrega({tamanhoMonitor(m_janela), false, true});
    repintaFundo();
    reaplicaSistema();
    // Lowered after the redraw, which may itself raise the flag.
    WP_WALLPAPER_TVQTX = false;
    if (TFAQsPrincipal *faqs = TFAQsPrincipal::de(m_janela)) faqs->mostraFAQs();
}

void TFundoTavex::miPropagandaClick()
{
    // A checkable action has already switched when triggered arrives, so isChecked() below is the
    // new state.
    QAction *item = m_janela->findChild<QAction *>("miPropaganda");
    if (!item) return;
    QFile::remove(arquivoDesativaPropaganda());
    if (item->isChecked()) {
        QFile f(arquivoDesativaPropaganda());
        if (f.open(QIODevice::WriteOnly)) f.write("DesativaPropaganda\r\n");
    }
    // Switching advertising back on is not enough to show the banner: it also needs a picture and
    // no custom wallpaper in force.
    if (QLabel *banner = rotulo("imFundo2"))
        banner->setVisible(!item->isChecked() && !banner->pixmap().isNull() && !TfrTavex::isWallpaperPersonalizado());
}

void TFundoTavex::imFundo2Click()
{
    if (!IsServicoTavexConsole()) TClassTemporizador::ReiniciaTempoOcioso(WP_TEMPORIZADOR, m_janela);
}
