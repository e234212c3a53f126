#pragma once
// The owner drawing of the screen search's two lists.
class QAbstractItemDelegate;
class TfrSelecionaMenu;

QAbstractItemDelegate *novoDelegadoPesquisa(TfrSelecionaMenu *dialogo);
QAbstractItemDelegate *novoDelegadoFiltro(TfrSelecionaMenu *dialogo);
