#pragma once
// A record screen: the fields of one register in labelled rows.
#include "campos.h"
#include "simples_qtx.h"

class Q_DECL_EXPORT TfrTelaCadastro : public TfrSimples_QTX {
    Q_OBJECT
public:
    TfrTelaCadastro(QObject *owner, const QString &titulo, std::initializer_list<TCampo> campos);
};
