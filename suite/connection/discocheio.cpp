#include "discocheio.h"

#include <QStringList>
#include <cerrno>
#include <cstring>

QString TDiscoCheio::mensagem()
{
    return QStringLiteral("O disco do servidor de banco de dados está cheio. Avise o responsável pelo servidor.");
}

bool TDiscoCheio::texto(const QString &textoBanco)
{
    // The engine sends the system's error number; the client library words it with the
    // client's own strerror, so its language follows this process's locale.
    static const QStringList sinais{QStringLiteral("No space left on device"), QStringLiteral("Disk quota exceeded"),
                                    QString::fromLocal8Bit(std::strerror(ENOSPC)),
                                    QString::fromLocal8Bit(std::strerror(EDQUOT))};
    for (const QString &s : sinais)
        if (!s.isEmpty() && textoBanco.contains(s, Qt::CaseInsensitive)) return true;
    return false;
}

bool TDiscoCheio::erro(const QSqlError &e) { return texto(e.databaseText()) || texto(e.driverText()); }
