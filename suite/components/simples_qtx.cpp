#include "simples_qtx.h"

TfrSimples_QTX::TfrSimples_QTX(QObject *owner) : TForm(owner, TFormStyle::fsMDIChild)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrSimples_QTX::SetListaObj(const TListaObj &prListaObj) { m_lista = prListaObj; }
