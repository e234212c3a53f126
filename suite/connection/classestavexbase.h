#pragma once
// The run-time class registry and the package (plug-in library) loader.
// Plug-ins register their forms and data modules by class name when they are
// loaded; the host finds them by that name and never links to them.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "qtxtypes.h"

class QObject;

struct Q_DECL_EXPORT TClasseRegistrada {
    QString nome;
    std::function<QObject *(QObject *owner)> cria;
    // The class-level question "podeCriarFormPush_NoTavex"; empty when the class has none.
    std::function<bool()> podeCriarFormPush_NoTavex;
    // The library file that registered it (empty when not known).
    QString biblioteca;
};

class Q_DECL_EXPORT TClassesTavexBase {
public:
    // False when the name is already registered by a different library: the first
    // registration stands and the library being loaded is refused.
    static bool RegisterClass(const TClasseRegistrada &classe);
    // The library file that holds this address (for the registration of a class).
    static QString bibliotecaDoEndereco(const void *endereco);
    static void UnRegisterClass(const QString &nome);
    // The registered class of that name, or nullptr.
    static const TClasseRegistrada *GetClass(const QString &nome, bool = true);
    static QStringList classesRegistradas();

    // Handle variables and the file names of their packages, in order.
    static void initHandles(const QList<QPair<HMODULE_QTX *, QString>> &pares);
    // Loads a package from the executable's folder; raises EPackageError on failure.
    // Only a bare file name of that folder is accepted, and only a file that no user
    // but the installation's owner (or root) can change.
    static HMODULE_QTX LoadPackage(const QString &arquivo);
    // Address of an export of a loaded package, or nullptr.
    static void *GetProcAddress(HMODULE_QTX modulo, const char *nome);
    // Loads the package of that file into its registered handle variable unless it is
    // already loaded; false (and the reason in ultimoErro) when it cannot be loaded.
    static bool tryLoadBpl(const QString &arquivo);
    static QString ultimoErro();
    // File name of a package by the name of its handle variable (installation setting
    // "pacotes.ini", section [Pacotes]; the suite libraries by their own names, a plug-in
    // by lib<Name>.so with the variable's name less its "H").
    static QString arquivoPacote(const QString &variavel);

    static bool tryLoadBplFolha();
    static bool tryLoadBplEF();
    static bool tryLoadBplVarel();
    static bool tryLoadBplOrni();
    static bool tryLoadBplLalur();
    static bool tryLoadBplFinanceiro();
    static bool tryLoadBplFinanceiroContabilidade();
    static bool tryLoadBplControles();
    static bool tryLoadBplOrcamento();
    static bool tryLoadBplProtocolos();
    static bool tryLoadBplCentralNotificacoes();
    static bool tryLoadBplGestorImpostos();
    static bool tryLoadBplTemporizador();
    static bool tryLoadBplPonto();
    static bool tryLoadBplBI();
};

// Registers a class by its own name from a static initialiser of the library that
// defines it, and removes it again when that library is unloaded.
template <typename Classe>
class TRegistroClasse {
public:
    explicit TRegistroClasse(const char *nome) : m_nome(QString::fromLatin1(nome))
    {
        TClasseRegistrada c;
        c.nome = m_nome;
        c.cria = [](QObject *owner) -> QObject * { return new Classe(owner); };
        if constexpr (requires { { Classe::podeCriarFormPush_NoTavex() } -> std::convertible_to<bool>; })
            c.podeCriarFormPush_NoTavex = [] { return bool(Classe::podeCriarFormPush_NoTavex()); };
        c.biblioteca = TClassesTavexBase::bibliotecaDoEndereco(this);
        m_aceita = TClassesTavexBase::RegisterClass(c);
    }
    ~TRegistroClasse()
    {
        if (m_aceita) TClassesTavexBase::UnRegisterClass(m_nome);
    }

private:
    QString m_nome;
    bool m_aceita = false;
};

#define TAVEX_REGISTRA_CLASSE(Classe) \
    static const TRegistroClasse<Classe> g_registro_##Classe(#Classe);
