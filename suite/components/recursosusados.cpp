#include "recursosusados.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <exception>

#include "conexaoperdida.h"
#include "dmqtxconnection.h"
#include "excecoes.h"
#include "gravalog.h"
#include "publicas.h"

namespace {
// How often one use is tried when other desks of the office write the same counter.
// Each statement waits for the desk that holds the row (the driver's transactions wait
// for locks) and then fails if that desk committed; the next try sees its count.
constexpr int kTentativas = 5;

// A row changed or held by another transaction (deadlock or update conflict, lock
// conflict or time-out) or a key another desk inserted meanwhile: worth one more try.
bool concorrente(const QSqlError &erro)
{
    const QString codigo = erro.nativeErrorCode();
    return codigo == QLatin1String("-913") || codigo == QLatin1String("-901") || codigo == QLatin1String("-803");
}

enum class Tentativa { Contado, SemLinha, Concorrencia };

// Runs the statement in a transaction of its own (each query commits by itself).
Tentativa executa(QSqlDatabase db, const QString &sql, int recurso, int sistema, int usuario)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) TConexaoPerdida::lanca(db, q.lastError(), QStringLiteral("Comando SQL inválido: "));
    q.bindValue(QStringLiteral(":recurso"), recurso);
    q.bindValue(QStringLiteral(":sistema"), sistema);
    q.bindValue(QStringLiteral(":usuario"), usuario);
    if (!q.exec()) {
        if (concorrente(q.lastError()) && !TConexaoPerdida::perdida(db)) return Tentativa::Concorrencia;
        TConexaoPerdida::lanca(db, q.lastError(), QStringLiteral("Falha ao gravar no banco de dados: "));
    }
    return q.numRowsAffected() > 0 ? Tentativa::Contado : Tentativa::SemLinha;
}

// Adds one to the option's row of the signed-in user, creating it on first use; false when
// every try met another desk's write (the same user signed in on several desks at once).
bool conta(int recurso, int sistema)
{
    QSqlDatabase db = dmQTXConnection()->GetConexao();
    const int usuario = WP_CODIGOUSUARIO;
    for (int i = 0; i < kTentativas; ++i) {
        Tentativa t = executa(db,
                              QStringLiteral("UPDATE TRECURSOS_UTILIZADOS SET BDQUANTIDADE = BDQUANTIDADE + 1, "
                                             "BDULTIMOUSO = CURRENT_TIMESTAMP "
                                             "WHERE BDRECURSO = :recurso AND BDCODSIS = :sistema AND BDCODUSU = :usuario"),
                              recurso, sistema, usuario);
        if (t == Tentativa::SemLinha)
            t = executa(db,
                        QStringLiteral("INSERT INTO TRECURSOS_UTILIZADOS (BDRECURSO, BDCODSIS, BDCODUSU, BDQUANTIDADE, "
                                       "BDULTIMOUSO) VALUES (:recurso, :sistema, :usuario, 1, CURRENT_TIMESTAMP)"),
                        recurso, sistema, usuario);
        if (t == Tentativa::Contado) return true;
    }
    return false;
}
}

void TResourceCountQTX::Increment(QObject *tela, int recurso, int sistema)
{
    try {
        if (!conta(recurso, sistema))
            throw EDatabaseError(QStringLiteral("outras estações gravaram o mesmo contador em %1 tentativas.").arg(kTentativas));
    } catch (const Exception &e) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Uso do recurso %1 (tela %2) não contado: %3")
                                        .arg(recurso)
                                        .arg(tela ? tela->objectName() : QString(), e.Message()));
    } catch (const std::exception &e) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Uso do recurso %1 não contado: %2").arg(recurso).arg(QString::fromUtf8(e.what())));
    } catch (...) {
        TGravaLogArquivoTXT::setLog(QStringLiteral("Uso do recurso %1 não contado.").arg(recurso));
    }
}
