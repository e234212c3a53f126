/*
 * Shows a frameless search window with the menu entries that match a text and the modules that
 * narrow them, and opens the entry chosen. FormShow reloads the data; ExecuteFiltro then searches
 * the catalogue and refills both lists whenever the text or module changes. m_filtros and m_itens
 * run parallel to the rows of lbFiltro and lbPesquisa, so a row number indexes them. setFiltro,
 * Back and lbFiltroDblClick share FCODSIS, FCODSISANT and FApenasModulo, the state that narrows
 * the search. ExecuteMenu opens the entry and hides the window, which instancia hands out again.
 */
#include "selecionamenu.h"

#include <QApplication>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "dmqtxconnection.h"
#include "externalutils.h"
#include "iconesmodulo.h"
#include "medicoes.h"
#include "menugroup.h"
#include "packages.h"
#include "privilegiosbusca.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "recursosusados.h"
#include "selecionamenu_desenho.h"
#include "sistemasnavegacao.h"
#include "tavex.h"

namespace {
QWidget *painel(QWidget *pai, const char *nome)
{
    auto *p = new QWidget(pai);
    p->setObjectName(QLatin1String(nome));
    // Without this the background colour given to the panel's palette would not be painted.
    p->setAutoFillBackground(true);
    return p;
}

QListWidget *lista(QWidget *pai, const char *nome)
{
    auto *l = new QListWidget(pai);
    l->setObjectName(QLatin1String(nome));
    l->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row for all of them, which holds because each row added has the
    // same height of 48.
    l->setUniformItemSizes(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}
}

// Answers -1 when no row is selected. The current row alone is not enough: clearSelection can
// leave a current row that is no longer selected.
int TfrSelecionaMenu::linhaSelecionada(const QListWidget *l)
{
    const QListWidgetItem *i = l->currentItem();
    return i && i->isSelected() ? l->currentRow() : -1;
}

TfrSelecionaMenu::TfrSelecionaMenu(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frSelecionaMenu"));
    setWindowTitle(QStringLiteral("Pesquisar telas"));
    // Modal to the main window while shown, yet opened modeless.
    setWindowModality(Qt::WindowModal);
    FPackages = new TPackages(this);
    criaComponentes();
    SetDimenssaoTela(true);
}

TfrSelecionaMenu::~TfrSelecionaMenu() = default;

// Looks first at the pointer kept by the main window, then among its direct children, and creates
// the window only if both fail. Whatever is found is stored back, so later calls stop at the first
// step.
TfrSelecionaMenu *TfrSelecionaMenu::instancia(QWidget *principal)
{
    auto *tavex = qobject_cast<TfrTavex *>(principal);
    TfrSelecionaMenu *dialogo = tavex ? qobject_cast<TfrSelecionaMenu *>(tavex->FSelecionaPesquisa.data()) : nullptr;
    if (!dialogo && principal) dialogo = principal->findChild<TfrSelecionaMenu *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialogo) dialogo = new TfrSelecionaMenu(principal);
    if (tavex) tavex->FSelecionaPesquisa = dialogo;
    return dialogo;
}

void TfrSelecionaMenu::criaComponentes()
{
    // Without the resource library this is an empty image, whose zero width leads to the fixed
    // panel colour below.
    const QImage lupa = FTavexResource() ? FTavexResource()->bitmap(QStringLiteral("iLupaSearchMenu")) : QImage();
    // The panels take the glyph's colour at (2, 2), unless that is the library's
    // transparent colour (its bottom-right pixel).
    const bool temCor = lupa.width() > 2 && lupa.height() > 2 &&
                        lupa.pixel(2, 2) != lupa.pixel(lupa.width() - 1, lupa.height() - 1);
    m_corPainel = temCor ? lupa.pixelColor(2, 2) : QColor(0x2F, 0x5D, 0x8A);
    const QColor janela = palette().color(QPalette::Base);

    pnPrincipal = painel(this, "pnPrincipal");
    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(pnPrincipal);
    auto *principal = new QHBoxLayout(pnPrincipal);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    pnPesquisa = painel(pnPrincipal, "pnPesquisa");
    auto *colPesquisa = new QVBoxLayout(pnPesquisa);
    colPesquisa->setContentsMargins(0, 0, 0, 0);
    colPesquisa->setSpacing(0);
    pnTituloPesquisa = painel(pnPesquisa, "pnTituloPesquisa");
    pnTituloPesquisa->setFixedHeight(20);
    pnEditPesquisa = painel(pnPesquisa, "pnEditPesquisa");
    pnEditPesquisa->setFixedHeight(35);
    auto *margemEdit = new QHBoxLayout(pnEditPesquisa);
    margemEdit->setContentsMargins(7, 7, 7, 7);
    auto *panel1 = new QWidget(pnEditPesquisa);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setAutoFillBackground(true);
    panel1->setBackgroundRole(QPalette::Base);
    margemEdit->addWidget(panel1);
    auto *linhaEdit = new QHBoxLayout(panel1);
    linhaEdit->setContentsMargins(0, 0, 0, 0);
    linhaEdit->setSpacing(0);
    edPesquisa = new QLineEdit(panel1);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setFrame(false);
    spPesquisa = new QToolButton(panel1);
    spPesquisa->setObjectName(QStringLiteral("spPesquisa"));
    spPesquisa->setAutoRaise(true);
    spPesquisa->setFixedWidth(23);
    // Clicking the magnifier leaves the keyboard focus where it was, normally in the search box.
    spPesquisa->setFocusPolicy(Qt::NoFocus);
    if (!lupa.isNull()) spPesquisa->setIcon(QPixmap::fromImage(TResources_QTX::glifo(lupa)));
    linhaEdit->addWidget(edPesquisa);
    linhaEdit->addWidget(spPesquisa);
    // A child of the search box that lies over it as a hint; ExecuteFiltro sizes it and hides it
    // once there is text.
    llPesquisa = new QLabel(QStringLiteral(" Digite aqui para pesquisar..."), edPesquisa);
    llPesquisa->setObjectName(QStringLiteral("llPesquisa"));
    llPesquisa->setStyleSheet(QStringLiteral("color: silver"));
    llPesquisa->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    llPesquisa->installEventFilter(this);
    lbPesquisa = lista(pnPesquisa, "lbPesquisa");
    // Stays out of any layout until mostraCarregando needs it.
    lbProcesso = new QLabel(pnPesquisa);
    lbProcesso->setObjectName(QStringLiteral("lbProcesso"));
    lbProcesso->hide();
    colPesquisa->addWidget(pnTituloPesquisa);
    colPesquisa->addWidget(pnEditPesquisa);
    colPesquisa->addWidget(lbPesquisa, 1);

    pnDivisao = painel(pnPrincipal, "pnDivisao");
    pnDivisao->setFixedWidth(4);

    pnFiltro = painel(pnPrincipal, "pnFiltro");
    pnFiltro->setFixedWidth(200);
    auto *colFiltro = new QVBoxLayout(pnFiltro);
    colFiltro->setContentsMargins(0, 0, 0, 0);
    colFiltro->setSpacing(0);
    pnTituloFiltro = painel(pnFiltro, "pnTituloFiltro");
    pnTituloFiltro->setFixedHeight(20);
    auto *linhaTitulo = new QHBoxLayout(pnTituloFiltro);
    linhaTitulo->setContentsMargins(0, 0, 0, 0);
    linhaTitulo->addStretch();
    Image1 = new QLabel(pnTituloFiltro);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->installEventFilter(this);
    linhaTitulo->addWidget(Image1);
    pnImagemFiltro = painel(pnFiltro, "pnImagemFiltro");
    pnImagemFiltro->setFixedHeight(35);
    auto *linhaImagem = new QHBoxLayout(pnImagemFiltro);
    linhaImagem->setContentsMargins(0, 0, 0, 0);
    auto *imFiltro = new QLabel(pnImagemFiltro);
    imFiltro->setObjectName(QStringLiteral("imFiltro"));
    imFiltro->setFixedWidth(33);
    imFiltro->setAlignment(Qt::AlignCenter);
    if (FTavexResource()) imFiltro->setPixmap(QPixmap::fromImage(TResources_QTX::glifo(FTavexResource()->bitmap("iFiltroSearchMenu"))));
    auto *lbFilterTitle = new QLabel(QStringLiteral("Filtro por módulo"), pnImagemFiltro);
    lbFilterTitle->setObjectName(QStringLiteral("lbFilterTitle"));
    QFont negrito = lbFilterTitle->font();
    negrito.setBold(true);
    lbFilterTitle->setFont(negrito);
    linhaImagem->addWidget(imFiltro);
    linhaImagem->addWidget(lbFilterTitle, 1);
    lbFiltro = lista(pnFiltro, "lbFiltro");
    lbFiltro->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    colFiltro->addWidget(pnTituloFiltro);
    colFiltro->addWidget(pnImagemFiltro);
    colFiltro->addWidget(lbFiltro, 1);

    principal->addWidget(pnPesquisa, 1);
    principal->addWidget(pnDivisao);
    principal->addWidget(pnFiltro);

    for (QWidget *p : {pnPesquisa, pnTituloPesquisa, pnEditPesquisa, pnFiltro, pnTituloFiltro, pnImagemFiltro}) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, m_corPainel);
        // The text on the coloured panels takes the window's base colour, which also fills the
        // divider.
        pal.setColor(QPalette::WindowText, janela);
        p->setPalette(pal);
    }
    QPalette palDivisao = pnDivisao->palette();
    palDivisao.setColor(QPalette::Window, janela);
    pnDivisao->setPalette(palDivisao);
    for (QWidget *w : {pnTituloPesquisa, pnTituloFiltro}) {
        w->setCursor(Qt::SizeAllCursor);
        w->installEventFilter(this);
    }
    for (QWidget *w : {static_cast<QWidget *>(edPesquisa), static_cast<QWidget *>(lbPesquisa),
                       static_cast<QWidget *>(lbFiltro)})
        w->installEventFilter(this);
    lbPesquisa->setItemDelegate(novoDelegadoPesquisa(this));
    lbFiltro->setItemDelegate(novoDelegadoFiltro(this));

    FIcons().LoadIcons(janela, palette().color(QPalette::Highlight), m_corPainel);
    Image1->setPixmap(QPixmap::fromImage(FIcons().bitmap("FormClose")));

    connect(edPesquisa, &QLineEdit::textChanged, this, [this] {
        // Fecha clears the box while it closes the window, and that change must not start a
        // search.
        if (FClosing) return;
        // ExecuteFiltro moves the focus to the results when this is true, which would take it from
        // the user after the first letter typed.
        FActivate = false;
        ExecuteFiltro();
    });
    connect(spPesquisa, &QToolButton::clicked, this, &TfrSelecionaMenu::ExecuteFiltro);
    connect(lbPesquisa, &QListWidget::itemDoubleClicked, this, [this] { ExecuteMenu(); });
    connect(lbFiltro, &QListWidget::itemDoubleClicked, this, [this] { lbFiltroDblClick(); });
}

// Picks one of two fixed sizes and centres the window over its parent. With a title of 20, the
// standard size is 568 high and (568 / 3) * 2 + 568 = 946 wide, the division being whole; the
// small one, for the loading message, is 560 by 280.
void TfrSelecionaMenu::SetDimenssaoTela(bool Padrao)
{
    const int borda = 0;
    const int titulo = pnTituloPesquisa ? pnTituloPesquisa->height() : 20;
    int altura, largura;
    if (Padrao) {
        altura = borda + 2 * titulo + 528;
        largura = (altura / 3) * 2 + altura;
    } else {
        altura = borda + 2 * titulo + 240;
        largura = 2 * altura;
    }
    setFixedSize(largura, altura);
    if (QWidget *m = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect g = m->geometry();
        move(g.left() + g.width() / 2 - largura / 2, g.top() + g.height() / 2 - altura / 2);
    }
}

void TfrSelecionaMenu::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; skipping it keeps the current search.
    if (!e->spontaneous()) FormShow();
}

void TfrSelecionaMenu::changeEvent(QEvent *e)
{
    // Marks that the next search not started by typing should put the focus on the results.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FActivate = true;
    QWidget::changeEvent(e);
}

void TfrSelecionaMenu::FormShow()
{
    m_mostraClasse = ExternalUtils::GetPersonalizacao_Codigo() == 80240;
    // Together with the next lines, undoes whatever mostraCarregando hid or coloured.
    pnPesquisa->show();
    pnDivisao->show();
    pnFiltro->show();
    pnPrincipal->setAutoFillBackground(false);
    lbProcesso->hide();
    SetDimenssaoTela(true);
    QFont f = edPesquisa->font();
    f.setPointSize(8);
    f.setBold(false);
    edPesquisa->setFont(f);
    // Privileges and catalogue are renewed at each opening and before the search, because
    // LoadPesquisa reads both to build its rows.
    TMenuGroup::ReLoadPrivilegios();
    m_catalogo.carrega(dmQTXConnection()->GetConexao());
    ExecuteFiltro();
    const TTypeSistema atual = frTavex ? frTavex->FTypeSistema : tsTavex;
    // If no module matches the current system, no row stays selected and setFiltro leaves the
    // first search as it is.
    lbFiltro->clearSelection();
    for (int i = 0; i < m_filtros.size(); ++i)
        if (TPublicas::GetSistema(m_filtros[i].CodSis) == atual) {
            lbFiltro->setCurrentRow(i);
            break;
        }
    // Searches a second time, now narrowed by the selected module. The first search was needed to
    // fill the module list.
    setFiltro();
    raise();
    activateWindow();
    // Comes last, since the searches above may have moved the focus to the results.
    edPesquisa->setFocus();
}

// Hides the window without destroying it, with the text and the current module reset for the next
// opening.
void TfrSelecionaMenu::Fecha()
{
    FClosing = true;
    edPesquisa->clear();
    FClosing = false;
    FCODSIS = -1;
    hide();
    if (QWidget *m = parentWidget() ? parentWidget()->window() : nullptr) m->activateWindow();
}

void TfrSelecionaMenu::ExecuteFiltro()
{
    const QString texto = edPesquisa->text();
    // Text made only of spaces still shows the hint, although the search receives it untrimmed.
    llPesquisa->setVisible(texto.trimmed().isEmpty());
    llPesquisa->resize(edPesquisa->size());

    TCriterioBusca criterio;
    criterio.texto = texto;
    criterio.codsis = FCODSIS;
    criterio.apenasModulo = FApenasModulo;
    criterio.usuarioIntranet = WP_CODIGOUSUARIOINTRANET;
    criterio.personalizacao = WP_PERSONALIZACAO_CODIGO;
    m_resultado = m_catalogo.busca(criterio);

    lbFiltro->setEnabled(false);
    lbFiltro->clear();
    m_filtros.clear();
    for (const TFiltroLinha &l : std::as_const(m_resultado.filtro)) {
        // Added in the same order as the rows, so that row S is described by m_filtros[S].
        m_filtros << TFiltroData{l.CodSis, l.Modulo, l.Total, l.Ordem};
        auto *item = new QListWidgetItem(l.Modulo, lbFiltro);
        item->setSizeHint(QSize(0, 48));
    }
    lbFiltro->setEnabled(true);

    lbPesquisa->clear();
    // Frees the entries of the previous search; a pointer obtained from item() is no longer valid
    // after this.
    m_itens.clear();
    m_proximo = 0;
    // Adds just the first page of the result.
    LoadPesquisa();

    if (FActivate) {
        // An existing selection is kept; otherwise the first result becomes the choice.
        if (lbPesquisa->count() > 0 && linhaSelecionada(lbPesquisa) < 0) lbPesquisa->setCurrentRow(0);
        lbPesquisa->setFocus();
    }
    if (m_inicioTecla != 0) {
        // The key's sample includes painting the refilled lists.
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
        // The exchange sets the start back to 0, so one key press gives one sample and searches
        // without a key give none.
        TMedicoes::registra("tecla", std::exchange(m_inicioTecla, 0));
    }
}

// Appends one page to the list and leaves m_proximo at the first entry not yet shown, so another
// call continues from there. If a page held 50 rows and 120 matched, three calls would add 50, 50
// and 20.
void TfrSelecionaMenu::LoadPesquisa()
{
    const QStringList &privilegios = FPrivilegioList();
    const bool master = ExternalUtils::IsGrupoMaster();
    const auto &linhas = m_catalogo.linhas();
    for (int n = 0; n < kLinhasPorPagina && m_proximo < m_resultado.itens.size(); ++n, ++m_proximo) {
        // The result holds positions in the catalogue's lines, not copies of them.
        const TMenuLinha &l = linhas[m_resultado.itens[m_proximo]];
        auto entrada = std::make_unique<TMenuData>();
        entrada->MenuItem = l.MenuItem;
        entrada->MenuDir = l.MenuDir;
        entrada->MenuName = l.MenuName;
        entrada->CodSis = l.CodSis;
        entrada->CHAVEQTX = 0;
        // For "mmGerador_Rel_Aut_12" the code is "12" and the key is looked up with 12; a code
        // that is not a number is looked up as 0. Other entries keep the 0 set above.
        if (TPrivilegiosBusca::ehGerador(l.MenuName))
            entrada->CHAVEQTX = m_catalogo.chaveRepositorio(TPrivilegiosBusca::codigoGerador(l.MenuName).toInt());
        entrada->Enabled = TPrivilegiosBusca::habilitado(l.MenuName, l.MenuItem, privilegios, master);
        TMenuGroup::TrataMenusEnabled(entrada.get());
        auto *item = new QListWidgetItem(l.MenuItem, lbPesquisa);
        item->setSizeHint(QSize(0, 48));
        // Completes the row created just above; until then item() answers null for it.
        m_itens.push_back(std::move(entrada));
    }
}

// The range test also covers the -1 that linhaSelecionada gives. The entry still belongs to
// m_itens, so the caller must not keep the pointer across a search.
const TMenuData *TfrSelecionaMenu::item(int linha) const
{
    return linha >= 0 && linha < int(m_itens.size()) ? m_itens[size_t(linha)].get() : nullptr;
}

// Derives the module from the selected row and from the number of rows, then searches. With five
// rows and module 3 selected, FCODSIS becomes 3 and FApenasModulo stays false; with three rows it
// becomes true. With two rows and a code of 0 or more, FCODSIS is kept and only FApenasModulo is
// set.
void TfrSelecionaMenu::setFiltro()
{
    const int N = lbFiltro->count();
    const int S = linhaSelecionada(lbFiltro);
    FApenasModulo = false;
    if (S < 0) return;
    // Read now, because the search at the end clears m_filtros and the rows.
    const int cod = m_filtros[S].CodSis;
    if (!(N == 2 && cod >= 0)) {
        if (N > 2 || FCODSIS == 0) FCODSIS = cod;
        // With two rows and a negative code selected, the search returns to the remembered module.
        if (N == 2 && FCODSISANT != 0) FCODSIS = FCODSISANT;
    }
    FApenasModulo = (FCODSIS > 0 && N == 3) || (N == 2 && cod >= 0);
    // Remembers the module for a later return; 0 never replaces the remembered one.
    if (FCODSIS != 0) FCODSISANT = FCODSIS;
    ExecuteFiltro();
}

// Changes only the state; the caller runs the search. It does nothing unless the first row has
// code -1.
void TfrSelecionaMenu::Back()
{
    const int N = lbFiltro->count();
    if (N == 0 || m_filtros.first().CodSis != -1) return;
    if (FCODSIS == FCODSISANT && N == 3) FCODSIS = -1;
    else if (FCODSISANT < 0) FCODSIS = -1;
    else {
        // With current and remembered module both 2, the result is -1; with 2 current and 3
        // remembered, it is 3.
        FCODSIS = FCODSIS == FCODSISANT ? -1 : FCODSISANT;
        FApenasModulo = FCODSIS > 0 && N == 3;
    }
}

// Goes by the text of the row, not by m_filtros. "PADRÃO" is answered here as 1, any other
// description through the catalogue.
int TfrSelecionaMenu::getCodSisSelectedItemFiltro() const
{
    const int S = linhaSelecionada(lbFiltro);
    if (S < 0) return -1;
    const QString texto = lbFiltro->item(S)->text().toUpper();
    if (texto == QStringLiteral("PADRÃO")) return 1;
    return m_catalogo.codSisDaDescricao(texto);
}

void TfrSelecionaMenu::lbFiltroDblClick()
{
    const int S = linhaSelecionada(lbFiltro);
    if (S < 0) return;
    if (lbFiltro->item(S)->text().toUpper() != QStringLiteral("VOLTAR")) {
        FCODSIS = getCodSisSelectedItemFiltro();
    } else {
        // With -1 remembered, Back ends with FCODSIS at -1 through one of its first two branches,
        // provided the first row's code is -1.
        FCODSISANT = -1;
        Back();
    }
    ExecuteFiltro();
}

void TfrSelecionaMenu::mostraCarregando(const TMenuData &entrada)
{
    pnDivisao->hide();
    pnPesquisa->hide();
    pnFiltro->hide();
    QPalette pal = pnPrincipal->palette();
    pal.setColor(QPalette::Window, m_corPainel);
    pnPrincipal->setPalette(pal);
    pnPrincipal->setAutoFillBackground(true);
    SetDimenssaoTela(false);
    lbProcesso->setParent(pnPrincipal);
    // Joins the layout only for the time of the message; restaura takes it out again.
    pnPrincipal->layout()->addWidget(lbProcesso);
    lbProcesso->setAlignment(Qt::AlignCenter);
    lbProcesso->setWordWrap(true);
    QFont f(QStringLiteral("Lucida Console"), 12);
    lbProcesso->setFont(f);
    QPalette palTexto = lbProcesso->palette();
    palTexto.setColor(QPalette::WindowText, palette().color(QPalette::Base));
    lbProcesso->setPalette(palTexto);
    lbProcesso->setText(QStringLiteral("Aguarde, carregando módulo \"%1\"...")
                            .arg(TSistemasNavegacao::getNomSis(entrada.CodSis)));
    lbProcesso->show();
    // Paints at once: the loading that follows holds up the event loop, and an ordinary update
    // would appear only after it.
    repaint();
}

// Reverses mostraCarregando and then closes the window. ExecuteMenu calls it after success and
// after failure alike.
void TfrSelecionaMenu::restaura()
{
    lbProcesso->hide();
    lbProcesso->clear();
    pnPrincipal->layout()->removeWidget(lbProcesso);
    SetDimenssaoTela(true);
    pnPesquisa->show();
    pnDivisao->show();
    pnFiltro->show();
    pnPrincipal->setAutoFillBackground(false);
    repaint();
    Fecha();
}

void TfrSelecionaMenu::abreEntrada(const TMenuData &entrada)
{
    QAction *sistema = TSistemasNavegacao::getMenuItemClick(entrada.CodSis);
    // Switches the main window to the entry's module before opening it, unless that module is
    // already the current one or has no menu action.
    if (sistema && frTavex && TPublicas::GetSistema(entrada.CodSis) != frTavex->FTypeSistema) sistema->trigger();
    lbProcesso->setText(QStringLiteral("Carregando \"%1\"...").arg(entrada.MenuItem));
    repaint();
    // An ordinary entry needs only its class name; what follows is for generated reports.
    if (!TPrivilegiosBusca::ehGerador(entrada.MenuName)) {
        FPackages->CarregaForm(TMenuGroup::classeDaEntrada(entrada.MenuName));
        return;
    }
    // The report's title (without "&" and "...") and its code, as one string list.
    auto *parametros = new QObject(this);
    parametros->setObjectName(QString(entrada.MenuItem).remove('&').remove(QStringLiteral("...")));
    parametros->setProperty("Strings", QStringList{parametros->objectName(),
                                                   QString(entrada.MenuName).remove(TPrivilegiosBusca::prefixoGerador())});
    QString classe;
    // Modules 2, 3 and 4 have a report class each; any other code uses the general one.
    switch (entrada.CodSis) {
    case 2: classe = QStringLiteral("TfrRelGeradorRelatorioRH"); break;
    case 3: classe = QStringLiteral("TfrRelGeradorRelatorioEF"); break;
    case 4: classe = QStringLiteral("TfrRelatorioPadraoGeradorVVRL"); break;
    default: classe = QStringLiteral("TfrRelatorio_Gerador_Relatorio_Padrao_QTX"); break;
    }
    ExternalUtils::CarregaFormParamsObj(classe, frTavex, TListaObj{parametros});
}

void TfrSelecionaMenu::ExecuteMenu()
{
    TMedicoes::registra("uso", TMedicoes::inicio()); // the office benchmark's count of uses
    TResourceCountQTX::Increment(this, 11, 0);
    // Without a selected row this is null, and the method ends on the next line. Entries the user
    // may not use are listed but do not open.
    const TMenuData *escolhida = item(linhaSelecionada(lbPesquisa));
    if (!escolhida || !escolhida->Enabled) return;
    // A copy, because m_itens owns the original and a search run during the loading would free it.
    TMenuData entrada;
    entrada.MenuItem = escolhida->MenuItem;
    entrada.MenuDir = escolhida->MenuDir;
    entrada.MenuName = escolhida->MenuName;
    entrada.CodSis = escolhida->CodSis;
    entrada.CHAVEQTX = escolhida->CHAVEQTX;
    mostraCarregando(entrada);
    try {
        abreEntrada(entrada);
    } catch (...) {
        // The window is put back and hidden before the exception goes on, so the loading message
        // does not stay on screen.
        restaura();
        throw;
    }
    restaura();
}
