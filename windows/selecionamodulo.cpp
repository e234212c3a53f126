/*
 * Shows a frameless grid of pictures, one for each system plus an exit cell, from which the user
 * switches the main window's system. The constructor fills FBMPList once, joining the fixed table,
 * the pictures from the resources and the actions of the main window's systems menu. Showing the
 * picker disables the main window and preselects a cell; the arrow keys move over the cells that
 * have a picture, and Enter triggers the action of the selected one. Hiding it enables the main
 * window again, so the show and hide handlers must stay a pair.
 */
#include "selecionamodulo.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

#include "dialogos.h"
#include "externalutils.h"
#include "publicas.h"
#include "recursos_qtx.h"
#include "recursosusados.h"
#include "sistemasnavegacao.h"
#include "tavex.h"

namespace {
// A cell's system and picture; its name and systems-menu entry are the catalogue's.
struct TCelulaTabela {
    int codsis; // 0: the exit cell
    // Base of the resource name; FormCreate appends 128 for the normal picture and 155 for the hot
    // one.
    const char *figura;
};

// Cells 0 to 15 in reading order; 16 to 19 stay empty.
constexpr TCelulaTabela kTabela[] = {
    {2, "atalho_folha"},         {17, "atalho_ponto"},        {3, "atalho_fiscal"},
    {4, "atalho_contabil"},      {6, "atalho_patrimonio"},    {7, "atalho_lalur"},
    {5, "atalho_financeiro"},    {8, "atalho_tarefas"},       {9, "atalho_orcamentos"},
    {10, "atalho_protocolos"},   {14, "atalho_notificacoes"}, {15, "atalho_impostos"},
    {13, "atalho_temporizador"}, {11, "atalho_push"},         {18, "atalho_bi"},
    {0, "atalho_sair"},
};
constexpr int kCelulasTabela = int(std::size(kTabela));

// The one bounds check for the table: the getters below turn its null into an empty string or 0,
// so they accept any cell number.
const TCelulaTabela *celulaTabela(int Index)
{
    return Index >= 0 && Index < kCelulasTabela ? &kTabela[Index] : nullptr;
}

// Without the resource holder the result is a null image, which the grid still stores as a
// picture.
QImage carregaFigura(const QString &nome)
{
    TResources_QTX *recursos = FTavexResource();
    return recursos ? recursos->bitmap(nome) : QImage();
}
} // namespace

QString TfrSelecionaModulo::getBitmapName(int Index)
{
    const TCelulaTabela *c = celulaTabela(Index);
    return c ? QString::fromLatin1(c->figura) : QString();
}

// FormShow finds the exit cell by comparing with this literal, so the two must change together.
QString TfrSelecionaModulo::getDescricaoModulo(int Index)
{
    const TCelulaTabela *c = celulaTabela(Index);
    if (!c) return {};
    return c->codsis == 0 ? QStringLiteral("SAIR") : TSistemasNavegacao::getNomSis(c->codsis);
}

// 0 stands both for the exit cell and for a cell outside the table; the code alone cannot tell
// them apart.
int TfrSelecionaModulo::getCodigoSistema(int Index)
{
    const TCelulaTabela *c = celulaTabela(Index);
    return c ? c->codsis : 0;
}

QString TfrSelecionaModulo::getNomeEntrada(int Index)
{
    const TCelulaTabela *c = celulaTabela(Index);
    if (!c) return {};
    return c->codsis == 0 ? QStringLiteral("tavex_Sair") : TSistemasNavegacao::nomeEntrada(c->codsis);
}

// Finds the action by object name in the systems popup. Null when there is no main window, no
// popup or no entry of that name; ExecuteAction then shows a message instead of switching.
QAction *TfrSelecionaModulo::getMenuItemClick(int Index) const
{
    const QString nome = getNomeEntrada(Index);
    QMenu *sistemas = m_principal && !nome.isEmpty() ? m_principal->popup(QStringLiteral("pmSistemas")) : nullptr;
    return sistemas ? sistemas->findChild<QAction *>(nome) : nullptr;
}

// The main window is the parent, and so the owner, yet Qt::Window makes this a top-level window,
// which FormShow relies on to keep it enabled.
TfrSelecionaModulo::TfrSelecionaModulo(TfrTavex *principal)
    : QWidget(principal, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_principal(principal)
{
    setObjectName(QStringLiteral("frSelecionaModulo"));
    setWindowTitle(QStringLiteral("Selecionar ambiente"));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(11);
    setFont(fonte);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    sgModulos = new TGradeModulos(this);
    sgModulos->setObjectName(QStringLiteral("sgModulos"));
    // Comes last because it sizes sgModulos, which must exist by then.
    FormCreate();
}

void TfrSelecionaModulo::setFormatoTela()
{
    // The outer index is the column and the inner one the row, the reverse of the reading order of
    // kTabela. Fresh cells have no picture set.
    FBMPList = QVector<QVector<TIconeModulo>>(Colunas, QVector<TIconeModulo>(Linhas));
}

// Runs once, from the constructor, so the systems popup and its actions must already exist in the
// main window; an entry added later would not be picked up.
void TfrSelecionaModulo::FormCreate()
{
    FCanPaint = false;
    setFormatoTela();
    for (int row = 0; row < Linhas; ++row)
        for (int col = 0; col < Colunas; ++col) {
            // Reading order: with 5 columns, row 1 and column 2 would give cell 7.
            const int numero = row * Colunas + col;
            TIconeModulo &c = FBMPList[col][row];
            c.Action = getMenuItemClick(numero);
            c.Descricao = getDescricaoModulo(numero);
            c.CODSIS = getCodigoSistema(numero);
            const QString base = getBitmapName(numero);
            // Leaves Enabled unset, which is how temFigura recognises an empty cell that the
            // arrows must skip.
            if (base.isEmpty()) continue;
            // A picture that fails to load leaves an empty one: the cell stays selectable.
            c.Enabled = carregaFigura(base + "128");
            c.Hot = carregaFigura(base + "155");
        }
    // No grid lines: the grid is exactly its cells, inside the form's border.
    sgModulos->setGeometry(Borda, Borda, Colunas * TamanhoCelula, Linhas * TamanhoCelula);
    setFixedSize(2 * Borda + Colunas * TamanhoCelula, 2 * Borda + Linhas * TamanhoCelula);
}

// Tests that a picture was set, not that it loaded. The range checks come first, so any column and
// row may be passed, -1 included.
bool TfrSelecionaModulo::temFigura(int col, int row) const
{
    return col >= 0 && col < Colunas && row >= 0 && row < Linhas && FBMPList[col][row].Enabled.has_value();
}

// An out-of-range cell is ignored and the old selection stays; FormShow uses this when it finds no
// cell. Repaints only on a real change.
void TfrSelecionaModulo::selecionaCelula(int col, int row)
{
    if (col < 0 || col >= Colunas || row < 0 || row >= Linhas) return;
    if (col == m_col && row == m_row) return;
    m_col = col;
    m_row = row;
    sgModulos->update();
}

// Repeats the step until it meets a cell with a picture. Colunas * Linhas steps are a whole number
// of laps, with or without Ctrl, so when no other cell qualifies the walk ends where it began and
// the selection stays.
template <class Passo> void TfrSelecionaModulo::anda(Passo passo)
{
    int col = m_col, row = m_row;
    // Every cell at most once: a row or column without pictures cannot hold the move.
    for (int i = 0; i < Colunas * Linhas; ++i) {
        passo(col, row);
        if (temFigura(col, row)) break;
    }
    selecionaCelula(col, row);
}

namespace {
// One step along a row or column that wraps at its ends; without Ctrl the wrap also moves
// one line across, so that plain arrows run through the cells as one list.
void avanca(int &ao, int tamanho, int &atraves, int tamanhoAtraves, int sentido, bool ctrl)
{
    // With 4 places, going forward from 3 gives 4, which is outside, so the place becomes 0 and
    // the line across goes up by one. Going back from 0 gives place 3.
    const int proximo = ao + sentido;
    if (proximo >= 0 && proximo < tamanho) {
        ao = proximo;
        return;
    }
    ao = sentido > 0 ? 0 : tamanho - 1;
    if (!ctrl) atraves = (atraves + sentido + tamanhoAtraves) % tamanhoAtraves;
}
} // namespace

void TfrSelecionaModulo::setDownCell(Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift & Qt::ControlModifier;
    // Down and up walk along the rows and wrap into a neighbouring column; right and left pass the
    // same arguments the other way round.
    anda([ctrl](int &col, int &row) { avanca(row, Linhas, col, Colunas, +1, ctrl); });
}

void TfrSelecionaModulo::setUpCell(Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift & Qt::ControlModifier;
    anda([ctrl](int &col, int &row) { avanca(row, Linhas, col, Colunas, -1, ctrl); });
}

void TfrSelecionaModulo::setRightCell(Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift & Qt::ControlModifier;
    anda([ctrl](int &col, int &row) { avanca(col, Colunas, row, Linhas, +1, ctrl); });
}

void TfrSelecionaModulo::setLeftCell(Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift & Qt::ControlModifier;
    anda([ctrl](int &col, int &row) { avanca(col, Colunas, row, Linhas, -1, ctrl); });
}

void TfrSelecionaModulo::ExecuteAction()
{
    TResourceCountQTX::Increment(this, 16, 0);
    if (m_col < 0 || m_col >= Colunas || m_row < 0 || m_row >= Linhas) return;
    const TIconeModulo &celula = FBMPList[m_col][m_row];
    if (QAction *entrada = celula.Action; entrada && m_principal) {
        TfrTavex *principal = m_principal;
        // Taken before the trigger, as the change of menu is the only sign used to tell whether
        // the switch took place.
        const TMainMenu *menuAntes = principal->Menu();
        principal->BeginTrocaModulo();
        // Its destructor ends the switch however this block is left, so BeginTrocaModulo always
        // gets its match. It runs after close(), when hiding has already enabled the main window.
        struct Fim {
            QPointer<TfrTavex> j;
            ~Fim()
            {
                if (j) j->EndTrocaModulo();
            }
        } fim{principal};
        entrada->trigger();
        // Only a switch that took place closes the picker; a refused one leaves it open.
        if (m_principal && m_principal->Menu() != menuAntes) close();
    } else if (!celula.Descricao.trimmed().isEmpty()) {
        MessageDlgQTXGlobal("O módulo (" + celula.Descricao + ") encontra-se em desenvolvimento.",
                            TMsgDlgType::mtInformation, {mrOk}, {"ok"});
    }
}

void TfrSelecionaModulo::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not reset the selection or the position.
    if (!e->spontaneous()) FormShow();
}

void TfrSelecionaModulo::FormShow()
{
    FMousePos = QCursor::pos();
    if (m_principal) {
        // The main window is off while the picker is up; the picker, a window of its own,
        // stays on.
        m_principal->setEnabled(false);
        // Must follow the line above: disabling a parent reaches its children, and only a child
        // that is a window can be enabled again while the parent is off.
        setEnabled(true);
    }
    QPalette cores = palette();
    // The constructor turned on autoFillBackground, which paints with the Window colour; this
    // gives the form the Base colour.
    cores.setColor(QPalette::Window, cores.color(QPalette::Base));
    setPalette(cores);
    if (SelecionaModulo) {
        // The host answers the system's ordinal; the cells hold system codes.
        const int atual = TPublicas::GetSistema(TTypeSistema(ExternalUtils::GetSistema()));
        int col = -1, row = -1;
        for (int c = 0; c < Colunas; ++c)
            for (int r = 0; r < Linhas; ++r)
                if (temFigura(c, r) && FBMPList[c][r].CODSIS == atual) col = c, row = r;
        selecionaCelula(col, row);
    } else {
        // Without SelecionaModulo the picker starts on the exit cell.
        for (int c = 0; c < Colunas; ++c)
            for (int r = 0; r < Linhas; ++r)
                if (FBMPList[c][r].Descricao == QLatin1String("SAIR")) selecionaCelula(c, r);
    }
    centraNaPrincipal();
}

void TfrSelecionaModulo::centraNaPrincipal()
{
    if (!m_principal) return;
    const QRect p = m_principal->frameGeometry();
    // Centre against centre: a main window at 100 and 1000 wide with a picker 400 wide gives 100 +
    // 500 - 200 = 400.
    move(QPoint(p.left() + p.width() / 2 - width() / 2, p.top() + p.height() / 2 - height() / 2));
}

// Undoes what FormShow did to the main window, whichever way the picker was closed. Minimising is
// spontaneous and leaves the main window off.
void TfrSelecionaModulo::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    if (e->spontaneous()) return;
    FCanPaint = false;
    if (m_principal) m_principal->setEnabled(true);
}

void TfrSelecionaModulo::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Lets through only the first activation after a show; hideEvent clears FCanPaint, so the next
    // show repaints the grid again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !FCanPaint) {
        FCanPaint = true;
        sgModulos->update();
    }
}

void TfrSelecionaModulo::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    switch (e->key()) {
    case Qt::Key_Escape: close(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: ExecuteAction(); break;
    case Qt::Key_Up: setUpCell(mods); break;
    case Qt::Key_Down: setDownCell(mods); break;
    case Qt::Key_Left: setLeftCell(mods); break;
    case Qt::Key_Right: setRightCell(mods); break;
    // Unknown keys return before accept(), so the base class decides whether they go on to the
    // parent.
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}
