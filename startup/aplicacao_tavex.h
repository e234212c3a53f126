#pragma once
// The application object of the launcher: a failure raised inside an event handler
// (a menu click, a timer, a plug-in screen) goes to the shell's exception handler,
// instead of tearing the process down; one of a type the handler cannot read ends the
// process as a fault does.
#include <QApplication>
#include <exception>

class TAplicacaoTavex : public QApplication {
public:
    using Tratador = void (*)(QObject *sender, const std::exception *e);
    using TratadorDesconhecida = void (*)();
    using QApplication::QApplication;
    bool notify(QObject *receptor, QEvent *evento) override;
    // The shell library's handlers of exceptions that reach the event loop: std::exception
    // and, called inside the catch block, any other type (it does not return).
    static void defineTratador(Tratador t, TratadorDesconhecida desconhecida = nullptr);

private:
    static void relata(const std::exception &e);
};
