#pragma once
// The demo installation's WhatsApp lines of the maker and the date of the last usage export.
#include <QSqlDatabase>

namespace Semente {
void semeiaLinks(QSqlDatabase db);
}
