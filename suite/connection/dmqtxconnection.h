#pragma once
// The open connection to the installation's database: the embedded Firebird file of
// the installation, or a Firebird server when "ServerConfiguration.con" names a host.
// Opening it brings an older database up to the schema this build carries.
#include <QSqlDatabase>
#include <QString>

#include "forms.h"

class Q_DECL_EXPORT TdmQTXConnection : public TDataModule {
    Q_OBJECT
public:
    explicit TdmQTXConnection(QObject *owner = nullptr);
    ~TdmQTXConnection() override;

    // The open connection of the calling thread; raises EDatabaseError when the
    // database cannot be reached.
    QSqlDatabase GetConexao();
    bool conectado() const;
    // Closes every connection (a new configuration takes effect at the next use).
    void fecha();
    // Closes the calling thread's connection only, nothing else: a worker thread that ends.
    void fechaDaThread();
    QString descricao() const;

    static TdmQTXConnection *instancia();
};

// The process's connection data module, created on first use.
Q_DECL_EXPORT TdmQTXConnection *dmQTXConnection();
Q_DECL_EXPORT void loadConnectionParams(QSqlDatabase &db);

// The connection library's data module of providers: opening it opens the database.
class Q_DECL_EXPORT TdmProviders : public TDataModule {
    Q_OBJECT
public:
    explicit TdmProviders(QObject *owner = nullptr);
};
