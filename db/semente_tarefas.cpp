// The demo's pending work: several kinds waiting, so that the notification button's
// pop-up shows bold entries in each system of the demo user.
#include <QVariant>

#include "excecoes.h"
#include "semente.h"

// Fills three tables, each row through its own call with bound values. The names are plain ASCII,
// so reading them as Latin-1 loses nothing.
void Semente::semeiaTarefas(QSqlDatabase db)
{
    struct Pendencia { const char *tipo; int quantidade; };
    const Pendencia pendencias[] = {{"TarefasUsuario", 3},       {"NotasMirant", 12},
                                    {"NotasMirantDirect", 7},    {"ArquivosImpPirex", 2},
                                    {"EventoseSocial", 5},       {"ProcessosFenda", 1},
                                    {"ParcelasTributosAtrasadas", 2}, {"CertificadosVencidos", 3},
                                    {"EmailFinanceiroVencendo", 4}, {"Dashboard", 1}};
    // One row per kind, with the amount as a number in it: NotasMirant gives a single row holding
    // 12, not twelve rows.
    for (const Pendencia &p : pendencias)
        executa(db, "INSERT INTO TPENDENCIAS_TAREFAS (BDTIPO, BDQUANTIDADE) VALUES (?, ?)",
                {QString::fromLatin1(p.tipo), p.quantidade});
    struct Aviso { const char *chave; int valor; };
    const Aviso avisos[] = {{"TRVExtrato", 1}, {"TRVCartaoCredito", 1}, {"NotificaPartIncons", 4},
                            {"ArquivamentoContabilTerminado", 1}};
    // Same pattern with a key and an integer; NotificaPartIncons is stored with 4, the other three
    // keys with 1.
    for (const Aviso &a : avisos)
        executa(db, "INSERT INTO TTHREAD (BDPARAM, BDVALORINT) VALUES (?, ?)", {QString::fromLatin1(a.chave), a.valor});
    executa(db, "INSERT INTO TPENDENCIA_CONFIG_REG (BDMICRO, BDUSUARIO) VALUES (?, ?)", {"ESTACAO-07", "maria"});
}
