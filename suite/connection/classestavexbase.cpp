#include "classestavexbase.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <map>
#include <memory>

#include "aplicacao.h"
#include "excecoes.h"
#include "ini.h"

namespace {
struct Estado {
    QMutex mutex;
    std::map<QString, TClasseRegistrada> classes;
    QList<QPair<HMODULE_QTX *, QString>> handles;
    std::map<QString, std::unique_ptr<QLibrary>> bibliotecas; // by file name; loaded for good
    QString ultimoErro;
};

Estado &estado()
{
    static Estado *e = new Estado; // outlives every plug-in's static destructors
    return *e;
}
}

void TClassesTavexBase::RegisterClass(const TClasseRegistrada &classe)
{
    QMutexLocker l(&estado().mutex);
    estado().classes[classe.nome] = classe;
}

void TClassesTavexBase::UnRegisterClass(const QString &nome)
{
    QMutexLocker l(&estado().mutex);
    estado().classes.erase(nome);
}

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

void TClassesTavexBase::initHandles(const QList<QPair<HMODULE_QTX *, QString>> &pares)
{
    QMutexLocker l(&estado().mutex);
    estado().handles = pares;
}

HMODULE_QTX TClassesTavexBase::LoadPackage(const QString &arquivo)
{
    Estado &e = estado();
    QMutexLocker l(&e.mutex);
    auto it = e.bibliotecas.find(arquivo);
    if (it != e.bibliotecas.end()) return reinterpret_cast<HMODULE_QTX>(it->second.get());
    const QString caminho = QFileInfo(arquivo).isAbsolute() ? arquivo
                                                            : TApplicationUtil::CaminhoEXEComBarra() + arquivo;
    auto lib = std::make_unique<QLibrary>(caminho);
    lib->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::ExportExternalSymbolsHint);
    l.unlock(); // the library's static initialisers register classes
    const bool ok = lib->load();
    l.relock();
    if (!ok) {
        e.ultimoErro = QStringLiteral("Não foi possível carregar o pacote %1: %2").arg(arquivo, lib->errorString());
        throw EPackageError(e.ultimoErro);
    }
    QLibrary *p = lib.get();
    e.bibliotecas[arquivo] = std::move(lib);
    return reinterpret_cast<HMODULE_QTX>(p);
}

void *TClassesTavexBase::GetProcAddress(HMODULE_QTX modulo, const char *nome)
{
    if (!modulo) return nullptr;
    auto *lib = reinterpret_cast<QLibrary *>(modulo);
    {
        QMutexLocker l(&estado().mutex);
        bool conhecido = false;
        for (auto &[k, v] : estado().bibliotecas) conhecido |= (v.get() == lib);
        if (!conhecido) return nullptr;
    }
    return reinterpret_cast<void *>(lib->resolve(nome));
}

bool TClassesTavexBase::tryLoadBpl(const QString &arquivo)
{
    HMODULE_QTX *variavel = nullptr;
    {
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

QString TClassesTavexBase::arquivoPacote(const QString &variavel)
{

    static const QHash<QString, QString> base{{"HConnection", "libSuiteConnection.so"},
                                              {"HQTX", "libSuiteComponents.so"},
                                              {"HQTX2", "libSuiteComponents2.so"},
                                              {"HMQTX", "libSuiteDataModules.so"}};
    const QString padrao = base.value(variavel, "lib" + (variavel.startsWith('H') ? variavel.mid(1) : variavel) + ".so");
    return TIniQTX::le(TApplicationUtil::CaminhoEXEComBarra() + "pacotes.ini", "Pacotes", variavel, padrao);
}

#define TAVEX_LOADER(Nome, Variavel) \
    bool TClassesTavexBase::tryLoadBpl##Nome() { return tryLoadBpl(arquivoPacote(Variavel)); }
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
