#include "conexaoperdida.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include "excecoes.h"

static_assert(sizeof(ISC_STATUS) == sizeof(long), "status vector of longs");

QString TConexaoPerdida::mensagem() { return QStringLiteral("A conexão com o servidor de banco de dados foi perdida."); }

bool TConexaoPerdida::codigo(long c)
{
    switch (c) {
    case isc_network_error:
    case isc_net_connect_err:
    case isc_net_connect_listen_err:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_net_server_shutdown:
    case isc_net_lookup_err:
    case isc_net_init_error:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_connect_reject:
    case isc_shutdown:
    case isc_shutinprog:
    case isc_att_shutdown:
    case isc_bad_db_handle:
        return true;
    default:
        return false;
    }
}

bool TConexaoPerdida::status(const long *v)
{
    // Pairs of (kind, value); strings take one slot, counted strings two.
    for (int i = 0; v[i] != isc_arg_end && i < ISC_STATUS_LENGTH;) {
        const long tipo = v[i];
        if (tipo == isc_arg_gds && codigo(v[i + 1])) return true;
        i += tipo == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

bool TConexaoPerdida::perdida(QSqlDatabase db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver()) return true;
    const QVariant h = db.driver()->handle();
    // The driver hands the engine's handle as the plain integer type it is declared with.
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle))) return false;
    isc_db_handle handle = *static_cast<const isc_db_handle *>(h.constData());
    if (!handle) return true;
    // An information request is answered even by a shut-down attachment; a new
    // transaction is not.
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    if (!isc_start_transaction(st, &tr, 1, &handle, 0, nullptr)) {
        isc_rollback_transaction(st, &tr);
        return false;
    }
    return status(st);
}

bool TConexaoPerdida::recusada(const QString &host, const QString &banco, const QString &usuario, const QString &senha)
{
    QByteArray dpb;
    dpb += char(isc_dpb_version1);
    auto acrescenta = [&dpb](char item, const QByteArray &v) {
        dpb += item;
        dpb += char(qMin<qsizetype>(v.size(), 255));
        dpb += v.left(255);
    };
    acrescenta(isc_dpb_user_name, usuario.toUtf8());
    if (!senha.isEmpty()) acrescenta(isc_dpb_password, senha.toUtf8());
    const QByteArray alvo = (host.isEmpty() ? banco : host + ":" + banco).toUtf8();
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    if (!isc_attach_database(st, 0, alvo.constData(), &db, short(dpb.size()), dpb.constData())) {
        isc_detach_database(st, &db);
        return false;
    }
    return status(st);
}

void TConexaoPerdida::lanca(QSqlDatabase db, const QSqlError &erro, const QString &contexto)
{
    if (perdida(db)) throw EConexaoPerdida(mensagem());
    throw EDatabaseError(contexto + erro.text());
}
