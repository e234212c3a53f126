#include "conexaoperdida.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include "discocheio.h"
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
    for (int i = 0; i + 1 < ISC_STATUS_LENGTH && v[i] != isc_arg_end;) {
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

TConexaoPerdida::Motivo TConexaoPerdida::motivo(const long *v)
{
    bool perdida = false;
    for (int i = 0; i + 1 < ISC_STATUS_LENGTH && v[i] != isc_arg_end;) {
        const long tipo = v[i];
        if (tipo == isc_arg_gds) {
            const long c = v[i + 1];
            if (c == isc_login) return Motivo::Credenciais;
            if (c == isc_shutdown || c == isc_shutinprog || c == isc_att_shutdown || c == isc_net_server_shutdown)
                return Motivo::Encerrada;
            perdida = perdida || codigo(c);
        }
        i += tipo == isc_arg_cstring ? 3 : 2;
    }
    return perdida ? Motivo::Recusada : Motivo::Nenhum;
}

TConexaoPerdida::Motivo TConexaoPerdida::motivoRecusa(const QString &host, const QString &banco,
                                                       const QString &usuario, const QString &senha)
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
    // Only to tell why the first attempt failed: a server out of reach is not waited for again.
    const char segundos[4] = {5, 0, 0, 0};
    acrescenta(isc_dpb_connect_timeout, QByteArray(segundos, 4));
    const QByteArray alvo = (host.isEmpty() ? banco : host + ":" + banco).toUtf8();
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    if (!isc_attach_database(st, 0, alvo.constData(), &db, short(dpb.size()), dpb.constData())) {
        isc_detach_database(st, &db);
        return Motivo::Nenhum;
    }
    const Motivo m = motivo(st);
    // The embedded engine does not check passwords: a refused login there is no lost server.
    return m == Motivo::Credenciais && host.isEmpty() ? Motivo::Nenhum : m;
}

bool TConexaoPerdida::recusada(const QString &host, const QString &banco, const QString &usuario, const QString &senha)
{
    const Motivo m = motivoRecusa(host, banco, usuario, senha);
    return m != Motivo::Nenhum;
}

void TConexaoPerdida::lancaRecusa(Motivo m, const QString &detalhe)
{
    switch (m) {
    case Motivo::Credenciais:
        throw ECredenciaisRecusadas("O servidor de banco de dados recusou o usuário configurado (" + detalhe + ").");
    case Motivo::Recusada: throw EConexaoRecusada(mensagem() + " (" + detalhe + ")");
    default: throw EConexaoPerdida(mensagem() + " (" + detalhe + ")");
    }
}

void TConexaoPerdida::lanca(QSqlDatabase db, const QSqlError &erro, const QString &contexto)
{
    if (perdida(db)) throw EConexaoPerdida(mensagem());
    // A full disk shares the network's error class (-902) but leaves the connection working.
    if (TDiscoCheio::erro(erro)) throw EDiscoCheio(TDiscoCheio::mensagem());
    throw EDatabaseError(contexto + erro.text());
}
