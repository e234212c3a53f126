#pragma once
// Base form of the suite's screens: an MDI child that may take a parameter list.
#include "forms.h"

// Forms that take parameters without deriving from TfrSimples_QTX implement this.
class IFormComSetaListaObj {
public:
    virtual ~IFormComSetaListaObj() = default;
    virtual void SetListaObj(const TListaObj &prListaObj) = 0;
};

class Q_DECL_EXPORT TfrSimples_QTX : public TForm, public IFormComSetaListaObj {
    Q_OBJECT
public:
    explicit TfrSimples_QTX(QObject *owner = nullptr);
    void SetListaObj(const TListaObj &prListaObj) override;
    const TListaObj &listaObj() const { return m_lista; }

protected:
    TListaObj m_lista;
};
