#include "extrainfomonitor.h"

void TExtraInfoMonitor::registra(const QString &) {}

QByteArray TExtraInfoMonitor::GetJSONStream() { return QByteArrayLiteral("[]"); }
