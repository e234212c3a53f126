// Screens every system offers: the offices' companies and the suite's users.
#include "classestavexbase.h"
#include "tela_lista.h"

// Supplies two ready-made lists, companies and users, by handing a title, a query and headers to
// TfrTelaLista, which does all the reading and display. Each query aliases its columns C0, C1 and
// so on in header order, so a column added to one needs its header in the same position.
class TfrCadEmpresa : public TfrTelaLista {
    Q_OBJECT
public:
    explicit TfrCadEmpresa(QObject *owner)
        : TfrTelaLista(owner, "Cadastro de empresas",
                       "SELECT BDCODEMP AS C0, BDNOMEEMP AS C1, BDCNPJ AS C2 FROM TEMPRESAS "
                       "WHERE BDNOMEEMP CONTAINING :filtro ORDER BY BDNOMEEMP",
                       {"Código", "Razão social", "CNPJ"})
    {
        setObjectName("frCadEmpresa");
    }
};

// Four aliases, C0 to C3, pair with the four headers. The filter appears twice in the query,
// matching either the login or the full name, under the single name that the base class binds.
class TfrCadUsuario : public TfrTelaLista {
    Q_OBJECT
public:
    explicit TfrCadUsuario(QObject *owner)
        : TfrTelaLista(owner, "Cadastro de usuários",
                       "SELECT BDCODUSU AS C0, BDNOMUSU AS C1, BDNOMCOMPLUSU AS C2, BDCODSIS AS C3 FROM TUSUARIO "
                       "WHERE BDNOMUSU CONTAINING :filtro OR BDNOMCOMPLUSU CONTAINING :filtro ORDER BY BDNOMUSU",
                       {"Código", "Usuário", "Nome completo", "Sistema padrão"})
    {
        setObjectName("frCadUsuario");
    }
};

TAVEX_REGISTRA_CLASSE(TfrCadEmpresa)
TAVEX_REGISTRA_CLASSE(TfrCadUsuario)

#include "telas_comuns.moc"
