#include "excecoes.h"

#include <typeinfo>

QString nomeClasseExcecao(const std::exception &e)
{
    if (auto *x = dynamic_cast<const Exception *>(&e)) return x->ClassName();
    return QString::fromLatin1(typeid(e).name());
}

QString mensagemExcecao(const std::exception &e)
{
    if (auto *x = dynamic_cast<const Exception *>(&e)) return x->Message();
    return QString::fromUtf8(e.what());
}

QString mensagemExcecao(std::exception_ptr e)
{
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception &x) {
        return mensagemExcecao(x);
    } catch (...) {
    }
    return QStringLiteral("Falha desconhecida.");
}
