#pragma once
// The screen search: a borderless stay-on-top dialog where the user types part of a
// screen's name, narrows the matches to one system and opens the screen, switching the
// main window's system first when needed. Created once by the main window, hidden on close.
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "catalogobusca.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QKeyEvent;
class TMenuData;
class TPackages;

// One row of the module-filter list.
struct TFiltroData {
    int CodSis = 0;   // 0 entries without a system, -1 the back row
    QString Modulo;   // the system's description, "Padrão" or "voltar"
    int Total = 0;    // matches of that system; -1 for the back row
    int Atalho = 0;   // the keyboard digit (the system's display order); -1 for the back row
};

class Q_DECL_EXPORT TfrSelecionaMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLinhasPorPagina = 11;

    explicit TfrSelecionaMenu(QWidget *owner);
    ~TfrSelecionaMenu() override;

    int FCODSIS = -1;
    int FCODSISANT = 0;
    bool FActivate = false;
    bool FApenasModulo = false;
    bool FClosing = false;

    // The main window's single instance, created on first use.
    static TfrSelecionaMenu *instancia(QWidget *principal);

    void ExecuteFiltro();
    void setFiltro();
    void Back();
    void LoadPesquisa();
    void ExecuteMenu();
    void lbFiltroDblClick();
    void SetDimenssaoTela(bool Padrao);
    void Fecha();
    // 1 for "Padrão", else the system whose description is the selected filter row's text;
    // -1 when there is none.
    int getCodSisSelectedItemFiltro() const;

    const QList<TFiltroData> &filtros() const { return m_filtros; }
    // The loaded result rows, in order.
    const TMenuData *item(int linha) const;
    // The rows also show their screen's class (the maker's own test installation).
    bool mostraClasse() const { return m_mostraClasse; }
    int itensCarregados() const { return int(m_itens.size()); }
    int totalResultados() const { return int(m_resultado.itens.size()); }

    QLineEdit *edPesquisa = nullptr;
    QListWidget *lbPesquisa = nullptr;
    QListWidget *lbFiltro = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_mostraClasse = false; // read once per show
    void criaComponentes();
    void FormShow();
    // The keyboard table; true when the key was handled here.
    bool FormKeyDown(QKeyEvent *e);
    bool arrasto(QObject *objeto, QEvent *evento);
    void mostraCarregando(const TMenuData &entrada);
    void restaura();
    void abreEntrada(const TMenuData &entrada);
    // The list's row that is selected, or -1.
    static int linhaSelecionada(const QListWidget *l);

    TCatalogoBusca m_catalogo;
    TResultadoBusca m_resultado;
    QList<TFiltroData> m_filtros;
    std::vector<std::unique_ptr<TMenuData>> m_itens;
    int m_proximo = 0;
    TPackages *FPackages = nullptr;
    bool FCanMove = false;
    QPoint FMousePos;
    // When samples are on: the moment the key being handled reached the search field.
    qint64 m_inicioTecla = 0;

    QWidget *pnPrincipal = nullptr, *pnPesquisa = nullptr, *pnDivisao = nullptr, *pnFiltro = nullptr;
    QWidget *pnTituloPesquisa = nullptr, *pnTituloFiltro = nullptr, *pnEditPesquisa = nullptr,
            *pnImagemFiltro = nullptr;
    QLabel *llPesquisa = nullptr, *lbProcesso = nullptr, *Image1 = nullptr;
    QToolButton *spPesquisa = nullptr;
    QColor m_corPainel;
};
