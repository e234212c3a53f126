#pragma once
// The application object of the launcher: a failure raised inside an event handler
// (a menu click, a timer, a plug-in screen) goes to the shell's exception handler,
// instead of tearing the process down.
#include <QApplication>
#include <exception>

class TAplicacaoTavex : public QApplication {
public:
    using Tratador = void (*)(QObject *sender, const std::exception *e);
    using QApplication::QApplication;
    bool notify(QObject *receptor, QEvent *evento) override;
    // The shell library's handler of exceptions that reach the event loop.
    static void defineTratador(Tratador t);

private:
    static void relata(const std::exception &e);
};
