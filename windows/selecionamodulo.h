#pragma once
// The module picker: a borderless grid of large system pictures, shown over the main
// window, from which the user switches system or leaves the program with the keyboard
// or the mouse.
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <optional>

class QAction;
class TfrTavex;

// One cell of the grid. A cell without pictures is empty and never selected.
struct TIconeModulo {
    std::optional<QImage> Enabled;  // drawn when not selected
    std::optional<QImage> Hot;      // drawn when selected
    QString Descricao;              // the system's name; empty for an empty cell
    int CODSIS = 0;                 // 0 for the exit cell and the empty cells
    int Index = 0;
    QPointer<QAction> Action;       // the main window's systems-menu entry (not owned)
};

class TfrSelecionaModulo;

// The picker's grid "sgModulos": draws the cells and follows the mouse.
class TGradeModulos : public QWidget {
public:
    explicit TGradeModulos(TfrSelecionaModulo *seletor);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    TfrSelecionaModulo *m_seletor;
};

class Q_DECL_EXPORT TfrSelecionaModulo : public QWidget {
    Q_OBJECT
public:
    static constexpr int Colunas = 5, Linhas = 4, TamanhoCelula = 155, Borda = 16;

    explicit TfrSelecionaModulo(TfrTavex *principal);

    // Select mode (true): the current system is preselected; otherwise the exit cell.
    bool SelecionaModulo = false;

    // The table of cells by number (row * 5 + column): picture base name, description,
    // system code and systems-menu entry name; empty or 0 outside 0 to 15.
    static QString getBitmapName(int Index);
    static QString getDescricaoModulo(int Index);
    static int getCodigoSistema(int Index);
    static QString getNomeEntrada(int Index);
    // The main window's entry that the cell clicks; none when it has none.
    QAction *getMenuItemClick(int Index) const;

    void setFormatoTela();
    // Keyboard moves; with Ctrl they wrap within the same row or column.
    void setUpCell(Qt::KeyboardModifiers Shift);
    void setDownCell(Qt::KeyboardModifiers Shift);
    void setLeftCell(Qt::KeyboardModifiers Shift);
    void setRightCell(Qt::KeyboardModifiers Shift);
    // Acts on the selected cell: switches system (closing when the main menu changed)
    // or tells that the module is not available.
    void ExecuteAction();

    int Col() const { return m_col; }
    int Row() const { return m_row; }
    int celulaSelecionada() const { return m_row * Colunas + m_col; }
    void selecionaCelula(int col, int row);
    const TIconeModulo &icone(int col, int row) const { return FBMPList[col][row]; }
    bool temFigura(int col, int row) const;
    bool podePintar() const { return FCanPaint; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    friend class TGradeModulos;
    void FormCreate();
    void FormShow();
    void centraNaPrincipal();
    void sgModulosMouseMove(const QPoint &local, const QPoint &global);
    // Repeats a move while the cell reached has no picture.
    template <class Passo> void anda(Passo passo);

    QPointer<TfrTavex> m_principal;
    QWidget *sgModulos = nullptr;
    bool FCanPaint = false;
    QVector<QVector<TIconeModulo>> FBMPList; // [column][row]
    QPoint FMousePos;
    int m_col = 0, m_row = 0;
};
