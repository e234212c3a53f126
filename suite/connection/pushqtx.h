#pragma once
// The document-push service as the host reaches it: a connection and its methods.
// No push service runs beside this installation unless one is installed through the
// factory; until then opening the connection fails with a clear message.
#include <QString>
#include <functional>
#include <memory>

class QObject;

class Q_DECL_EXPORT TMetodosPushQTXServiceClient {
public:
    virtual ~TMetodosPushQTXServiceClient() = default;
    virtual void LiberarFuncao(int cliente, int funcao, int nivel) = 0;
    virtual void fecha() {}
};

class Q_DECL_EXPORT TProcessoTavex {
public:
    using Fabrica = std::function<std::unique_ptr<TMetodosPushQTXServiceClient>(QObject *)>;
    // Opens a push-service connection; raises EDatabaseError when there is none.
    static std::unique_ptr<TMetodosPushQTXServiceClient> ConfigurarConexaoPush(QObject *owner);
    static void defineFabrica(Fabrica f);
};
