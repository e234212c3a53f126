#pragma once
// Exception tracking of the shell: every exception raised in the process, at the moment it
// is raised and on whatever thread, passes one notifier. In debug mode the notifier files it
// in the folder "excecoes" beside the executable; an installed handler object (a plug-in's
// TTratadorExcecoesDeriva) sees every one of them.
#include <QStringList>
#include <array>
#include <exception>
#include <functional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "excecoes.h"

class QObject;
class TTratadorExcecoesDeriva;

// A failure raised by the scripting of reports and screens.
TAVEX_DECLARA_EXCECAO(EScript, Exception)
// Memory faults reported as exceptions (invalid address, invalid pointer).
TAVEX_DECLARA_EXCECAO(EAccessViolation, Exception)
TAVEX_DECLARA_EXCECAO(EInvalidPointer, Exception)

// An exception that brings its own detail text to the exception file.
class Q_DECL_EXPORT IExceptionTratadaParaLoggerExcecao {
public:
    virtual ~IExceptionTratadaParaLoggerExcecao() = default;
    virtual QString retornaDetalheExcecao() const = 0;
};

// A list of exception classes. A class is its exact dynamic type: a subclass of a listed
// class is not in the list.
class Q_DECL_EXPORT TClassArray : public std::vector<std::type_index> {
public:
    // Appends the class unless it is already present.
    void include(std::type_index classe);
    // Removes its first occurrence, if any.
    void exclude(std::type_index classe);
    template <class T> void include() { include(typeid(T)); }
    template <class T> void exclude() { exclude(typeid(T)); }
    bool contem(std::type_index classe) const;
    // Whether the object's own class (not a base of it) is listed.
    bool contemClasseDe(const std::exception &objeto) const { return contem(typeid(objeto)); }
};

// The application's hook for exceptions that reach the message loop.
using TExceptionEvent = std::function<void(QObject *sender, const std::exception &e)>;

class Q_DECL_EXPORT TApplicationOnException {
public:
    static bool Assigned();
    // Sets the hook; dono identifies who set it (see limpaDe).
    static void define(TExceptionEvent evento, const void *dono = nullptr);
    // Removes the hook when it is still the one dono set.
    static void limpaDe(const void *dono);
    // Runs the hook; false when there is none.
    static bool dispara(QObject *sender, const std::exception &e);
};

// In-house tool executables that always run in debug mode, by file name in capitals
// (for example "FERRAMENTA.EXE"). An empty entry names nothing; none are shipped.
inline constexpr std::array<std::string_view, 2> FERRAMENTAS_INTERNAS_DEBUG{"", ""};

// The raise-time capture of call stacks the notifier rides on (off at start).
class Q_DECL_EXPORT TCapturaPilhas {
public:
    // Starts the capture; false when raised exceptions do not reach the hook (see
    // rastreio_throw.h), and then nothing is captured.
    static bool inicia();
    static void para();
    static bool ativa();
    // Whether raised exceptions reach the hook at all.
    static bool disponivel();
};

class Q_DECL_EXPORT TJCLExceptLogger_QTX {
public:
    // Starts the capture if it is off (and then, with a handler installed, makes the
    // handler's hook the application's exception hook when it has none, and becomes
    // Active); installs the notifier in any case.
    static void startCustomExceptTracking();
    // Removes the notifier; the capture goes on.
    static void stopCustomExceptTracking();
    // Whether this logger started the capture itself (and was not stopped since).
    static bool Active();
    // The call stack of the calling thread's last exception, one frame per line (CR LF).
    static QString callStackLocalAtual();
    static QStringList pilhaLocalAtual();

    // Debug mode: "debug.qtx" in the executable's folder, DEBUGQTX set, the version-build
    // machine, or an in-house tool executable.
    static bool modoDebug();
    // The version-build machine: TAVEX_GERADOR_VERSAO set when the library was loaded.
    static bool WP_GERADORVERSAO();

    // The process's handler object (nullptr when none).
    static TTratadorExcecoesDeriva *TratadorExcessoes();
    // Makes t the process's handler and takes it over; a handler it replaces is freed
    // (and the notifier put back for t). The handler is freed when the library unloads.
    static void instalaTratador(TTratadorExcecoesDeriva *t);

private:
    friend class TTratadorExcecoesDeriva;
    static void esqueceTratador(TTratadorExcecoesDeriva *t);
};

// The notifier: runs for every exception raised in any thread while tracking is active.
Q_DECL_EXPORT void DoExceptNotifyLoggerQTX(const std::exception &ExceptObj, void *ExceptAddr, bool OSException,
                                           void *BaseOfStack);
// Writes one exception file into "excecoes" below the executable's folder.
Q_DECL_EXPORT void jogaExcecaoParaPastaExcecoes(const std::exception &prExceptObj, const QStringList &prSL);
// The class name exception files and handlers show: ClassName() for the suite's
// exceptions, the demangled type name for others.
Q_DECL_EXPORT QString nomeClasseRastreio(const std::exception &e);
