/*
 * Loads package libraries from the installation folder and keeps the table of classes they
 * register. LoadPackage checks the file, loads it and lets its static initialisers call
 * RegisterClass; if one of those registrations was refused, the library is unloaded and the load
 * fails. A loaded library's handle then serves GetProcAddress, and tryLoadBpl turns a package
 * exception into false, leaving the text in ultimoErro. Tables, handles and last error sit in one
 * shared state behind a non-recursive mutex, so it must be released before anything that may
 * register a class.
 */
#include "classestavexbase.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <dlfcn.h>

#include <map>
#include <memory>

#include "aplicacao.h"
#include "confiancacodigo.h"
#include "excecoes.h"
#include "ini.h"

namespace {
struct Estado {
    QMutex mutex;
    std::map<QString, TClasseRegistrada> classes;
    QList<QPair<HMODULE_QTX *, QString>> handles;
    std::map<QString, std::unique_ptr<QLibrary>> bibliotecas; // by file name; loaded for good
    // Exports already looked up, by library and name (null for one it lacks); a library
    // stays loaded, so an answer stays true.
    QHash<QPair<const QLibrary *, QByteArray>, void *> exportacoes;
    QString ultimoErro;
    QStringList recusadas; // registrations refused, as "class (library)"
};

// Built on first use, so a class registered from a static initialiser finds the state ready
// whatever the order of initialisation.
Estado &estado()
{
    static Estado *e = new Estado; // outlives every plug-in's static destructors
    return *e;
}
}

// The same library may register a name again and replaces its entry; another library is refused
// and the first entry stays. The refusal is also noted in `recusadas`, which is how LoadPackage
// learns of it, since the initialiser's return value does not reach it.
bool TClassesTavexBase::RegisterClass(const TClasseRegistrada &classe)
{
    QMutexLocker l(&estado().mutex);
    auto it = estado().classes.find(classe.nome);
    if (it != estado().classes.end() && it->second.biblioteca != classe.biblioteca) {
        estado().recusadas << QStringLiteral("%1 (já registrada por %2)")
                                  .arg(classe.nome, QFileInfo(it->second.biblioteca).fileName());
        return false;
    }
    estado().classes[classe.nome] = classe;
    return true;
}

// Finds the library whose code or data contains the address. Links are resolved so that one file
// reached by two paths compares equal; when the path cannot be resolved, the name given by the
// dynamic linker is returned as it is.
QString TClassesTavexBase::bibliotecaDoEndereco(const void *endereco)
{
    Dl_info info{};
    if (!dladdr(endereco, &info) || !info.dli_fname) return {};
    const QString nome = QFile::decodeName(info.dli_fname);
    const QString canonico = QFileInfo(nome).canonicalFilePath();
    return canonico.isEmpty() ? nome : canonico;
}

namespace {
// Why a package file may not be loaded; empty when it may.
QString motivoRecusa(const QString &arquivo, const QString &caminho)
{
    // Only a bare file name is accepted, because it is appended to the installation folder:
    // "../x.so" would lead outside it.
    if (arquivo.isEmpty() || arquivo.contains('/') || arquivo.contains('\\') || arquivo == "." || arquivo == "..")
        return QStringLiteral("o pacote deve ser um arquivo da pasta da instalação, informado só pelo nome");
    if (!QFileInfo::exists(caminho)) return {}; // missing: the loader reports it
    return TConfiancaCodigo::motivoRecusa(caminho, TApplicationUtil::CaminhoEXEComBarra());
}
}

// Invalidates a pointer that GetClass returned for this name.
void TClassesTavexBase::UnRegisterClass(const QString &nome)
{
    QMutexLocker l(&estado().mutex);
    estado().classes.erase(nome);
}

// Registration keeps case but this search ignores it, so it walks the table instead of using find.
// If two names differ only in case, the first in map order wins. The pointer leads into the table
// and holds until the class is unregistered. The second parameter has no effect.
const TClasseRegistrada *TClassesTavexBase::GetClass(const QString &nome, bool)
{
    QMutexLocker l(&estado().mutex);
    for (auto &[k, v] : estado().classes)
        if (k.compare(nome, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

QStringList TClassesTavexBase::classesRegistradas()
{
    QMutexLocker l(&estado().mutex);
    QStringList r;
    for (auto &[k, v] : estado().classes) r << k;
    return r;
}

// Replaces the whole list. The variables pointed to must outlive it, because tryLoadBpl reads and
// writes through these pointers later.
void TClassesTavexBase::initHandles(const QList<QPair<HMODULE_QTX *, QString>> &pares)
{
    QMutexLocker l(&estado().mutex);
    estado().handles = pares;
}

// The handle is the address of the QLibrary object, not a system handle, so it is meant for
// GetProcAddress here and not for dlsym. Throws EPackageError on refusal or failure; a repeated
// call with the same name returns the same handle.
HMODULE_QTX TClassesTavexBase::LoadPackage(const QString &arquivo)
{
    Estado &e = estado();
    QMutexLocker l(&e.mutex);
    auto it = e.bibliotecas.find(arquivo);
    if (it != e.bibliotecas.end()) return reinterpret_cast<HMODULE_QTX>(it->second.get());
    const QString caminho = TApplicationUtil::CaminhoEXEComBarra() + arquivo;
    const QString recusa = motivoRecusa(arquivo, caminho);
    if (!recusa.isEmpty()) {
        e.ultimoErro = QStringLiteral("Não foi possível carregar o pacote %1: %2").arg(arquivo, recusa);
        throw EPackageError(e.ultimoErro);
    }
    auto lib = std::make_unique<QLibrary>(caminho);
    // Resolving all symbols at once makes a missing one fail here rather than at its first call;
    // exporting them lets libraries loaded later link against this one.
    lib->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::ExportExternalSymbolsHint);
    // Refusals are only appended, so entries past this count appeared during the load and name the
    // conflicting classes.
    const qsizetype recusadasAntes = e.recusadas.size();
    l.unlock(); // the library's static initialisers register classes
    const bool ok = lib->load();
    l.relock();
    if (!ok) {
        e.ultimoErro = QStringLiteral("Não foi possível carregar o pacote %1: %2").arg(arquivo, lib->errorString());
        throw EPackageError(e.ultimoErro);
    }
    if (e.recusadas.size() > recusadasAntes) {
        // A library that would replace another's class is not used at all.
        e.ultimoErro = QStringLiteral("Não foi possível carregar o pacote %1: classe registrada por outro pacote: %2")
                           .arg(arquivo, e.recusadas.mid(recusadasAntes).join(", "));
        // Copied while locked, since another thread may change ultimoErro once the mutex is
        // released. The unload runs unlocked because the library's static destructors may call
        // back into this class.
        const QString erro = e.ultimoErro;
        l.unlock();
        lib->unload();
        throw EPackageError(erro);
    }
    QLibrary *p = lib.get();
    // Stored only after success, so a failed load is tried again on the next call. Moving the
    // unique_ptr leaves the object's address, and so the handle, unchanged.
    e.bibliotecas[arquivo] = std::move(lib);
    return reinterpret_cast<HMODULE_QTX>(p);
}

void *TClassesTavexBase::GetProcAddress(HMODULE_QTX modulo, const char *nome)
{
    if (!modulo) return nullptr;
    auto *lib = reinterpret_cast<QLibrary *>(modulo);
    QMutexLocker l(&estado().mutex);
    // The key wraps the caller's characters without copying them, which is enough for a search.
    const auto achada = estado().exportacoes.constFind({lib, QByteArray::fromRawData(nome, qstrlen(nome))});
    if (achada != estado().exportacoes.cend()) return *achada;
    bool conhecido = false;
    // The handle is compared by address with the loaded libraries before it is used, so an unknown
    // one gives null instead of being dereferenced.
    for (auto &[k, v] : estado().bibliotecas) conhecido |= (v.get() == lib);
    if (!conhecido) return nullptr;
    void *f = reinterpret_cast<void *>(lib->resolve(nome));
    // Here the name is copied, because the entry outlives the caller's buffer. A null result is
    // stored too, so a missing export is looked up once.
    estado().exportacoes.insert({lib, QByteArray(nome)}, f);
    return f;
}

bool TClassesTavexBase::tryLoadBpl(const QString &arquivo)
{
    HMODULE_QTX *variavel = nullptr;
    {
        // The lock ends with this block, since LoadPackage takes the same mutex. A file without a
        // listed variable is still loaded, but its handle is stored only in the library table.
        QMutexLocker l(&estado().mutex);
        for (const auto &p : std::as_const(estado().handles))
            if (p.second == arquivo) variavel = p.first;
    }
    if (variavel && *variavel) return true;
    try {
        const HMODULE_QTX h = LoadPackage(arquivo);
        if (variavel) *variavel = h;
        return true;
    } catch (const EPackageError &) {
        return false;
    }
}

QString TClassesTavexBase::ultimoErro()
{
    QMutexLocker l(&estado().mutex);
    return estado().ultimoErro;
}

// An entry in pacotes.ini wins. Otherwise the table decides, and then the rule: "HFolha" loses its
// H and gives "libFolha.so".
QString TClassesTavexBase::arquivoPacote(const QString &variavel)
{

    static const QHash<QString, QString> base{{"HConnection", "libSuiteConnection.so"},
                                              {"HQTX", "libSuiteComponents.so"},
                                              {"HQTX2", "libSuiteComponents2.so"},
                                              {"HMQTX", "libSuiteDataModules.so"}};
    const QString padrao = base.value(variavel, "lib" + (variavel.startsWith('H') ? variavel.mid(1) : variavel) + ".so");
    return TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "pacotes.ini", "Pacotes", variavel, padrao);
}

// Defines one loader per package. The ini file is read again at each call, so a changed name
// applies to a package not yet loaded.
#define TAVEX_LOADER(Nome, Variavel) \
    bool TClassesTavexBase::tryLoadBpl##Nome() { return tryLoadBpl(arquivoPacote(Variavel)); }
// The second argument is both the key in pacotes.ini and the source of the default file name, so
// its case matters: "HLaluR" gives "libLaluR.so", although the method is tryLoadBplLalur.
TAVEX_LOADER(Folha, "HFolha")
TAVEX_LOADER(EF, "HEF")
TAVEX_LOADER(Varel, "HVarel")
TAVEX_LOADER(Orni, "HOrni")
TAVEX_LOADER(Lalur, "HLaluR")
TAVEX_LOADER(Financeiro, "HFinanceiro")
TAVEX_LOADER(FinanceiroContabilidade, "HFinanceiroContabilidade")
TAVEX_LOADER(Controles, "HControles")
TAVEX_LOADER(Orcamento, "HOrcamento")
TAVEX_LOADER(Protocolos, "HProtocolos")
TAVEX_LOADER(CentralNotificacoes, "HCentralNotificacoes")
TAVEX_LOADER(GestorImpostos, "HGestorImpostos")
TAVEX_LOADER(Temporizador, "HTemporizador")
TAVEX_LOADER(Ponto, "HPonto")
TAVEX_LOADER(BI, "HBI")
