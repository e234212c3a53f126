#pragma once
// The demo installation's FAQ articles: highlights and other articles of several systems
// and of all systems, with addresses under the demo's help centre.
#include <QSqlDatabase>
#include <QString>

namespace Semente {
// The demo help centre's address (the installation's "SiteCliente").
inline const char *const kSiteAjudaDemo = "http://localhost:8088/ajuda";
void semeiaFAQs(QSqlDatabase db);
}
