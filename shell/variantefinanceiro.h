#pragma once
// The installation's finance variant: the accounting-office finance (the default) or the
// service-company finance, each in its own plug-in, chosen by the setting "Financeiro"
// of section [Edicao] in "edicao.ini" ("contabilidade" or "servico").
#include <QString>

class Q_DECL_EXPORT TVarianteFinanceiro {
public:
    enum Variante { Contabilidade, Servico, Desconhecida };
    static Variante escolhida();
    // The registered menu form of the chosen variant (empty when the setting is unknown).
    static QString formMenu();
    // Loads the chosen variant's plug-in only; false when the setting is unknown or the
    // plug-in cannot be loaded (motivo() says which).
    static bool carrega();
    static QString motivo();
};
