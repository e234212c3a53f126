#pragma once
// The two hot keys made of modifier keys alone: Ctrl+Alt (id 1) and Ctrl+Shift (id 2),
// pressed and released with no other key between. Watches every key of the
// application while it is installed.
#include <QObject>
#include <functional>

// The modifier a key stands for (Ctrl, Alt, Shift), or none.
Q_DECL_EXPORT Qt::KeyboardModifiers modificadorDaTecla(int tecla);

class Q_DECL_EXPORT TTeclasModificadoras : public QObject {
public:
    explicit TTeclasModificadoras(QObject *dono, std::function<void(int)> aoAcionar);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::function<void(int)> m_aoAcionar;
    Qt::KeyboardModifiers m_seguradas;
    int m_candidata = 0;
    bool m_outraTecla = false;
};
