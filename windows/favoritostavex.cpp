/*
 * Links the favourites kept by TControlaFavoritos with a pop-up list and with the MDI child
 * windows. A change reported by the controller runs OnNotifyFavoritos, which clears the pop-up and
 * fills it again. A double click on a row comes back through OnClickItemFavoritos, which changes
 * the main window's system and then opens the screen. In the other direction, a child window gets
 * an entry in its system menu on activation; favoritoDaTela finds the TMENU row for its screen and
 * alternaFavorito adds or removes it.
 */
#include "favoritostavex.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "centralajuda.h"
#include "classtemporizador.h"
#include "dialogos.h"
#include "excecoes.h"
#include "favoritolistbox.h"
#include "forms.h"
#include "gravacaousuario.h"
#include "gravalog.h"
#include "itemdemenu.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "sistemasnavegacao.h"
#include "sqlmgr.h"
#include "tavex.h"

namespace {
// Mark left on a child window whose menu already has the extra entry. A window can be activated
// many times, and without the mark each activation would append another entry.
const char *const kPreparada = "favoritosPreparada";

// Releases the controller's held-back updates however the opening ends.
struct Retoma {
    ~Retoma() { TControlaFavoritos::Instancia()->RetomarAtualizarFavoritos(); }
};
}

TFavoritosTavex::TFavoritosTavex(TfrTavex *janela)
    : QObject(janela), m_janela(janela), m_imagens(new TImageList(this, 24, 24))
{
    setObjectName("FavoritosTavex");
    m_poupup = new TFavoritoListBoxForm(janela);
    m_poupup->setOnDblClick(
        [this](const QString &caption, const QString &classe, int sistema) { OnClickItemFavoritos(caption, classe, sistema); });
    TControlaFavoritos::Instancia()->setOnNotify(this, [this] { OnNotifyFavoritos(); });
    if (QToolButton *b = janela->botao("barra_favorito"))
        connect(b, &QToolButton::clicked, this, &TFavoritosTavex::barra_favoritoClick);
    if (QMdiArea *area = janela->areaMDI()) {
        area->viewport()->installEventFilter(this);
        connect(area, &QMdiArea::subWindowActivated, this, &TFavoritosTavex::preparaJanelaFilha);
    }
    OnNotifyFavoritos();
}

TFavoritoListBoxForm *TFavoritosTavex::FFavoritosPoupup() const { return m_poupup; }

// A name is looked up in the resource library once, and its position in m_imagens is then served
// from m_indices. A picture that could not be loaded is remembered too, as -1.
int TFavoritosTavex::indiceImagem(const QString &nome)
{
    if (auto it = m_indices.constFind(nome); it != m_indices.cend()) return *it;
    int indice = -1;
    if (TResources_QTX *r = FTavexResource()) {
        const QImage img = r->bitmap(nome);
        // The bottom right pixel gives the mask colour, for a 24 by 24 picture the one at (23,
        // 23). A null image has no pixel to read, hence the test.
        if (!img.isNull()) indice = m_imagens->AddMasked(img, img.pixelColor(img.width() - 1, img.height() - 1));
    }
    m_indices.insert(nome, indice);
    return indice;
}

void TFavoritosTavex::OnNotifyFavoritos()
{
    if (!m_poupup) return;
    TFavoritoListBoxForm *p = m_poupup;
    const bool visivel = p->isVisible();
    if (visivel) p->setUpdatesEnabled(false);
    p->LoadFavoritosPorModulos();
    p->LimpaFavoritos();
    p->setImages(m_imagens);
    p->AjustarTamanho(nullptr, p->x(), p->y());

    TItemDataFavoritos alterna;
    alterna.ClasseTela = TFavoritoListBoxForm::kPorModulos;
    alterna.Caption = alterna.Name = TFavoritoListBoxForm::kTextoPorModulos;
    p->AddItemFavoritos(alterna.Name, alterna);

    const QList<TMenuFavorito> favoritos = TControlaFavoritos::Instancia()->getTelasFavoritas();
    if (favoritos.isEmpty()) {
        TItemDataFavoritos nenhum;
        nenhum.ClasseTela = TFavoritoListBoxForm::kSemFavoritos;
        nenhum.Caption = TFavoritoListBoxForm::kTextoSemFavoritos;
        nenhum.Name = nenhum.Caption + "\r\n\r\n";
        nenhum.ImageIndex = indiceImagem("tavex_tavex");
        p->AddItemFavoritos(nenhum.Name, nenhum);
    }
    for (const TMenuFavorito &f : favoritos) {
        TItemDataFavoritos d;
        d.Caminho = QString(f.Caminho).replace('\\', '/');
        d.Sistema = f.Sistema;
        d.ClasseTela = f.ClasseTela;
        d.Caption = f.Caption;
        d.Index = f.Index;
        d.Name = f.Caption + "\r\n" + d.Caminho;
        const QAction *entrada = TSistemasNavegacao::getMenuItemClick(f.Sistema);
        d.ImageIndex = indiceImagem(entrada ? entrada->objectName() : QStringLiteral("tavex_tavex"));
        p->AddItemFavoritos(d.Name, d);
    }
    // The size was first taken with the list cleared, so it is taken again now that the rows are
    // in.
    p->AjustarTamanho(nullptr, p->x(), p->y());
    if (visivel) {
        p->setUpdatesEnabled(true);
        p->update();
    }
}

void TFavoritosTavex::barra_favoritoClick()
{
    TClassTemporizador::acaoDoUsuario(m_janela, "barra_favorito");
    QToolButton *b = m_janela->botao("barra_favorito");
    const QLabel *fundo = m_janela->findChild<QLabel *>("imFundo");
    if (!m_poupup || !b) return;
    const QPoint origem = b->mapToGlobal(QPoint(0, 0));
    m_poupup->setTopMax(origem.y() + b->height());
    m_poupup->setMaxHeight(fundo ? fundo->height() : m_janela->height());
    m_poupup->OpenPoupup(nullptr, origem.x(), origem.y() + b->height());
}

void TFavoritosTavex::abreNoFundo(const QPoint &posicaoNaJanela)
{
    auto *fundo = m_janela->findChild<QLabel *>("imFundo");
    if (!m_poupup || !fundo) return;
    // Positions count from below the menu bar, where the window's own area begins.
    const int barra = m_janela->menuWidget() && m_janela->menuWidget()->isVisible() ? m_janela->menuWidget()->height() : 0;
    // With a visible menu bar 25 high, a click at y 300 opens at 300 - 25 - 32 = 243; a hidden bar
    // counts as 0.
    m_poupup->OpenPoupup(fundo, posicaoNaJanela.x(), posicaoNaJanela.y() - barra - 32);
}

bool TFavoritosTavex::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::ContextMenu) {
        auto *area = qobject_cast<QWidget *>(objeto);
        const auto *e = static_cast<QContextMenuEvent *>(evento);
        // Only over the background itself: a child window or a field keeps its own menu.
        const QWidget *sob = area ? area->childAt(e->pos()) : nullptr;
        // childAt yields null over the bare viewport. A label passes as well, because the
        // background imFundo is itself a QLabel.
        if (area && (!sob || qobject_cast<const QLabel *>(sob))) {
            abreNoFundo(area->mapTo(m_janela, e->pos()));
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void TFavoritosTavex::OnClickItemFavoritos(const QString &prCaption, const QString &prClasseTela, int prSistema)
{
    auto *controle = TControlaFavoritos::Instancia();
    controle->SuspenderAtualizarFavoritos();
    // This must be a named object: a temporary would be destroyed at the end of its own statement
    // and release the updates before the screen opens. It also covers the early return below.
    Retoma retoma;
    if (prCaption == TFavoritoListBoxForm::kTextoSemFavoritos) {
        TCentralAjuda::abre(TCentralAjuda::pagina("/modulo/faq/faq.php", {{"faqId", "4738"}, {"sistemaId", "58"}}));
        return;
    }
    TItemDeMenu item(m_janela, prClasseTela, prCaption);
    // The system is resolved and made current before AbrirTela, so the screen opens under the
    // favourite's system and not under the one in use at the click.
    item.Sistema = TPublicas::GetSistema(prSistema);
    m_janela->MenuChangeModulo(item.Sistema); // nothing when it is the current system
    item.AbrirTela();
}

std::optional<TMenuFavorito> TFavoritosTavex::favoritoDaTela(const QWidget *tela)
{
    if (!tela) return std::nullopt;
    const QString entrada = tela->property("entradaMenu").toString();
    QString classe = QString::fromLatin1(tela->metaObject()->className());
    // Other classes are identified by their object name, so frMonitoraErros becomes
    // TfrMonitoraErros.
    if (!classe.startsWith("Tfr")) classe = "T" + tela->objectName();
    // Up to three characters leave nothing after the Tfr prefix, and the search key would shrink
    // to a bare underscore.
    if (entrada.isEmpty() && classe.size() <= 3) return std::nullopt;
    TSQLMGRDoPool q;
    if (!entrada.isEmpty()) {
        q->setSQL("SELECT BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS FROM TMENU WHERE BDMENUNAME = :n");
        q->bind("n", entrada);
    } else {
        // The key has to start at the third character of the entry name, after a two-character
        // prefix: TfrCliente gives CLIENTE_, which is found in xxCliente_1. POSITION takes the
        // underscore literally, where LIKE would read it as a wildcard.
        q->setSQL("SELECT BDMENUITEM, BDMENUDIR, BDMENUNAME, BDCODSIS FROM TMENU "
                  "WHERE POSITION(CAST(:chave AS VARCHAR(160)) IN UPPER(BDMENUNAME)) = 3 ORDER BY BDMENUNAME");
        q->bind("chave", classe.mid(3).toUpper() + "_");
    }
    q->Open();
    const int atual = TPublicas::GetSistema(TTypeSistema(WP_SISTEMA));
    std::optional<TMenuFavorito> achado;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString nome = q->FN("BDMENUNAME").toString();
        // The key only narrows the candidates; the class derived from the name must also match,
        // ignoring case. An exact entry name needs no such check.
        if (entrada.isEmpty() && TItemDeMenu::classeDaEntrada(nome).compare(classe, Qt::CaseInsensitive) != 0) continue;
        TMenuFavorito f;
        f.ClasseTela = nome;
        f.Caption = q->FN("BDMENUITEM").toString();
        f.Caminho = q->FN("BDMENUDIR").toString();
        f.Sistema = q->FN("BDCODSIS").toInt();
        // With system 2 current and rows from systems 5, 2 and 2, the first row is taken, the
        // second replaces it and the third changes nothing.
        if (!achado || (f.Sistema == atual && achado->Sistema != atual)) achado = f; // the current system's first
    }
    return achado;
}

void TFavoritosTavex::alternaFavorito(QMdiSubWindow *janela)
{
    auto *controle = TControlaFavoritos::Instancia();
    const bool gravou = TGravacaoUsuario::grava("os favoritos", [&] {
        const std::optional<TMenuFavorito> f = favoritoDaTela(janela ? janela->widget() : nullptr);
        if (!f) return;
        if (controle->EhFavorito(f->ClasseTela)) controle->RemoverFavorito(f->ClasseTela);
        else controle->AdicionarFavorito(*f);
    });
    if (!gravou) controle->AtualizarFavoritos(); // the list shows what is stored
}

void TFavoritosTavex::preparaJanelaFilha(QMdiSubWindow *janela)
{
    // Qt reports a null window when no child is active any more.
    if (!janela || janela->property(kPreparada).toBool() || !janela->systemMenu()) return;
    janela->setProperty(kPreparada, true);
    QMenu *menu = janela->systemMenu();
    menu->addSeparator();
    QAction *acao = menu->addAction("Adicionar aos favoritos");
    acao->setObjectName("miFavoritoTela");
    QPointer<QMdiSubWindow> alvo(janela);
    connect(acao, &QAction::triggered, this, [this, alvo] { alternaFavorito(alvo); });
    // The entry says what a click does now: add, or remove when the screen already is one.
    connect(menu, &QMenu::aboutToShow, this, [alvo, acao] {
        // Stays empty when the query fails, which disables the entry but still lets the menu open;
        // an exception must not travel through Qt's signal delivery.
        std::optional<TMenuFavorito> f;
        try {
            f = favoritoDaTela(alvo ? alvo->widget() : nullptr);
        } catch (const std::exception &e) {
            TGravaLogArquivoTXT::setLog("Não foi possível consultar os favoritos: " + mensagemExcecao(e));
        }
        acao->setEnabled(f.has_value());
        acao->setText(f && TControlaFavoritos::Instancia()->EhFavorito(f->ClasseTela) ? "Remover dos favoritos"
                                                                                       : "Adicionar aos favoritos");
    });
}
