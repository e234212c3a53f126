// The common data modules: TdmQTX holds the session's shared queries and proves
// the database answers; TdmQTXConsulta serves look-up screens.
#include "classestavexbase.h"
#include "forms.h"
#include "sqlmgr.h"

class TdmQTX : public TDataModule {
    Q_OBJECT
public:
    explicit TdmQTX(QObject *owner = nullptr) : TDataModule(owner)
    {
        setObjectName("dmQTX");
        TSQLMGRDoPool q;
        q->setSQL("SELECT 1 AS OK FROM RDB$DATABASE");
        q->Open();
    }
};

class TdmQTXConsulta : public TDataModule {
    Q_OBJECT
public:
    explicit TdmQTXConsulta(QObject *owner = nullptr) : TDataModule(owner) { setObjectName("dmQTXConsulta"); }
};

TAVEX_REGISTRA_CLASSE(TdmQTX)
TAVEX_REGISTRA_CLASSE(TdmQTXConsulta)

#include "datamodules.moc"
