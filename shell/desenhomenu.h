#pragma once
// How the shell draws the systems' menus and the pending-work pop-up: recently released
// screens carry a red "Novo" mark and bold text, marks, images, mnemonics and short
// cuts follow one look, and pending-work entries with work waiting are bold.
#include <QProxyStyle>
#include <QRect>
#include <functional>

class QAction;
class QMenu;
class QPainter;
class TImageList;
class TMenuItem;

// The menu entry a rendered action stands for (nullptr for separators and others).
// The action holds a guarded pointer: an entry freed with its menu form reads as nullptr.
Q_DECL_EXPORT const TMenuItem *entradaDaAcao(const QAction *a);
Q_DECL_EXPORT void defineEntradaDaAcao(QAction *a, TMenuItem *entrada);

// Whether the entry, or any entry below it, is a new screen the user has not opened yet.
Q_DECL_EXPORT bool NovoMenu(const TMenuItem *Sender);

// The caption without its mnemonic mark: the first "&" goes (a second one stays as a
// character); posicao answers where the mnemonic character is, or -1.
Q_DECL_EXPORT QString textoSemMnemonico(const QString &caption, int *posicao);

struct TEstadoDesenho {
    bool selecionado = false;
    bool semAceleradores = false; // odNoAccel
};

// The drawing of system-menu entries.
class Q_DECL_EXPORT TDesenhoMenu {
public:
    TImageList *imagens = nullptr;  // imMenu
    int imagemNovo = -1;            // the "new" marker in imMenu
    bool estiloPersonalizado = false; // a custom colour style: the shell draws sub-menu arrows

    // The entry's size from the default one: separators 7 high, new entries 50 wider.
    QSize MainMenuCustomMeasureItem(const TMenuItem *E, QSize padrao) const;
    void MainMenuDrawItem(const TMenuItem *E, QPainter *p, const QRect &r, const TEstadoDesenho &estado,
                          const QPalette &paleta) const;
};

// The drawing of pending-work entries: image, text at 40 pixels, bold while work waits.
class Q_DECL_EXPORT TDesenhoTarefas {
public:
    TImageList *imagens = nullptr;             // imTarefas
    std::function<bool(const QString &)> IsNegrito;
    void mmDrawItem(QAction *E, QPainter *p, const QRect &r, bool selecionado, const QPalette &paleta) const;
};

// The style the shell puts on its owner-drawn menus; everything else is the base style's.
class Q_DECL_EXPORT TEstiloMenuTavex : public QProxyStyle {
    Q_OBJECT
public:
    explicit TEstiloMenuTavex(QObject *dono);
    TDesenhoMenu menus;
    TDesenhoTarefas tarefas;
    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *p,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opcao, const QSize &tamanho,
                           const QWidget *widget) const override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The pending-work entries the menu framework paints by itself.
    static bool desenhoPadraoTarefas(const QString &nome);
};
