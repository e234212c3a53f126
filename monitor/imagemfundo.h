#pragma once
// The main window's background picture: a label that draws its picture over its whole area
// as it is, without the copies a plain label keeps (a stretched one, and a greyed one each
// time the window is disabled behind a dialog). The picture is made at the label's size.
#include <QLabel>

class Q_DECL_EXPORT TImagemFundo : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *e) override;
};
