#pragma once
// The demo installation's news of the maker and courses in the office's region.
#include <QSqlDatabase>

namespace Semente {
void semeiaNoticias(QSqlDatabase db);
}
