// The picker's grid: painting of the cells and the mouse.
#include <QMouseEvent>
#include <QPainter>

#include "selecionamodulo.h"

TGradeModulos::TGradeModulos(TfrSelecionaModulo *seletor) : QWidget(seletor), m_seletor(seletor)
{
    // Without tracking, Qt reports moves only while a button is held, and hovering would select
    // nothing.
    setMouseTracking(true);
}

void TGradeModulos::paintEvent(QPaintEvent *)
{
    TfrSelecionaModulo &s = *m_seletor;
    if (!s.FCanPaint) return;
    constexpr int lado = TfrSelecionaModulo::TamanhoCelula;
    QPainter p(this);
    const QColor fundo = s.palette().color(QPalette::Window);
    for (int col = 0; col < TfrSelecionaModulo::Colunas; ++col)
        for (int row = 0; row < TfrSelecionaModulo::Linhas; ++row) {
            // Column 2, row 1 covers x 310 to 464 and y 155 to 309.
            const QRect celula(col * lado, row * lado, lado, lado);
            p.fillRect(celula, fundo);
            if (!s.temFigura(col, row)) continue;
            const TIconeModulo &icone = s.icone(col, row);
            const bool selecionada = col == s.Col() && row == s.Row();
            // Both optionals are read unchecked, so temFigura may return true only for a cell that
            // holds both pictures.
            const QImage &figura = selecionada ? *icone.Hot : *icone.Enabled;
            if (!figura.isNull()) {
                // Centred at its own size, never scaled to the cell.
                QRect alvo(QPoint(), figura.size());
                alvo.moveCenter(celula.center());
                p.drawImage(alvo, figura);
            }
            if (selecionada) {
                p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                // A one-pixel outline reaches one pixel past the rectangle's right and bottom,
                // hence the -1.
                p.drawRect(celula.adjusted(0, 0, -1, -1));
            }
        }
}

void TGradeModulos::mouseMoveEvent(QMouseEvent *e)
{
    m_seletor->sgModulosMouseMove(e->position().toPoint(), e->globalPosition().toPoint());
    QWidget::mouseMoveEvent(e);
}

void TGradeModulos::mouseReleaseEvent(QMouseEvent *e)
{
    // The release position is not consulted: the action runs on whichever cell is selected.
    if (e->button() == Qt::LeftButton) m_seletor->ExecuteAction();
    else QWidget::mouseReleaseEvent(e);
}

// Only a real movement selects: a picker opened under a resting mouse keeps its cell.
void TfrSelecionaModulo::sgModulosMouseMove(const QPoint &local, const QPoint &global)
{
    if (global == FMousePos) return;
    const int col = local.x() / TamanhoCelula, row = local.y() / TamanhoCelula;
    // Division truncates towards zero, so x = -1 would also give column 0; the sign tests reject
    // it. x = 775 gives column 5 and is rejected too.
    if (local.x() >= 0 && local.y() >= 0 && col < Colunas && row < Linhas) selecionaCelula(col, row);
    FMousePos = global;
}
