#pragma once
// The main window's side of the favourites: it owns the pop-up, rebuilds its rows when
// the controller reports a change, opens it from the tool button and at the mouse over
// the background, opens a favourite's screen in its system, and lets the user add or
// remove the screen of a child window through that window's own menu.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "favoritos.h"

class QMdiSubWindow;
class QWidget;
class TImageList;
class TFavoritoListBoxForm;
class TfrTavex;

class Q_DECL_EXPORT TFavoritosTavex : public QObject {
    Q_OBJECT
public:
    // Made at the main window's first show, owned by it.
    explicit TFavoritosTavex(TfrTavex *janela);

    TFavoritoListBoxForm *FFavoritosPoupup() const;
    // Rebuilds the pop-up's rows from the controller's favourites.
    void OnNotifyFavoritos();
    void barra_favoritoClick();
    // The pop-up at a point of the main window (the background's context menu).
    void abreNoFundo(const QPoint &posicaoNaJanela);
    void OnClickItemFavoritos(const QString &prCaption, const QString &prClasseTela, int prSistema);
    // The favourite a child window's screen stands for; none when no menu entry opens it.
    static std::optional<TMenuFavorito> favoritoDaTela(const QWidget *tela);
    // Adds the screen of the child window to the favourites, or removes it when it is one.
    void alternaFavorito(QMdiSubWindow *janela);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void preparaJanelaFilha(QMdiSubWindow *janela);
    int indiceImagem(const QString &nome);

    TfrTavex *m_janela;
    QPointer<TFavoritoListBoxForm> m_poupup;
    TImageList *m_imagens;
    QHash<QString, int> m_indices;
};
