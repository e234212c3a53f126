#pragma once
// Types shared by the shell, the suite libraries and every plug-in.
#include <QList>
#include <QObject>
#include <QStringList>

// The suite's systems. Ordinals are fixed: plug-ins and the database rely on them.
enum TTypeSistema : int {
    tsTavex = 0, tsReservado1 = 1, tsQuirel = 2, tsDovra = 3, tsVarel = 4, tsFinanceiro = 5,
    tsOrni = 6, tsLalur = 7, tsTarefas = 8, tsOrcamento = 9, tsProtocolos = 10, tsMirant = 11,
    tsReservado12 = 12, tsTemporizador = 13, tsNotificacoes = 14, tsImpostos = 15,
    tsReservado16 = 16, tsAuditor = 17, tsPonto = 25, tsBI = 33, tsUltimo = 41
};

// Parameter list handed to a form opened by class name.
using TListaObj = QList<QObject *>;

// Modal results, with the values callers compare against.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                          mrIgnore = 5, mrYes = 6, mrNo = 7 };

// Package (plug-in library) handle: 0 while the library is not loaded.
using HMODULE_QTX = quintptr;

// One report of the host's report lists: its relative file path ("folder\\name.ext")
// and its values ("id=...", "BDCHAVEQTX=...", ...), the first one carrying the id.
struct TRelatorioHost {
    QString arquivo;
    QStringList valores;
};
using TListaRelatorios = QList<TRelatorioHost>;
