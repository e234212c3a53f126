#pragma once
// The application object of the launcher: a failure raised inside an event handler
// (a menu click, a timer, a plug-in screen) is reported and the session goes on,
// instead of tearing the process down.
#include <QApplication>

class TAplicacaoTavex : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receptor, QEvent *evento) override;
};
