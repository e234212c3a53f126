/*
 * Lays out the labelled rows first, because the window's height is computed from them.
 */
#include "tela_cadastro.h"

TfrTelaCadastro::TfrTelaCadastro(QObject *owner, const QString &titulo, std::initializer_list<TCampo> campos)
    : TfrSimples_QTX(owner)
{
    setWindowTitle(titulo);
    adicionaCampos(new QFormLayout(this), campos);
    resize(480, sizeHint().height() + 40);
}
