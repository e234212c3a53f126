// The main window's components, each under its name: tool bars and buttons, the status
// bar, the pop-ups, one main menu per system, the image lists and the timers.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "catalogo.h"
#include "classtemporizador.h"
#include "forms.h"
#include "menus.h"
#include "agendatimers.h"
#include "selecionamenu.h"
#include "imagemfundo.h"
#include "tavex.h"

namespace {
// Builds the main window's widgets, menus and timers and gives them object names, which are the
// keys by which the rest of the shell finds them. criaComponentes drives the work: it sets up the
// client area and the main menus, then calls criaPopups, criaBarras, criaTimers and criaAtalhos.
// The small helpers create one named bar, button, pop-up or entry, with Botao carrying a button's
// name, text and hint. Pop-ups must exist before the bars that attach them, and the client area
// before the timers. Renaming an object breaks its lookups without a compile error.
struct Botao { const char *nome, *texto, *dica; };

// The bar is a child of an ordinary widget, not docked in the window, so criaBarras can line
// several up in one strip; moving and floating are off to keep them there.
QToolBar *criaBarra(QWidget *pai, const char *nome)
{
    auto *b = new QToolBar(pai);
    b->setObjectName(nome);
    b->setIconSize(QSize(24, 24));
    b->setMovable(false);
    b->setFloatable(false);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setStyleSheet("QToolBar { border: 1px solid palette(mid); background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                     "stop:0 palette(button), stop:1 palette(base)); }");
    return b;
}

// addWidget wraps the button in an action of the bar, and that action decides whether the button
// shows. To hide a button, hide its action, as criaBarras does for barra_calendariorefresh1.
QToolButton *adiciona(QToolBar *barra, const Botao &b, Qt::ToolButtonStyle estilo)
{
    auto *t = new QToolButton(barra);
    t->setObjectName(b.nome);
    t->setText(QString::fromUtf8(b.texto));
    t->setToolTip(QString::fromUtf8(b.dica));
    t->setToolButtonStyle(estilo);
    t->setMinimumHeight(30);
    t->setAutoRaise(true);
    barra->addWidget(t);
    return t;
}

// The pop-up starts empty and belongs to pai, so it lives as long as the window even when a tool
// button shows it.
QMenu *criaPopup(QWidget *pai, const char *nome)
{
    auto *m = new QMenu(pai);
    m->setObjectName(nome);
    return m;
}

// The action becomes a child of the menu, which is why findChild on the pop-up can reach it by
// name later. It is returned so that the caller can connect or hide it.
QAction *entrada(QMenu *m, const char *nome, const QString &texto)
{
    auto *a = m->addAction(texto);
    a->setObjectName(nome);
    return a;
}
}

void TfrTavex::criaComponentes()
{
    setObjectName("frTavex");
    setWindowTitle("#SISTEMA#");
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("ClientArea");
    m_mdi->setBackground(QColor(0xe8, 0xee, 0xf4));
    // Events of the client area pass through the window's eventFilter first.
    m_mdi->installEventFilter(this);
    setCentralWidget(m_mdi);
    TForm::setAreaMDI(m_mdi);

    // Background, banner and the secondary-database marks (drawn by the background code).
    auto *fundo = new TImagemFundo(m_mdi->viewport());
    fundo->setObjectName("imFundo");
    // The sub-windows share this viewport as parent, so the background goes to the bottom of the
    // stacking order, where it cannot cover its siblings.
    fundo->lower();
    auto *banner = new QLabel(m_mdi->viewport());
    banner->setObjectName("imFundo2");
    banner->hide();
    // Creates lbBaseNaoOficial1 to lbBaseNaoOficial4, hidden and without a position; the number in
    // the name is what tells them apart.
    for (int i = 1; i <= 4; ++i) {
        auto *l = new QLabel("Base secundária não oficial", m_mdi->viewport());
        l->setObjectName(QStringLiteral("lbBaseNaoOficial%1").arg(i));
        l->hide();
    }
    auto *aurel = new QLabel("Aurel", m_mdi->viewport());
    aurel->setObjectName("lbAurel");
    aurel->hide();
    // FAQ area.
    for (int i = 1; i <= 4; ++i) {
        auto *l = new QLabel(m_mdi->viewport());
        l->setObjectName(QStringLiteral("lbFAQ%1").arg(i));
        l->hide();
    }
    auto *pesquisa = new QWidget(m_mdi->viewport());
    pesquisa->setObjectName("pnPesquisa");
    auto *layPesquisa = new QHBoxLayout(pesquisa);
    auto *edPesquisa = new QLineEdit(pesquisa);
    edPesquisa->setObjectName("edPesquisa");
    edPesquisa->setPlaceholderText("Digite para pesquisar nos FAQs...");
    auto *spPesquisa = new QToolButton(pesquisa);
    spPesquisa->setObjectName("spPesquisa");
    layPesquisa->addWidget(edPesquisa);
    layPesquisa->addWidget(spPesquisa);
    pesquisa->hide();

    statusBar()->setObjectName("sbPrincipal");
    menuBar()->setObjectName("MenuBar");

    // One main menu per system; mmPrinc is the window's own until a system is loaded.
    QStringList menus{"mmPrinc", "mmAuditoria"};
    // Systems may share a main menu, so a name already in the list is skipped. Two menus with one
    // name would leave the second out of reach of a lookup by name.
    for (const TSistemaCatalogo &s : TCatalogoSistemas::sistemas())
        if (!menus.contains(QLatin1String(s.menuPrincipal))) menus << QLatin1String(s.menuPrincipal);
    for (const QString &nome : menus) {
        auto *m = new TMainMenu(this);
        m->setObjectName(nome);
    }
    // This lookup needs the loop above to have run. N1 gives the window's own menu one entry
    // before any system is loaded.
    auto *n1 = new TMenuItem(menuPrincipal("mmPrinc"));
    n1->setName("N1");
    n1->Caption = "#SISTEMA#";
    menuPrincipal("mmPrinc")->Items()->Add(n1);

    // The lists are created empty, with only their image size set: 24 by 24 here, 32 by 32 for
    // ImageList1.
    for (const char *nome : {"imBarraMenu", "imBarraMenu_D", "imBarraMenu_H", "imSistemas", "imMenu", "imTarefas",
                             "imRedesSociais"})
        (new TImageList(this, 24, 24))->setObjectName(nome);
    (new TImageList(this, 32, 32))->setObjectName("ImageList1");

    // criaBarras attaches the pop-ups to its buttons, so criaPopups has to come first. criaTimers
    // passes on m_mdi, set above.
    criaPopups();
    criaBarras();
    criaTimers();
    criaAtalhos();
    // Plain objects that carry a name and, for SQLConnection1, properties. They must exist before
    // the findChild calls below, whose result is used without a null test.
    for (const char *nome : {"EventsTavex", "SQLConnection1", "XPManifest1"})
        (new QObject(this))->setObjectName(nome);
    auto *bandeja = new QSystemTrayIcon(this); // the push-service alert, hidden until needed
    bandeja->setObjectName("tiTavex");
    // QSystemTrayIcon declares no such properties, so setProperty keeps these texts as dynamic
    // ones. They show nothing by themselves and must be read back with property().
    bandeja->setProperty("BalloonTitleDesign", "#SISTEMA#");
    bandeja->setProperty("BalloonHint", "O serviço PuscQTX não está executando no servidor.");
    // These settings are only stored on the object as dynamic properties; no connection is opened
    // here.
    findChild<QObject *>("SQLConnection1")->setProperty("DriverName", "DataSnap");
    findChild<QObject *>("SQLConnection1")->setProperty("Params", QStringList{"HostName=localhost", "port=211"});
    setMenu(menuPrincipal("mmPrinc"));
    FMenu = m_menu;
}

// Puts four small bars side by side in the widget pnTooBarPai, then places that widget in a single
// tool bar of the window. The pop-ups must already exist, because their buttons take them here.
void TfrTavex::criaBarras()
{
    auto *pai = new QWidget(this);
    pai->setObjectName("pnTooBarPai");
    // Four pixels more than the minimum button height of 30 set in adiciona.
    pai->setFixedHeight(34);
    auto *lay = new QHBoxLayout(pai);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);

    auto *toolBar2 = criaBarra(pai, "ToolBar2");
    adiciona(toolBar2, {"barra_empresas", "Nenhuma empresa selecionada", "Empresa padrão"}, Qt::ToolButtonTextBesideIcon);
    auto *tbReferencia = criaBarra(pai, "tbReferencia");
    adiciona(tbReferencia, {"barra_calendario", "00/00/0000 MMMMM", "Competência do sistema"},
             Qt::ToolButtonTextBesideIcon);
    auto *refresh = adiciona(tbReferencia, {"barra_calendariorefresh1", "", ""}, Qt::ToolButtonIconOnly);
    // last() is the action of the button added just above, so no other button may be added to this
    // bar between the two lines.
    tbReferencia->actions().last()->setVisible(false);
    connect(refresh, &QToolButton::clicked, this, [this] { setDataSistema(); });

    auto *toolBar1 = criaBarra(pai, "ToolBar1");
    // The order of the rows is the order on screen. A row named "-" becomes a separator and
    // creates no button, so botao("-") is not a valid lookup.
    const Botao botoes[] = {
        {"barra_pesquisa", "", "Pesquisar telas... (Ctrl + Shift)"}, {"barra_favorito", "", "Favoritos"},
        {"-", "", ""},
        {"barra_novaversao", "", "Nova versão"}, {"barra_versao", "", "Versão"},
        {"barra_noticiasqtx", "", "Notícias QTX"}, {"barra_faq", "", "FAQ"},
        {"barra_whatsapp", "", "Atendimento whatsapp "}, {"barra_cursos", "", "Cursos QTX"},
        {"barra_notificacao", "", "Notificações..."}, {"-", "", ""},
        {"barra_login", "", "Trocar de usuário..."}, {"barra_RedesSociaisMenu", "", "Redes sociais QTX"},
        {"-", "", ""}, {"barra_desligar", "", "Sair do tavex."}};
    for (const Botao &b : botoes) {
        if (QLatin1String(b.nome) == QLatin1String("-")) toolBar1->addSeparator();
        else adiciona(toolBar1, b, Qt::ToolButtonIconOnly);
    }
    auto *tbMenuSistema = criaBarra(pai, "tbMenuSistema");
    auto *sistemas = adiciona(tbMenuSistema, {"barra_Sistemas", "Sistemas", "Ambientes contábeis"},
                              Qt::ToolButtonTextBesideIcon);
    sistemas->setMenu(popup("pmSistemas"));
    // With InstantPopup a press opens the menu at once and the button's own action is not
    // triggered. The other three menu buttons below work the same way.
    sistemas->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership: the pop-up still belongs to the window.
    botao("barra_notificacao")->setMenu(popup("pmTarefas"));
    botao("barra_notificacao")->setPopupMode(QToolButton::InstantPopup);
    botao("barra_whatsapp")->setMenu(popup("pmAtendimentoWhatsapp"));
    botao("barra_whatsapp")->setPopupMode(QToolButton::InstantPopup);
    botao("barra_RedesSociaisMenu")->setMenu(popup("pmRedesSociaisQTX"));
    botao("barra_RedesSociaisMenu")->setPopupMode(QToolButton::InstantPopup);

    lay->addWidget(toolBar2);
    lay->addWidget(tbReferencia);
    lay->addWidget(toolBar1);
    lay->addWidget(tbMenuSistema);
    // The stretch takes up the spare width, which keeps the bars packed to the left when the
    // window grows.
    lay->addStretch();
    // The string given here is only the bar's title. Its object name is barraTopo, since
    // pnTooBarPai already names the widget inside it.
    auto *barraTopo = addToolBar("pnTooBarPai");
    barraTopo->setObjectName("barraTopo");
    barraTopo->setMovable(false);
    barraTopo->addWidget(pai);

    connect(botao("barra_login"), &QToolButton::clicked, this, &TfrTavex::barra_loginClick);
    connect(botao("barra_empresas"), &QToolButton::clicked, this, &TfrTavex::barra_empresasClick);
    connect(botao("barra_calendario"), &QToolButton::clicked, this, &TfrTavex::barra_calendarioClick);
    connect(botao("barra_calendariorefresh1"), &QToolButton::clicked, this, &TfrTavex::setDataSistema);
    connect(botao("barra_desligar"), &QToolButton::clicked, this, &QWidget::close);
    connect(botao("barra_pesquisa"), &QToolButton::clicked, this, [this] {
        TClassTemporizador::acaoDoUsuario(this, "barra_pesquisa");
        TfrSelecionaMenu::instancia(this)->show();
    });
}

// Creates the pop-ups that the buttons and short cuts look up by name. Some get their entries
// here, while pmFavoritos, ppAuditorWeb, pmSelecionarWallpaper and pmFAQ are left empty.
void TfrTavex::criaPopups()
{
    auto *sistemas = criaPopup(this, "pmSistemas");
    // These names are shared keys: criaAtalhos uses them as targets and the catalogue's itemMenu
    // is matched against them below. The captions start out alike, so only the name distinguishes
    // most entries.
    for (const char *nome : {"tavex_folha", "tavex_ponto", "tavex_fiscal", "tavex_contabil", "tavex_patrimonio",
                             "tavex_lalur", "tavex_financeiro", "tavex_tarefas", "tavex_orcamento", "tavex_protocolos",
                             "tavex_notificacoes", "tavex_impostos", "tavex_temporizador", "tavex_bi", "tavex_pushQTX"})
        entrada(sistemas, nome, "#SISTEMA#");
    // Runs at each opening of the menu. A short cut triggers its entry without opening the menu,
    // so it does not pass through here.
    connect(sistemas, &QMenu::aboutToShow, this, [this] { TClassTemporizador::acaoDoUsuario(this, "pmSistemas"); });
    sistemas->findChild<QAction *>("tavex_bi")->setText("#SISTEMA# BI (INTEGRAÇÕES)");
    sistemas->findChild<QAction *>("tavex_pushQTX")->setText("#SISTEMA# PUSH");
    sistemas->findChild<QAction *>("tavex_pushQTX")->setVisible(false);
    sistemas->addSeparator()->setObjectName("N2");
    connect(entrada(sistemas, "tavex_Sair", "SAIR"), &QAction::triggered, this, &QWidget::close);
    // Ties each catalogue system to the entry named by its itemMenu, and skips a system with no
    // such entry. The type is copied into the lambda because the click comes long after the loop
    // has ended.
    for (const TSistemaCatalogo &s : TCatalogoSistemas::sistemas()) {
        const TTypeSistema tipo = s.tipo;
        if (QAction *a = sistemas->findChild<QAction *>(QLatin1String(s.itemMenu)))
            connect(a, &QAction::triggered, this, [this, tipo] { tavexSistemaClick(tipo); });
    }

    auto *tarefas = criaPopup(this, "pmTarefas");
    // Every entry starts hidden. Its caption is the name without the six characters of "barra_",
    // so barra_speds reads "speds".
    for (const char *nome : {"barra_tarefas", "barra_tarefasInternet", "barra_mirant", "barra_MirantDirect",
                             "barra_PirexSocial_Importacao", "barra_PirexSocial_Erros", "barra_Pirex", "barra_buscaPush",
                             "barra_statusPush", "barra_TRV", "barra_arquivamento", "barra_speds",
                             "barra_cartaocredito", "barra_eSocial", "barra_participantes", "barra_tarefasAutomaticas",
                             "barra_depreciacao", "barra_ambienteFenda", "barra_dashboard",
                             "barra_Computadorescomconfiguraoregionalincorreta1", "barra_CertificadosVencidos",
                             "barra_DCTFWeb", "barra_EmailFinanceiroVencendo", "barra_AuditorFolha",
                             "barra_parcelatributos", "barra_reinf", "barra_AtendimentoWEB", "barra_Omie"})
        entrada(tarefas, nome, QString::fromLatin1(nome).mid(6))->setVisible(false);
    criaPopup(this, "pmFavoritos");
    // The WhatsApp lines and the maker's pages; TLinksTavex answers their clicks.
    struct Entrada { const char *nome, *texto, *dica; };
    // QMenu shows no tool tips unless told to, hence the switch before the entries are added. An
    // entry with an empty hint falls back on its own text.
    auto entradas = [](QMenu *m, std::initializer_list<Entrada> lista) {
        m->setToolTipsVisible(true);
        for (const Entrada &e : lista) entrada(m, e.nome, QString::fromUtf8(e.texto))->setToolTip(QString::fromUtf8(e.dica));
    };
    // The menu and the action that opens it get the same name, so a search for either a QMenu or a
    // QAction finds the right one.
    auto subMenu = [](QMenu *pai, const char *nome, const char *texto) {
        QMenu *m = pai->addMenu(QString::fromUtf8(texto));
        m->setObjectName(nome);
        m->menuAction()->setObjectName(nome);
        return m;
    };
    entradas(criaPopup(this, "pmAtendimentoWhatsapp"),
             {{"barra_atendimento", "Atendimento #SISTEMA#", ""},
              {"barra_atendimentoQTXWeb", "Atendimento QTX Web", "Atendimento QTX Web"},
              {"barra_AtendimentoTI", "Atendimento TI", "Atendimento TI"},
              {"barra_AtendimentoComercial", "Comercial", "Comercial"},
              {"barra_AtendimentoFin", "Financeiro", "Financeiro"},
              {"barra_Ouvidoria", "Ouvidoria", "Ouvidoria"}});
    auto *redes = criaPopup(this, "pmRedesSociaisQTX");
    redes->setToolTipsVisible(true);
    entradas(subMenu(redes, "barra_rdQTX", "Redes sociais QTX"),
             {{"barra_QTXsite", "Site ", "Site da QTX"},
              {"barra_Instagram", "Instagram ", "Instagram da QTX"},
              {"barra_facebookqtx", "Facebook ", "Facebook da QTX"},
              {"barra_youtube", "YouTube ", "YouTube da QTX"},
              {"barra_linkedin", "LinkedIn", "LinkedIn da QTX"},
              {"barra_blogqtx", "Blog ", "Blog da QTX"},
              {"barra_tiktok", "TikTok", "TikTok da QTX"},
              {"barra_twiterqtx", "X (Twitter)", "X (Twitter) da QTX"}});
    entradas(subMenu(redes, "barra_rdSistemas", "Redes sociais #SISTEMA#"),
             {{"barra_siteSistema", "Site", "Site"}, {"barra_LinkedInSis", "LinkedIn", "LinkedIn"}});
    entradas(subMenu(redes, "barra_rdTelvo", "Redes sociais Telvo"), {{"barra_blogtelvo", "Blog", ""}});
    // Added straight to the outer pop-up after its sub-menus, so it appears below them.
    entradas(redes, {{"barra_rdEventos", "Eventos", ""}});
    criaPopup(this, "ppAuditorWeb");
    criaPopup(this, "pmSelecionarWallpaper");
    criaPopup(this, "pmFAQ");
}

void TfrTavex::criaTimers()
{
    struct Timer { const char *nome; int intervalo; bool ligado; };
    // Intervals are in milliseconds: 240000 for TimerNoticias is four minutes. All rows have
    // ligado false, so the loop below starts none of them; setting it to true would start a timer
    // during construction.
    const Timer timers[] = {{"tmPosition", 20, false},           {"TimerCheckClose", 10000, false},
                            {"tmTarefa", 2000, false},          {"tmTarefaWeb", 200, false},
                            {"tmNovaVersao", 200, false},       {"TimerCheckCloseInatividade", 1000, false},
                            {"TimerNoticias", 240000, false},   {"timerPushMorto", 5000, false},
                            {"TimerTreinoSegunda", 1000, false}, {"TimerProcessosFormServiceTavex", 50, false}};
    for (const Timer &t : timers) {
        auto *q = new QTimer(this);
        q->setObjectName(t.nome);
        q->setInterval(t.intervalo);
        if (t.ligado) q->start();
    }
    // A QTimer repeats by default, so once started this one calls PosicionaJanelas every 20 ms
    // until it is stopped.
    connect(timer("tmPosition"), &QTimer::timeout, this, [this] { PosicionaJanelas(false); });
    // Comes after the connection, so a timeout of tmPosition already has its receiver, and needs
    // m_mdi to have been created.
    TAgendaTimers::armaAoMudarTelas(timer("tmPosition"), m_mdi);
}
