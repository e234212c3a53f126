#include "imagemfundo.h"

#include <QPaintEvent>
#include <QPainter>

void TImagemFundo::paintEvent(QPaintEvent *e)
{
    const QPixmap imagem = pixmap();
    if (imagem.isNull()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    // Between a resize and the picture made for the new size, the old one is stretched.
    if (imagem.size() == size()) p.drawPixmap(e->rect(), imagem, e->rect());
    else p.drawPixmap(rect(), imagem);
}
