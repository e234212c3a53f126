#pragma once
// The suite's usage counters: how often each option (a number, per system) was used,
// kept in the installation's database until the user agrees to send them to the maker.
#include <QString>

class QObject;

class Q_DECL_EXPORT TResourceCountQTX {
public:
    // Records one use of an option; a failure is written to the log, never raised.
    static void Increment(QObject *tela, int recurso, int sistema = 0);
};
