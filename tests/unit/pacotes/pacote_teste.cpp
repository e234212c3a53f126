// A small plug-in for the loader's tests: it registers the class named by CLASSE_TESTE
// and, in its second build, one class more.
#include <QObject>

#include "classestavexbase.h"

// Expands the class-name macros before they are turned into the registered names.
#define REGISTRA(Classe) TAVEX_REGISTRA_CLASSE(Classe)

namespace {
class CLASSE_TESTE : public QObject {
public:
    explicit CLASSE_TESTE(QObject *owner) : QObject(owner) { setObjectName(QStringLiteral(PACOTE_TESTE)); }
};
REGISTRA(CLASSE_TESTE)
#ifdef CLASSE_EXTRA
class CLASSE_EXTRA : public QObject {
public:
    explicit CLASSE_EXTRA(QObject *owner) : QObject(owner) {}
};
REGISTRA(CLASSE_EXTRA)
#endif
}
