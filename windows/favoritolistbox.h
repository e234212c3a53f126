#pragma once
// The favourites pop-up: a borderless list under the tool button (or at the mouse over
// the background) with the "by module" toggle row first and one two-line row per
// favourite; rows are reordered by dragging and the order is stored when it hides.
#include <QListWidget>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QMenu;
class TImageList;
class TFavoritoListBoxForm;

// The data of one row of the pop-up.
struct TItemDataFavoritos {
    QString Caminho;    // menu path with "\" turned into "/"; shown under the caption and as hint
    QString ClasseTela; // the favourite's identity, or one of the reserved row identities
    QString Caption;
    QString Name;       // the entry text: caption, line break, path
    int Sistema = 0;
    int ImageIndex = -1;
    int Index = 0;
};
Q_DECLARE_METATYPE(TItemDataFavoritos)

// Double-click on a favourite: (caption, identity, system code).
using TFavListDblClickObject = std::function<void(QString, QString, int)>;

// The pop-up's list: rows drawn and measured by the pop-up, dragged within the list only.
class TFavListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TFavListBox(TFavoritoListBoxForm *form);

protected:
    void startDrag(Qt::DropActions acoes) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    TFavoritoListBoxForm *m_form;
};

class TFavoritoListBoxForm : public QWidget {
    Q_OBJECT
public:
    static const QString kPorModulos;      // identity of the toggle row
    static const QString kSemFavoritos;    // identity of the no-favourites row
    static const QString kTextoPorModulos; // "Demonstrar favoritos por módulos"
    static const QString kTextoSemFavoritos;

    explicit TFavoritoListBoxForm(QWidget *owner);

    TFavListBox *ListBox() const { return FListBox; }
    TImageList *Images() const { return FImageList; }
    void setImages(TImageList *lista) { FImageList = lista; }
    void setOnDblClick(TFavListDblClickObject f) { FDblClick = std::move(f); }
    int MaxHeight() const { return FMaxHeight; }
    void setMaxHeight(int v) { FMaxHeight = v; }
    int TopMax() const { return FMaxTop; }
    void setTopMax(int v) { FMaxTop = v; }
    bool FavoritosPorModulos() const { return FFavoritosPorModulos; }
    bool OrdemAlterada() const { return FOrdemAlterada; }
    int WidthItens() const { return FWidthItens; }
    int HeighItens() const { return FHeighItens; }

    // The per-user "by module" setting; loading also sets the controller's flag.
    void LoadFavoritosPorModulos();
    void SaveFavoritosPorModulos();
    // Empties the list and resizes the pop-up where it is.
    void LimpaFavoritos();
    void AddItemFavoritos(const QString &prCaption, const TItemDataFavoritos &prDataItemFavoritos);
    // Measures the rows, sizes and places the pop-up, and shows it. X and Y are relative
    // to the control's origin when one is given, screen coordinates otherwise.
    void OpenPoupup(QWidget *prControl, int X, int Y);
    void AjustarTamanho(QWidget *prControl, int X, int Y);
    // Stores the rows' order when it changed: the favourites' index values are handed out
    // again, smallest first, from the top row down.
    void SalvaIndexFavoritos();

    // The list's handlers; positions are in the list's viewport.
    void FavListBoxMouseMove(const QPoint &pos);
    bool FavListBoxDragOver(QObject *origem, const QPoint &pos) const;
    void FavListBoxDragDrop(QObject *origem, const QPoint &pos);
    void FavListBoxMouseUp(Qt::MouseButton botao, const QPoint &pos);
    void FavListBoxDblClick();
    // The row's own menu ("Remover dos favoritos"); none for the toggle and no-favourites rows.
    QMenu *menuDaLinha(int linha);
    void abreMenuDaLinha(int linha, const QPoint &global);

    TItemDataFavoritos dadosDaLinha(int linha) const;
    bool ehFavorito(int linha) const;
    int alturaDaLinha(int linha) const;
    void desenhaLinha(QPainter *p, const QRect &r, int linha, bool selecionada) const;

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void CriaListBox();
    void Deactivate();
    void medeLinha(int linha);

    TFavListBox *FListBox = nullptr;
    QPointer<TImageList> FImageList;
    TFavListDblClickObject FDblClick;
    int FHeighItens = 0;
    int FWidthItens = 0;
    int FMaxHeight = 0;
    int FMaxTop = 0;
    bool FFavoritosPorModulos = false;
    bool FOrdemAlterada = true;
    bool m_menuAberto = false;
};
