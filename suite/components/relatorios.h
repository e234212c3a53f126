#pragma once
// The host's report lists (by system and kind) and the click of a generated report entry.
#include "qtxtypes.h"

class TMenuItem;

class Q_DECL_EXPORT TControleMenuSistemas {
public:
    // Reports of a system (its TTypeSistema): kind 0 and 2 the reports menu, 1 integrations, 4 queries.
    // The repository is read once per system and kept while its table's mark stands.
    static TListaRelatorios relatorios(int sistema, int tipo);
    static void OnReportMenuClick(TMenuItem *entrada);
};
